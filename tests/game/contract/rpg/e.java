// Contract game: the game's static text tables.
package rpg;

import vtcg.ch;

public class e {
    public static ch a, b, c, d, e, f, g, h, i, j, k;

    public static boolean a(byte[] data) { return false; }

    public static void d() {}
}
