// Host-provided javax.microedition.lcdui.Font: only the default font exists.
package javax.microedition.lcdui;

public final class Font {
    Font() {}

    public static native Font getDefaultFont();

    public native int substringWidth(String str, int offset, int len);
}
