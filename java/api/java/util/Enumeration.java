// Host-provided java.util.Enumeration. The host's only implementation is
// VectorEnumeration; calls through the interface are dispatched to its natives.
package java.util;

public interface Enumeration {
    boolean hasMoreElements();

    Object nextElement();
}
