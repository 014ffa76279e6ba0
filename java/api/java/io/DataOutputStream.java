// Host-provided java.io.DataOutputStream: compile-time signatures only; the host supplies the natives.
package java.io;

public class DataOutputStream extends OutputStream {
    public DataOutputStream(OutputStream out) {}

    public native void writeByte(int v) throws IOException;

    public native void writeShort(int v) throws IOException;

    public native void writeInt(int v) throws IOException;

    public native void writeLong(long v) throws IOException;

    public native void writeBoolean(boolean v) throws IOException;

    public native void writeChar(int v) throws IOException;

    public native void writeUTF(String str) throws IOException;

    public native void write(byte[] b) throws IOException;

    public native void write(byte[] b, int off, int len) throws IOException;

    public native void write(int b) throws IOException;

    public native void close() throws IOException;

    public native void flush() throws IOException;
}
