// Host-provided java.lang.Throwable: compile-time signatures only; the host supplies the natives.
package java.lang;

public class Throwable {
    public Throwable() {}

    public Throwable(String message) {}

    public native void printStackTrace();

    public native String toString();
}
