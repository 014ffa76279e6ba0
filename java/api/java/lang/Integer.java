// Host-provided java.lang.Integer: static helpers only; Integer objects do not exist.
package java.lang;

public final class Integer {
    Integer() {}

    public static native int parseInt(String s) throws NumberFormatException;

    public static native int parseInt(String s, int radix) throws NumberFormatException;

    public static native String toString(int i);
}
