// Host-provided java.lang.StringBuffer. Only these append overloads exist:
// concatenating a long, boolean, float or double has no host method.
package java.lang;

public final class StringBuffer {
    public StringBuffer() {}

    public StringBuffer(String str) {}

    public native StringBuffer append(char[] str);

    public native StringBuffer append(char c);

    public native StringBuffer append(int i);

    public native StringBuffer append(Object obj);

    public native StringBuffer append(String str);

    public native char charAt(int index);

    public native StringBuffer delete(int start, int end);

    public native void getChars(int srcBegin, int srcEnd, char[] dst, int dstBegin);

    public native int length();

    public native void setCharAt(int index, char ch);

    public native String toString();
}
