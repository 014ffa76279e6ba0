// Fixture: the Display, Canvas, MIDlet and Connector natives called from
// bytecode, on a class directory whose manifest names the MIDlet.
package midp;

import java.io.IOException;
import javax.microedition.io.Connector;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Graphics;
import javax.microedition.midlet.MIDlet;

class Game extends MIDlet {
    protected void startApp() {}
}

class Board extends Canvas {
    protected void paint(Graphics g) {}
}

public class DisplayFixture {
    static void p(String s) { System.out.println(s); }
    static String yes(boolean b) { return b ? "true" : "false"; }

    static void display(Game game) {
        Display d = Display.getDisplay(game);
        p("one display: " + yes(d == Display.getDisplay(null)));
        p("current at first is null: " + yes(d.getCurrent() == null));
        Board board = new Board();
        p("shown before setCurrent: " + yes(board.isShown()));
        d.setCurrent(board);
        p("current is the board: " + yes(d.getCurrent() == board) + ", shown: " + yes(board.isShown()));
        Board other = new Board();
        p("another board shown: " + yes(other.isShown()));
        board.setFullScreenMode(true);
        board.repaint();
        board.serviceRepaints();
        p("size: " + board.getWidth() + "x" + board.getHeight());
        d.setCurrent(null);
        p("after setCurrent(null): " + yes(d.getCurrent() == null) + ", shown: " + yes(board.isShown()));
        d.callSerially(new Runnable() {
            public void run() { p("never run here: no frame loop"); }
        });
        p("vibrate(5000) " + yes(d.vibrate(5000)) + ", vibrate(0) " + yes(d.vibrate(0))
          + ", flashBacklight " + yes(d.flashBacklight(100)));
        p("colors " + d.numColors() + ", alpha levels " + d.numAlphaLevels() + ", color " + yes(d.isColor()));
    }

    static void gameActions() {
        Board board = new Board();
        StringBuffer sb = new StringBuffer("game actions:");
        for (int code = -8; code <= 58; code++) {
            int action = board.getGameAction(code);
            if (action != 0) sb.append(" " + code + "=" + action);
        }
        p(sb.toString());
        p("extremes: " + board.getGameAction(-2147483648) + " " + board.getGameAction(2147483647));
    }

    static void property(Game game, String key) {
        try {
            p("getAppProperty(" + key + ") = " + game.getAppProperty(key));
        } catch (NullPointerException e) {
            p("getAppProperty(" + key + ") threw " + e.toString());
        }
    }

    static void connector() {
        try {
            Connector.open("sms://+5511999999999");
            p("Connector.open returned");
        } catch (IOException e) {
            p("Connector.open threw " + e.toString());
        }
    }

    public static void main(String[] args) {
        Game game = new Game();
        display(game);
        gameActions();
        property(game, "MIDlet-Name");
        property(game, "MIDlet-Vendor");
        property(game, "midlet-name");
        property(game, "Absent-Key");
        property(game, null);
        connector();
        p("platformRequest: " + yes(game.platformRequest("http://example.com")));
        p("notifyDestroyed ends the process");
        game.notifyDestroyed();
        p("still running after notifyDestroyed");
    }
}
