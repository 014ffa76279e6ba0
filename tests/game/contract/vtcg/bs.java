// Contract game: class bs, the game's screen layout (status bar position).
package vtcg;

public class bs {
    public static int j = 240;
    public static int k = 287;
    public static int l = 112;
    public static int m = 143;
    public static byte var_byte_c;
    public static byte d;
    public static boolean var_boolean_c;
    public static int hCalls;

    public static void h() { hCalls++; }
}
