// Host-provided javax.microedition.rms.InvalidRecordIDException. The host throws it; it has no constructor of its own,
// so code outside the host can neither create nor subclass it.
package javax.microedition.rms;

public class InvalidRecordIDException extends RecordStoreException {
    InvalidRecordIDException() {}
}
