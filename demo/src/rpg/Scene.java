// Base of the game's screens: one tick of logic, one key press, one frame of drawing.
package rpg;

import javax.microedition.lcdui.Graphics;

/**
 * A screen of the game. update and key run on the game thread, paint on the
 * host's thread; the host only switches threads at sleeps, so a scene never
 * sees itself half updated.
 */
abstract class Scene {
    final GameCanvas game;

    Scene(GameCanvas game) {
        this.game = game;
    }

    /** Called when the scene becomes current. */
    void enter() {
    }

    /** The host switched languages: reload texts that do not come from the text tables. */
    void languageChanged() {
    }

    abstract void update();

    abstract void key(int action, int keyCode);

    abstract void paint(Graphics g, int w, int h);
}
