// Host-provided javax.microedition.io.Connection: a marker for what Connector.open returns.
package javax.microedition.io;

public interface Connection {
}
