// A text held by reference (table entry or map string plus its arguments), looked up each time it is shown.
package rpg;

import java.util.Vector;

/**
 * Menus, talk pages, battle messages and notices keep a Msg rather than the
 * text itself, so a language switch reaches what is already on screen: the
 * tables and the map are refilled, and the next paint reads them again.
 * Arguments are Strings or Msgs; toString() (or str() for either kind)
 * gives the text in the current language.
 */
final class Msg {
    private final TextTable table;
    private final GameMap map;
    private final int index;
    private final Object a;
    private final Object b;

    Msg(TextTable table, int index, Object a, Object b) {
        this.table = table;
        this.map = null;
        this.index = index;
        this.a = a;
        this.b = b;
    }

    /** String index of a map's string table (area and character names). */
    Msg(GameMap map, int index) {
        this.table = null;
        this.map = map;
        this.index = index;
        this.a = null;
        this.b = null;
    }

    public String toString() {
        String text = table != null ? table.get(index) : map.string(index);
        return a == null && b == null ? text : fill(text, str(a), str(b));
    }

    /** The text of a String or a Msg (null stays null). */
    static String str(Object o) {
        // A String is returned as it is: the host's String does not override
        // toString(), so calling it would give Object's "class@address".
        return o == null ? null : o instanceof String ? (String) o : o.toString();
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
