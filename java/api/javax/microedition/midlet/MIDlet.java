// Host-provided javax.microedition.midlet.MIDlet. Games subclass it and define
// startApp, pauseApp and destroyApp themselves; the host calls them by name.
package javax.microedition.midlet;

public abstract class MIDlet {
    protected MIDlet() {}

    public final native String getAppProperty(String key);

    public final native void notifyDestroyed();

    public final native boolean platformRequest(String url);
}
