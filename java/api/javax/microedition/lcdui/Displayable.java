// Host-provided javax.microedition.lcdui.Displayable: compile-time signatures only.
package javax.microedition.lcdui;

public abstract class Displayable {
    // Only Canvas derives from it; there is no constructor outside this package.
    Displayable() {}

    public native int getWidth();

    public native int getHeight();

    public native boolean isShown();
}
