// Benchmark kernel: allocation of small objects and arrays that die young.
package bench;

class Node {
    int value;
    Node next;
    Node(int value, Node next) { this.value = value; this.next = next; }
}

public class Alloc {
    public static void main(String[] args) {
        int sum = 0;
        for (int round = 0; round < 200; round++) {
            Node list = null;
            for (int i = 0; i < 5000; i++) list = new Node(i, list);
            for (Node n = list; n != null; n = n.next) sum += n.value & 7;
            for (int i = 0; i < 500; i++) {
                int[] a = new int[16];
                a[i & 15] = i;
                sum += a[3];
            }
        }
        System.out.println("sum " + sum);
    }
}
