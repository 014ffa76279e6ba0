// Host-provided javax.microedition.media.PlayerListener. The host calls
// playerUpdate by name on the implementing class, so the interface declares nothing.
package javax.microedition.media;

public interface PlayerListener {
}
