// Host-provided java.io.ByteArrayInputStream: compile-time signatures only; the host supplies the natives.
package java.io;

public class ByteArrayInputStream extends InputStream {
    public ByteArrayInputStream(byte[] buf) {}

    public native int read(byte[] b, int off, int len);

    public native int read();

    public native void close() throws IOException;
}
