// Music and sound effects: requests from the game thread, played on the display thread.
package rpg;

import java.io.InputStream;

import javax.microedition.media.Manager;
import javax.microedition.media.Player;
import javax.microedition.media.control.VolumeControl;

/**
 * The game thread only records what should play; the work is done in run(),
 * which the game hands to Display.callSerially so players are created and
 * started on the display thread, as many handsets require.
 */
final class Sound implements Runnable {
    static final int M_NONE = -1;
    static final int M_TITLE = 0;
    static final int M_VILLAGE = 1;
    static final int M_MEADOW = 2;
    static final int M_BATTLE = 3;
    static final int M_VICTORY = 4;
    private static final String[] SONGS = {
        "/snd/title.mid", "/snd/village.mid", "/snd/meadow.mid", "/snd/battle.mid", "/snd/victory.mid",
    };

    static final int S_CURSOR = 0;
    static final int S_CONFIRM = 1;
    static final int S_CANCEL = 2;
    static final int S_HIT = 3;
    static final int S_SPARK = 4;
    static final int S_HEAL = 5;
    static final int S_SAVE = 6;
    static final int S_ENCOUNTER = 7;
    private static final String[] EFFECTS = {
        "/snd/cursor.wav", "/snd/confirm.wav", "/snd/cancel.wav", "/snd/hit.wav",
        "/snd/spark.wav", "/snd/heal.wav", "/snd/save.wav", "/snd/encounter.wav",
    };

    int musicLevel = 70;
    int effectLevel = 80;

    private final Player[] effects = new Player[EFFECTS.length];
    private final int[] pending = new int[8];
    private int pendingCount;
    private Player music;
    private int playing = M_NONE;
    private int wanted = M_NONE;
    private boolean levelsChanged;

    /** Creates and prefetches every effect player once (game thread, during loading). */
    void preloadEffects() {
        for (int i = 0; i < EFFECTS.length; i++) {
            effects[i] = create(EFFECTS[i], "audio/x-wav");
        }
        levelsChanged = true;
    }

    void music(int song) {
        wanted = song;
    }

    void effect(int id) {
        if (pendingCount < pending.length && effectLevel > 0) {
            pending[pendingCount++] = id;
        }
    }

    void setLevels(int musicLevel, int effectLevel) {
        this.musicLevel = musicLevel;
        this.effectLevel = effectLevel;
        levelsChanged = true;
    }

    boolean hasWork() {
        return wanted != playing || pendingCount > 0 || levelsChanged;
    }

    /** Display thread: switch songs, apply volumes and start the effects asked for. */
    public void run() {
        if (levelsChanged) {
            levelsChanged = false;
            for (int i = 0; i < effects.length; i++) {
                setLevel(effects[i], effectLevel);
            }
            setLevel(music, musicLevel);
            if (musicLevel == 0) {
                stopMusic();
            }
        }
        if (wanted != playing) {
            stopMusic();
            playing = wanted;
            if (playing != M_NONE && musicLevel > 0) {
                music = create(SONGS[playing], "audio/midi");
                if (music != null) {
                    music.setLoopCount(playing == M_VICTORY ? 1 : -1);
                    setLevel(music, musicLevel);
                    try {
                        music.start();
                    } catch (Exception e) {
                        music = null;
                    }
                }
            }
        }
        for (int i = 0; i < pendingCount; i++) {
            Player p = effects[pending[i]];
            if (p != null) {
                try {
                    p.start();
                } catch (Exception e) {
                    effects[pending[i]] = null;
                }
            }
        }
        pendingCount = 0;
    }

    /** Restarts the current song after its volume was switched off and on. */
    void restartMusic() {
        playing = M_NONE;
    }

    private void stopMusic() {
        if (music != null) {
            try {
                music.stop();
            } catch (Exception e) {
                // already stopped
            }
            music.close();
            music = null;
        }
    }

    private Player create(String path, String type) {
        InputStream in = getClass().getResourceAsStream(path);
        if (in == null) {
            return null;
        }
        try {
            Player p = Manager.createPlayer(in, type);
            p.realize();
            p.prefetch();
            return p;
        } catch (Exception e) {
            return null;
        }
    }

    private static void setLevel(Player p, int level) {
        if (p == null) {
            return;
        }
        try {
            VolumeControl vc = (VolumeControl) p.getControl("VolumeControl");
            if (vc != null) {
                vc.setLevel(level);
            }
        } catch (RuntimeException e) {
            // a player without volume control plays at its own level
        }
    }
}
