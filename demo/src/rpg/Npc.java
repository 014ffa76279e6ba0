// A character on the map: where it stands, what it says and how it walks.
package rpg;

/** Positions are in tiles; (offsetX, offsetY) is the pixel offset while a step is under way. */
final class Npc {
    static final int WANDERS = 1;
    static final int ELDER = 2;

    int sprite;
    int x;
    int y;
    int homeX;
    int homeY;
    int facing;
    int talkFirst;
    int talkCount;
    int flags;
    /** Index of the name in the map's string table. */
    int nameIndex;

    int offsetX;
    int offsetY;
    int frame;
    int idleTicks;
}
