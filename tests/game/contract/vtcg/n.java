// Contract game: the base of the game's windows (menus, dialogs).
package vtcg;

public class n {
    public static boolean var_boolean_c = true;
    public boolean var_boolean_a;
    public boolean var_boolean_b;
    public boolean var_boolean_e;
    public byte var_byte_a;
    public int a_;
    public int b_;
    public int closed;

    public void c() { closed++; }
}
