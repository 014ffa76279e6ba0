// Text tables (t/*.tdf): loading, placeholder filling and word wrapping.
package rpg;

import java.io.DataInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Vector;

/**
 * A table of texts read from a ".tdf" resource: one byte with the entry count,
 * then per entry a 16-bit big-endian length and that many bytes of text.
 * Inside a text, ';' starts a new line and %1 / %2 are placeholders.
 */
final class TextTable {
    private final String[] entries;

    TextTable(String path) throws IOException {
        InputStream in = getClass().getResourceAsStream(path);
        if (in == null) {
            throw new IOException("missing " + path);
        }
        DataInputStream data = new DataInputStream(in);
        int count = data.readByte() & 0xFF;
        entries = new String[count];
        for (int i = 0; i < count; i++) {
            byte[] bytes = new byte[data.readShort() & 0xFFFF];
            data.readFully(bytes);
            entries[i] = new String(bytes);
        }
        data.close();
    }

    int size() {
        return entries.length;
    }

    String get(int i) {
        return i >= 0 && i < entries.length ? entries[i] : "?";
    }

    /** Replaces %1 with a and %2 with b (either may be null to leave it alone). */
    static String fill(String text, String a, String b) {
        StringBuffer out = new StringBuffer();
        int n = text.length();
        for (int i = 0; i < n; i++) {
            char c = text.charAt(i);
            if (c == '%' && i + 1 < n) {
                char d = text.charAt(i + 1);
                String value = d == '1' ? a : d == '2' ? b : null;
                if (value != null) {
                    out.append(value);
                    i++;
                    continue;
                }
            }
            out.append(c);
        }
        return out.toString();
    }

    /** Breaks text into lines of at most maxChars characters at spaces and at ';'. */
    static Vector wrap(String text, int maxChars) {
        Vector lines = new Vector();
        int start = 0;
        int n = text.length();
        while (start <= n) {
            int end = start;
            while (end < n && text.charAt(end) != ';') {
                end++;
            }
            String para = text.substring(start, end);
            while (para.length() > maxChars) {
                int cut = maxChars;
                while (cut > 0 && para.charAt(cut) != ' ') {
                    cut--;
                }
                if (cut == 0) {
                    cut = maxChars;
                }
                lines.addElement(para.substring(0, cut));
                para = para.substring(cut).trim();
            }
            lines.addElement(para);
            start = end + 1;
        }
        return lines;
    }
}
