// Contract game: the text painters; they also log what they drew.
package vtcg;

public class ac {
    public static String[] drawn = new String[64];
    public static int count;

    static void log(byte[] text) {
        if (count < drawn.length) drawn[count++] = new String(text);
    }

    public static void a(cm g, int x, int y, byte[] text, int rgb) {
        log(text);
        g.gr.setColor(rgb);
        g.gr.drawString(new String(text), x, y, 20);
    }

    public static void a(cm g, int x, int y, byte[] text, int rgb, int anchor) {
        log(text);
        g.gr.setColor(rgb);
        g.gr.drawString(new String(text), x, y, anchor | 16);
    }
}
