// Benchmark kernel: int arithmetic, shifts and branches (a hash mix and a sieve).
package bench;

public class IntMix {
    static int mix(int rounds) {
        int h = 0x12345678;
        for (int i = 0; i < rounds; i++) {
            h ^= i;
            h = (h << 5) - h + (h >>> 7);
            h ^= h >> 11;
            if ((h & 1) == 0) h += 0x9E3779B9; else h -= 17;
            h = h * 31 % 1000003 + (h / 7);
        }
        return h;
    }

    static int sieve(int n) {
        boolean[] composite = new boolean[n + 1];
        int count = 0;
        for (int i = 2; i <= n; i++) {
            if (composite[i]) continue;
            count++;
            for (int j = i + i; j <= n; j += i) composite[j] = true;
        }
        return count;
    }

    public static void main(String[] args) {
        int h = mix(20000000);
        int primes = 0;
        for (int k = 0; k < 10; k++) primes += sieve(1000000);
        System.out.println("mix " + h + " primes " + primes);
    }
}
