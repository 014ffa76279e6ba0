// Contract game: the MIDlet. It builds the objects whose fields the host
// rewrites and shows the canvas.
package rpg;

import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.Image;
import javax.microedition.midlet.MIDlet;
import vtcg.*;

public class RPGMainEx extends MIDlet {
    public static n[] windows = new n[3];
    public static int loaded;

    public RPGMainEx() {}

    public void startApp() {
        // The game's classes are loaded and initialised by the time startApp
        // returns, as in the real game.
        loaded = a.c + bs.l + f.d + db.travelled + c.b + i.frame + (eb.var_boolean_f ? 1 : 0);
        vtcg.f.a = Image.createImage(16, 16);
        cm.var_Image_a = Image.createImage(240, 320);
        Graphics g = cm.var_Image_a.getGraphics();
        g.setColor(0x00FF00);
        g.fillRect(0, 0, 240, 320);
        df.var_cg_a = new cg();
        df.var_cg_a.var_Image_a = Image.createImage(240, 37);
        di.var_g_a = new vtcg.g();
        e.b = new ch("/t/com");
        e.c = new ch("/t/m");
        ax.a = new ch("/t/gm");
        windows[0] = new n();
        windows[1] = new l(windows[0], (byte) 3);
        String first = new String(d.s);
        az canvas = new az();
        vtcg.f.var_az_a = canvas;
        Display.getDisplay(this).setCurrent(canvas);
        System.out.println("[contract] started, rpg/d.s=" + first);
    }
}
