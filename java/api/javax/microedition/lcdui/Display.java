// Host-provided javax.microedition.lcdui.Display: compile-time signatures only.
package javax.microedition.lcdui;

import javax.microedition.midlet.MIDlet;

public class Display {
    // The single instance comes from getDisplay().
    Display() {}

    public static native Display getDisplay(MIDlet m);

    public native void setCurrent(Displayable next);

    public native Displayable getCurrent();

    public native void callSerially(Runnable r);

    public native boolean vibrate(int duration);

    public native boolean flashBacklight(int duration);

    public native int numColors();

    public native int numAlphaLevels();

    public native boolean isColor();
}
