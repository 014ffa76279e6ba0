// The options window: music and effect volume and text speed, stored in "VTR.OPT" when closed.
package rpg;

import javax.microedition.lcdui.Graphics;

final class OptionsPanel {
    private final GameCanvas game;
    private int row;

    OptionsPanel(GameCanvas game) {
        this.game = game;
    }

    void open() {
        row = 0;
    }

    /** One action; true when the window closes (the options are saved then). */
    boolean key(int action) {
        Sound s = game.sound;
        switch (action) {
            case GameCanvas.A_UP:
                row = (row + 2) % 3;
                s.effect(Sound.S_CURSOR);
                return false;
            case GameCanvas.A_DOWN:
                row = (row + 1) % 3;
                s.effect(Sound.S_CURSOR);
                return false;
            case GameCanvas.A_LEFT:
            case GameCanvas.A_RIGHT:
                int step = action == GameCanvas.A_LEFT ? -1 : 1;
                if (row == 0) {
                    int before = s.musicLevel;
                    s.setLevels(clamp(s.musicLevel + step * 10, 0, 100), s.effectLevel);
                    if (before == 0 && s.musicLevel > 0) {
                        s.restartMusic();
                    }
                } else if (row == 1) {
                    s.setLevels(s.musicLevel, clamp(s.effectLevel + step * 10, 0, 100));
                } else {
                    game.saves.textSpeed = clamp(game.saves.textSpeed + step, 0, 2);
                }
                s.effect(Sound.S_CURSOR);
                return false;
            case GameCanvas.A_FIRE:
            case GameCanvas.A_MENU:
            case GameCanvas.A_BACK:
                game.saves.saveOptions(s);
                s.effect(Sound.S_CONFIRM);
                return true;
            default:
                return false;
        }
    }

    private static int clamp(int v, int lo, int hi) {
        return v < lo ? lo : v > hi ? hi : v;
    }

    void paint(Graphics g, Gfx gfx, int w, int h, boolean blink) {
        int pw = 200;
        int x = (w - pw) / 2;
        int y = h / 2 - 50;
        gfx.window(g, x, y, pw, 76);
        gfx.text(g, game.text(GameCanvas.T_OPTIONS), x + 10, y + 8, Gfx.YELLOW);
        int[] labels = {GameCanvas.T_MUSIC, GameCanvas.T_SOUND, GameCanvas.T_TEXT_SPEED};
        for (int i = 0; i < 3; i++) {
            int ry = y + 24 + i * 15;
            gfx.text(g, game.text(labels[i]), x + 20, ry, i == row ? Gfx.YELLOW : Gfx.WHITE);
            if (i == row && blink) {
                gfx.icon(g, Gfx.ICON_CURSOR, x + 9, ry);
            }
            if (i < 2) {
                int level = i == 0 ? game.sound.musicLevel : game.sound.effectLevel;
                Gfx.bar(g, x + 80, ry + 1, 80, level, 100, 0x60C0F0);
                gfx.textRight(g, Integer.toString(level), x + pw - 8, ry, Gfx.WHITE);
            } else {
                int speed = GameCanvas.T_SLOW + game.saves.textSpeed;
                gfx.text(g, "< " + game.text(speed) + " >", x + 80, ry, Gfx.WHITE);
            }
        }
    }
}
