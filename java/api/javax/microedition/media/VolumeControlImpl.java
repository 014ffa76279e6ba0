// Host class behind Player.getControl: the concrete VolumeControl the host returns.
package javax.microedition.media;

import javax.microedition.media.control.VolumeControl;

public class VolumeControlImpl implements VolumeControl {
    VolumeControlImpl() {}

    public native int setLevel(int level);
}
