// Host-provided java.lang.Thread. A thread runs the run() of its Runnable
// target; Thread itself declares no run().
package java.lang;

public class Thread implements Runnable {
    public Thread(Runnable target) {}

    public static native void sleep(long millis) throws InterruptedException;

    public native void start();

    public static native void yield();
}
