// Benchmark kernel: virtual and interface calls at sites that see many
// receiver classes (eight shapes through one abstract class and one interface).
package bench;

interface Scaled {
    int scale(int k);
}

abstract class Shape implements Scaled {
    int w, h;
    abstract int area();
    public int scale(int k) { return (w + h) * k; }
}

class Sq extends Shape { int area() { return w * w; } }
class Rect extends Shape { int area() { return w * h; } }
class Tri extends Shape { int area() { return w * h / 2; } }
class Frame extends Shape { int area() { return 2 * (w + h); } }
class Line extends Shape { int area() { return w; } public int scale(int k) { return w * k; } }
class Dot extends Shape { int area() { return 1; } }
class Cross extends Shape { int area() { return w + h - 1; } public int scale(int k) { return k; } }
class Ring extends Shape { int area() { return w * h - (w - 2) * (h - 2); } }

public class Megamorphic {
    public static void main(String[] args) {
        Shape[] shapes = { new Sq(), new Rect(), new Tri(), new Frame(),
                           new Line(), new Dot(), new Cross(), new Ring() };
        for (int i = 0; i < shapes.length; i++) {
            shapes[i].w = 3 + i;
            shapes[i].h = 5 + 2 * i;
        }
        int sum = 0;
        for (int i = 0; i < 4000000; i++) {
            Shape s = shapes[(i ^ (i >>> 3)) & 7];
            sum += s.area();
            Scaled t = shapes[i & 7];
            sum ^= t.scale(i & 15);
        }
        System.out.println("sum " + sum);
    }
}
