// Contract game: a dialog; h marks the map dialog, var_int_a the option.
package vtcg;

public class bt {
    public boolean h;
    public boolean g;
    public int var_int_a;
    public eb var_eb_a;
    public int handled;

    public boolean a(int k1, int k2) { return false; }

    public boolean c(int k1, int k2) { handled++; return false; }

    public boolean d(int k1, int k2) { return false; }
}
