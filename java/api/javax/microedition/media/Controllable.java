// Host-provided javax.microedition.media.Controllable.
package javax.microedition.media;

public interface Controllable {
    Control getControl(String controlType);
}
