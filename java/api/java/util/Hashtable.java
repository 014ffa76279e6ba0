// Host-provided java.util.Hashtable: compile-time signatures only; the host supplies the natives.
package java.util;

public class Hashtable {
    public Hashtable() {}

    public native boolean containsKey(Object key);

    public native Object get(Object key);

    public native boolean isEmpty();

    public native Object put(Object key, Object value);

    public native Object remove(Object key);
}
