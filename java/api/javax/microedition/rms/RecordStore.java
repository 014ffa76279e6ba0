// Host-provided javax.microedition.rms.RecordStore: compile-time signatures only.
package javax.microedition.rms;

public class RecordStore {
    // Record stores are opened through openRecordStore only.
    RecordStore() {}

    public static native RecordStore openRecordStore(String name, boolean createIfNecessary)
            throws RecordStoreException;

    public native int addRecord(byte[] data, int offset, int numBytes) throws RecordStoreException;

    public native void setRecord(int recordId, byte[] data, int offset, int numBytes)
            throws RecordStoreException;

    public native byte[] getRecord(int recordId) throws RecordStoreException;

    public native int getRecordSize(int recordId) throws RecordStoreException;

    public native int getNextRecordID() throws RecordStoreException;

    public native int getNumRecords() throws RecordStoreNotOpenException;

    public native void closeRecordStore() throws RecordStoreException;

    public static native void deleteRecordStore(String name) throws RecordStoreException;
}
