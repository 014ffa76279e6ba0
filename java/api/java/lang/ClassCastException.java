// Host-provided java.lang.ClassCastException. The host throws it; it has no constructor of its own,
// so code outside the host can neither create nor subclass it.
package java.lang;

public class ClassCastException extends RuntimeException {
    ClassCastException() {}
}
