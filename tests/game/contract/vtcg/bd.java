// Contract game: the options menu. The host replaces its constructor, key
// handler and painters; b(II)Z is the game's own first look at a key.
package vtcg;

public class bd extends l {
    public int lastAction = -1;
    public boolean ownHandlerTakes;

    public bd(n parent, boolean centred) {
        super(parent, (byte) 0);
    }

    public boolean b(int k1, int k2) { return ownHandlerTakes; }

    public boolean a(int k1, int k2) { return false; }

    public void a(cm g) {}

    public void b(cm g) {}

    public void c(byte row) { lastAction = row; }
}
