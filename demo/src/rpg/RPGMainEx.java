// The demo game's MIDlet: shows the game canvas and starts its game thread.
package rpg;

import javax.microedition.lcdui.Display;
import javax.microedition.midlet.MIDlet;

/**
 * Lantern Vale, a small role-playing game bundled with the host as its default
 * game. The MIDlet only wires the canvas to the display; everything else lives
 * in {@link GameCanvas} and the scenes.
 */
public class RPGMainEx extends MIDlet {
    private GameCanvas canvas;

    public RPGMainEx() {
    }

    public void startApp() {
        if (canvas == null) {
            canvas = new GameCanvas(this, Display.getDisplay(this));
            canvas.start();
        }
        Display.getDisplay(this).setCurrent(canvas);
    }

    public void pauseApp() {
    }

    public void destroyApp(boolean unconditional) {
        if (canvas != null) {
            canvas.stop();
        }
    }

    /** Ends the application (from the title menu). */
    void exit() {
        destroyApp(true);
        notifyDestroyed();
    }
}
