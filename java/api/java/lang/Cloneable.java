// Compiler-only interface: ecj resolves it as a supertype of every array type.
// The host has no such class; it is package-private so game code cannot name it.
package java.lang;

interface Cloneable {
}
