// Host-provided java.lang.Exception: the two message constructors are host natives.
package java.lang;

public class Exception extends Throwable {
    public Exception() {}

    public Exception(String message) {}
}
