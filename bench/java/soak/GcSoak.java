// Collector soak: allocates and drops small objects, arrays and strings for
// about three minutes while keeping a bounded working set, so the resident
// memory of the process and the collector's pauses can be watched over a long
// run. Prints a checksum and the number of rounds; scripts/soak-gc reports
// peak memory and pause times.
package soak;

import java.util.Hashtable;
import java.util.Vector;

class Cell {
    int key;
    Object payload;
    Cell next;

    Cell(int key, Object payload, Cell next) {
        this.key = key;
        this.payload = payload;
        this.next = next;
    }
}

public class GcSoak {
    static final int WORKING_SET = 4096;   // slots kept alive between rounds
    static final int TABLE_KEYS = 2048;    // distinct keys in the kept table

    public static void main(String[] args) {
        run(180000);
    }

    // Runs rounds until durationMs have passed on the wall clock.
    static void run(long durationMs) {
        run(durationMs, 0x7FFFFFFF);
    }

    // Runs rounds until durationMs have passed or maxRounds are done.
    static void run(long durationMs, int maxRounds) {
        long start = System.currentTimeMillis();
        Object[] kept = new Object[WORKING_SET];
        Hashtable table = new Hashtable();
        int seed = 12345;
        int checksum = 0;
        int rounds = 0;
        while (rounds < maxRounds && System.currentTimeMillis() - start < durationMs) {
            for (int step = 0; step < 64; step++) {
                Vector garbage = new Vector();
                for (int i = 0; i < 32; i++) {
                    seed = seed * 1103515245 + 12345;
                    int r = (seed >>> 8) & 0xffff;
                    Object o;
                    switch (r & 3) {
                        case 0: {
                            int[] a = new int[8 + (r & 63)];
                            a[0] = r;
                            o = a;
                            break;
                        }
                        case 1: {
                            byte[] b = new byte[16 + (r & 255)];
                            b[b.length - 1] = (byte) r;
                            o = b;
                            break;
                        }
                        case 2: {
                            StringBuffer sb = new StringBuffer();
                            sb.append("item-").append(r).append('/').append(i);
                            o = sb.toString();
                            break;
                        }
                        default:
                            o = new Cell(r, new int[4], null);
                    }
                    garbage.addElement(o);
                    // One allocation in eight replaces a kept slot, so the old
                    // occupant becomes garbage after surviving for a while.
                    if ((r & 7) == 0) kept[(r >>> 3) % WORKING_SET] = o;
                }
                Cell chain = null;
                for (int i = 0; i < 16; i++) chain = new Cell(i, garbage, chain);
                for (Cell c = chain; c != null; c = c.next) checksum += c.key;
                checksum += garbage.size();

                String key = String.valueOf(seed & (TABLE_KEYS - 1));
                table.put(key, new StringBuffer(key).append(rounds).toString());
                Object v = table.get(key);
                if (v != null) checksum += ((String) v).length();
            }
            rounds++;
        }
        int live = 0;
        for (int i = 0; i < WORKING_SET; i++) {
            if (kept[i] != null) live++;
        }
        System.out.println("rounds " + rounds + " kept " + live + " checksum " + checksum);
    }
}
