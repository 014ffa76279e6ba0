// The player's character: stats, levels, inventory, quest progress, position and its save format.
package rpg;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;

/** Everything a save slot holds. */
final class Hero {
    static final int SAVE_MAGIC = 0x4C56534C; // "LVSL"
    static final int SAVE_VERSION = 1;
    static final int POTION_HEAL = 25;
    static final int SPARK_COST = 3;

    int level;
    int hp;
    int maxHp;
    int mp;
    int maxMp;
    int atk;
    int def;
    int exp;
    int gold;
    int potions;
    int slimes;
    boolean questDone;
    int map;
    int x;
    int y;
    int facing;
    int playTicks;
    long savedAt;

    void reset() {
        level = 1;
        maxHp = hp = 30;
        maxMp = mp = 8;
        atk = 8;
        def = 3;
        exp = 0;
        gold = 20;
        potions = 3;
        slimes = 0;
        questDone = false;
        map = 0;
        x = -1;
        y = -1;
        facing = 0;
        playTicks = 0;
        savedAt = 0;
    }

    /** Total experience needed for the next level. */
    int expForNext() {
        return level * level * 10 + 10;
    }

    /** Adds experience; returns how many levels were gained. */
    int gainExp(int amount, java.util.Random random) {
        exp += amount;
        int gained = 0;
        while (exp >= expForNext() && level < 30) {
            level++;
            gained++;
            maxHp += 6 + random.nextInt(4);
            maxMp += 2;
            atk += 2;
            def += 1;
        }
        if (gained > 0) {
            hp = maxHp;
            mp = maxMp;
        }
        return gained;
    }

    void restore() {
        hp = maxHp;
        mp = maxMp;
    }

    /** Play time as h:mm from the 20 Hz tick count. */
    String playTime() {
        int minutes = playTicks / (20 * 60);
        int m = minutes % 60;
        return Integer.toString(minutes / 60) + (m < 10 ? ":0" : ":") + Integer.toString(m);
    }

    byte[] save() throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        DataOutputStream out = new DataOutputStream(bytes);
        out.writeInt(SAVE_MAGIC);
        out.writeByte(SAVE_VERSION);
        out.writeUTF("Arlen");
        out.writeShort(level);
        out.writeShort(hp);
        out.writeShort(maxHp);
        out.writeShort(mp);
        out.writeShort(maxMp);
        out.writeShort(atk);
        out.writeShort(def);
        out.writeInt(exp);
        out.writeInt(gold);
        out.writeByte(potions);
        out.writeByte(slimes);
        out.writeBoolean(questDone);
        out.writeByte(map);
        out.writeByte(x);
        out.writeByte(y);
        out.writeByte(facing);
        out.writeInt(playTicks);
        out.writeLong(savedAt);
        out.flush();
        byte[] result = bytes.toByteArray();
        out.close();
        return result;
    }

    /** Fills this hero from save bytes; false (and unchanged fields undefined) when they are not a save. */
    boolean load(byte[] data) {
        try {
            DataInputStream in = new DataInputStream(new ByteArrayInputStream(data));
            if (in.readInt() != SAVE_MAGIC || in.readByte() != SAVE_VERSION) {
                return false;
            }
            in.readUTF();
            level = in.readShort();
            hp = in.readShort();
            maxHp = in.readShort();
            mp = in.readShort();
            maxMp = in.readShort();
            atk = in.readShort();
            def = in.readShort();
            exp = in.readInt();
            gold = in.readInt();
            potions = in.readByte() & 0xFF;
            slimes = in.readByte() & 0xFF;
            questDone = in.readByte() != 0;
            map = in.readByte() & 0xFF;
            x = in.readByte() & 0xFF;
            y = in.readByte() & 0xFF;
            facing = in.readByte() & 3;
            playTicks = in.readInt();
            savedAt = in.readLong();
            return true;
        } catch (IOException e) {
            return false;
        }
    }
}
