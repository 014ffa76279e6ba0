// Contract game: class f holds the on-screen pad, the canvas, the painting
// latch and screen-size statics; its size getters are replaced by the host.
package vtcg;

import javax.microedition.lcdui.Image;

public class f {
    public static Image a;
    public static az var_az_a;
    public static boolean var_boolean_a;
    public static int e = 240;
    public static int f = 320;
    public static int g = 320;

    public static int getWidth() { return -1; }
    public static int getHeight() { return -1; }
}
