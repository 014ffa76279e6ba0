// Contract game: class di, the game state -- positions that follow bs.l,
// the current map number and the state byte.
package vtcg;

public class di {
    public static int var_int_a = 1000;
    public static int var_int_c = 2000;
    public static byte var_byte_a;
    public static byte d;
    public static g var_g_a;
}
