// Compiler-only interface: ecj resolves it as a supertype of every array type
// (and may name it in StackMap frames). The host has no such class; it is
// package-private so game code cannot name it.
package java.io;

interface Serializable {
}
