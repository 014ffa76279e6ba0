// Fixture: a Canvas that logs every key it receives, presses as the key code
// and releases as 1000 + the key code, in arrival order.
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Graphics;

public class LogCanvas extends Canvas {
    static int[] log = new int[64];
    static int count;

    protected void paint(Graphics g) {}

    protected void keyPressed(int keyCode) {
        if (count < log.length) log[count++] = keyCode;
    }

    protected void keyReleased(int keyCode) {
        if (count < log.length) log[count++] = 1000 + keyCode;
    }
}
