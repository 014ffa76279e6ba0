// Host-provided javax.microedition.media.Player. The state constants are
// compile-time values that the compiler inlines.
package javax.microedition.media;

public interface Player extends Controllable {
    int UNREALIZED = 100;
    int REALIZED = 200;
    int PREFETCHED = 300;
    int STARTED = 400;
    int CLOSED = 0;

    void addPlayerListener(PlayerListener listener);

    void close();

    int getState();

    void prefetch() throws MediaException;

    void realize() throws MediaException;

    void setLoopCount(int count);

    void start() throws MediaException;

    void stop() throws MediaException;
}
