# Music (Standard MIDI files) and sound effects (PCM WAV) of the demo game, written byte by byte.
"""Songs are written in a small note language and saved as format-1 MIDI files;
effects are synthesised as 16-bit mono PCM at 22050 Hz.

Note language: space-separated tokens "NAME/LEN", NAME a note such as C5, F#4,
Bb3 or "r" for a rest, LEN the fraction of a whole note (1, 2, 4, 8, 16) with
an optional "." for dotted values. "C4+E4+G4/1" plays a chord.
"""

import struct

PPQ = 480
NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """'C4' is middle C (60); 'N45' is the raw MIDI number 45."""
    if name.startswith("N"):
        return int(name[1:])
    base = NOTE_BASE[name[0]]
    i = 1
    while i < len(name) and name[i] in "#b":
        base += 1 if name[i] == "#" else -1
        i += 1
    return base + 12 * (int(name[i:]) + 1)


def parse(text):
    """Returns (start tick, length tick, [notes]) per token; rests have no notes."""
    out = []
    tick = 0
    for tok in text.split():
        name, length = tok.split("/")
        dotted = length.endswith(".")
        ticks = PPQ * 4 // int(length.rstrip("."))
        if dotted:
            ticks += ticks // 2
        notes = [] if name == "r" else [note_number(n) for n in name.split("+")]
        out.append((tick, ticks, notes))
        tick += ticks
    return out


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def track_chunk(events):
    """events: (tick, order, bytes); order keeps note-offs before note-ons at the same tick."""
    events = sorted(events, key=lambda e: (e[0], e[1]))
    body = bytearray()
    now = 0
    for tick, _, data in events:
        body += vlq(tick - now) + data
        now = tick
    body += vlq(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def voice(channel, program, parts, velocity, volume=100, gate=90):
    """parts: note-language strings played one after another on one channel."""
    events = [(0, 0, bytes([0xC0 | channel, program])), (0, 0, bytes([0xB0 | channel, 7, volume]))]
    offset = 0
    for text in parts:
        notes = parse(text)
        for start, length, pitches in notes:
            off = start + max(1, length * gate // 100)
            for p in pitches:
                events.append((offset + start, 2, bytes([0x90 | channel, p, velocity])))
                events.append((offset + off, 1, bytes([0x80 | channel, p, 0])))
        offset += notes[-1][0] + notes[-1][1]
    return events, offset


def song(bpm, voices):
    """Every track gets a controller event on the song's last tick, so a player
    that loops at its last event keeps whole bars even if it drops end-of-track."""
    tempo = 60000000 // bpm
    length = max(end for _, end in voices)
    head = [(0, 0, b"\xff\x51\x03" + struct.pack(">I", tempo)[1:]),
            (0, 0, b"\xff\x58\x04\x04\x02\x18\x08")]
    chunks = [track_chunk(head)]
    for events, _ in voices:
        channel = events[0][2][0] & 0x0F
        chunks.append(track_chunk(events + [(length, 3, bytes([0xB0 | channel, 64, 0]))]))
    return b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ) + b"".join(chunks)


def drums(pattern_bars, bars):
    """pattern_bars: {note: 'x...x...' sixteen steps per bar}; repeated for bars bars."""
    events = []
    step = PPQ // 4
    for bar in range(bars):
        for note, pattern in pattern_bars.items():
            for i, ch in enumerate(pattern):
                if ch in "xX":
                    t = (bar * 16 + i) * step
                    events.append((t, 2, bytes([0x99, note, 110 if ch == "X" else 80])))
                    events.append((t + step // 2, 1, bytes([0x89, note, 0])))
    return events, bars * 16 * step


def chords_to_bass(chords, pattern):
    """One bar per chord root; pattern like 'R/4 F/4 R/4 F/4' with R = root, F = fifth, O = octave."""
    out = []
    for root in chords:
        n = note_number(root)
        names = {"R": n, "F": n + 7, "O": n + 12}
        toks = []
        for tok in pattern.split():
            sym, length = tok.split("/")
            toks.append(("r" if sym == "-" else "N%d" % names[sym]) + "/" + length)
        out.append(" ".join(toks))
    return out


def pads(chords, length="1"):
    """Chord symbols like 'A3+C4+E4' held for one bar each."""
    return [c + "/" + length for c in chords]


SONGS = {}

# Title: calm A minor theme on flute over strings and a harp arpeggio.
_title_melody = ("A4/4 C5/4 E5/2 D5/4 C5/8 B4/8 A4/2 G4/4 B4/4 D5/4 C5/4 B4/1 "
                 "A4/4 C5/4 E5/4 A5/4 G5/4. F5/8 E5/2 D5/4 F5/4 E5/4 B4/4 A4/1")
_title_chords = ["A3+C4+E4", "F3+A3+C4", "G3+B3+D4", "E3+G#3+B3", "A3+C4+E4", "C4+E4+G4", "D3+F3+A3", "A3+C4+E4"]
_title_arp = []
for ch in _title_chords:
    ns = ch.split("+")
    _title_arp.append(" ".join(n + "/8" for n in (ns + [ns[1]] + ns[::-1] + [ns[0]])[:8]))
SONGS["snd/title.mid"] = song(84, [
    voice(0, 73, [_title_melody], 96),
    voice(1, 48, [" ".join(pads(_title_chords))], 56, volume=80),
    voice(2, 46, [" ".join(_title_arp)], 64, volume=90, gate=70),
])

# Village: cheerful C major tune on ocarina with a walking bass.
_village_melody = ("C5/8 E5/8 G5/4 E5/8 C5/8 D5/4 E5/8 F5/8 G5/4 A5/4 G5/4 "
                   "F5/8 E5/8 D5/4 E5/8 D5/8 C5/4 D5/4 G4/4 C5/2 "
                   "A5/8 G5/8 E5/4 F5/8 E5/8 D5/4 C5/8 D5/8 E5/4 G5/4 E5/4 "
                   "F5/4 A5/4 G5/4 E5/4 D5/4 B4/4 C5/2")
_village_roots = ["C3", "C3", "F2", "G2", "A2", "C3", "F2", "G2"]
SONGS["snd/village.mid"] = song(112, [
    voice(0, 79, [_village_melody], 100),
    voice(1, 32, chords_to_bass(_village_roots, "R/4 F/4 O/4 F/4"), 90, gate=80),
    voice(2, 0, ["r/4 %s/4 r/4 %s/4" % (c, c) for c in
                 ["E4+G4", "E4+G4", "F4+A4", "D4+G4", "E4+A4", "E4+G4", "F4+A4", "D4+G4"]], 56, gate=50),
])

# Meadow: adventurous D major theme on strings and horn.
_meadow_melody = ("D5/4 A4/8 D5/8 E5/4 F#5/4 G5/4. F#5/8 E5/2 C5/4 G4/8 C5/8 D5/4 E5/4 D5/1 "
                  "D5/4 A4/8 D5/8 E5/4 F#5/4 A5/4. G5/8 F#5/4 E5/4 G5/4 F#5/4 E5/4 C5/4 D5/1")
_meadow_roots = ["D2", "G2", "C3", "D2", "D2", "A2", "C3", "D2"]
_meadow_pads = ["D4+F#4+A4", "G3+B3+D4", "C4+E4+G4", "D4+F#4+A4", "D4+F#4+A4", "A3+C#4+E4", "C4+E4+G4", "D4+F#4+A4"]
SONGS["snd/meadow.mid"] = song(126, [
    voice(0, 40, [_meadow_melody], 100),
    voice(1, 60, [" ".join(pads(_meadow_pads))], 60, volume=70),
    voice(2, 33, chords_to_bass(_meadow_roots, "R/8 R/8 F/8 R/8 O/8 R/8 F/8 R/8"), 90, gate=70),
    drums({36: "x.......x.......", 42: "..x...x...x...x.", 38: "....x.......x..."}, 8),
])

# Battle: driving E minor riff with synth lead, bass and drums.
_battle_melody = ("E5/8 E5/8 G5/8 E5/8 B5/8 A5/8 G5/8 F#5/8 E5/8 E5/8 G5/8 E5/8 D5/4 F#5/4 "
                  "C5/8 C5/8 E5/8 C5/8 A5/8 G5/8 F#5/8 E5/8 D#5/4 F#5/4 B5/2")
_battle_roots = ["E2", "E2", "C2", "B1"]
SONGS["snd/battle.mid"] = song(160, [
    voice(0, 80, [_battle_melody, _battle_melody], 96, volume=90, gate=80),
    voice(1, 38, chords_to_bass(_battle_roots * 2, "R/8 R/8 O/8 R/8 R/8 O/8 R/8 F/8"), 100, gate=60),
    drums({36: "X...x...X...x.x.", 38: "....X.......X...", 42: "x.x.x.x.x.x.x.x."}, 8),
])

# Victory: a short fanfare that plays through once.
SONGS["snd/victory.mid"] = song(140, [
    voice(0, 56, ["C5/8 C5/8 C5/8 C5/4 G4/4 A4/4 C5/8 A4/8 C5/2"], 110),
    voice(1, 61, ["E4+G4/8 E4+G4/8 E4+G4/8 E4+G4/4 D4+G4/4 F4+A4/4 E4+G4/8 F4+A4/8 E4+G4+C5/2"], 80),
    voice(2, 32, ["C3/4. r/8 C3/4 G2/4 F2/4 G2/4 C3/2"], 90),
])


# ---- effects ----

RATE = 22050


def wav(samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s)))) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt
            + b"data" + struct.pack("<I", len(data)) + data)


def tone(freqs, ms, amp=9000, duty=50, decay=True):
    """Square wave stepping through freqs in equal parts, with a linear fade-out."""
    n = RATE * ms // 1000
    out = []
    phase = 0.0
    part = max(1, n // len(freqs))
    for i in range(n):
        f = freqs[min(len(freqs) - 1, i // part)]
        phase = (phase + f / RATE) % 1.0
        v = amp if phase * 100 < duty else -amp
        env = (n - i) / n if decay else 1.0
        if i < 40:
            env *= i / 40
        out.append(v * env)
    return out


def sweep(f0, f1, ms, amp=8000):
    n = RATE * ms // 1000
    out = []
    phase = 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase = (phase + f / RATE) % 1.0
        out.append((amp if phase < 0.5 else -amp) * (n - i) / n)
    return out


def noise(ms, amp=12000, seed=1):
    n = RATE * ms // 1000
    state = seed
    out = []
    held = 0
    for i in range(n):
        if i % 3 == 0:
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            held = (state >> 12) % 2001 - 1000
        out.append(amp * held / 1000 * ((n - i) / n) ** 2)
    return out


EFFECTS = {
    "snd/cursor.wav": wav(tone([1320], 40, 6000)),
    "snd/confirm.wav": wav(tone([880, 1320], 90, 7000)),
    "snd/cancel.wav": wav(tone([660, 440], 90, 7000)),
    "snd/hit.wav": wav(noise(140, 14000, 3)),
    "snd/spark.wav": wav(sweep(300, 1800, 220)),
    "snd/heal.wav": wav(tone([523, 659, 784, 1047], 320, 6500, duty=25)),
    "snd/save.wav": wav(tone([784, 988, 1175, 1568], 360, 6000, duty=25)),
    "snd/encounter.wav": wav(sweep(1600, 200, 300, 9000)),
}
