// Host-provided java.io.DataInputStream: compile-time signatures only; the host supplies the natives.
package java.io;

public class DataInputStream extends InputStream {
    public DataInputStream(InputStream in) {}

    public native byte readByte() throws IOException;

    public native short readShort() throws IOException;

    public native int readInt() throws IOException;

    public native long readLong() throws IOException;

    public native void readFully(byte[] b) throws IOException;

    public native int read(byte[] b) throws IOException;

    public native int read(byte[] b, int off, int len) throws IOException;

    public native String readUTF() throws IOException;

    public native void reset() throws IOException;

    public native long skip(long n) throws IOException;

    public native void close() throws IOException;

    public native int available() throws IOException;
}
