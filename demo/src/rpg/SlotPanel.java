// The three save slots as a choice: for a new game, for loading and for saving, with overwrite confirmation.
package rpg;

import javax.microedition.lcdui.Graphics;

final class SlotPanel {
    static final int NEW = 0;
    static final int LOAD = 1;
    static final int SAVE = 2;

    private final GameCanvas game;
    private final Hero[] slots = new Hero[SaveStore.SLOTS];
    private int mode;
    private int cursor;
    private boolean confirming;
    private final ListMenu confirm;

    SlotPanel(GameCanvas game) {
        this.game = game;
        confirm = new ListMenu(new Object[] {game.msg(GameCanvas.T_YES), game.msg(GameCanvas.T_NO)});
    }

    /** Reads the slots and puts the cursor where the player most likely wants it. */
    void open(int mode) {
        this.mode = mode;
        confirming = false;
        int firstEmpty = -1;
        int firstUsed = -1;
        for (int i = 0; i < slots.length; i++) {
            slots[i] = game.saves.loadSlot(i);
            if (slots[i] == null && firstEmpty < 0) {
                firstEmpty = i;
            }
            if (slots[i] != null && firstUsed < 0) {
                firstUsed = i;
            }
        }
        int last = game.saves.lastSlot;
        if (mode == NEW) {
            cursor = firstEmpty >= 0 ? firstEmpty : 0;
        } else if (mode == LOAD) {
            cursor = last >= 0 && last < slots.length && slots[last] != null ? last : Math.max(0, firstUsed);
        } else {
            cursor = last >= 0 && last < slots.length ? last : Math.max(0, firstEmpty);
        }
    }

    /** One action: returns the chosen slot, ListMenu.CANCEL or ListMenu.NONE. */
    int key(int action) {
        if (confirming) {
            int r = confirm.key(game, action);
            if (r == 0) {
                return cursor;
            }
            if (r != ListMenu.NONE) {
                confirming = false;
            }
            return ListMenu.NONE;
        }
        switch (action) {
            case GameCanvas.A_UP:
            case GameCanvas.A_DOWN:
                cursor = (cursor + (action == GameCanvas.A_UP ? slots.length - 1 : 1)) % slots.length;
                game.sound.effect(Sound.S_CURSOR);
                return ListMenu.NONE;
            case GameCanvas.A_FIRE:
            case GameCanvas.A_MENU:
                if (mode == LOAD && slots[cursor] == null) {
                    game.sound.effect(Sound.S_CANCEL);
                    return ListMenu.NONE;
                }
                game.sound.effect(Sound.S_CONFIRM);
                if (mode != LOAD && slots[cursor] != null) {
                    confirming = true;
                    confirm.cursor = 0;
                    return ListMenu.NONE;
                }
                return cursor;
            case GameCanvas.A_BACK:
                game.sound.effect(Sound.S_CANCEL);
                return ListMenu.CANCEL;
            default:
                return ListMenu.NONE;
        }
    }

    void paint(Graphics g, Gfx gfx, int w, int h, boolean blink) {
        int pw = Math.min(w - 16, 300);
        int x = (w - pw) / 2;
        int y = 40;
        int prompt = mode == NEW ? GameCanvas.T_NEW_SLOT : mode == LOAD ? GameCanvas.T_LOAD_SLOT : GameCanvas.T_SAVE_SLOT;
        gfx.window(g, x, y, pw, 22);
        gfx.text(g, game.text(prompt), x + 10, y + 7, Gfx.WHITE);
        for (int i = 0; i < slots.length; i++) {
            int sy = y + 30 + i * 44;
            gfx.window(g, x, sy, pw, 40);
            boolean active = i == cursor;
            gfx.text(g, game.text(GameCanvas.T_SLOT, i + 1), x + 20, sy + 8, active ? Gfx.YELLOW : Gfx.WHITE);
            if (active && blink && !confirming) {
                gfx.icon(g, Gfx.ICON_CURSOR, x + 8, sy + 8);
            }
            Hero s = slots[i];
            if (s == null) {
                gfx.text(g, game.text(GameCanvas.T_EMPTY), x + 20, sy + 22, Gfx.GRAY);
                continue;
            }
            gfx.textRight(g, game.text(GameCanvas.T_TIME) + " " + s.playTime(), x + pw - 10, sy + 8, Gfx.WHITE);
            gfx.text(g, game.text(GameCanvas.T_LV) + " " + s.level, x + 20, sy + 22, Gfx.WHITE);
            gfx.text(g, game.text(GameCanvas.T_HP) + " " + s.hp + "/" + s.maxHp, x + 68, sy + 22, Gfx.WHITE);
            gfx.icon(g, Gfx.ICON_COIN, x + pw - 70, sy + 22);
            gfx.textRight(g, Integer.toString(s.gold), x + pw - 10, sy + 22, Gfx.YELLOW);
        }
        if (confirming) {
            int cw = gfx.textWidth(game.text(GameCanvas.T_OVERWRITE)) + 20;
            int cx = (w - cw) / 2;
            int cy = y + 30 + cursor * 44 + 20;
            gfx.window(g, cx, cy, cw, 20);
            gfx.text(g, game.text(GameCanvas.T_OVERWRITE), cx + 10, cy + 6, Gfx.WHITE);
            confirm.paint(g, gfx, cx + cw - 60, cy + 20, 60, blink);
        }
    }
}
