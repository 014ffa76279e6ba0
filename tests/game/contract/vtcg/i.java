// Contract game: title-screen state. watch() starts a game thread that keeps
// reading what the host writes (layout values, text tables, messages) while
// the main thread switches widths and languages; the interpreter lock must
// order every one of those writes against these reads.
package vtcg;

public class i implements Runnable {
    public static int frame;
    public static int rounds;
    public static boolean done;
    public static int sum;

    public static void watch(int n) {
        rounds = n;
        done = false;
        new Thread(new i()).start();
    }

    public void run() {
        for (int k = 0; k < rounds; k++) {
            sum += bs.l + rpg.a.c + di.var_int_a + rpg.e.b.at(0).length() + rpg.d.s.length;
            try {
                Thread.sleep(1);
            } catch (InterruptedException e) {
            }
        }
        done = true;
    }
}
