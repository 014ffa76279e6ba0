// Host-provided javax.microedition.rms.RecordStoreNotFoundException. The host throws it; it has no constructor of its own,
// so code outside the host can neither create nor subclass it.
package javax.microedition.rms;

public class RecordStoreNotFoundException extends RecordStoreException {
    RecordStoreNotFoundException() {}
}
