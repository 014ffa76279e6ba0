// Images and drawing helpers: bitmap font, tiles, sprite cells, translucent panels, windows and bars.
package rpg;

import java.io.DataInputStream;
import java.io.IOException;
import java.io.InputStream;

import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.Image;

/**
 * Owns the game's pictures. Text is drawn from a font sheet because the
 * platform font is not used; parts of a sheet are drawn by clipping to the
 * cell and drawing the whole sheet offset, which every MIDP device supports.
 */
final class Gfx {
    static final int ANCHOR = Graphics.TOP | Graphics.LEFT;
    static final int FONT_W = 6;
    static final int FONT_H = 8;
    /** Rows of accents above a font cell's glyph (the sheet's cells are FONT_W x FONT_TOP + FONT_H). */
    static final int FONT_TOP = 2;
    static final int LINE_H = 11;
    static final int TILE = 16;
    static final int CHAR_W = 16;
    static final int CHAR_H = 24;
    static final int ENEMY = 48;

    // Text colours (index into the tinted font sheets).
    static final int WHITE = 0;
    static final int YELLOW = 1;
    static final int GRAY = 2;
    static final int DARK = 3;
    static final int RED = 4;
    static final int GREEN = 5;
    private static final int[] FONT_COLOURS = {0xFFFFFF, 0xFFE070, 0x8890A0, 0x101018, 0xFF7070, 0x80F090};

    // Icons of img/ui.png, 8 x 8 each.
    static final int ICON_CURSOR = 0;
    static final int ICON_HEART = 1;
    static final int ICON_COIN = 2;
    static final int ICON_POTION = 3;
    static final int ICON_SPARK = 4;
    static final int ICON_ORNAMENT = 5;

    static final int PANEL = 0xD8101C3C;
    static final int BORDER_LIGHT = 0xE8D8A0;
    static final int BORDER_GOLD = 0xC8A040;
    static final int BORDER_DARK = 0x201808;

    private final Image[] font = new Image[FONT_COLOURS.length];
    Image[] tiles;
    Image chars;
    Image enemies;
    Image ui;
    Image logo;
    private int[] shadeBuffer;
    private int shadeColour;

    static Image image(String path) throws IOException {
        return Image.createImage(path);
    }

    /** Reads the font sheet's bytes itself and tints one copy per text colour. */
    void loadFont() throws IOException {
        InputStream in = getClass().getResourceAsStream("/img/font.png");
        if (in == null) {
            throw new IOException("font missing");
        }
        DataInputStream data = new DataInputStream(in);
        byte[] bytes = new byte[data.available()];
        data.readFully(bytes);
        data.close();
        Image sheet = Image.createImage(bytes, 0, bytes.length);
        int w = sheet.getWidth();
        int h = sheet.getHeight();
        int[] px = new int[w * h];
        int[] tinted = new int[w * h];
        sheet.getRGB(px, 0, w, 0, 0, w, h);
        for (int c = 0; c < FONT_COLOURS.length; c++) {
            for (int i = 0; i < px.length; i++) {
                tinted[i] = (px[i] & 0xFF000000) | FONT_COLOURS[c];
            }
            font[c] = Image.createRGBImage(tinted, w, h, true);
        }
    }

    /** Cuts the tileset into one image per tile so the field draws each with a plain drawImage. */
    void loadTiles() throws IOException {
        Image sheet = image("/img/tiles.png");
        int cols = sheet.getWidth() / TILE;
        int count = cols * (sheet.getHeight() / TILE);
        int[] px = new int[TILE * TILE];
        tiles = new Image[count];
        for (int i = 0; i < count; i++) {
            sheet.getRGB(px, 0, TILE, (i % cols) * TILE, (i / cols) * TILE, TILE, TILE);
            tiles[i] = Image.createRGBImage(px, TILE, TILE, true);
        }
    }

    void loadSprites() throws IOException {
        chars = image("/img/chars.png");
        enemies = image("/img/enemies.png");
        ui = image("/img/ui.png");
        logo = image("/img/logo.png");
    }

    // ---- cells and icons ----

    /** Draws cell (col, row) of a sheet of cw x ch cells with its top-left corner at (x, y). */
    static void cell(Graphics g, Image sheet, int col, int row, int cw, int ch, int x, int y) {
        int cx = g.getClipX();
        int cy = g.getClipY();
        int cwid = g.getClipWidth();
        int chei = g.getClipHeight();
        g.clipRect(x, y, cw, ch);
        g.drawImage(sheet, x - col * cw, y - row * ch, ANCHOR);
        g.setClip(cx, cy, cwid, chei);
    }

    /** Character sprite: sheet row block per character, rows by facing, columns by walk frame. */
    void sprite(Graphics g, int who, int facing, int frame, int x, int y) {
        cell(g, chars, frame, who * 4 + facing, CHAR_W, CHAR_H, x, y);
    }

    void icon(Graphics g, int index, int x, int y) {
        cell(g, ui, index, 0, 8, 8, x, y);
    }

    // ---- text ----

    int textWidth(String s) {
        return s.length() * FONT_W;
    }

    void text(Graphics g, String s, int x, int y, int colour) {
        Image sheet = font[colour];
        int cx = g.getClipX();
        int cy = g.getClipY();
        int cw = g.getClipWidth();
        int ch = g.getClipHeight();
        int n = s.length();
        for (int i = 0; i < n; i++) {
            int c = s.charAt(i);
            // the sheet holds ASCII 33..126 in cells 1..94 and ISO-8859-1 161..255 in cells 97..191
            int idx = c > 32 && c < 127 ? c - 32 : c > 160 && c < 256 ? c - 64 : -1;
            if (idx >= 0) {
                g.clipRect(x, y - FONT_TOP, FONT_W, FONT_TOP + FONT_H);
                g.drawImage(sheet, x - (idx & 15) * FONT_W, y - FONT_TOP - (idx >> 4) * (FONT_TOP + FONT_H), ANCHOR);
                g.setClip(cx, cy, cw, ch);
            }
            x += FONT_W;
        }
    }

    /** Text with a one-pixel dark shadow, for drawing over the map or pictures. */
    void textShadow(Graphics g, String s, int x, int y, int colour) {
        text(g, s, x + 1, y + 1, DARK);
        text(g, s, x, y, colour);
    }

    void textCentre(Graphics g, String s, int cx, int y, int colour) {
        textShadow(g, s, cx - textWidth(s) / 2, y, colour);
    }

    void textRight(Graphics g, String s, int right, int y, int colour) {
        text(g, s, right - textWidth(s), y, colour);
    }

    // ---- panels ----

    /** Blends an ARGB colour over a rectangle, sixteen rows at a time from one small buffer. */
    void shade(Graphics g, int x, int y, int w, int h, int argb) {
        if (w <= 0 || h <= 0) {
            return;
        }
        if (shadeBuffer == null || shadeBuffer.length < w * 16 || shadeColour != argb) {
            if (shadeBuffer == null || shadeBuffer.length < w * 16) {
                shadeBuffer = new int[Math.max(w, 240) * 16];
            }
            for (int i = 0; i < shadeBuffer.length; i++) {
                shadeBuffer[i] = argb;
            }
            shadeColour = argb;
        }
        for (int row = 0; row < h; row += 16) {
            g.drawRGB(shadeBuffer, 0, w, x, y + row, w, Math.min(16, h - row), true);
        }
    }

    /** A translucent window with a gold frame and corner ornaments. */
    void window(Graphics g, int x, int y, int w, int h) {
        shade(g, x + 2, y + 2, w - 4, h - 4, PANEL);
        g.setColor(BORDER_DARK);
        g.drawRect(x, y, w - 1, h - 1);
        g.setColor(BORDER_GOLD);
        g.drawRect(x + 1, y + 1, w - 3, h - 3);
        g.setColor(BORDER_LIGHT);
        g.drawLine(x + 2, y + 2, x + w - 3, y + 2);
        icon(g, ICON_ORNAMENT, x - 2, y - 2);
        icon(g, ICON_ORNAMENT, x + w - 6, y - 2);
        icon(g, ICON_ORNAMENT, x - 2, y + h - 6);
        icon(g, ICON_ORNAMENT, x + w - 6, y + h - 6);
    }

    /** A value bar: dark trough, coloured fill in proportion, light top edge. */
    static void bar(Graphics g, int x, int y, int w, int value, int max, int colour) {
        g.setColor(0x101010);
        g.fillRect(x, y, w, 5);
        int fill = max > 0 ? (w - 2) * Math.max(0, value) / max : 0;
        g.setColor(colour);
        g.fillRect(x + 1, y + 1, fill, 3);
        g.setColor(0xFFFFFF);
        g.drawLine(x + 1, y + 1, x + fill, y + 1);
    }

    /** Vertical gradient in bands of four rows, from colour top to colour bottom. */
    static void gradient(Graphics g, int x, int y, int w, int h, int top, int bottom) {
        for (int i = 0; i < h; i += 4) {
            int r = lerp(top >> 16 & 0xFF, bottom >> 16 & 0xFF, i, h);
            int gr = lerp(top >> 8 & 0xFF, bottom >> 8 & 0xFF, i, h);
            int b = lerp(top & 0xFF, bottom & 0xFF, i, h);
            g.setColor(r, gr, b);
            g.fillRect(x, y + i, w, Math.min(4, h - i));
        }
    }

    static int lerp(int a, int b, int num, int den) {
        return a + (b - a) * num / den;
    }
}
