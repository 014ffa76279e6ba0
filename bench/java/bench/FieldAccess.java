// Benchmark kernel: instance and static field reads and writes.
package bench;

class Particle {
    int x, y, vx, vy;
    long energy;
    Particle next;
}

public class FieldAccess {
    static int ticks;
    static long total;

    public static void main(String[] args) {
        Particle head = null;
        for (int i = 0; i < 64; i++) {
            Particle p = new Particle();
            p.x = i; p.y = 2 * i; p.vx = i % 5 - 2; p.vy = 3 - i % 7;
            p.next = head;
            head = p;
        }
        for (int step = 0; step < 150000; step++) {
            for (Particle p = head; p != null; p = p.next) {
                p.x += p.vx;
                p.y += p.vy;
                if (p.x < 0 || p.x > 1000) p.vx = -p.vx;
                if (p.y < 0 || p.y > 1000) p.vy = -p.vy;
                p.energy += p.vx * p.vx + p.vy * p.vy;
            }
            ticks++;
        }
        for (Particle p = head; p != null; p = p.next) total += p.energy + p.x + p.y;
        System.out.println("ticks " + ticks + " total " + (int) (total >>> 32) + " " + (int) total);
    }
}
