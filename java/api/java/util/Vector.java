// Host-provided java.util.Vector: compile-time signatures only; the host supplies the natives.
package java.util;

public class Vector {
    public Vector() {}

    public Vector(int initialCapacity) {}

    public native void addElement(Object obj);

    public native Object elementAt(int index);

    public native Enumeration elements();

    public native void removeAllElements();

    public native void removeElementAt(int index);

    public native void setSize(int newSize);

    public native int size();

    public native void trimToSize();

    public native int indexOf(Object elem);

    public native void insertElementAt(Object obj, int index);
}
