// Build-time reference check: fails when compiled game-side classes name a class, method or field the host lacks.
//
// Usage: java RefCheck.java <host-api-class-dir> <class-dir>
//        java RefCheck.java --keys <host-api-class-dir> <output-file>
//
// The host API directory holds the class files compiled from the API stubs
// (java/api). The checked directory holds one set of compiled classes (a fixture
// set or a game); every class file under it belongs to the set. Each
// CONSTANT_Class, Fieldref, Methodref and InterfaceMethodref of those classes
// must resolve:
//   - a class must be one of the set's own classes or a stub class (array
//     names are resolved through their element type). The compiler-only
//     interfaces java/lang/Cloneable and java/io/Serializable count as stub
//     classes: ecj names them in StackMap frames, which the VM does not read,
//     and game code cannot name them because they are package-private;
//   - a member is looked up like the VM does, through the named class, its
//     superclasses and its interfaces. Every member of the set's own classes
//     counts; of a stub class only the public and protected methods and the
//     public and protected fields without a ConstantValue (compile-time
//     constants are inlined by the compiler and the host does not have them).
//     Package-private stub members exist only to satisfy the compiler. The
//     one exception is java/lang/Object.clone:()Ljava/lang/Object;, which ecj
//     emits only for arrays and which the interpreter performs itself.
// The compiler can emit calls the stubs do not declare (string concatenation of
// a long or boolean becomes StringBuffer.append(J) or append(Z)), so this check
// is what keeps such code from reaching the host's missing-native path.
//
// The --keys form writes the methods the stubs provide, one native key
// ("java/lang/String.charAt:(I)C") per line, sorted, for comparison with the
// host's native table.
//
// Exit status: 0 when everything resolves, 1 when something does not (each
// missing reference on its own line of standard error, sorted), 2 on bad
// arguments or unreadable files.

import java.io.DataInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;
import java.util.stream.Stream;

public class RefCheck {
    private static final int ACC_PUBLIC = 0x0001;
    private static final int ACC_PROTECTED = 0x0004;

    // Constant-pool tags.
    private static final int TAG_UTF8 = 1;
    private static final int TAG_CLASS = 7;
    private static final int TAG_FIELDREF = 9;
    private static final int TAG_METHODREF = 10;
    private static final int TAG_INTERFACE_METHODREF = 11;
    private static final int TAG_NAME_AND_TYPE = 12;

    // The interpreter clones arrays itself; the compiler names the call
    // java/lang/Object.clone whatever the array type (see Object.java).
    private static final String ARRAY_CLONE = "clone:()Ljava/lang/Object;";

    /** A field or method reference from a constant pool: kind is "field" or "method". */
    record MemberRef(String kind, String owner, String key) {}

    /** What one class file declares and references. Member keys are name + ":" + descriptor. */
    static final class ClassFile {
        String name;
        String superName; // null for java/lang/Object
        final List<String> interfaces = new ArrayList<>();
        final Set<String> methods = new HashSet<>();
        final Set<String> fields = new HashSet<>();
        final List<String> classRefs = new ArrayList<>();
        final List<MemberRef> memberRefs = new ArrayList<>();
    }

    public static void main(String[] args) {
        boolean keys = args.length == 3 && args[0].equals("--keys");
        if (args.length != 2 && !keys) {
            System.err.println("usage: java RefCheck.java <host-api-class-dir> <class-dir>\n"
                    + "       java RefCheck.java --keys <host-api-class-dir> <output-file>");
            System.exit(2);
        }
        try {
            if (keys) {
                Files.write(Path.of(args[2]), nativeKeys(readDir(Path.of(args[1]), true)));
                return;
            }
            Map<String, ClassFile> host = readDir(Path.of(args[0]), true);
            Map<String, ClassFile> own = readDir(Path.of(args[1]), false);
            if (host.isEmpty() || own.isEmpty()) {
                System.err.println("RefCheck: no class files under " + (host.isEmpty() ? args[0] : args[1]));
                System.exit(2);
            }
            Set<String> problems = new RefCheck(host, own).check();
            for (String p : problems) {
                System.err.println(p);
            }
            System.exit(problems.isEmpty() ? 0 : 1);
        } catch (IOException e) {
            System.err.println("RefCheck: " + e.getMessage());
            System.exit(2);
        }
    }

    /**
     * Interface methods the stubs declare so that games can call them through
     * the interface, but which have no native of their own: the VM finds them
     * on the receiver's class (VectorEnumeration's natives).
     */
    static final Set<String> DISPATCHED_ONLY = Set.of(
            "java/util/Enumeration.hasMoreElements:()Z",
            "java/util/Enumeration.nextElement:()Ljava/lang/Object;");

    /** The method keys the stubs provide, as the host's native table spells them. */
    static Set<String> nativeKeys(Map<String, ClassFile> host) {
        Set<String> keys = new TreeSet<>();
        for (ClassFile cf : host.values()) {
            for (String method : cf.methods) {
                String key = cf.name + "." + method;
                if (!DISPATCHED_ONLY.contains(key)) keys.add(key);
            }
        }
        return keys;
    }

    private final Map<String, ClassFile> host;
    private final Map<String, ClassFile> own;

    RefCheck(Map<String, ClassFile> host, Map<String, ClassFile> own) {
        this.host = host;
        this.own = own;
    }

    /** Returns one message per unresolved reference, sorted. */
    Set<String> check() {
        Set<String> problems = new TreeSet<>();
        for (ClassFile cf : own.values()) {
            for (String ref : cf.classRefs) {
                if (!classExists(ref)) {
                    problems.add(message(cf, "class " + ref));
                }
            }
            for (MemberRef ref : cf.memberRefs) {
                if (!classExists(ref.owner())) {
                    continue; // already reported through its CONSTANT_Class
                }
                if (!memberExists(ref)) {
                    problems.add(message(cf, ref.kind() + " " + ref.owner() + "." + ref.key()));
                }
            }
        }
        return problems;
    }

    private static String message(ClassFile cf, String what) {
        return "RefCheck: class " + cf.name + " uses " + what + ", which the host does not provide";
    }

    /** The class record of a set class or stub class, or null. Set classes win. */
    private ClassFile lookup(String name) {
        ClassFile cf = own.get(name);
        return cf != null ? cf : host.get(name);
    }

    private boolean classExists(String name) {
        int dims = 0;
        while (dims < name.length() && name.charAt(dims) == '[') {
            dims++;
        }
        if (dims == 0) {
            return lookup(name) != null;
        }
        String element = name.substring(dims);
        if (element.startsWith("L") && element.endsWith(";")) {
            return lookup(element.substring(1, element.length() - 1)) != null;
        }
        return element.length() == 1 && "ZBCSIJFD".indexOf(element.charAt(0)) >= 0;
    }

    private boolean memberExists(MemberRef ref) {
        boolean isMethod = ref.kind().equals("method");
        if (isMethod && ref.key().equals(ARRAY_CLONE)
                && (ref.owner().startsWith("[") || ref.owner().equals("java/lang/Object"))) {
            return true;
        }
        // Methods of an array type are those of java/lang/Object; arrays have no fields.
        String owner = ref.owner().startsWith("[") ? "java/lang/Object" : ref.owner();
        if (!isMethod && ref.owner().startsWith("[")) {
            return false;
        }
        return declares(owner, ref.key(), isMethod, new HashSet<>());
    }

    /** True when the class, a superclass or an interface of it provides the member. */
    private boolean declares(String className, String key, boolean isMethod, Set<String> visited) {
        if (className == null || !visited.add(className)) {
            return false;
        }
        ClassFile cf = lookup(className);
        if (cf == null) {
            return false;
        }
        if ((isMethod ? cf.methods : cf.fields).contains(key)) {
            return true;
        }
        if (declares(cf.superName, key, isMethod, visited)) {
            return true;
        }
        for (String itf : cf.interfaces) {
            if (declares(itf, key, isMethod, visited)) {
                return true;
            }
        }
        return false;
    }

    // ---- Class-file reading -------------------------------------------------

    /** Reads every .class file under dir. For stubs only the members the host provides are kept. */
    static Map<String, ClassFile> readDir(Path dir, boolean isHost) throws IOException {
        if (!Files.isDirectory(dir)) {
            throw new IOException("not a directory: " + dir);
        }
        Map<String, ClassFile> classes = new HashMap<>();
        List<Path> files;
        try (Stream<Path> walk = Files.walk(dir)) {
            files = walk.filter(p -> p.toString().endsWith(".class")).sorted().toList();
        }
        for (Path p : files) {
            try (InputStream in = Files.newInputStream(p)) {
                ClassFile cf = read(new DataInputStream(in), isHost);
                classes.put(cf.name, cf);
            } catch (IOException | RuntimeException e) {
                throw new IOException("cannot read " + p + ": " + e, e);
            }
        }
        return classes;
    }

    static ClassFile read(DataInputStream in, boolean isHost) throws IOException {
        if (in.readInt() != 0xCAFEBABE) {
            throw new IOException("bad magic");
        }
        in.readUnsignedShort(); // minor version
        in.readUnsignedShort(); // major version

        int count = in.readUnsignedShort();
        int[] tags = new int[count];
        String[] utf8 = new String[count];
        int[] first = new int[count];  // Class: name; refs: class; NameAndType: name
        int[] second = new int[count]; // refs: NameAndType; NameAndType: descriptor
        for (int i = 1; i < count; i++) {
            int tag = in.readUnsignedByte();
            tags[i] = tag;
            switch (tag) {
                case TAG_UTF8 -> utf8[i] = in.readUTF();
                case TAG_CLASS, 8, 16, 19, 20 -> first[i] = in.readUnsignedShort(); // Class, String, MethodType, Module, Package
                case 15 -> { in.readUnsignedByte(); in.readUnsignedShort(); }       // MethodHandle
                case 3, 4 -> in.readInt();                                          // Integer, Float
                case 5, 6 -> { in.readLong(); i++; }                                // Long, Double take two entries
                case TAG_FIELDREF, TAG_METHODREF, TAG_INTERFACE_METHODREF, TAG_NAME_AND_TYPE, 17, 18 -> {
                    first[i] = in.readUnsignedShort();
                    second[i] = in.readUnsignedShort();
                }
                default -> throw new IOException("unknown constant-pool tag " + tag + " at " + i);
            }
        }

        ClassFile cf = new ClassFile();
        in.readUnsignedShort(); // access flags
        cf.name = utf8[first[in.readUnsignedShort()]];
        int superIndex = in.readUnsignedShort();
        cf.superName = superIndex == 0 ? null : utf8[first[superIndex]];
        int interfaceCount = in.readUnsignedShort();
        for (int i = 0; i < interfaceCount; i++) {
            cf.interfaces.add(utf8[first[in.readUnsignedShort()]]);
        }
        readMembers(in, utf8, cf.fields, isHost, true);
        readMembers(in, utf8, cf.methods, isHost, false);

        for (int i = 1; i < count; i++) {
            switch (tags[i]) {
                case TAG_CLASS -> cf.classRefs.add(utf8[first[i]]);
                case TAG_FIELDREF, TAG_METHODREF, TAG_INTERFACE_METHODREF -> {
                    String owner = utf8[first[first[i]]];
                    int nat = second[i];
                    String key = utf8[first[nat]] + ":" + utf8[second[nat]];
                    cf.memberRefs.add(new MemberRef(tags[i] == TAG_FIELDREF ? "field" : "method", owner, key));
                }
                default -> { }
            }
        }
        return cf;
    }

    /** Reads a field or method table into keys; for the host, keeps only what it provides. */
    private static void readMembers(DataInputStream in, String[] utf8, Set<String> keys,
                                    boolean isHost, boolean isField) throws IOException {
        int count = in.readUnsignedShort();
        for (int i = 0; i < count; i++) {
            int access = in.readUnsignedShort();
            String key = utf8[in.readUnsignedShort()] + ":" + utf8[in.readUnsignedShort()];
            boolean isConstant = false;
            int attributeCount = in.readUnsignedShort();
            for (int a = 0; a < attributeCount; a++) {
                isConstant |= "ConstantValue".equals(utf8[in.readUnsignedShort()]);
                in.skipNBytes(in.readInt() & 0xFFFFFFFFL);
            }
            boolean visible = (access & (ACC_PUBLIC | ACC_PROTECTED)) != 0;
            if (!isHost || (visible && !(isField && isConstant))) {
                keys.add(key);
            }
        }
    }
}
