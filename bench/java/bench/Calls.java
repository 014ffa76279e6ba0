// Benchmark kernel: static, virtual and interface calls (recursion and small methods).
package bench;

interface Op {
    int apply(int a, int b);
}

class Add implements Op {
    public int apply(int a, int b) { return a + b; }
}

class Xor implements Op {
    public int apply(int a, int b) { return a ^ b; }
}

class Counter {
    int n;
    void inc() { n++; }
    int get() { return n; }
}

class LoudCounter extends Counter {
    void inc() { n += 2; }
}

public class Calls {
    static int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }

    public static void main(String[] args) {
        int f = fib(30);
        Op[] ops = { new Add(), new Xor() };
        int acc = 0;
        for (int i = 0; i < 3000000; i++) acc = ops[i & 1].apply(acc, i);
        Counter c = new Counter();
        Counter l = new LoudCounter();
        for (int i = 0; i < 3000000; i++) {
            c.inc();
            l.inc();
        }
        System.out.println("fib " + f + " acc " + acc + " counters " + c.get() + " " + l.get());
    }
}
