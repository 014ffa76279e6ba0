// Fixture: the hosted game's status-bar class; loading it marks the game
// whose 240-wide bottom bar is widened on wide screens.
public class bs {
    static boolean c;
}
