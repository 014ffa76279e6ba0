// Contract game: class g, the player record and the menu's redraw flags.
package vtcg;

public class g {
    public static boolean var_boolean_a;
    public static boolean var_boolean_f;
    public int d;
    public short var_short_a;
}
