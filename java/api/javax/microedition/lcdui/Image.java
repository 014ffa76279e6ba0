// Host-provided javax.microedition.lcdui.Image: compile-time signatures only.
package javax.microedition.lcdui;

public class Image {
    // Images are made by the static factories only.
    Image() {}

    public static native Image createImage(String name) throws java.io.IOException;

    public static native Image createImage(byte[] data, int offset, int length);

    public static native Image createImage(int width, int height);

    public static native Image createRGBImage(int[] rgb, int width, int height, boolean processAlpha);

    public native Graphics getGraphics();

    public native void getRGB(int[] rgbData, int offset, int scanlength, int x, int y,
                              int width, int height);

    public native int getWidth();

    public native int getHeight();
}
