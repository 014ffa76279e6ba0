// Contract game: the game's drawing surface (a Graphics wrapper) and its
// off-screen image.
package vtcg;

import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.Image;

public class cm {
    public static Image var_Image_a;
    public Graphics gr;

    public cm(Graphics g) { gr = g; }

    public void a(int rgb) { gr.setColor(rgb); }

    public void b(int x, int y, int w, int h) { gr.fillRect(x, y, w, h); }

    public void a(int x, int y, int w, int h) { gr.drawRect(x, y, w, h); }

    public void e(int x, int y, int w, int h) { gr.fillRect(x, y, w, h); }
}
