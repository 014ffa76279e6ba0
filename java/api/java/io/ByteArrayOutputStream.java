// Host-provided java.io.ByteArrayOutputStream: compile-time signatures only; the host supplies the natives.
package java.io;

public class ByteArrayOutputStream extends OutputStream {
    public ByteArrayOutputStream() {}

    public native void write(byte[] b, int off, int len);

    public native void write(byte[] b) throws IOException;

    public native void write(int b);

    public native byte[] toByteArray();

    public native void reset();

    public native int size();

    public native void close() throws IOException;

    public native void flush() throws IOException;
}
