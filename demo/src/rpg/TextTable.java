// The game's text tables (t/*.tdf), held in the layout a host refills in place when the language changes.
package rpg;

import java.io.DataInputStream;
import java.io.IOException;
import java.io.InputStream;

/**
 * A table of texts read from a ".tdf" resource: one byte with the entry count
 * N, then per entry a 16-bit big-endian length and that many bytes of text in
 * ISO-8859-1.
 *
 * The build renames this class to "ch" in the unnamed package and both fields
 * to "a" (demo/tools/RenameClass.java), the names under which the host knows
 * a text table: it runs its own constructor in place of this one, keeps
 * every table it made, and fills the fields again from the new language's
 * copy of the file when the player switches languages. So the texts live
 * only in these two fields, which are read afresh on every lookup, and the
 * constructor below fills them exactly as the host does when a host leaves
 * the constructor alone.
 */
public final class TextTable {
    /** The entry count of the file (renamed to a:S). */
    public short tdfCount;
    /** One byte[] per entry; null where the file was cut short (renamed to a:[Ljava/lang/Object;). */
    public Object[] tdfEntries;

    /** Reads the table at path; ".tdf" is added when the path lacks it. A missing file leaves it empty. */
    public TextTable(String path) {
        String name = path.indexOf(".tdf") >= 0 ? path : path + ".tdf";
        InputStream in = getClass().getResourceAsStream(name);
        if (in == null) {
            return;
        }
        DataInputStream data = new DataInputStream(in);
        try {
            int count = data.readByte() & 0xFF;
            Object[] entries = new Object[count];
            tdfCount = (short) count;
            tdfEntries = entries;
            for (int i = 0; i < count; i++) {
                byte[] text = new byte[data.readShort() & 0xFFFF];
                data.readFully(text);
                entries[i] = text;
            }
        } catch (IOException e) {
            // a short file keeps the entries read so far; the rest stay null
        }
        try {
            data.close();
        } catch (IOException e) {
            // nothing to do
        }
    }

    /** Entry i as text, or "?" when the table has no such entry. */
    public String get(int i) {
        Object[] entries = tdfEntries;
        if (entries == null || i < 0 || i >= entries.length || entries[i] == null) {
            return "?";
        }
        return decode((byte[]) entries[i], 0, ((byte[]) entries[i]).length);
    }

    /** The array the texts are in now: a new one after every refill, so callers can see a language change. */
    public Object stamp() {
        return tdfEntries;
    }

    /** ISO-8859-1 bytes to text: each byte is one character. */
    public static String decode(byte[] bytes, int off, int len) {
        char[] chars = new char[len];
        for (int i = 0; i < len; i++) {
            chars[i] = (char) (bytes[off + i] & 0xFF);
        }
        return new String(chars);
    }
}
