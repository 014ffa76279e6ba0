// Host-provided javax.microedition.io.Connector: compile-time signatures only.
package javax.microedition.io;

public class Connector {
    Connector() {}

    public static native Connection open(String name) throws java.io.IOException;
}
