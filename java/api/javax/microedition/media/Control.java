// Host-provided javax.microedition.media.Control: a marker for what getControl returns.
package javax.microedition.media;

public interface Control {
}
