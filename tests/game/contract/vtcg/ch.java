// Contract game: a text table; the host replaces the constructor and fills
// the count and the entries.
package vtcg;

public class ch {
    public short var_short_a = -1;
    public Object[] a;

    public ch(String path) {
        var_short_a = -2;
    }

    // Entry k as text, "-" when missing.
    public String at(int k) {
        if (a == null || k >= a.length || a[k] == null) return "-";
        return new String((byte[]) a[k]);
    }
}
