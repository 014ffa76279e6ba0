// Fixture: a Canvas that records the keys the input layer delivers; "*"
// makes its handlers throw.
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Graphics;

public class KeyCanvas extends Canvas {
    static int pressed;
    static int released;
    static int calls;

    protected void paint(Graphics g) {}

    protected void keyPressed(int keyCode) {
        calls++;
        pressed = keyCode;
        if (keyCode == KEY_STAR) throw new RuntimeException("pressed star");
    }

    protected void keyReleased(int keyCode) {
        calls++;
        released = keyCode;
        // Allocation in a handler: collections must see this frame's stack.
        StringBuffer sb = new StringBuffer();
        for (int i = 0; i < 3; i++) sb.append(i);
        System.gc();
        released = keyCode + sb.length() - 3;
    }
}
