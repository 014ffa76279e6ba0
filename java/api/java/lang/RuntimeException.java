// Host-provided java.lang.RuntimeException: the two message constructors are host natives.
package java.lang;

public class RuntimeException extends Exception {
    public RuntimeException() {}

    public RuntimeException(String message) {}
}
