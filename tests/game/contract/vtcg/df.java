// Contract game: the status panel and its pending layout state.
package vtcg;

public class df {
    public static short var_short_i;
    public static short var_short_c = 4;
    public static short var_short_d = 5;
    public static short var_short_e = 6;
    public static short var_short_g = 7;
    public static short var_short_h = 8;
    public static cg var_cg_a;
}
