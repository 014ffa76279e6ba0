// Host-provided javax.microedition.lcdui.Graphics: compile-time signatures only.
// The anchor constants are compile-time values that the compiler inlines.
package javax.microedition.lcdui;

public class Graphics {
    public static final int HCENTER = 1;
    public static final int VCENTER = 2;
    public static final int LEFT = 4;
    public static final int RIGHT = 8;
    public static final int TOP = 16;
    public static final int BOTTOM = 32;
    public static final int BASELINE = 64;

    // Graphics objects come from the host (paint, Image.getGraphics).
    Graphics() {}

    public native void setColor(int rgb);

    public native void setColor(int red, int green, int blue);

    public native int getColor();

    public native void setClip(int x, int y, int width, int height);

    public native void clipRect(int x, int y, int width, int height);

    public native int getClipX();

    public native int getClipY();

    public native int getClipWidth();

    public native int getClipHeight();

    public native void translate(int x, int y);

    public native void fillRect(int x, int y, int width, int height);

    public native void drawRect(int x, int y, int width, int height);

    public native void drawLine(int x1, int y1, int x2, int y2);

    public native void fillArc(int x, int y, int width, int height, int startAngle, int arcAngle);

    public native void fillTriangle(int x1, int y1, int x2, int y2, int x3, int y3);

    public native void drawImage(Image img, int x, int y, int anchor);

    public native void drawString(String str, int x, int y, int anchor);

    public native void drawRGB(int[] rgbData, int offset, int scanlength, int x, int y,
                               int width, int height, boolean processAlpha);
}
