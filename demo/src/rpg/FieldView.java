// Drawing of the field: camera, tiles, characters in depth order, status bar, minimap and status window.
package rpg;

import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.Image;

/**
 * The camera follows the hero and is clamped to the map, so a wider screen
 * (568 pixels) simply shows more of the field; maps smaller than the screen
 * are centred on black.
 */
final class FieldView {
    private static final int HUD_H = 14;
    private static final int WIDE = 400;

    private FieldView() {
    }

    /**
     * Draws the map and everyone on it. (stepX, stepY) is the hero's pixel
     * offset inside a step and heroFrame his walk frame.
     */
    static void paint(Graphics g, int w, int h, GameCanvas game, FieldScene field, GameMap map,
                      int stepX, int stepY, int heroFrame, boolean minimap) {
        Gfx gfx = game.gfx;
        Hero hero = game.hero;
        int heroX = hero.x * Gfx.TILE + stepX;
        int heroY = hero.y * Gfx.TILE + stepY;
        int mapW = map.width * Gfx.TILE;
        int mapH = map.height * Gfx.TILE;
        int viewH = h - HUD_H;
        int camX = camera(heroX, w, mapW);
        int camY = camera(heroY, viewH, mapH) - HUD_H;
        if (mapW < w || mapH < viewH) {
            g.setColor(0x08080C);
            g.fillRect(0, 0, w, h);
        }
        map.paintTiles(g, gfx, camX, camY, w, h, game.ticks() >> 3);

        // characters, back to front
        int n = map.npcs.size();
        Npc[] order = new Npc[n];
        for (int i = 0; i < n; i++) {
            Npc c = (Npc) map.npcs.elementAt(i);
            int j = i;
            while (j > 0 && order[j - 1].y * Gfx.TILE + order[j - 1].offsetY > c.y * Gfx.TILE + c.offsetY) {
                order[j] = order[j - 1];
                j--;
            }
            order[j] = c;
        }
        boolean heroDrawn = false;
        for (int i = 0; i <= n; i++) {
            if (!heroDrawn && (i == n || order[i].y * Gfx.TILE + order[i].offsetY > heroY)) {
                drawHero(g, gfx, map, hero, heroX - camX, heroY - camY, heroFrame, stepX == 0 && stepY == 0);
                heroDrawn = true;
            }
            if (i < n) {
                Npc c = order[i];
                int moving = Math.abs(c.offsetX) + Math.abs(c.offsetY);
                int frame = moving == 0 ? 0 : 1 + (moving >> 3 & 1);
                gfx.sprite(g, c.sprite, c.facing, frame, c.x * Gfx.TILE + c.offsetX - camX,
                        c.y * Gfx.TILE + c.offsetY - camY - 8);
            }
        }

        paintHud(g, w, game, map);
        if (minimap) {
            Image mm = map.minimap();
            int mx = w - mm.getWidth() - 6;
            int my = HUD_H + 6;
            g.setColor(Gfx.BORDER_GOLD);
            g.drawRect(mx - 2, my - 2, mm.getWidth() + 3, mm.getHeight() + 3);
            g.drawImage(mm, mx, my, Gfx.ANCHOR);
            for (int i = 0; i < n; i++) {
                Npc c = (Npc) map.npcs.elementAt(i);
                g.setColor(0xFFE070);
                g.fillRect(mx + c.x * 2, my + c.y * 2, 2, 2);
            }
            if ((game.ticks() & 4) == 0) {
                g.setColor(0xFFFFFF);
                g.fillRect(mx + hero.x * 2 - 1, my + hero.y * 2 - 1, 4, 4);
            }
        }
    }

    /** Camera position on one axis: centred on the target, clamped to the map, centred if the map is small. */
    private static int camera(int target, int view, int size) {
        if (size <= view) {
            return (size - view) / 2;
        }
        int c = target + Gfx.TILE / 2 - view / 2;
        return c < 0 ? 0 : c > size - view ? size - view : c;
    }

    private static void drawHero(Graphics g, Gfx gfx, GameMap map, Hero hero, int x, int y, int frame, boolean still) {
        gfx.sprite(g, 0, hero.facing, frame, x, y - 8);
        if (still && map.tile(hero.x, hero.y) == GameMap.TALL_GRASS) {
            // the grass hides the feet
            int cx = g.getClipX();
            int cy = g.getClipY();
            int cw = g.getClipWidth();
            int ch = g.getClipHeight();
            g.clipRect(x, y + 9, Gfx.TILE, Gfx.TILE - 9);
            g.drawImage(gfx.tiles[GameMap.TALL_GRASS], x, y, Gfx.ANCHOR);
            g.setClip(cx, cy, cw, ch);
        }
    }

    private static void paintHud(Graphics g, int w, GameCanvas game, GameMap map) {
        Gfx gfx = game.gfx;
        Hero hero = game.hero;
        g.setColor(FieldScene.HUD_COLOUR);
        g.fillRect(0, 0, w, HUD_H);
        g.setColor(FieldScene.HUD_LINE);
        g.drawLine(0, HUD_H, w - 1, HUD_H);
        gfx.text(g, map.name(), 4, 3, Gfx.WHITE);
        String hp = hero.hp + "/" + hero.maxHp;
        int right = w - 4;
        gfx.textRight(g, hp, right, 3, hero.hp * 4 < hero.maxHp ? Gfx.RED : Gfx.WHITE);
        right -= gfx.textWidth(hp) + 10;
        gfx.icon(g, Gfx.ICON_HEART, right, 3);
        right -= 4;
        String lv = game.text(GameCanvas.T_LV) + hero.level;
        gfx.textRight(g, lv, right, 3, Gfx.YELLOW);
        if (w >= WIDE) {
            right -= gfx.textWidth(lv) + 12;
            String gold = Integer.toString(hero.gold);
            gfx.textRight(g, gold, right, 3, Gfx.YELLOW);
            right -= gfx.textWidth(gold) + 10;
            gfx.icon(g, Gfx.ICON_COIN, right, 3);
            if (!hero.questDone) {
                right -= 12;
                gfx.textRight(g, game.text(GameCanvas.T_QUEST, Math.min(hero.slimes, 3)), right, 3, Gfx.GRAY);
            }
        }
    }

    static void paintStatus(Graphics g, int w, int h, GameCanvas game) {
        Gfx gfx = game.gfx;
        Hero hero = game.hero;
        int pw = 200;
        int ph = 150;
        int x = (w - pw) / 2;
        int y = (h - ph) / 2;
        gfx.window(g, x, y, pw, ph);
        gfx.sprite(g, 0, 0, (game.ticks() >> 3) % 3, x + 12, y + 10);
        gfx.text(g, game.text(GameCanvas.T_HERO), x + 36, y + 12, Gfx.YELLOW);
        gfx.text(g, game.text(GameCanvas.T_LV) + " " + hero.level, x + 36, y + 24, Gfx.WHITE);
        int ry = y + 42;
        statBar(g, gfx, game.text(GameCanvas.T_HP), hero.hp, hero.maxHp, 0x60E070, x + 12, ry);
        statBar(g, gfx, game.text(GameCanvas.T_MP), hero.mp, hero.maxMp, 0x60A0F0, x + 12, ry + 12);
        String[] labels = {
            game.text(GameCanvas.T_ATK), game.text(GameCanvas.T_DEF), game.text(GameCanvas.T_EXP),
            game.text(GameCanvas.T_NEXT), game.text(GameCanvas.T_GOLD), game.text(GameCanvas.T_POTIONS),
            game.text(GameCanvas.T_TIME),
        };
        String[] values = {
            Integer.toString(hero.atk), Integer.toString(hero.def), Integer.toString(hero.exp),
            Integer.toString(hero.expForNext() - hero.exp), Integer.toString(hero.gold),
            Integer.toString(hero.potions), hero.playTime(),
        };
        for (int i = 0; i < labels.length; i++) {
            int col = i % 2;
            int row = i / 2;
            int tx = x + 12 + col * 92;
            int ty = ry + 28 + row * 12;
            gfx.text(g, labels[i], tx, ty, Gfx.GRAY);
            gfx.textRight(g, values[i], tx + 84, ty, Gfx.WHITE);
        }
        if (!hero.questDone) {
            gfx.text(g, game.text(GameCanvas.T_QUEST, Math.min(hero.slimes, 3)), x + 104, ry + 64, Gfx.YELLOW);
        }
    }

    private static void statBar(Graphics g, Gfx gfx, String label, int value, int max, int colour, int x, int y) {
        gfx.text(g, label, x, y, Gfx.GRAY);
        Gfx.bar(g, x + 18, y + 1, 90, value, max, colour);
        gfx.textRight(g, value + "/" + max, x + 176, y, Gfx.WHITE);
    }
}
