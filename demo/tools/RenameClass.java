// Renames one class and some of its fields throughout a directory of compiled class files.

import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.stream.Collectors;
import java.util.stream.Stream;

/**
 * Usage: java RenameClass.java DIR OLD=NEW [FIELD=NEWFIELD ...]
 *
 * The demo game's text-table class must be "ch" in the unnamed package, with
 * two fields both named "a" (a short and an Object[]), which Java source can
 * neither declare nor reach from package rpg. It is written as rpg.TextTable
 * with distinct field names and renamed here after compiling: every constant
 * pool string that is the class name, or a descriptor mentioning it, is
 * rewritten, and so is every string equal to one of the given field names
 * (they must be names used for nothing else). The class file moves to its new
 * path. Afterwards the renamed class must declare each field under its new
 * name, and no class may still name the old one; otherwise the tool fails.
 */
public final class RenameClass {
    public static void main(String[] args) throws IOException {
        if (args.length < 2 || !args[1].contains("=")) {
            System.err.println("usage: java RenameClass.java DIR OLD=NEW [FIELD=NEWFIELD ...]");
            System.exit(2);
        }
        Path dir = Paths.get(args[0]);
        String oldName = args[1].substring(0, args[1].indexOf('='));
        String newName = args[1].substring(args[1].indexOf('=') + 1);
        Map<String, String> fields = new HashMap<>();
        for (int i = 2; i < args.length; i++) {
            int eq = args[i].indexOf('=');
            fields.put(args[i].substring(0, eq), args[i].substring(eq + 1));
        }
        List<Path> classes;
        try (Stream<Path> walk = Files.walk(dir)) {
            classes = walk.filter(p -> p.toString().endsWith(".class")).collect(Collectors.toList());
        }
        Path oldFile = dir.resolve(oldName + ".class");
        if (!classes.contains(oldFile)) {
            fail("no class file " + oldFile);
        }
        List<String> problems = new ArrayList<>();
        for (Path file : classes) {
            ClassFile cf = ClassFile.read(Files.readAllBytes(file));
            cf.rename(oldName, newName, fields);
            if (cf.mentions(oldName)) {
                problems.add(file + " still names " + oldName);
            }
            byte[] out = cf.write();
            if (file.equals(oldFile)) {
                for (String f : fields.values()) {
                    if (!cf.declaresField(f)) {
                        problems.add(newName + " declares no field " + f);
                    }
                }
                if (fields.size() != cf.countFields(fields.values())) {
                    problems.add(newName + " does not declare every renamed field");
                }
                Path target = dir.resolve(newName + ".class");
                Files.createDirectories(target.getParent());
                Files.write(target, out);
                Files.delete(file);
            } else {
                Files.write(file, out);
            }
        }
        if (!problems.isEmpty()) {
            fail(String.join("\n", problems));
        }
    }

    private static void fail(String message) {
        System.err.println("RenameClass: " + message);
        System.exit(1);
    }

    /** A class file as its constant pool (Utf8 strings editable) and the bytes after it. */
    private static final class ClassFile {
        byte[] head = new byte[8];
        final List<Object> pool = new ArrayList<>(); // String for Utf8, byte[] (tag + body) otherwise, null for gaps
        byte[] rest;

        static ClassFile read(byte[] bytes) throws IOException {
            ClassFile cf = new ClassFile();
            DataInputStream in = new DataInputStream(new java.io.ByteArrayInputStream(bytes));
            in.readFully(cf.head);
            int count = in.readUnsignedShort();
            cf.pool.add(null);
            for (int i = 1; i < count; i++) {
                int tag = in.readUnsignedByte();
                int size;
                switch (tag) {
                    case 1:
                        cf.pool.add(in.readUTF());
                        continue;
                    case 7: case 8: size = 2; break;
                    case 3: case 4: case 9: case 10: case 11: case 12: size = 4; break;
                    case 5: case 6: size = 8; break;
                    default: throw new IOException("constant pool tag " + tag);
                }
                byte[] entry = new byte[size + 1];
                entry[0] = (byte) tag;
                in.readFully(entry, 1, size);
                cf.pool.add(entry);
                if (tag == 5 || tag == 6) {
                    cf.pool.add(null);
                    i++;
                }
            }
            cf.rest = in.readAllBytes();
            return cf;
        }

        void rename(String oldName, String newName, Map<String, String> fields) {
            for (int i = 0; i < pool.size(); i++) {
                if (!(pool.get(i) instanceof String)) {
                    continue;
                }
                String s = (String) pool.get(i);
                if (s.equals(oldName)) {
                    s = newName;
                } else if (fields.containsKey(s)) {
                    s = fields.get(s);
                } else {
                    s = s.replace("L" + oldName + ";", "L" + newName + ";");
                }
                pool.set(i, s);
            }
        }

        boolean mentions(String name) {
            for (Object o : pool) {
                if (o instanceof String && (o.equals(name) || ((String) o).contains("L" + name + ";"))) {
                    return true;
                }
            }
            return false;
        }

        /** The fields of the class: name and descriptor per field (read from the bytes after the pool). */
        List<String> fieldNames() throws IOException {
            DataInputStream in = new DataInputStream(new java.io.ByteArrayInputStream(rest));
            in.skipBytes(6);
            in.skipBytes(2 * in.readUnsignedShort());
            int count = in.readUnsignedShort();
            List<String> names = new ArrayList<>();
            for (int i = 0; i < count; i++) {
                in.skipBytes(2);
                names.add((String) pool.get(in.readUnsignedShort()));
                in.skipBytes(2);
                int attributes = in.readUnsignedShort();
                for (int a = 0; a < attributes; a++) {
                    in.skipBytes(2);
                    in.skipBytes(in.readInt());
                }
            }
            return names;
        }

        boolean declaresField(String name) throws IOException {
            return fieldNames().contains(name);
        }

        int countFields(java.util.Collection<String> names) throws IOException {
            int n = 0;
            for (String f : fieldNames()) {
                if (names.contains(f)) {
                    n++;
                }
            }
            return n;
        }

        byte[] write() throws IOException {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            DataOutputStream out = new DataOutputStream(bytes);
            out.write(head);
            out.writeShort(pool.size());
            for (int i = 1; i < pool.size(); i++) {
                Object o = pool.get(i);
                if (o instanceof String) {
                    out.writeByte(1);
                    out.writeUTF((String) o);
                } else if (o != null) {
                    out.write((byte[]) o);
                }
            }
            out.write(rest);
            out.flush();
            return bytes.toByteArray();
        }
    }
}
