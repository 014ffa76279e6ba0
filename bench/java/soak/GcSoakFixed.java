// Fixed-work collector soak: the same allocation pattern as GcSoak for a
// fixed number of rounds (about 1.2 GB allocated), so that runs of different
// builds, or of a JVM, can be compared by their total time.
package soak;

public class GcSoakFixed {
    public static void main(String[] args) {
        GcSoak.run(0x7FFFFFFFFFFFFFFFL, 3000);
    }
}
