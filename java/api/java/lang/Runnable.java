// Host-provided java.lang.Runnable. The host calls run() by name on the
// implementing class, so the interface itself declares nothing.
package java.lang;

public interface Runnable {
}
