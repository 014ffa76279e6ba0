// Short collector soak: the same allocation pattern as GcSoak for about
// twenty seconds, for slow builds (AddressSanitizer) and quick checks.
package soak;

public class GcSoakShort {
    public static void main(String[] args) {
        GcSoak.run(20000);
    }
}
