// Fixture: media players from bytecode -- a MIDI song and a WAV effect from
// resource-like streams through their states, loop counts and volume
// control, a locator player, and the errors the natives raise. vt-exec opens
// no audio device, so nothing sounds and nothing may fail for it.
package media;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.InputStream;

import javax.microedition.media.Control;
import javax.microedition.media.Manager;
import javax.microedition.media.Player;
import javax.microedition.media.control.VolumeControl;

public class MediaFixture {
    static void p(String s) { System.out.println(s); }

    static String yes(boolean b) { return b ? "true" : "false"; }

    static void state(String what, Player player) { p(what + " " + player.getState()); }

    // One note on a piano for two beats, then the end of the track.
    static byte[] midi() {
        int[] b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                   'M', 'T', 'r', 'k', 0, 0, 0, 16,
                   0, 0xC0, 0,
                   0, 0x90, 60, 100,
                   0x87, 0x40, 0x80, 60, 0,
                   0, 0xFF, 0x2F, 0};
        byte[] out = new byte[b.length];
        for (int i = 0; i < b.length; i++) out[i] = (byte) b[i];
        return out;
    }

    static void le(ByteArrayOutputStream out, int v, int bytes) {
        for (int i = 0; i < bytes; i++) out.write(v >> (8 * i));
    }

    // 16-bit stereo 44.1 kHz PCM, `frames` frames of a quiet square wave.
    static byte[] wav(int frames) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        out.write('R'); out.write('I'); out.write('F'); out.write('F');
        le(out, 36 + frames * 4, 4);
        out.write('W'); out.write('A'); out.write('V'); out.write('E');
        out.write('f'); out.write('m'); out.write('t'); out.write(' ');
        le(out, 16, 4); le(out, 1, 2); le(out, 2, 2); le(out, 44100, 4); le(out, 44100 * 4, 4);
        le(out, 4, 2); le(out, 16, 2);
        out.write('d'); out.write('a'); out.write('t'); out.write('a');
        le(out, frames * 4, 4);
        for (int i = 0; i < frames; i++) {
            int s = (i / 50) % 2 == 0 ? 2000 : -2000;
            le(out, s, 2); le(out, s, 2);
        }
        return out.toByteArray();
    }

    public static void main(String[] args) throws Exception {
        Player music = Manager.createPlayer(new ByteArrayInputStream(midi()), "audio/midi");
        state("music created", music);
        music.realize();
        state("music realized", music);
        music.realize();
        music.prefetch();
        state("music prefetched", music);
        music.setLoopCount(-1);
        music.start();
        state("music started", music);
        Control control = music.getControl("VolumeControl");
        p("control is VolumeControl " + yes(control instanceof VolumeControl));
        VolumeControl volume = (VolumeControl) control;
        p("setLevel 50 -> " + volume.setLevel(50));
        p("setLevel 150 -> " + volume.setLevel(150));
        p("qualified name -> " + music.getControl("javax.microedition.media.control.VolumeControl"));
        p("new control each call " + yes(music.getControl("VolumeControl") != control));
        music.stop();
        state("music stopped", music);
        music.close();
        state("music closed", music);

        // A DataInputStream over the bytes, already partly read: the player
        // still takes the whole buffer (the log line shows its size).
        DataInputStream in = new DataInputStream(new ByteArrayInputStream(wav(100)));
        in.readInt();
        Player effect = Manager.createPlayer(in, "audio/x-wav");
        effect.addPlayerListener(null);
        effect.realize();
        state("effect realized", effect);
        effect.setLoopCount(3);
        effect.start();
        state("effect started", effect);
        p("effect setLevel 30 -> " + ((VolumeControl) effect.getControl("VolumeControl")).setLevel(30));
        effect.stop();
        state("effect stopped", effect);
        effect.close();
        state("effect closed", effect);

        // Prefetched but never realised: starts silently.
        Player unrealised = Manager.createPlayer(new ByteArrayInputStream(wav(10)), "audio/x-wav");
        unrealised.prefetch();
        unrealised.start();
        state("unrealised started", unrealised);

        Player located = Manager.createPlayer("file:///theme.mid");
        located.realize();
        located.start();
        state("locator started", located);

        try {
            Manager.createPlayer((InputStream) null, "audio/midi");
            p("no exception");
        } catch (NullPointerException e) {
            p("null stream: NullPointerException");
        }
        p("done");
    }
}
