// Benchmark kernel: a Hashtable of 2,000 String keys (and as many object
// keys) filled, looked up with keys of equal text, and thinned by removes.
package bench;

import java.util.Hashtable;

public class Tables {
    public static void main(String[] args) {
        final int n = 2000;
        String[] names = new String[n];
        Object[] things = new Object[n];
        for (int i = 0; i < n; i++) {
            names[i] = "item" + i;
            things[i] = new Object();
        }
        Hashtable table = new Hashtable();
        for (int i = 0; i < n; i++) {
            table.put(names[i], new int[] { i });
            table.put(things[i], names[i]);
        }
        int sum = 0;
        for (int round = 0; round < 300; round++) {
            for (int i = 0; i < n; i++) {
                // A different String object with the same text as the stored key.
                String probe = new StringBuffer("item").append((i * 7 + round) % n).toString();
                int[] v = (int[]) table.get(probe);
                if (v != null) sum += v[0];
                if (table.containsKey(things[(i * 13 + round) % n])) sum ^= i;
            }
            Object gone = table.remove(names[(round * 31) % n]);
            if (gone != null) sum += 1;
        }
        System.out.println("sum " + sum + (table.isEmpty() ? " empty" : " full"));
    }
}
