// Host-provided java.io.IOException: the two message constructors are host natives.
package java.io;

public class IOException extends Exception {
    public IOException() {}

    public IOException(String message) {}
}
