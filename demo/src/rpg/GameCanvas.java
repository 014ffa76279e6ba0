// The game's canvas and game thread: key queue, tick loop, scene switching, loading and shared services.
package rpg;

import java.util.Random;

import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Graphics;

/**
 * The one Displayable of the game. The host paints it every frame on its own
 * thread; the game logic runs on a separate game thread at a fixed tick rate.
 * Key presses are queued by keyPressed and consumed by the game thread, so a
 * press and release inside one frame is never lost.
 */
public class GameCanvas extends Canvas implements Runnable {
    static final int TICK_MS = 50;

    // Game-level actions decoded from phone key codes.
    static final int A_NONE = 0;
    static final int A_UP = 1;
    static final int A_DOWN = 2;
    static final int A_LEFT = 3;
    static final int A_RIGHT = 4;
    static final int A_FIRE = 5;
    static final int A_MENU = 6;
    static final int A_BACK = 7;
    static final int A_MAP = 8;

    // Interface strings of t/ui.tdf (the asset generator lists them in this order).
    static final int T_NEW_GAME = 0;
    static final int T_CONTINUE = 1;
    static final int T_OPTIONS = 2;
    static final int T_PRESS_START = 3;
    static final int T_SLOT = 4;
    static final int T_EMPTY = 5;
    static final int T_OVERWRITE = 6;
    static final int T_YES = 7;
    static final int T_NO = 8;
    static final int T_STATUS = 9;
    static final int T_POTION = 10;
    static final int T_SAVE = 11;
    static final int T_TO_TITLE = 12;
    static final int T_MUSIC = 13;
    static final int T_SOUND = 14;
    static final int T_TEXT_SPEED = 15;
    static final int T_SLOW = 16;
    static final int T_NORMAL = 17;
    static final int T_FAST = 18;
    static final int T_SAVED = 19;
    static final int T_ATTACK = 20;
    static final int T_SPARK = 21;
    static final int T_RUN = 22;
    static final int T_LV = 23;
    static final int T_HP = 24;
    static final int T_MP = 25;
    static final int T_GOLD = 26;
    static final int T_EXP = 27;
    static final int T_APPEARS = 28;
    static final int T_HERO_ATTACKS = 29;
    static final int T_TAKES = 30;
    static final int T_CRITICAL = 31;
    static final int T_ENEMY_ATTACKS = 32;
    static final int T_HERO_TAKES = 33;
    static final int T_MISSES = 34;
    static final int T_CASTS = 35;
    static final int T_NO_MP = 36;
    static final int T_DRINKS = 37;
    static final int T_NO_POTIONS = 38;
    static final int T_ESCAPED = 39;
    static final int T_NO_ESCAPE = 40;
    static final int T_DEFEATED = 41;
    static final int T_VICTORY = 42;
    static final int T_LEVEL_UP = 43;
    static final int T_COLLAPSED = 44;
    static final int T_WAKE_UP = 45;
    static final int T_NEW_SLOT = 46;
    static final int T_LOAD_SLOT = 47;
    static final int T_SAVE_SLOT = 48;
    static final int T_NOTHING_SAVED = 49;
    static final int T_SLIME = 50;
    static final int T_BAT = 51;
    static final int T_WOLF = 52;
    static final int T_POTIONS = 53;
    static final int T_ATK = 54;
    static final int T_DEF = 55;
    static final int T_NEXT = 56;
    static final int T_TIME = 57;
    static final int T_HERO = 58;
    static final int T_HP_FULL = 59;
    static final int T_LOADING = 60;
    static final int T_SUBTITLE = 61;
    static final int T_SELECT = 62;
    static final int T_BACK = 63;
    static final int T_MENU = 64;
    static final int T_QUEST = 65;
    static final int T_REST = 66;
    static final int T_LOCKED = 67;
    static final int T_SHRINE = 68;
    static final int T_AUTOSAVED = 69;
    static final int T_TARGET = 70;
    static final int T_EXIT = 71;
    static final int T_POTION_COUNT = 72;
    static final int T_LETTERED = 73;
    static final int T_KEYS_CONFIRM = 74;
    static final int T_DOES_CONFIRM = 75;
    static final int T_KEYS_MOVE = 76;
    static final int T_DOES_MOVE = 77;
    static final int T_KEYS_MENU = 78;
    static final int T_DOES_MENU = 79;
    static final int T_KEYS_MAP = 80;
    static final int T_DOES_MAP = 81;
    static final int T_KEYS_LANGUAGE = 82;
    static final int T_DOES_LANGUAGE = 83;

    final RPGMainEx midlet;
    final Display display;
    final Random random = new Random();
    final Gfx gfx = new Gfx();
    final Sound sound = new Sound();
    final SaveStore saves = new SaveStore();
    Hero hero = new Hero();
    TextTable ui;
    TextTable talk;
    /** The interface table's entry array when last painted: it changes when the host switches languages. */
    private Object textsSeen;

    private Scene scene;
    private boolean running;
    private int loadStep;
    private int ticks;

    private final int[] keyQueue = new int[16];
    private int keyHead;
    private int keyCount;
    private int heldCode;

    private Object toast;
    private int toastTicks;
    private int fade;

    GameCanvas(RPGMainEx midlet, Display display) {
        this.midlet = midlet;
        this.display = display;
        setFullScreenMode(true);
    }

    void start() {
        running = true;
        new Thread(this).start();
    }

    void stop() {
        running = false;
    }

    int ticks() {
        return ticks;
    }

    // ---- input (host thread) ----

    protected void keyPressed(int keyCode) {
        if (keyCount < keyQueue.length) {
            keyQueue[(keyHead + keyCount) % keyQueue.length] = keyCode;
            keyCount++;
        }
        int a = actionOf(keyCode);
        if (a >= A_UP && a <= A_RIGHT) {
            heldCode = keyCode;
        }
    }

    protected void keyReleased(int keyCode) {
        if (keyCode == heldCode) {
            heldCode = 0;
        }
    }

    /** The direction action of the key currently held down, or A_NONE. */
    int heldDirection() {
        return heldCode == 0 ? A_NONE : actionOf(heldCode);
    }

    /** Digits first (so the keypad works the same everywhere), then the device's game actions. */
    int actionOf(int keyCode) {
        switch (keyCode) {
            case KEY_NUM2: return A_UP;
            case KEY_NUM8: return A_DOWN;
            case KEY_NUM4: return A_LEFT;
            case KEY_NUM6: return A_RIGHT;
            case KEY_NUM5: return A_FIRE;
            case KEY_NUM0: return A_MENU;
            case KEY_POUND: return A_MAP;
            case KEY_STAR: return A_MAP;
            case -6: return A_MENU;
            case -7: return A_BACK;
            case -8: return A_BACK;
            default: break;
        }
        switch (getGameAction(keyCode)) {
            case UP: return A_UP;
            case DOWN: return A_DOWN;
            case LEFT: return A_LEFT;
            case RIGHT: return A_RIGHT;
            case FIRE: return A_FIRE;
            default: return A_NONE;
        }
    }

    // ---- game thread ----

    public void run() {
        while (running) {
            long start = System.currentTimeMillis();
            try {
                if (scene == null) {
                    loadNext();
                } else {
                    step();
                }
            } catch (Exception e) {
                System.out.println("[Lantern Vale] tick failed: " + e.toString());
            }
            if (sound.hasWork()) {
                display.callSerially(sound);
            }
            int wait = TICK_MS - (int) (System.currentTimeMillis() - start);
            try {
                Thread.sleep(wait < 5 ? 5 : wait);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    /** Loads one group of resources per tick so the host can show the progress bar. */
    private void loadNext() throws java.io.IOException {
        switch (loadStep) {
            case 0: gfx.loadFont(); break;
            case 1: gfx.loadTiles(); break;
            case 2: gfx.loadSprites(); break;
            case 3:
                ui = new TextTable("/t/ui");
                talk = new TextTable("/t/talk");
                textsSeen = ui.stamp();
                break;
            case 4: saves.loadOptions(sound); break;
            case 5: sound.preloadEffects(); break;
            default:
                keyCount = 0;
                setScene(new TitleScene(this));
                return;
        }
        loadStep++;
    }

    private void step() {
        ticks++;
        while (keyCount > 0) {
            int code = keyQueue[keyHead];
            keyHead = (keyHead + 1) % keyQueue.length;
            keyCount--;
            scene.key(actionOf(code), code);
        }
        scene.update();
        if (toastTicks > 0) {
            toastTicks--;
        }
        if (fade > 0) {
            fade = fade > 48 ? fade - 48 : 0;
        }
    }

    void setScene(Scene next) {
        scene = next;
        fade = 255;
        next.enter();
    }

    /** Shows a notice for a few seconds; text is a String or a Msg. */
    void showToast(Object text) {
        toast = text;
        toastTicks = 50;
    }

    /** Entry i of the interface table in the current language, for drawing now. */
    String text(int i) {
        return ui.get(i);
    }

    String text(int i, int a) {
        return Msg.fill(ui.get(i), Integer.toString(a), null);
    }

    /** Entry i of the interface table by reference, for texts kept on screen. */
    Msg msg(int i) {
        return new Msg(ui, i, null, null);
    }

    Msg msg(int i, int a) {
        return new Msg(ui, i, Integer.toString(a), null);
    }

    Msg msg(int i, Object a, Object b) {
        return new Msg(ui, i, a, b);
    }

    /** Page i of the dialogue table by reference. */
    Msg talkMsg(int i, Object a) {
        return new Msg(talk, i, a, null);
    }

    // ---- painting (host thread) ----

    protected void paint(Graphics g) {
        int w = getWidth();
        int h = getHeight();
        Scene s = scene;
        if (s == null) {
            paintLoading(g, w, h);
            return;
        }
        // The host refills the text tables when the player switches languages
        // (between two frames, with the game thread asleep); texts from other
        // files follow here, before anything is drawn.
        Object texts = ui.stamp();
        if (texts != textsSeen) {
            textsSeen = texts;
            s.languageChanged();
        }
        s.paint(g, w, h);
        if (toastTicks > 0 && toast != null) {
            String t = Msg.str(toast);
            int tw = gfx.textWidth(t) + 16;
            gfx.window(g, (w - tw) / 2, 22, tw, 20);
            gfx.text(g, t, (w - tw) / 2 + 8, 28, Gfx.WHITE);
        }
        if (fade > 0) {
            g.setClip(0, 0, w, h);
            gfx.shade(g, 0, 0, w, h, fade << 24);
        }
    }

    private void paintLoading(Graphics g, int w, int h) {
        g.setColor(0x000000);
        g.fillRect(0, 0, w, h);
        int bw = 120;
        int x = (w - bw) / 2;
        g.setColor(0x505070);
        g.drawRect(x - 2, h / 2 - 2, bw + 3, 9);
        g.setColor(0xE8B848);
        g.fillRect(x, h / 2, bw * loadStep / 6, 6);
    }
}
