// Host-provided java.lang.Object: compile-time signatures only; the host supplies the natives.
package java.lang;

public class Object {
    public Object() {}

    public native boolean equals(Object obj);

    public final native Class getClass();

    public native String toString();

    // Declared only so that ecj accepts clone() on arrays, which it then emits
    // as java/lang/Object.clone; the interpreter copies arrays itself. Package
    // access keeps it out of reach of game classes, which have no clone().
    native Object clone();

    public final native void wait(long timeout) throws InterruptedException;

    public final native void wait() throws InterruptedException;

    public final native void notify();

    public final native void notifyAll();
}
