// Host-provided java.io.InputStream: compile-time signatures only; the host supplies the natives.
package java.io;

public abstract class InputStream {
    // Streams are made by the host and by the stream classes of this package.
    InputStream() {}

    public native int read() throws IOException;

    public native int read(byte[] b) throws IOException;

    public native long skip(long n) throws IOException;

    public native void close() throws IOException;

    public native int available() throws IOException;
}
