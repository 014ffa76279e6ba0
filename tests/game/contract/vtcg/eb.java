// Contract game: a dialog listener.
package vtcg;

public class eb {
    public static boolean var_boolean_f;
    public int chosen = -1;

    public void a(byte option, byte kind) { chosen = option; }
}
