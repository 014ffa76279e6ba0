// Host-provided java.io.EOFException. The host throws it; it has no constructor of its own,
// so code outside the host can neither create nor subclass it.
package java.io;

public class EOFException extends IOException {
    EOFException() {}
}
