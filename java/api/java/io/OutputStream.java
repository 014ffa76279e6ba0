// Host-provided java.io.OutputStream: compile-time signatures only; the host supplies the natives.
package java.io;

public abstract class OutputStream {
    // Streams are made by the host and by the stream classes of this package.
    OutputStream() {}

    public native void write(byte[] b) throws IOException;

    public native void write(byte[] b, int off, int len) throws IOException;

    public native void write(int b) throws IOException;

    public native void close() throws IOException;

    public native void flush() throws IOException;
}
