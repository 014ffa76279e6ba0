// Contract game: the option values of the options menu.
package rpg;

public class c {
    public static byte b;
    public static byte c;
    public static byte d;
    public static int told = -1;
    public static int saved;
    static c holder = new c();

    public static c a() { return holder; }

    public static void a(byte v) { told = v; }

    public void j() { saved++; }
}
