// A field map read from m/m/NN.m: tiles, characters, warps, signs, names; tile drawing and the minimap.
package rpg;

import java.io.DataInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Hashtable;
import java.util.Vector;

import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.Image;

/**
 * Map file layout (bytes): 'V' 'M', version, width, height, music, encounter
 * rate (in 256 per step on tall grass), start x, start y, start facing; the
 * tile ids row by row; characters (count, then sprite, x, y, facing, first
 * talk page, page count, flags, name index); warps (count, then x, y, map,
 * x, y, facing); signs (count, then x, y, first page, page count); and at the
 * end the string table: count n, n lengths, n strings (ISO-8859-1) each
 * followed by a separator byte. String 0 is the area name. The host serves a
 * translated copy of the file for the current language; only its strings
 * differ.
 */
final class GameMap {
    static final int GRASS = 0;
    static final int TALL_GRASS = 2;
    static final int WATER_A = 4;
    static final int WATER_B = 5;
    static final int DOOR = 11;
    static final int BED = 21;
    static final int SHRINE = 26;
    static final int VOID = 27;

    /** Bit per tile id: the tile cannot be walked on. */
    private static final int SOLID = 1 << 4 | 1 << 5 | 1 << 7 | 1 << 8 | 1 << 9 | 1 << 10 | 1 << 13 | 1 << 15
            | 1 << 16 | 1 << 17 | 1 << 19 | 1 << 20 | 1 << 21 | 1 << 23 | 1 << 24 | 1 << 26 | 1 << 27;

    /** Minimap colour per tile id. */
    private static final int[] MINIMAP = {
        0x54A040, 0x60A848, 0x306C28, 0xC09C68, 0x3464C4, 0x3464C4, 0xE0CE90, 0x206C2C,
        0x808088, 0xD6BE96, 0xB04034, 0xD6BE96, 0xA87646, 0x96683C, 0xB08250, 0xBE8C54,
        0x807C88, 0x3C3840, 0xC04050, 0x7A5438, 0x8C5A32, 0x4060B0, 0x962830, 0x603C24,
        0xD6BE96, 0x96928A, 0xFFC850, 0x08080C,
    };

    final int id;
    int width;
    int height;
    int music;
    int encounterRate;
    int startX;
    int startY;
    int startFacing;
    private byte[] tiles;
    final Vector npcs = new Vector();
    private final Hashtable warps = new Hashtable();
    private final Hashtable signs = new Hashtable();
    private String[] strings;
    private Image minimap;

    private GameMap(int id) {
        this.id = id;
    }

    static String path(int id) {
        return (id < 10 ? "/m/m/0" : "/m/m/") + Integer.toString(id) + ".m";
    }

    static GameMap load(int id) throws IOException {
        InputStream res = new GameMap(id).getClass().getResourceAsStream(path(id));
        if (res == null) {
            throw new IOException("missing map " + path(id));
        }
        DataInputStream in = new DataInputStream(res);
        GameMap m = new GameMap(id);
        if (in.readByte() != 'V' || in.readByte() != 'M' || in.readByte() != 1) {
            throw new IOException("bad map " + path(id));
        }
        m.width = u8(in);
        m.height = u8(in);
        m.music = u8(in);
        m.encounterRate = u8(in);
        m.startX = u8(in);
        m.startY = u8(in);
        m.startFacing = u8(in);
        m.tiles = new byte[m.width * m.height];
        in.readFully(m.tiles);
        int npcCount = u8(in);
        for (int i = 0; i < npcCount; i++) {
            Npc n = new Npc();
            n.sprite = u8(in);
            n.x = n.homeX = u8(in);
            n.y = n.homeY = u8(in);
            n.facing = u8(in);
            n.talkFirst = u8(in);
            n.talkCount = u8(in);
            n.flags = u8(in);
            n.nameIndex = u8(in);
            m.npcs.addElement(n);
        }
        int count = u8(in);
        for (int i = 0; i < count; i++) {
            int[] w = {u8(in), u8(in), u8(in), u8(in), u8(in), u8(in)};
            m.warps.put(key(w[0], w[1]), w);
        }
        count = u8(in);
        for (int i = 0; i < count; i++) {
            int[] s = {u8(in), u8(in), u8(in), u8(in)};
            m.signs.put(key(s[0], s[1]), s);
        }
        int n = u8(in);
        int[] lengths = new int[n];
        for (int i = 0; i < n; i++) {
            lengths[i] = u8(in);
        }
        m.strings = new String[n];
        for (int i = 0; i < n; i++) {
            byte[] b = new byte[lengths[i]];
            in.readFully(b);
            in.readByte();
            m.strings[i] = TextTable.decode(b, 0, b.length);
        }
        in.close();
        return m;
    }

    /** Reads the string table again, from the current language's copy of the file. */
    void reloadStrings() throws IOException {
        strings = load(id).strings;
    }

    private static int u8(DataInputStream in) throws IOException {
        return in.readByte() & 0xFF;
    }

    private static String key(int x, int y) {
        return Integer.toString(x * 256 + y);
    }

    String name() {
        return string(0);
    }

    String string(int i) {
        return i >= 0 && i < strings.length ? strings[i] : "";
    }

    int tile(int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return VOID;
        }
        return tiles[y * width + x];
    }

    int[] warpAt(int x, int y) {
        return (int[]) warps.get(key(x, y));
    }

    int[] signAt(int x, int y) {
        return (int[]) signs.get(key(x, y));
    }

    Npc npcAt(int x, int y) {
        for (int i = 0; i < npcs.size(); i++) {
            Npc n = (Npc) npcs.elementAt(i);
            if (n.x == x && n.y == y) {
                return n;
            }
        }
        return null;
    }

    /** Solid tiles, characters, and doors that lead nowhere block the way. */
    boolean blocked(int x, int y) {
        int t = tile(x, y);
        if ((SOLID >> t & 1) != 0 || npcAt(x, y) != null) {
            return true;
        }
        return t == DOOR && warpAt(x, y) == null;
    }

    /** Draws the tiles that fall inside the screen for camera (camX, camY); water animates with anim. */
    void paintTiles(Graphics g, Gfx gfx, int camX, int camY, int w, int h, int anim) {
        int x0 = Math.max(0, camX >> 4);
        int y0 = Math.max(0, camY >> 4);
        int x1 = Math.min(width - 1, (camX + w - 1) >> 4);
        int y1 = Math.min(height - 1, (camY + h - 1) >> 4);
        for (int ty = y0; ty <= y1; ty++) {
            int py = (ty << 4) - camY;
            for (int tx = x0; tx <= x1; tx++) {
                int t = tiles[ty * width + tx];
                if (t == WATER_A && ((anim + tx + ty) & 1) != 0) {
                    t = WATER_B;
                }
                g.drawImage(gfx.tiles[t], (tx << 4) - camX, py, Gfx.ANCHOR);
            }
        }
    }

    /** Two pixels per tile, built once per map from the tile colours. */
    Image minimap() {
        if (minimap == null) {
            int mw = width * 2;
            int[] px = new int[mw * height * 2];
            for (int y = 0; y < height; y++) {
                for (int x = 0; x < width; x++) {
                    int c = 0xFF000000 | MINIMAP[tile(x, y)];
                    int p = y * 2 * mw + x * 2;
                    px[p] = px[p + 1] = px[p + mw] = px[p + mw + 1] = c;
                }
            }
            minimap = Image.createRGBImage(px, mw, height * 2, false);
        }
        return minimap;
    }
}
