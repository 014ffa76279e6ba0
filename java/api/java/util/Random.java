// Host-provided java.util.Random: compile-time signatures only; the host supplies the natives.
package java.util;

public class Random {
    public Random() {}

    public native int nextInt();

    public native int nextInt(int bound);
}
