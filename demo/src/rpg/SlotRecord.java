// The envelope of a save-slot record, in the layout the host's cloud dialog
// reads its "Class  Lv.N" summary from.
package rpg;

/**
 * A slot record is R = V (2 bytes, big-endian), then the payload P scrambled
 * with the slot's key K (P[i] XOR K[(i + 1) mod K.length]), then 5 padding
 * bytes, so that 17 < V < R.length - 1 with V = P.length + 5. P[13] holds the
 * hero class (this demo has one: 0, the knight), P[14] the level, P[15..] the
 * hero's own save data; P[0..12] are a fixed tag. The keys are this demo's,
 * mirrored in the host's slot-key table (src/cloud/SaveSummary.h).
 */
final class SlotRecord {
    private static final byte[][] KEYS = {
        {0x5A, 0x13, (byte) 0xC7, 0x2E, (byte) 0x91, 0x4B, 0x6D},
        {0x3C, (byte) 0xA5, 0x0F, 0x72, (byte) 0xE8, 0x19},
        {(byte) 0x81, 0x4D, 0x26, (byte) 0xB3, 0x5F},
    };
    private static final byte[] TAG = {'L', 'V', '-', 'S', 'L', 'O', 'T', '-', 'V', '1', 0, 0, 0};
    private static final int HEADER = 15;
    private static final int PADDING = 5;

    private SlotRecord() {}

    static byte[] wrap(int slot, byte[] hero, int heroClass, int level) {
        byte[] key = KEYS[slot];
        int payload = HEADER + hero.length;
        int v = payload + 5;
        byte[] rec = new byte[2 + payload + PADDING];
        rec[0] = (byte) (v >> 8);
        rec[1] = (byte) v;
        for (int i = 0; i < payload; i++) {
            byte p;
            if (i < TAG.length) {
                p = TAG[i];
            } else if (i == 13) {
                p = (byte) heroClass;
            } else if (i == 14) {
                p = (byte) (level > 255 ? 255 : level);
            } else {
                p = hero[i - HEADER];
            }
            rec[2 + i] = (byte) (p ^ key[(i + 1) % key.length]);
        }
        return rec;
    }

    /** The hero data inside a record, or null when it is not a wrapped record. */
    static byte[] unwrap(int slot, byte[] rec) {
        if (rec == null || rec.length < 2 + HEADER + PADDING) {
            return null;
        }
        byte[] key = KEYS[slot];
        int v = ((rec[0] & 0xFF) << 8) | (rec[1] & 0xFF);
        int payload = v - 5;
        if (payload < HEADER || rec.length != 2 + payload + PADDING) {
            return null;
        }
        for (int i = 0; i < TAG.length; i++) {
            if ((byte) (rec[2 + i] ^ key[(i + 1) % key.length]) != TAG[i]) {
                return null;
            }
        }
        byte[] hero = new byte[payload - HEADER];
        for (int i = HEADER; i < payload; i++) {
            hero[i - HEADER] = (byte) (rec[2 + i] ^ key[(i + 1) % key.length]);
        }
        return hero;
    }
}
