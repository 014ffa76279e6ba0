// Contract game: rpg/a, the screen size and centre, and a painter the host
// extends with its version label.
package rpg;

import vtcg.cm;

public class a {
    public static int var_int_a = 240;
    public static int var_int_b = 320;
    public static int c = 120;
    public static int d = 160;
    public static boolean var_boolean_a;
    public static int painted;

    public void c(cm g) {}

    public void a(cm g, boolean full) { painted++; }
}
