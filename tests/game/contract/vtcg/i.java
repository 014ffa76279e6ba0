// Contract game: title-screen state (present, untouched by the host).
package vtcg;

public class i {
    public static int frame;
}
