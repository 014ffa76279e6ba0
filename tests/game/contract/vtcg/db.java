// Contract game: the map's strings and the map dialog's target.
package vtcg;

public class db {
    public static byte[][] a;
    public static int travelled = -1;

    public static void a(int option) { travelled = option; }
}
