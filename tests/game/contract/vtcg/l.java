// Contract game: a list window; bd's constructor calls its constructor.
package vtcg;

public class l extends n {
    public byte var_byte_b;
    public n var_n_a;

    public l(n parent, byte rows) {
        var_n_a = parent;
        var_byte_b = rows;
    }
}
