// Host-provided java.lang.System: compile-time signatures only; the host supplies
// the natives and the one static field, out.
package java.lang;

public final class System {
    // Not final here: a final field would need an initialiser, and with it a
    // <clinit> method that the host does not have.
    public static java.io.PrintStream out;

    System() {}

    public static native void arraycopy(Object src, int srcPos, Object dst, int dstPos, int length);

    public static native long currentTimeMillis();

    public static native void gc();

    public static native String getProperty(String key);
}
