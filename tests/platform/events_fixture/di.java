// Fixture: the game's state holder; state 5 is its menu.
public class di {
    static byte d;
}
