// Benchmark kernel: int, byte and char array loads and stores (matrix product, sort, copy).
package bench;

public class ArrayWork {
    static int matmul(int n) {
        int[][] a = new int[n][n];
        int[][] b = new int[n][n];
        int[][] c = new int[n][n];
        for (int i = 0; i < n; i++) {
            for (int j = 0; j < n; j++) {
                a[i][j] = i * n + j;
                b[i][j] = i - j;
            }
        }
        for (int i = 0; i < n; i++) {
            int[] ai = a[i];
            int[] ci = c[i];
            for (int k = 0; k < n; k++) {
                int aik = ai[k];
                int[] bk = b[k];
                for (int j = 0; j < n; j++) ci[j] += aik * bk[j];
            }
        }
        int sum = 0;
        for (int i = 0; i < n; i++) sum += c[i][i] ^ c[n - 1 - i][i];
        return sum;
    }

    static int sort(int n) {
        int[] v = new int[n];
        int x = 7;
        for (int i = 0; i < n; i++) {
            x = x * 1103515245 + 12345;
            v[i] = x >>> 8;
        }
        // insertion sort: O(n^2) loads and stores
        for (int i = 1; i < n; i++) {
            int key = v[i];
            int j = i - 1;
            while (j >= 0 && v[j] > key) {
                v[j + 1] = v[j];
                j--;
            }
            v[j + 1] = key;
        }
        return v[0] ^ v[n / 2] ^ v[n - 1];
    }

    static int bytes(int rounds) {
        byte[] buf = new byte[4096];
        char[] chars = new char[4096];
        int sum = 0;
        for (int r = 0; r < rounds; r++) {
            for (int i = 0; i < buf.length; i++) buf[i] = (byte) (i * r);
            for (int i = 0; i < chars.length; i++) chars[i] = (char) (buf[i] & 0xFF);
            for (int i = 0; i < chars.length; i += 7) sum += chars[i];
        }
        return sum;
    }

    public static void main(String[] args) {
        System.out.println("matmul " + matmul(160) + " sort " + sort(6000) + " bytes " + bytes(600));
    }
}
