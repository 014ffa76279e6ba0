// A vertical menu in a window: cursor movement, selection, cancel and drawing.
package rpg;

import javax.microedition.lcdui.Graphics;

final class ListMenu {
    static final int NONE = -1;
    static final int CANCEL = -2;

    /** Strings or Msgs, read each time the menu is drawn. */
    Object[] items;
    final boolean[] disabled;
    int cursor;

    ListMenu(Object[] items) {
        this.items = items;
        disabled = new boolean[items.length];
    }

    /** Handles one action: returns the chosen index, CANCEL, or NONE. */
    int key(GameCanvas game, int action) {
        switch (action) {
            case GameCanvas.A_UP:
                cursor = (cursor + items.length - 1) % items.length;
                game.sound.effect(Sound.S_CURSOR);
                return NONE;
            case GameCanvas.A_DOWN:
                cursor = (cursor + 1) % items.length;
                game.sound.effect(Sound.S_CURSOR);
                return NONE;
            case GameCanvas.A_FIRE:
            case GameCanvas.A_MENU:
                if (disabled[cursor]) {
                    game.sound.effect(Sound.S_CANCEL);
                    return NONE;
                }
                game.sound.effect(Sound.S_CONFIRM);
                return cursor;
            case GameCanvas.A_BACK:
                game.sound.effect(Sound.S_CANCEL);
                return CANCEL;
            default:
                return NONE;
        }
    }

    int width(Gfx gfx) {
        int w = 0;
        for (int i = 0; i < items.length; i++) {
            w = Math.max(w, gfx.textWidth(Msg.str(items[i])));
        }
        return w + 30;
    }

    int height() {
        return items.length * Gfx.LINE_H + 14;
    }

    void paint(Graphics g, Gfx gfx, int x, int y, int w, boolean blink) {
        gfx.window(g, x, y, w, height());
        for (int i = 0; i < items.length; i++) {
            int ty = y + 8 + i * Gfx.LINE_H;
            int colour = disabled[i] ? Gfx.GRAY : i == cursor ? Gfx.YELLOW : Gfx.WHITE;
            gfx.text(g, Msg.str(items[i]), x + 18, ty, colour);
            if (i == cursor && blink) {
                gfx.icon(g, Gfx.ICON_CURSOR, x + 7, ty);
            }
        }
    }
}
