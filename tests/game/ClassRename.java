// Build tool for the contract game: moves the classes of one package into
// the unnamed package (Java source cannot name unnamed-package classes from a
// package, but the hosted game's classes live there), and optionally gives
// every field its short name ("var_int_a" -> "a"), as the game's other build
// does.
//
// Usage: java ClassRename.java IN_DIR OUT_DIR PACKAGE [--short-fields]
//
// Only constant-pool Utf8 entries change: "PACKAGE/X" becomes "X", "LPACKAGE/"
// inside descriptors becomes "L", and with --short-fields a whole entry of
// the form var_<type>[_arr]_<name> becomes <name>. Every other byte of each
// class file is copied as it is; files keep their relative paths, except
// that PACKAGE/ is dropped.
import java.io.*;
import java.nio.file.*;
import java.util.regex.*;
import java.util.stream.*;

public class ClassRename {
    static final Pattern LONG_FIELD = Pattern.compile("var_[A-Za-z]+(?:_arr)*_([A-Za-z0-9$_]+)");

    public static void main(String[] args) throws IOException {
        Path in = Paths.get(args[0]), out = Paths.get(args[1]);
        String pkg = args[2] + "/";
        boolean shortFields = args.length > 3 && args[3].equals("--short-fields");
        java.util.List<Path> files;
        try (Stream<Path> s = Files.walk(in)) {
            files = s.filter(p -> p.toString().endsWith(".class")).collect(Collectors.toList());
        }
        for (Path p : files) {
            String rel = in.relativize(p).toString().replace(File.separatorChar, '/');
            if (rel.startsWith(pkg)) rel = rel.substring(pkg.length());
            Path target = out.resolve(rel);
            Files.createDirectories(target.getParent());
            Files.write(target, rewrite(Files.readAllBytes(p), pkg, shortFields));
        }
    }

    static String rename(String s, String pkg, boolean shortFields) {
        if (s.startsWith(pkg)) s = s.substring(pkg.length());
        s = s.replace("L" + pkg, "L");
        if (shortFields) {
            Matcher m = LONG_FIELD.matcher(s);
            if (m.matches()) s = m.group(1);
        }
        return s;
    }

    static byte[] rewrite(byte[] bytes, String pkg, boolean shortFields) throws IOException {
        DataInputStream in = new DataInputStream(new ByteArrayInputStream(bytes));
        ByteArrayOutputStream buf = new ByteArrayOutputStream();
        DataOutputStream out = new DataOutputStream(buf);
        out.writeInt(in.readInt());      // magic
        out.writeInt(in.readInt());      // minor, major
        int count = in.readUnsignedShort();
        out.writeShort(count);
        for (int i = 1; i < count; i++) {
            int tag = in.readUnsignedByte();
            out.writeByte(tag);
            switch (tag) {
            case 1: out.writeUTF(rename(in.readUTF(), pkg, shortFields)); break;
            case 3: case 4: out.writeInt(in.readInt()); break;
            case 5: case 6: out.writeLong(in.readLong()); i++; break;
            case 7: case 8: out.writeShort(in.readUnsignedShort()); break;
            case 9: case 10: case 11: case 12: out.writeInt(in.readInt()); break;
            default: throw new IOException("constant-pool tag " + tag);
            }
        }
        in.transferTo(out);
        out.flush();
        return buf.toByteArray();
    }
}
