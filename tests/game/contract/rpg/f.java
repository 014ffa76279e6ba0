// Contract game: rpg/f, window layout values.
package rpg;

public class f {
    public static int a, b, c, d, e, f, g, h;
}
