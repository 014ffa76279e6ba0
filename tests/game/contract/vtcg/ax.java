// Contract game: more text tables (game messages).
package vtcg;

public class ax {
    public static ch a;
    public static ch b;
    public static ch c;
}
