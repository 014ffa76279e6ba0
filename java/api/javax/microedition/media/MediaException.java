// Host-provided javax.microedition.media.MediaException. The host throws it; it has no constructor of its own,
// so code outside the host can neither create nor subclass it.
package javax.microedition.media;

public class MediaException extends Exception {
    MediaException() {}
}
