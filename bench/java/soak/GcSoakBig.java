// Collector soak at a large heap: builds about 90 MiB of live objects (a
// table of lists of small objects, arrays and strings, as charged by the
// host), then keeps allocating garbage while replacing a small part of the
// live set, so each collection marks the whole large live set. For the
// longest pause at a heap near the collection threshold.
package soak;

public class GcSoakBig {
    static final int BUCKETS = 4096;
    static final int PER_BUCKET = 136;   // 557,056 cells

    public static void main(String[] args) {
        Cell[] table = new Cell[BUCKETS];
        int seed = 777;
        for (int b = 0; b < BUCKETS; b++) {
            Cell head = null;
            for (int i = 0; i < PER_BUCKET; i++) {
                seed = seed * 1103515245 + 12345;
                head = new Cell(seed, payload(seed, i), head);
            }
            table[b] = head;
        }
        // Garbage enough for several collections; one allocation in 64
        // replaces the head of a bucket (the old head becomes garbage).
        int checksum = 0;
        for (int round = 0; round < 16000; round++) {
            for (int i = 0; i < 256; i++) {
                seed = seed * 1103515245 + 12345;
                Object o = payload(seed, i);
                if ((seed & 63) == 0) {
                    int b = (seed >>> 8) & (BUCKETS - 1);
                    Cell old = table[b];
                    table[b] = new Cell(seed, o, old.next);
                }
                checksum += (seed >>> 16) & 3;
            }
        }
        int live = 0;
        for (int b = 0; b < BUCKETS; b++) {
            for (Cell c = table[b]; c != null; c = c.next) live++;
        }
        System.out.println("cells " + live + " checksum " + checksum);
    }

    static Object payload(int seed, int i) {
        switch ((seed >>> 4) & 3) {
            case 0: return new int[8 + ((seed >>> 6) & 15)];
            case 1: return new byte[24 + ((seed >>> 6) & 63)];
            case 2: return "cell-" + (seed & 0xffff) + "/" + i;
            default: return new Cell(i, null, null);
        }
    }
}
