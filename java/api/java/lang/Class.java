// Host-provided java.lang.Class: compile-time signatures only; the host supplies the natives.
package java.lang;

public final class Class {
    // Class objects are made by the host only.
    Class() {}

    public native java.io.InputStream getResourceAsStream(String name);

    public native String getName();
}
