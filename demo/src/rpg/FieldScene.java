// The field: walking the tile map, talking, signs, warps, random encounters, the pause menu and saving.
package rpg;

import java.util.Vector;

import javax.microedition.lcdui.Graphics;

final class FieldScene extends Scene {
    private static final int WALK = 0;
    private static final int TALK = 1;
    private static final int PAUSE = 2;
    private static final int STATUS = 3;
    private static final int SAVE = 4;
    private static final int OPTIONS = 5;
    private static final int ENCOUNTER = 6;

    // What happens when a talk box closes.
    static final int AFTER_NONE = 0;
    static final int AFTER_ELDER_REWARD = 1;
    static final int AFTER_SHRINE = 2;

    // Facing: 0 down, 1 left, 2 right, 3 up (the rows of the sprite sheet).
    static final int[] DX = {0, -1, 1, 0};
    static final int[] DY = {1, 0, 0, -1};

    static final int HUD_COLOUR = 0x14284A;
    static final int HUD_LINE = 0xC8A040;
    private static final int ELDER_HOUSE = 1;

    GameMap map;
    private int mode = WALK;
    private final Dialog dialog;
    private final ListMenu pause;
    private final SlotPanel slots;
    private final OptionsPanel options;
    private int autosaveSlot = -1;
    private boolean stepping;
    private int stepDx;
    private int stepDy;
    private int stepPx;
    private int walkCounter;
    private int stepsSinceBattle;
    private boolean showMinimap;
    private int encounterTicks;
    private boolean savingFromShrine;

    /** Starts the field for the current hero; a fresh game is saved to slot at once. */
    FieldScene(GameCanvas game, int slot, boolean fresh) {
        super(game);
        dialog = new Dialog(game);
        pause = new ListMenu(new Object[] {
            game.msg(GameCanvas.T_STATUS), game.msg(GameCanvas.T_POTION), game.msg(GameCanvas.T_SAVE),
            game.msg(GameCanvas.T_OPTIONS), game.msg(GameCanvas.T_TO_TITLE),
        });
        slots = new SlotPanel(game);
        options = new OptionsPanel(game);
        Hero h = game.hero;
        loadMap(h.map);
        if (fresh || h.x < 0) {
            h.x = map.startX;
            h.y = map.startY;
            h.facing = map.startFacing;
        }
        game.saves.lastSlot = slot;
        autosaveSlot = fresh ? slot : -1;
    }

    private void loadMap(int id) {
        try {
            map = GameMap.load(id);
        } catch (java.io.IOException e) {
            throw new RuntimeException(e.toString());
        }
        System.gc();
    }

    void enter() {
        game.sound.music(map.music == 2 ? Sound.M_MEADOW : Sound.M_VILLAGE);
    }

    /** The area and character names come from the map file, which has a copy per language. */
    void languageChanged() {
        try {
            map.reloadStrings();
        } catch (java.io.IOException e) {
            // the names stay in the language they were read in
        }
    }

    // ---- logic ----

    void update() {
        Hero h = game.hero;
        if (autosaveSlot >= 0) {
            int slot = autosaveSlot;
            autosaveSlot = -1;
            if (game.saves.saveSlot(slot, h, game.sound)) {
                game.showToast(game.msg(GameCanvas.T_AUTOSAVED, slot + 1));
                game.sound.effect(Sound.S_SAVE);
            }
        }
        updateNpcs();
        if (mode == WALK) {
            h.playTicks++;
            walk();
        } else if (mode == TALK) {
            h.playTicks++;
            dialog.update(1 << game.saves.textSpeed);
        } else if (mode == ENCOUNTER && --encounterTicks <= 0) {
            mode = WALK;
            game.setScene(new BattleScene(game, this));
        }
    }

    private void walk() {
        Hero h = game.hero;
        if (stepping) {
            stepPx += 4;
            walkCounter++;
            if (stepPx < 16) {
                return;
            }
            h.x += stepDx;
            h.y += stepDy;
            stepping = false;
            stepPx = 0;
            stepsSinceBattle++;
            if (arrived()) {
                return;
            }
        }
        int dir = game.heldDirection();
        if (dir != GameCanvas.A_NONE) {
            tryStep(dir);
        }
    }

    /** Checks the tile just reached; true when it started something (warp or encounter). */
    private boolean arrived() {
        Hero h = game.hero;
        int[] warp = map.warpAt(h.x, h.y);
        if (warp != null) {
            warpTo(warp[2], warp[3], warp[4], warp[5]);
            return true;
        }
        if (map.tile(h.x, h.y) == GameMap.TALL_GRASS && stepsSinceBattle > 3
                && game.random.nextInt(256) < map.encounterRate) {
            mode = ENCOUNTER;
            encounterTicks = 14;
            game.sound.effect(Sound.S_ENCOUNTER);
            return true;
        }
        return false;
    }

    private void tryStep(int action) {
        Hero h = game.hero;
        h.facing = action == GameCanvas.A_UP ? 3 : action == GameCanvas.A_LEFT ? 1 : action == GameCanvas.A_RIGHT ? 2 : 0;
        int nx = h.x + DX[h.facing];
        int ny = h.y + DY[h.facing];
        if (!map.blocked(nx, ny)) {
            stepping = true;
            stepDx = DX[h.facing];
            stepDy = DY[h.facing];
            stepPx = 0;
        }
    }

    private void warpTo(int id, int x, int y, int facing) {
        Hero h = game.hero;
        h.map = id;
        h.x = x;
        h.y = y;
        h.facing = facing;
        loadMap(id);
        game.setScene(this);
    }

    private void updateNpcs() {
        Hero h = game.hero;
        for (int i = 0; i < map.npcs.size(); i++) {
            Npc n = (Npc) map.npcs.elementAt(i);
            if (n.offsetX != 0 || n.offsetY != 0) {
                n.offsetX -= sign(n.offsetX) * 2;
                n.offsetY -= sign(n.offsetY) * 2;
                continue;
            }
            if ((n.flags & Npc.WANDERS) == 0 || mode != WALK || --n.idleTicks > 0) {
                continue;
            }
            n.idleTicks = 30 + game.random.nextInt(60);
            int f = game.random.nextInt(4);
            n.facing = f;
            int nx = n.x + DX[f];
            int ny = n.y + DY[f];
            boolean heroThere = nx == h.x && ny == h.y || stepping && nx == h.x + stepDx && ny == h.y + stepDy;
            if (Math.abs(nx - n.homeX) <= 2 && Math.abs(ny - n.homeY) <= 2 && !heroThere && !map.blocked(nx, ny)) {
                n.x = nx;
                n.y = ny;
                n.offsetX = -DX[f] * 16;
                n.offsetY = -DY[f] * 16;
            }
        }
    }

    private static int sign(int v) {
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    }

    // ---- input ----

    void key(int action, int keyCode) {
        switch (mode) {
            case WALK:
                if (stepping) {
                    return;
                }
                if (action >= GameCanvas.A_UP && action <= GameCanvas.A_RIGHT) {
                    tryStep(action);
                } else if (action == GameCanvas.A_FIRE) {
                    interact();
                } else if (action == GameCanvas.A_MENU || action == GameCanvas.A_BACK) {
                    openPause();
                } else if (action == GameCanvas.A_MAP) {
                    showMinimap = !showMinimap;
                    game.sound.effect(Sound.S_CURSOR);
                }
                return;
            case TALK:
                if (action == GameCanvas.A_FIRE || action == GameCanvas.A_MENU || action == GameCanvas.A_BACK) {
                    if (dialog.advance()) {
                        mode = WALK;
                        afterTalk(dialog.after);
                    }
                }
                return;
            case PAUSE:
                pauseChoice(pause.key(game, action));
                return;
            case STATUS:
                if (action == GameCanvas.A_FIRE || action == GameCanvas.A_MENU || action == GameCanvas.A_BACK) {
                    game.sound.effect(Sound.S_CANCEL);
                    mode = PAUSE;
                }
                return;
            case SAVE:
                int slot = slots.key(action);
                if (slot >= 0) {
                    if (game.saves.saveSlot(slot, game.hero, game.sound)) {
                        game.showToast(game.msg(GameCanvas.T_SAVED, slot + 1));
                        game.sound.effect(Sound.S_SAVE);
                    }
                    mode = WALK;
                } else if (slot == ListMenu.CANCEL) {
                    mode = savingFromShrine ? WALK : PAUSE;
                }
                return;
            case OPTIONS:
                if (options.key(action)) {
                    mode = PAUSE;
                }
                return;
            default:
                return;
        }
    }

    private void openPause() {
        game.sound.effect(Sound.S_CONFIRM);
        pause.cursor = 0;
        pause.items[1] = game.msg(GameCanvas.T_POTION_COUNT, game.hero.potions);
        mode = PAUSE;
    }

    private void pauseChoice(int choice) {
        Hero h = game.hero;
        switch (choice) {
            case 0:
                mode = STATUS;
                break;
            case 1:
                if (h.potions == 0) {
                    game.showToast(game.msg(GameCanvas.T_NO_POTIONS));
                } else if (h.hp >= h.maxHp) {
                    game.showToast(game.msg(GameCanvas.T_HP_FULL));
                } else {
                    int healed = Math.min(Hero.POTION_HEAL, h.maxHp - h.hp);
                    h.hp += healed;
                    h.potions--;
                    game.sound.effect(Sound.S_HEAL);
                    game.showToast(game.msg(GameCanvas.T_DRINKS, healed));
                    pause.items[1] = game.msg(GameCanvas.T_POTION_COUNT, h.potions);
                }
                break;
            case 2:
                savingFromShrine = false;
                slots.open(SlotPanel.SAVE);
                mode = SAVE;
                break;
            case 3:
                options.open();
                mode = OPTIONS;
                break;
            case 4:
                game.setScene(new TitleScene(game));
                break;
            case ListMenu.CANCEL:
                mode = WALK;
                break;
            default:
                break;
        }
    }

    private void interact() {
        Hero h = game.hero;
        int fx = h.x + DX[h.facing];
        int fy = h.y + DY[h.facing];
        Npc npc = map.npcAt(fx, fy);
        if (npc != null) {
            npc.facing = 3 - h.facing;
            talkTo(npc);
            return;
        }
        int[] sign = map.signAt(fx, fy);
        int tile = map.tile(fx, fy);
        if (sign != null) {
            say(null, pages(sign[2], sign[3]), AFTER_NONE);
        } else if (tile == GameMap.BED) {
            h.restore();
            game.sound.effect(Sound.S_HEAL);
            say(null, one(game.msg(GameCanvas.T_REST)), AFTER_NONE);
        } else if (tile == GameMap.SHRINE) {
            say(null, one(game.msg(GameCanvas.T_SHRINE)), AFTER_SHRINE);
        } else if (tile == GameMap.DOOR && map.warpAt(fx, fy) == null) {
            say(null, one(game.msg(GameCanvas.T_LOCKED)), AFTER_NONE);
        }
    }

    private void talkTo(Npc npc) {
        Hero h = game.hero;
        int first = npc.talkFirst;
        Msg name = new Msg(map, npc.nameIndex);
        if ((npc.flags & Npc.ELDER) == 0) {
            say(name, pages(first, npc.talkCount), AFTER_NONE);
        } else if (h.questDone) {
            say(name, pages(first + 5, 1), AFTER_NONE);
        } else if (h.slimes >= 3) {
            say(name, pages(first + 3, 2), AFTER_ELDER_REWARD);
        } else if (h.slimes == 0) {
            say(name, pages(first, 2), AFTER_NONE);
        } else {
            say(name, one(game.talkMsg(first + 2, Integer.toString(h.slimes))), AFTER_NONE);
        }
    }

    private Vector pages(int first, int count) {
        Vector v = new Vector();
        for (int i = 0; i < count; i++) {
            v.addElement(game.talkMsg(first + i, null));
        }
        return v;
    }

    private static Vector one(Object text) {
        Vector v = new Vector();
        v.addElement(text);
        return v;
    }

    private void say(Object speaker, Vector pages, int after) {
        game.sound.effect(Sound.S_CURSOR);
        dialog.show(speaker, pages, after);
        mode = TALK;
    }

    private void afterTalk(int after) {
        Hero h = game.hero;
        if (after == AFTER_ELDER_REWARD) {
            h.potions += 2;
            h.gold += 50;
            h.questDone = true;
            game.sound.effect(Sound.S_HEAL);
        } else if (after == AFTER_SHRINE) {
            savingFromShrine = true;
            slots.open(SlotPanel.SAVE);
            mode = SAVE;
        }
    }

    /** Back from a battle; after a defeat the hero wakes in the elder's house with half the gold. */
    void battleOver(boolean defeated) {
        Hero h = game.hero;
        stepsSinceBattle = 0;
        if (defeated) {
            h.restore();
            h.gold /= 2;
            warpTo(ELDER_HOUSE, 8, 2, 2);
            say(null, one(game.msg(GameCanvas.T_WAKE_UP)), AFTER_NONE);
        } else {
            game.setScene(this);
        }
    }

    // ---- drawing ----

    void paint(Graphics g, int w, int h) {
        FieldView.paint(g, w, h, game, this, map, stepping ? stepDx * stepPx : 0, stepping ? stepDy * stepPx : 0,
                stepping ? 1 + (walkCounter >> 1 & 1) : 0, showMinimap);
        Gfx gfx = game.gfx;
        boolean blink = (game.ticks() & 8) == 0;
        switch (mode) {
            case TALK:
                dialog.paint(g, gfx, w, h, blink);
                break;
            case PAUSE:
                int pw = pause.width(gfx);
                pause.paint(g, gfx, w - pw - 8, 22, pw, blink);
                break;
            case STATUS:
                FieldView.paintStatus(g, w, h, game);
                break;
            case SAVE:
                slots.paint(g, gfx, w, h, blink);
                break;
            case OPTIONS:
                options.paint(g, gfx, w, h, blink);
                break;
            case ENCOUNTER:
                gfx.shade(g, 0, 15, w, h - 15, (encounterTicks & 2) != 0 ? 0xA0FFFFFF : 0xA0000000);
                break;
            default:
                break;
        }
    }
}
