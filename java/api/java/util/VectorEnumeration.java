// Host class behind Vector.elements(): the concrete Enumeration the host returns.
package java.util;

public class VectorEnumeration implements Enumeration {
    VectorEnumeration() {}

    public native boolean hasMoreElements();

    public native Object nextElement();
}
