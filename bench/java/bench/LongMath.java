// Benchmark kernel: 64-bit arithmetic (an LCG, multiply-xorshift mixing, division).
package bench;

public class LongMath {
    public static void main(String[] args) {
        long seed = 0x5DEECE66DL;
        long acc = 0;
        long div = 0;
        for (int i = 0; i < 10000000; i++) {
            seed = (seed * 0x5DEECE66DL + 0xBL) & ((1L << 48) - 1);
            long z = seed ^ (seed >>> 17);
            z *= 0xBF58476D1CE4E5B9L;
            z ^= z >>> 31;
            acc += z;
            if ((i & 15) == 0) div += z / 12345L + z % 977L;
        }
        System.out.println("acc " + (int) (acc >>> 32) + " " + (int) acc + " div " + (int) (div >>> 32) + " " + (int) div);
    }
}
