// Host-provided java.io.PrintStream: only System.out exists, and only println.
package java.io;

public class PrintStream extends OutputStream {
    PrintStream() {}

    public native void println(Object x);

    public native void println(String x);
}
