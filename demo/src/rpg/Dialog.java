// The talk box at the bottom of the field: speaker tab, typewriter text, pages.
package rpg;

import java.util.Vector;

import javax.microedition.lcdui.Graphics;

final class Dialog {
    private final GameCanvas game;
    boolean open;
    /** What the field does when the box closes (FieldScene.AFTER_*). */
    int after;
    private String speaker;
    private Vector pages = new Vector();
    private int page;
    private int shown;
    private Vector lines = new Vector();
    private int wrappedFor = -1;
    private int length;

    Dialog(GameCanvas game) {
        this.game = game;
    }

    void show(String speaker, Vector pages, int after) {
        this.speaker = speaker;
        this.pages = pages;
        this.after = after;
        page = 0;
        shown = 0;
        open = true;
        layout(game.getWidth());
    }

    void show(String speaker, String text, int after) {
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
        layout(game.getWidth());
        return false;
    }

    /** Wraps the current page for a screen w pixels wide. */
    private void layout(int w) {
        int chars = (w - 32) / Gfx.FONT_W;
        lines = TextTable.wrap((String) pages.elementAt(page), chars);
        wrappedFor = w;
        length = 0;
        for (int i = 0; i < lines.size(); i++) {
            length += ((String) lines.elementAt(i)).length();
        }
        shown = Math.min(shown, length);
    }

    void paint(Graphics g, Gfx gfx, int w, int h, boolean blink) {
        int bx = 6;
        int bw = w - 12;
        int bh = 4 * Gfx.LINE_H + 16;
        int by = h - bh - 6;
        if (wrappedFor != w) {
            layout(w);
        }
        gfx.window(g, bx, by, bw, bh);
        if (speaker != null) {
            int tw = gfx.textWidth(speaker) + 16;
            gfx.window(g, bx + 6, by - 16, tw, 18);
            gfx.text(g, speaker, bx + 14, by - 11, Gfx.YELLOW);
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
