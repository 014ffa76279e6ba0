// Benchmark kernel: exceptions thrown and caught by bytecode (same method, a
// few frames up, and the VM's own run-time errors).
package bench;

class Miss extends Exception {
    int code;
    Miss(int code) { this.code = code; }
}

public class Exceptions {
    static int depth(int n, int v) throws Miss {
        if (n == 0) {
            if ((v & 3) == 0) throw new Miss(v);
            return v;
        }
        return depth(n - 1, v) + 1;
    }

    public static void main(String[] args) {
        int sum = 0;
        Miss shared = new Miss(7);
        for (int i = 0; i < 300000; i++) {
            try {
                if ((i & 1) == 0) throw shared;
                sum += i & 15;
            } catch (Miss e) {
                sum += e.code;
            }
            try {
                sum += depth(4, i);
            } catch (Miss e) {
                sum -= e.code & 255;
            }
        }
        int[] small = new int[4];
        int[] none = null;
        for (int i = 0; i < 30000; i++) {
            try {
                sum += 100 / (i & 7);
            } catch (ArithmeticException e) {
                sum++;
            }
            try {
                sum += none.length;
            } catch (NullPointerException e) {
                sum += 3;
            }
        }
        System.out.println("sum " + sum + " " + small.length);
    }
}
