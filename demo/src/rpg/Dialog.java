// The talk box at the bottom of the field: speaker tab, typewriter text, pages.
package rpg;

import java.util.Vector;

import javax.microedition.lcdui.Graphics;

final class Dialog {
    private final GameCanvas game;
    boolean open;
    /** What the field does when the box closes (FieldScene.AFTER_*). */
    int after;
    /** String or Msg (texts are read afresh on every paint, see Msg). */
    private Object speaker;
    private Vector pages = new Vector();
    private int page;
    private int shown;
    private Vector lines = new Vector();
    /** The page text and screen width the lines were wrapped for. */
    private String wrappedText;
    private int wrappedFor = -1;
    private int length;

    Dialog(GameCanvas game) {
        this.game = game;
    }

    /** Opens the box; pages holds Strings or Msgs. */
    void show(Object speaker, Vector pages, int after) {
        this.speaker = speaker;
        this.pages = pages;
        this.after = after;
        page = 0;
        shown = 0;
        open = true;
        layout(game.getWidth(), false);
    }

    void show(Object speaker, Object text, int after) {
        Vector v = new Vector();
        v.addElement(text);
        show(speaker, v, after);
    }

    /** Reveals speed more characters. */
    void update(int speed) {
        if (open && shown < length) {
            shown = Math.min(length, shown + speed);
        }
    }

    /** Fire pressed: finish the page, or go to the next; true when the box has closed. */
    boolean advance() {
        if (shown < length) {
            shown = length;
            return false;
        }
        page++;
        shown = 0;
        if (page >= pages.size()) {
            open = false;
            return true;
        }
        layout(game.getWidth(), false);
        return false;
    }

    /**
     * Wraps the current page for a screen w pixels wide. Called again when the
     * width or the text changes (a switch of aspect or language), keeping how
     * much of the page the typewriter has shown.
     */
    private void layout(int w, boolean relayout) {
        boolean complete = relayout && shown >= length;
        int chars = (w - 32) / Gfx.FONT_W;
        wrappedText = Msg.str(pages.elementAt(page));
        lines = Msg.wrap(wrappedText, chars);
        wrappedFor = w;
        length = 0;
        for (int i = 0; i < lines.size(); i++) {
            length += ((String) lines.elementAt(i)).length();
        }
        shown = complete ? length : Math.min(shown, length);
    }

    void paint(Graphics g, Gfx gfx, int w, int h, boolean blink) {
        int bx = 6;
        int bw = w - 12;
        int bh = 4 * Gfx.LINE_H + 16;
        int by = h - bh - 6;
        if (page >= pages.size()) {
            return;
        }
        if (wrappedFor != w || !Msg.str(pages.elementAt(page)).equals(wrappedText)) {
            layout(w, true);
        }
        gfx.window(g, bx, by, bw, bh);
        if (speaker != null) {
            String name = Msg.str(speaker);
            int tw = gfx.textWidth(name) + 16;
            gfx.window(g, bx + 6, by - 16, tw, 18);
            gfx.text(g, name, bx + 14, by - 11, Gfx.YELLOW);
        }
        int left = shown;
        for (int i = 0; i < lines.size() && i < 4 && left > 0; i++) {
            String line = (String) lines.elementAt(i);
            if (line.length() > left) {
                line = line.substring(0, left);
            }
            left -= line.length();
            gfx.text(g, line, bx + 10, by + 9 + i * Gfx.LINE_H, Gfx.WHITE);
        }
        if (shown >= length && blink) {
            gfx.icon(g, Gfx.ICON_CURSOR, bx + bw - 14, by + bh - 12);
        }
    }
}
