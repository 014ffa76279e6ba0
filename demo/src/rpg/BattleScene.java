// A turn-based encounter: commands, targeting, the round's events played back one message at a time.
package rpg;

import javax.microedition.lcdui.Graphics;

/**
 * A round is decided in full when the player picks a command; the result is a
 * list of events (message plus effect) that is then played back, so bars,
 * flashes and sounds change in step with the messages.
 */
final class BattleScene extends Scene {
    private static final int SLIME = 0;
    private static final int BAT = 1;
    private static final int WOLF = 2;
    private static final int[] NAME = {GameCanvas.T_SLIME, GameCanvas.T_BAT, GameCanvas.T_WOLF};
    private static final int[] MAX_HP = {12, 9, 22};
    private static final int[] ATK = {6, 8, 11};
    private static final int[] DEF = {1, 0, 3};
    private static final int[] EXP = {6, 7, 15};
    private static final int[] GOLD = {4, 5, 11};
    private static final int[] EVADE = {0, 20, 5}; // percent

    private static final int COMMAND = 0;
    private static final int TARGET = 1;
    private static final int EVENTS = 2;
    private static final int DONE = 3;

    private static final int E_TEXT = 0;
    private static final int E_ENEMY_HIT = 1;
    private static final int E_ENEMY_DOWN = 2;
    private static final int E_HERO_HIT = 3;
    private static final int E_HERO_HEAL = 4;
    private static final int E_SPARK = 5;
    private static final int E_VICTORY = 6;
    private static final int E_LEVEL = 7;

    private static final int END_NONE = 0;
    private static final int END_WIN = 1;
    private static final int END_ESCAPE = 2;
    private static final int END_LOSS = 3;

    private final FieldScene field;
    private final int[] kind;
    private final int[] hp;
    private final int[] shownHp;
    private final int[] flash;
    private final boolean[] gone;
    private final Object[] names;
    private int heroShownHp;

    private int phase = EVENTS;
    private final ListMenu commands;
    private int command;
    private int target;
    private int end = END_NONE;

    private final Object[] evText = new Object[24];
    private final int[] evType = new int[24];
    private final int[] evArg = new int[24];
    private final int[] evValue = new int[24];
    private int evCount;
    private int evPos;
    private int evTicks;
    private Object message = "";

    private int shake;
    private int popValue;
    private int popTarget;
    private int popTicks;

    BattleScene(GameCanvas game, FieldScene field) {
        super(game);
        this.field = field;
        int r = game.random.nextInt(100);
        if (game.hero.level >= 2 && r < 15) {
            kind = new int[] {WOLF};
        } else if (r < 45) {
            kind = new int[] {SLIME};
        } else if (r < 70) {
            kind = new int[] {SLIME, SLIME};
        } else if (r < 88) {
            kind = new int[] {BAT};
        } else {
            kind = new int[] {BAT, SLIME};
        }
        int n = kind.length;
        hp = new int[n];
        shownHp = new int[n];
        flash = new int[n];
        gone = new boolean[n];
        names = new Object[n];
        for (int i = 0; i < n; i++) {
            hp[i] = shownHp[i] = MAX_HP[kind[i]];
            names[i] = game.msg(NAME[kind[i]]);
            if (n > 1 && kind[0] == kind[1]) {
                names[i] = game.msg(GameCanvas.T_LETTERED, names[i], i == 0 ? "A" : "B");
            }
        }
        heroShownHp = game.hero.hp;
        commands = new ListMenu(new Object[] {
            game.msg(GameCanvas.T_ATTACK), game.msg(GameCanvas.T_SPARK),
            game.msg(GameCanvas.T_POTION), game.msg(GameCanvas.T_RUN),
        });
        for (int i = 0; i < n; i++) {
            add(E_TEXT, i, 0, game.msg(GameCanvas.T_APPEARS, names[i], null));
        }
        startEvent();
    }

    void enter() {
        game.sound.music(Sound.M_BATTLE);
    }

    /** The field waiting behind the battle keeps its map's names in step too. */
    void languageChanged() {
        field.languageChanged();
    }

    // ---- round resolution ----

    private void add(int type, int arg, int value, Object text) {
        if (evCount < evText.length) {
            evType[evCount] = type;
            evArg[evCount] = arg;
            evValue[evCount] = value;
            evText[evCount] = text;
            evCount++;
        }
    }

    private int roll(int bound) {
        return game.random.nextInt(bound);
    }

    private int damage(int atk, int def) {
        return Math.max(1, atk + roll(atk / 2 + 1) - def - roll(def / 2 + 1));
    }

    private void play(int cmd, int tgt) {
        Hero h = game.hero;
        evCount = 0;
        evPos = 0;
        evTicks = 0;
        if (cmd == 1 && h.mp < Hero.SPARK_COST) {
            add(E_TEXT, 0, 0, game.msg(GameCanvas.T_NO_MP));
        } else if (cmd == 2 && h.potions == 0) {
            add(E_TEXT, 0, 0, game.msg(GameCanvas.T_NO_POTIONS));
        } else if (cmd == 2 && h.hp >= h.maxHp) {
            add(E_TEXT, 0, 0, game.msg(GameCanvas.T_HP_FULL));
        } else {
            if (cmd == 0) {
                add(E_TEXT, 0, 0, game.msg(GameCanvas.T_HERO_ATTACKS));
                hitEnemy(tgt, false);
            } else if (cmd == 1) {
                h.mp -= Hero.SPARK_COST;
                add(E_SPARK, tgt, 0, game.msg(GameCanvas.T_CASTS));
                hitEnemy(tgt, true);
            } else if (cmd == 2) {
                int heal = Math.min(Hero.POTION_HEAL, h.maxHp - h.hp);
                h.hp += heal;
                h.potions--;
                add(E_HERO_HEAL, 0, heal, game.msg(GameCanvas.T_DRINKS, heal));
            } else if (roll(100) < (kind[0] == WOLF ? 45 : 75)) {
                add(E_TEXT, 0, 0, game.msg(GameCanvas.T_ESCAPED));
                end = END_ESCAPE;
            } else {
                add(E_TEXT, 0, 0, game.msg(GameCanvas.T_NO_ESCAPE));
            }
            if (end == END_NONE) {
                if (aliveCount() == 0) {
                    victory();
                } else {
                    enemiesAct();
                }
            }
        }
        phase = EVENTS;
        startEvent();
    }

    private void hitEnemy(int t, boolean magic) {
        Hero h = game.hero;
        if (!magic && roll(100) < EVADE[kind[t]]) {
            add(E_TEXT, t, 0, game.msg(GameCanvas.T_MISSES, game.msg(GameCanvas.T_HERO), null));
            return;
        }
        int dmg = magic ? 9 + h.level * 2 + roll(6) : damage(h.atk, DEF[kind[t]]);
        if (!magic && roll(12) == 0) {
            dmg *= 2;
            add(E_TEXT, t, 0, game.msg(GameCanvas.T_CRITICAL));
        }
        hp[t] -= dmg;
        add(E_ENEMY_HIT, t, dmg, game.msg(GameCanvas.T_TAKES, names[t], Integer.toString(dmg)));
        if (hp[t] <= 0) {
            add(E_ENEMY_DOWN, t, 0, game.msg(GameCanvas.T_DEFEATED, names[t], null));
            if (kind[t] == SLIME && !h.questDone && h.slimes < 99) {
                h.slimes++;
            }
        }
    }

    private void enemiesAct() {
        Hero h = game.hero;
        for (int i = 0; i < kind.length && h.hp > 0; i++) {
            if (hp[i] <= 0) {
                continue;
            }
            add(E_TEXT, i, 0, game.msg(GameCanvas.T_ENEMY_ATTACKS, names[i], null));
            if (roll(10) == 0) {
                add(E_TEXT, i, 0, game.msg(GameCanvas.T_MISSES, names[i], null));
                continue;
            }
            int dmg = Math.min(h.hp, damage(ATK[kind[i]], h.def));
            h.hp -= dmg;
            add(E_HERO_HIT, i, dmg, game.msg(GameCanvas.T_HERO_TAKES, dmg));
        }
        if (h.hp <= 0) {
            add(E_TEXT, 0, 0, game.msg(GameCanvas.T_COLLAPSED));
            end = END_LOSS;
        }
    }

    private void victory() {
        Hero h = game.hero;
        int exp = 0;
        int gold = 0;
        for (int i = 0; i < kind.length; i++) {
            exp += EXP[kind[i]];
            gold += GOLD[kind[i]];
        }
        h.gold += gold;
        add(E_VICTORY, 0, 0, game.msg(GameCanvas.T_VICTORY, Integer.toString(exp), Integer.toString(gold)));
        if (h.gainExp(exp, game.random) > 0) {
            add(E_LEVEL, 0, 0, game.msg(GameCanvas.T_LEVEL_UP, h.level));
        }
        end = END_WIN;
    }

    private int aliveCount() {
        int n = 0;
        for (int i = 0; i < hp.length; i++) {
            if (hp[i] > 0) {
                n++;
            }
        }
        return n;
    }

    /** Shows the current event's message and applies its effect. */
    private void startEvent() {
        evTicks = 0;
        if (evPos >= evCount) {
            heroShownHp = game.hero.hp;
            if (end != END_NONE) {
                phase = DONE;
            } else {
                phase = COMMAND;
                commands.cursor = command;
            }
            return;
        }
        int a = evArg[evPos];
        int v = evValue[evPos];
        message = evText[evPos];
        switch (evType[evPos]) {
            case E_ENEMY_HIT:
                shownHp[a] -= v;
                flash[a] = 10;
                popValue = v;
                popTarget = a;
                popTicks = 16;
                game.sound.effect(Sound.S_HIT);
                break;
            case E_ENEMY_DOWN:
                gone[a] = true;
                flash[a] = 12;
                break;
            case E_HERO_HIT:
                heroShownHp -= v;
                shake = 8;
                popValue = v;
                popTarget = -1;
                popTicks = 16;
                game.sound.effect(Sound.S_HIT);
                game.display.vibrate(120);
                break;
            case E_HERO_HEAL:
                heroShownHp += v;
                game.sound.effect(Sound.S_HEAL);
                break;
            case E_SPARK:
                flash[a] = 6;
                game.sound.effect(Sound.S_SPARK);
                break;
            case E_VICTORY:
                game.sound.music(Sound.M_VICTORY);
                break;
            case E_LEVEL:
                heroShownHp = game.hero.hp;
                game.sound.effect(Sound.S_HEAL);
                break;
            default:
                break;
        }
    }

    void update() {
        for (int i = 0; i < flash.length; i++) {
            if (flash[i] > 0) {
                flash[i]--;
            }
        }
        if (shake > 0) {
            shake--;
        }
        if (popTicks > 0) {
            popTicks--;
        }
        evTicks++;
        if (phase == EVENTS && evTicks > 26) {
            evPos++;
            startEvent();
        } else if (phase == DONE && evTicks > 60) {
            finish();
        }
    }

    private void finish() {
        field.battleOver(end == END_LOSS);
    }

    void key(int action, int keyCode) {
        boolean ok = action == GameCanvas.A_FIRE || action == GameCanvas.A_MENU;
        if (phase == EVENTS) {
            if (ok && evTicks > 4) {
                evPos++;
                startEvent();
            }
        } else if (phase == DONE) {
            if (ok && evTicks > 4) {
                finish();
            }
        } else if (phase == COMMAND) {
            int c = commands.key(game, action);
            if (c >= 0) {
                command = c;
                if ((c == 0 || c == 1) && aliveCount() > 1) {
                    target = hp[0] > 0 ? 0 : 1;
                    phase = TARGET;
                } else {
                    play(c, hp[0] > 0 ? 0 : 1);
                }
            }
        } else {
            if (action >= GameCanvas.A_UP && action <= GameCanvas.A_RIGHT) {
                target = 1 - target;
                game.sound.effect(Sound.S_CURSOR);
            } else if (ok) {
                game.sound.effect(Sound.S_CONFIRM);
                play(command, target);
            } else if (action == GameCanvas.A_BACK) {
                game.sound.effect(Sound.S_CANCEL);
                phase = COMMAND;
            }
        }
    }

    // ---- drawing ----

    private int enemyX(int i, int w) {
        int spacing = Math.min(w / (kind.length + 1), 120);
        return w / 2 - (kind.length - 1) * spacing / 2 + i * spacing;
    }

    void paint(Graphics g, int w, int h) {
        Gfx gfx = game.gfx;
        int t = game.ticks();
        int dx = shake > 0 ? ((shake & 2) != 0 ? 3 : -3) : 0;
        g.translate(dx, 0);
        int horizon = h * 45 / 100;
        Gfx.gradient(g, -4, 0, w + 8, horizon, 0x4878C8, 0xB8D8F0);
        g.setColor(0x5A8C5A);
        for (int x = -40; x < w; x += 90) {
            g.fillTriangle(x, horizon, x + 50, horizon - 34 - x % 20, x + 110, horizon);
        }
        Gfx.gradient(g, -4, horizon, w + 8, h - horizon, 0x4C9A3C, 0x2C5A24);
        g.setColor(0x3C7A30);
        for (int y = horizon + 6; y < h; y += 12) {
            g.drawLine(-4, y, w + 4, y);
        }
        int ey = horizon + 20;
        for (int i = 0; i < kind.length; i++) {
            if (gone[i] && flash[i] == 0) {
                continue;
            }
            int ex = enemyX(i, w);
            gfx.shade(g, ex - 18, ey + 20, 36, 5, 0x50000000);
            if ((flash[i] & 2) == 0) {
                Gfx.cell(g, gfx.enemies, (t >> 3) & 1, kind[i], Gfx.ENEMY, Gfx.ENEMY, ex - 24, ey - 24);
            }
            if (!gone[i]) {
                Gfx.bar(g, ex - 20, ey + 28, 40, shownHp[i], MAX_HP[kind[i]], 0xE06050);
            }
            if (phase == TARGET && i == target && (t & 4) == 0) {
                gfx.icon(g, Gfx.ICON_CURSOR, ex - 36, ey - 4);
            }
        }
        if (popTicks > 0) {
            int px = popTarget >= 0 ? enemyX(popTarget, w) : 96 + (w - 102) / 2;
            int py = popTarget >= 0 ? ey - 30 - (16 - popTicks) : h - 70 - (16 - popTicks);
            gfx.textCentre(g, Integer.toString(popValue), px, py, popTarget >= 0 ? Gfx.YELLOW : Gfx.RED);
        }
        if (phase == EVENTS || phase == DONE) {
            gfx.window(g, 6, 6, w - 12, 24);
            gfx.text(g, Msg.str(message), 14, 14, Gfx.WHITE);
        } else if (phase == TARGET) {
            gfx.window(g, 6, 6, w - 12, 24);
            gfx.text(g, game.text(GameCanvas.T_TARGET), 14, 14, Gfx.YELLOW);
        }
        paintPanel(g, gfx, w, h, (t & 8) == 0);
        g.translate(-dx, 0);
    }

    private void paintPanel(Graphics g, Gfx gfx, int w, int h, boolean blink) {
        Hero hero = game.hero;
        int py = h - 70;
        int cw = 84;
        if (phase == COMMAND) {
            commands.paint(g, gfx, 6, py, cw, blink);
        }
        int sx = 6 + cw + 6;
        int sw = w - sx - 6;
        gfx.window(g, sx, py, sw, 58);
        gfx.sprite(g, 0, 3, 0, sx + 8, py + 8);
        gfx.text(g, game.text(GameCanvas.T_HERO), sx + 30, py + 8, Gfx.YELLOW);
        gfx.textRight(g, game.text(GameCanvas.T_LV) + " " + hero.level, sx + sw - 10, py + 8, Gfx.WHITE);
        int barW = Math.min(sw - 96, 200);
        gfx.text(g, game.text(GameCanvas.T_HP), sx + 30, py + 22, Gfx.GRAY);
        Gfx.bar(g, sx + 48, py + 23, barW, heroShownHp, hero.maxHp, 0x60E070);
        gfx.textRight(g, heroShownHp + "/" + hero.maxHp, sx + sw - 10, py + 22, Gfx.WHITE);
        gfx.text(g, game.text(GameCanvas.T_MP), sx + 30, py + 34, Gfx.GRAY);
        Gfx.bar(g, sx + 48, py + 35, barW, hero.mp, hero.maxMp, 0x60A0F0);
        gfx.textRight(g, hero.mp + "/" + hero.maxMp, sx + sw - 10, py + 34, Gfx.WHITE);
        gfx.icon(g, Gfx.ICON_POTION, sx + 30, py + 46);
        gfx.text(g, "x" + hero.potions, sx + 40, py + 46, Gfx.WHITE);
    }
}
