// Host class behind Manager.createPlayer: the concrete Player the host returns.
// Abstract because the Player methods live on the interface's own natives.
package javax.microedition.media;

public abstract class PlayerImpl implements Player {
    PlayerImpl() {}

    public native Control getControl(String controlType);
}
