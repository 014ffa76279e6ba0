// Host-provided java.lang.String: compile-time signatures only; the host supplies the natives.
package java.lang;

public final class String {
    public String() {}

    public String(byte[] bytes) {}

    public String(byte[] bytes, String encoding) {}

    public String(byte[] bytes, int offset, int length) {}

    public String(char[] chars) {}

    public String(char[] chars, int offset, int count) {}

    public String(String original) {}

    public native char charAt(int index);

    public native int compareTo(String other);

    public native boolean endsWith(String suffix);

    public native boolean equals(Object obj);

    public native int indexOf(int ch);

    public native int indexOf(String str);

    public native int length();

    public native String replace(char oldChar, char newChar);

    public native boolean startsWith(String prefix);

    public native String substring(int begin);

    public native String substring(int begin, int end);

    public native char[] toCharArray();

    public native String toLowerCase();

    public native String toUpperCase();

    public native String trim();

    public static native String valueOf(char[] data);

    public static native String valueOf(int i);

    public static native String valueOf(Object obj);

    public native String concat(String str);

    public native byte[] getBytes();
}
