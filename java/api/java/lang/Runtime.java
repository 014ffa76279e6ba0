// Host-provided java.lang.Runtime: compile-time signatures only; the host supplies the natives.
package java.lang;

public class Runtime {
    // The single instance comes from getRuntime().
    Runtime() {}

    public static native Runtime getRuntime();

    public native void gc();
}
