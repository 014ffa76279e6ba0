// Contract game: the canvas. Each paint prints the layout values the host
// wrote when they changed, so a run's output shows them from the first frame.
package vtcg;

import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Graphics;

public class az extends Canvas {
    public boolean var_boolean_a;
    public int sizedW, sizedH;
    public String last = "";

    public void a(int w, int h) {
        sizedW = w;
        sizedH = h;
    }

    public String values() {
        return "W=" + f.getWidth() + " rpg/a.c=" + rpg.a.c + " bs.l=" + bs.l + " bs.k=" + bs.k + " bs.m=" + bs.m
            + " rpg/f.d=" + rpg.f.d + " rpg/d.i=" + rpg.d.var_int_i + " di.a=" + di.var_int_a + " di.c="
            + di.var_int_c + " lang=" + rpg.e.b.at(0) + " msg=" + new String(rpg.d.s);
    }

    public void paint(Graphics g) {
        g.setColor(0x204060);
        g.fillRect(0, 0, f.getWidth(), f.getHeight());
        String now = values();
        if (!now.equals(last)) {
            System.out.println("[contract] " + now);
            last = now;
        }
    }

    public void keyPressed(int k) {}

    public void keyReleased(int k) {}
}
