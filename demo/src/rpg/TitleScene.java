// Title screen and main menu: new game (choose a slot), continue (load a slot), options, exit.
package rpg;

import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.Image;

final class TitleScene extends Scene {
    private static final int PRESS_START = 0;
    private static final int MENU = 1;
    private static final int SLOTS = 2;
    private static final int OPTIONS = 3;

    private int mode = PRESS_START;
    private final ListMenu menu;
    private final SlotPanel slots;
    private final OptionsPanel options;
    private Image backdrop;
    private String version;

    TitleScene(GameCanvas game) {
        super(game);
        menu = new ListMenu(new Object[] {
            game.msg(GameCanvas.T_NEW_GAME), game.msg(GameCanvas.T_CONTINUE),
            game.msg(GameCanvas.T_OPTIONS), game.msg(GameCanvas.T_EXIT),
        });
        slots = new SlotPanel(game);
        options = new OptionsPanel(game);
        String v = game.midlet.getAppProperty("MIDlet-Version");
        version = v == null ? "" : "v" + v;
    }

    void enter() {
        game.sound.music(Sound.M_TITLE);
    }

    void update() {
    }

    void key(int action, int keyCode) {
        switch (mode) {
            case PRESS_START:
                if (action == GameCanvas.A_FIRE || action == GameCanvas.A_MENU) {
                    game.sound.effect(Sound.S_CONFIRM);
                    menu.cursor = 0;
                    menu.disabled[1] = !game.saves.anySaved();
                    mode = MENU;
                }
                break;
            case MENU:
                int choice = menu.key(game, action);
                if (choice == 0) {
                    slots.open(SlotPanel.NEW);
                    mode = SLOTS;
                } else if (choice == 1) {
                    slots.open(SlotPanel.LOAD);
                    mode = SLOTS;
                } else if (choice == 2) {
                    options.open();
                    mode = OPTIONS;
                } else if (choice == 3) {
                    game.midlet.exit();
                } else if (choice == ListMenu.CANCEL) {
                    mode = PRESS_START;
                }
                break;
            case SLOTS:
                int slot = slots.key(action);
                if (slot >= 0) {
                    startGame(slot, menu.cursor == 0);
                } else if (slot == ListMenu.CANCEL) {
                    mode = MENU;
                }
                break;
            default:
                if (options.key(action)) {
                    mode = MENU;
                }
                break;
        }
    }

    private void startGame(int slot, boolean fresh) {
        Hero h = fresh ? new Hero() : game.saves.loadSlot(slot);
        if (h == null) {
            return;
        }
        if (fresh) {
            h.reset();
        }
        game.hero = h;
        FieldScene field = new FieldScene(game, slot, fresh);
        game.setScene(field);
    }

    void paint(Graphics g, int w, int h) {
        Gfx gfx = game.gfx;
        if (backdrop == null || backdrop.getWidth() != w) {
            backdrop = makeBackdrop(w, h);
        }
        g.drawImage(backdrop, 0, 0, Gfx.ANCHOR);
        int t = game.ticks();
        // twinkling stars and the pulsing lantern glow
        for (int i = 0; i < 6; i++) {
            if (((t >> 2) + i * 3) % 7 == 0) {
                g.setColor(0xFFFFE0);
                int sx = (i * 97 + 31) % w;
                int sy = 12 + (i * 53) % 90;
                g.drawLine(sx - 2, sy, sx + 2, sy);
                g.drawLine(sx, sy - 2, sx, sy + 2);
            }
        }
        int glow = 0x30 + ((t & 15) < 8 ? (t & 7) * 4 : (8 - (t & 7)) * 4);
        gfx.shade(g, w / 2 - 10, h - 98, 20, 20, glow << 24 | 0xFFD060);
        boolean blink = (t & 8) == 0;
        if (mode == PRESS_START || mode == MENU) {
            int lx = (w - gfx.logo.getWidth()) / 2;
            g.drawImage(gfx.logo, lx, 48, Gfx.ANCHOR);
            gfx.textCentre(g, game.text(GameCanvas.T_SUBTITLE), w / 2, 48 + gfx.logo.getHeight() + 6, Gfx.WHITE);
        }
        if (mode == PRESS_START) {
            paintKeys(g, gfx, w);
            if (blink) {
                gfx.textCentre(g, game.text(GameCanvas.T_PRESS_START), w / 2, h - 60, Gfx.YELLOW);
            }
        } else if (mode == MENU) {
            int mw = menu.width(gfx);
            menu.paint(g, gfx, (w - mw) / 2, 140, mw, blink);
        } else if (mode == SLOTS) {
            slots.paint(g, gfx, w, h, blink);
        } else {
            options.paint(g, gfx, w, h, blink);
        }
        gfx.textRight(g, version, w - 4, h - 11, Gfx.GRAY);
    }

    /** Interface strings of the key legend: pairs of keys and what they do. */
    private static final int[] KEYS = {
        GameCanvas.T_KEYS_CONFIRM, GameCanvas.T_DOES_CONFIRM, GameCanvas.T_KEYS_MOVE, GameCanvas.T_DOES_MOVE,
        GameCanvas.T_KEYS_MENU, GameCanvas.T_DOES_MENU, GameCanvas.T_KEYS_MAP, GameCanvas.T_DOES_MAP,
        GameCanvas.T_KEYS_LANGUAGE, GameCanvas.T_DOES_LANGUAGE,
    };

    /** The keys of a desktop keyboard that play the game, so the first screen tells a new player. */
    private void paintKeys(Graphics g, Gfx gfx, int w) {
        int keysW = 0;
        int doesW = 0;
        for (int i = 0; i < KEYS.length; i += 2) {
            keysW = Math.max(keysW, gfx.textWidth(game.text(KEYS[i])));
            doesW = Math.max(doesW, gfx.textWidth(game.text(KEYS[i + 1])));
        }
        int pw = keysW + doesW + 30;
        int x = (w - pw) / 2;
        int y = 112;
        gfx.window(g, x, y, pw, KEYS.length / 2 * Gfx.LINE_H + 14);
        for (int i = 0; i < KEYS.length; i += 2) {
            int ty = y + 8 + i / 2 * Gfx.LINE_H;
            gfx.text(g, game.text(KEYS[i]), x + 10, ty, Gfx.YELLOW);
            gfx.text(g, game.text(KEYS[i + 1]), x + 20 + keysW, ty, Gfx.WHITE);
        }
    }

    /** Night sky, hills and the village skyline, drawn once into an off-screen image. */
    private Image makeBackdrop(int w, int h) {
        Image img = Image.createImage(w, h);
        Graphics g = img.getGraphics();
        Gfx.gradient(g, 0, 0, w, h, 0x0A0A2A, 0x3A2050);
        int seed = 7;
        g.setColor(0xC8C8E8);
        for (int i = 0; i < w / 4; i++) {
            seed = seed * 1103515245 + 12345;
            int sx = (seed >>> 8) % w;
            seed = seed * 1103515245 + 12345;
            int sy = (seed >>> 8) % (h / 2);
            g.fillRect(sx, sy, 1, 1);
        }
        g.setColor(0x1C1838);
        for (int x = -60; x < w; x += 110) {
            g.fillTriangle(x, h - 70, x + 70, h - 150, x + 150, h - 70);
        }
        g.setColor(0x120F24);
        g.fillRect(0, h - 72, w, 72);
        int base = h - 72;
        for (int x = 6; x < w; x += 38) {
            int hw = 22 + x % 3 * 4;
            int hh = 16 + x % 5 * 3;
            g.fillRect(x, base - hh, hw, hh);
            g.fillTriangle(x - 3, base - hh, x + hw / 2, base - hh - 12, x + hw + 3, base - hh);
            g.setColor(0xE0A040);
            g.fillRect(x + 5, base - hh + 5, 4, 4);
            g.setColor(0x120F24);
        }
        g.setColor(0x3C3448);
        g.fillRect(w / 2 - 1, h - 84, 3, 14);
        g.setColor(0xFFD060);
        g.fillRect(w / 2 - 3, h - 92, 7, 8);
        return img;
    }
}
