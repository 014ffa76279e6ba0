// Contract game: rpg/d, the menu width, a layout value and the hard-coded
// messages the host rewrites per language.
package rpg;

public class d {
    public static int e_ = 230;
    public static int f_ = 230;
    public static int var_int_i = 214;
    public static byte[] C, u, B, D, s, k, l, m, v, w, x, y, A;

    static {
        C = "orig".getBytes(); u = "orig".getBytes(); B = "orig".getBytes(); D = "orig".getBytes();
        s = "orig".getBytes(); k = "orig".getBytes(); l = "orig".getBytes(); m = "orig".getBytes();
        v = "orig".getBytes(); w = "orig".getBytes(); x = "orig".getBytes(); y = "orig".getBytes();
        A = "orig".getBytes();
    }
}
