// Save slots and options in record stores "VTR.slot1".."VTR.slot3" and "VTR.OPT".
package rpg;

import java.io.ByteArrayOutputStream;
import java.io.DataOutputStream;
import java.io.IOException;

import javax.microedition.rms.RecordStore;
import javax.microedition.rms.RecordStoreException;

/** Each store holds a single record (id 1) that is replaced on every save. */
final class SaveStore {
    static final int SLOTS = 3;
    private static final String OPTIONS = "VTR.OPT";
    private static final int OPTIONS_VERSION = 1;

    int textSpeed = 1;
    int lastSlot = -1;

    static String slotStore(int slot) {
        return "VTR.slot" + Integer.toString(slot + 1);
    }

    /** The record of a store, or null when the store or its record does not exist. */
    static byte[] read(String name) {
        RecordStore rs = null;
        byte[] data = null;
        try {
            rs = RecordStore.openRecordStore(name, false);
            if (rs.getNumRecords() > 0) {
                data = rs.getRecord(1);
            }
        } catch (RecordStoreException e) {
            data = null;
        }
        close(rs);
        return data;
    }

    static boolean write(String name, byte[] data) {
        RecordStore rs = null;
        boolean ok = false;
        try {
            rs = RecordStore.openRecordStore(name, true);
            if (rs.getNumRecords() == 0) {
                rs.addRecord(data, 0, data.length);
            } else {
                rs.setRecord(1, data, 0, data.length);
            }
            ok = true;
        } catch (RecordStoreException e) {
            ok = false;
        }
        close(rs);
        return ok;
    }

    private static void close(RecordStore rs) {
        if (rs != null) {
            try {
                rs.closeRecordStore();
            } catch (RecordStoreException e) {
                // nothing more to do
            }
        }
    }

    /** The hero saved in a slot, or null for an empty or unreadable slot. */
    Hero loadSlot(int slot) {
        byte[] data = read(slotStore(slot));
        if (data == null) {
            return null;
        }
        byte[] inner = SlotRecord.unwrap(slot, data);
        if (inner != null) {
            data = inner;  // older saves hold the hero data unwrapped
        }
        Hero h = new Hero();
        return h.load(data) ? h : null;
    }

    boolean saveSlot(int slot, Hero hero, Sound sound) {
        hero.savedAt = System.currentTimeMillis();
        boolean ok;
        try {
            ok = write(slotStore(slot), SlotRecord.wrap(slot, hero.save(), 0, hero.level));
        } catch (IOException e) {
            ok = false;
        }
        if (ok) {
            lastSlot = slot;
            saveOptions(sound);
        }
        return ok;
    }

    boolean anySaved() {
        for (int i = 0; i < SLOTS; i++) {
            if (loadSlot(i) != null) {
                return true;
            }
        }
        return false;
    }

    void loadOptions(Sound sound) {
        byte[] data = read(OPTIONS);
        if (data == null || data.length < 5 || data[0] != OPTIONS_VERSION) {
            return;
        }
        sound.setLevels(data[1], data[2]);
        textSpeed = data[3];
        lastSlot = data[4];
    }

    void saveOptions(Sound sound) {
        try {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            DataOutputStream out = new DataOutputStream(bytes);
            out.writeByte(OPTIONS_VERSION);
            out.writeByte(sound.musicLevel);
            out.writeByte(sound.effectLevel);
            out.writeByte(textSpeed);
            out.writeByte(lastSlot);
            write(OPTIONS, bytes.toByteArray());
        } catch (IOException e) {
            // options simply stay unsaved
        }
    }
}
