# Text tables (t/*.tdf) and maps (m/m/*.m) of the demo game: contents and binary writers.
"""Text tables: byte 0 is the entry count N, then N entries of a 16-bit
big-endian length and that many bytes of text in ISO-8859-1 (';' breaks a
line). The English files are the game's own; translated copies of the text
tables and of the maps (whose string tables hold the area and character
names) go to the host's language directories (lang/<code>/, same names).

Maps: see write_map below; the game's GameMap class reads the same layout.
Facing values are 0 down, 1 left, 2 right, 3 up (the rows of the sprite sheets).
"""

import re
import struct

import font5x7
import translations
from art import TILE_NAMES
from pixels import Lcg

# Interface strings, in table order; the game refers to them by these names
# (GameCanvas.T_*). %1 and %2 are filled in by the game.
UI_STRINGS = [
    ("NEW_GAME", "New Game"),
    ("CONTINUE", "Continue"),
    ("OPTIONS", "Options"),
    ("PRESS_START", "Press Enter to start"),
    ("SLOT", "Slot %1"),
    ("EMPTY", "- empty -"),
    ("OVERWRITE", "Overwrite this save?"),
    ("YES", "Yes"),
    ("NO", "No"),
    ("STATUS", "Status"),
    ("POTION", "Potion"),
    ("SAVE", "Save"),
    ("TO_TITLE", "Quit to title"),
    ("MUSIC", "Music"),
    ("SOUND", "Sound"),
    ("TEXT_SPEED", "Text"),
    ("SLOW", "Slow"),
    ("NORMAL", "Normal"),
    ("FAST", "Fast"),
    ("SAVED", "Saved to slot %1."),
    ("ATTACK", "Attack"),
    ("SPARK", "Spark"),
    ("RUN", "Run"),
    ("LV", "Lv"),
    ("HP", "HP"),
    ("MP", "MP"),
    ("GOLD", "Gold"),
    ("EXP", "EXP"),
    ("APPEARS", "%1 appears!"),
    ("HERO_ATTACKS", "Arlen attacks!"),
    ("TAKES", "%1 takes %2 damage."),
    ("CRITICAL", "A critical hit!"),
    ("ENEMY_ATTACKS", "%1 attacks!"),
    ("HERO_TAKES", "Arlen takes %1 damage."),
    ("MISSES", "%1 misses!"),
    ("CASTS", "Arlen casts Spark!"),
    ("NO_MP", "Not enough MP."),
    ("DRINKS", "Arlen drinks a potion. HP +%1."),
    ("NO_POTIONS", "No potions left."),
    ("ESCAPED", "Arlen got away!"),
    ("NO_ESCAPE", "Couldn't escape!"),
    ("DEFEATED", "%1 is defeated!"),
    ("VICTORY", "Victory! %1 EXP, %2 gold."),
    ("LEVEL_UP", "Arlen reached level %1!"),
    ("COLLAPSED", "Arlen collapsed..."),
    ("WAKE_UP", "Arlen wakes up at the elder's house."),
    ("NEW_SLOT", "Start in which slot?"),
    ("LOAD_SLOT", "Load which slot?"),
    ("SAVE_SLOT", "Save to which slot?"),
    ("NOTHING_SAVED", "There is no saved game yet."),
    ("SLIME", "Slime"),
    ("BAT", "Bat"),
    ("WOLF", "Wolf"),
    ("POTIONS", "Potions"),
    ("ATK", "Atk"),
    ("DEF", "Def"),
    ("NEXT", "Next"),
    ("TIME", "Time"),
    ("HERO", "Arlen"),
    ("HP_FULL", "HP is already full."),
    ("LOADING", "Loading..."),
    ("SUBTITLE", "a small tale of lamplight"),
    ("SELECT", "Select"),
    ("BACK", "Back"),
    ("MENU", "Menu"),
    ("QUEST", "Slimes: %1/3"),
    ("REST", "You rest in the bed.;HP and MP are restored."),
    ("LOCKED", "The door is locked."),
    ("SHRINE", "The lantern's flame is warm.;Record your journey here?"),
    ("AUTOSAVED", "Journey recorded in slot %1."),
    ("TARGET", "Target?"),
    ("EXIT", "Exit"),
    ("POTION_COUNT", "Potion x%1"),
    ("LETTERED", "%1 %2"),
    # The key legend of the title screen: the desktop keys the host maps to
    # the game's actions (confirm = phone 5, menu = right soft key, map = #).
    ("KEYS_CONFIRM", "Enter/Space"),
    ("DOES_CONFIRM", "confirm, talk"),
    ("KEYS_MOVE", "Arrows/WASD"),
    ("DOES_MOVE", "walk"),
    ("KEYS_MENU", "Esc"),
    ("DOES_MENU", "menu, back"),
    ("KEYS_MAP", "H"),
    ("DOES_MAP", "map"),
    ("KEYS_LANGUAGE", "F2"),
    ("DOES_LANGUAGE", "language"),
]

# Dialogue pages. Maps refer to them by index ranges; translations by group name.
TALK = []
TALK_GROUPS = {}


def talk(name, *pages):
    first = len(TALK)
    TALK.extend(pages)
    TALK_GROUPS[name] = (first, len(pages))
    return first, len(pages)


GUARD = talk("GUARD", "The meadow lies just north of the village.",
             "Tall grass hides slimes and bats. Keep a potion handy, and rest at the elder's house.")
GIRL = talk("GIRL", "Have you seen the lanterns at night? Grandpa says they keep the dark away.",
            "Press H and you can see a little map of where you are!")
FISHER = talk("FISHER", "The river is calm today.",
              "Not a single bite... I think the slimes ate all my bait.")
ELDER = talk("ELDER", "Ah, Arlen. Slimes have crept into the meadow, and they drink the lantern oil.",
             "Please defeat three of them for us. Come back when you are done.",
             "%1 of 3 slimes so far. Be careful out there.",
             "You did it! The lanterns will burn bright again.",
             "Take these as thanks: two potions and 50 gold.",
             "Rest in the bed whenever you need to. Our home is yours.")
SIGN_WELCOME = talk("SIGN_WELCOME", "WELCOME, TRAVELER!;Enter/Space: talk, read;Arrows/WASD: walk;Esc: menu    H: map")
SIGN_VILLAGE = talk("SIGN_VILLAGE", "LANTERN VALE;North: the meadow;East: the old shrine")
SIGN_SHRINE = talk("SIGN_SHRINE", "The old shrine. Its flame has burned for a hundred years.")
SIGN_MEADOW = talk("SIGN_MEADOW", "THE MEADOW;Mind the tall grass.")
SIGN_RUINS = talk("SIGN_RUINS", "Ruins of the first lantern. Its light once reached the whole vale.")
TRAVELER = talk("TRAVELER", "I came over the hills to see the famous lanterns.",
                "The wolves up by the ruins are no joke, friend.")

LEGEND = {
    ".": "grass", ",": "grass_flowers", '"': "tall_grass", ":": "path", "~": "water_a", "s": "sand",
    "T": "tree", "o": "rock", "W": "wall", "R": "roof", "D": "door", "=": "floor", "#": "fence",
    "B": "bridge", "S": "sign", "X": "stone", "L": "lantern", "*": "red_flowers", "I": "inner_wall",
    "t": "table", "b": "bed", "r": "rug", "h": "shelf", "w": "window", "_": "stone_floor", "A": "shrine",
    " ": "void",
}


class Grid:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.cells = [[fill] * w for _ in range(h)]

    def put(self, x, y, ch):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.cells[y][x] = ch

    def get(self, x, y):
        return self.cells[y][x]

    def rect(self, x, y, w, h, ch):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, ch)

    def text(self, x, y, rows):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != "?":
                    self.put(x + dx, y + dy, ch)

    def scatter(self, seed, ch, num, den, on="."):
        rnd = Lcg(seed)
        for y in range(self.h):
            for x in range(self.w):
                if rnd.chance(num, den) and self.cells[y][x] == on:
                    self.cells[y][x] = ch

    def blob(self, seed, cx, cy, rx, ry, ch, on=None):
        rnd = Lcg(seed)
        for y in range(cy - ry - 1, cy + ry + 2):
            for x in range(cx - rx - 1, cx + rx + 2):
                d = (x - cx) * (x - cx) * ry * ry + (y - cy) * (y - cy) * rx * rx
                limit = rx * rx * ry * ry * (80 + rnd.next(40)) // 100
                if d <= limit and 0 <= x < self.w and 0 <= y < self.h:
                    if on is None or self.cells[y][x] in on:
                        self.cells[y][x] = ch

    def dump(self):
        return "\n".join("".join(r) for r in self.cells)


def house(g, x, y, w, door_dx):
    g.rect(x, y, w, 2, "R")
    g.rect(x, y + 2, w, 2, "W")
    g.put(x + 1, y + 2, "w")
    g.put(x + w - 2, y + 2, "w")
    g.put(x + door_dx, y + 3, "D")


def village():
    g = Grid(40, 30, ".")
    g.scatter(101, ",", 6, 100)
    g.rect(0, 0, 40, 2, "T")
    g.rect(0, 28, 40, 2, "T")
    g.rect(0, 0, 2, 30, "T")
    g.rect(38, 0, 2, 30, "T")
    g.rect(27, 0, 1, 30, "s")
    g.rect(28, 0, 4, 30, "~")
    g.rect(32, 0, 1, 30, "s")
    g.rect(19, 0, 2, 12, ":")
    g.rect(5, 10, 16, 1, ":")
    house(g, 3, 3, 6, 2)
    g.rect(5, 7, 1, 3, ":")
    house(g, 11, 3, 6, 3)
    g.rect(14, 7, 1, 3, ":")
    house(g, 3, 19, 6, 3)
    g.rect(6, 23, 1, 2, ":")
    g.rect(6, 24, 10, 1, ":")
    g.rect(15, 12, 10, 7, ":")
    g.rect(15, 18, 1, 7, ":")
    g.put(17, 15, "o")
    for (x, y) in ((15, 12), (24, 12), (15, 18), (24, 18)):
        g.put(x, y, "L")
    g.rect(24, 14, 4, 1, ":")
    g.rect(28, 14, 4, 1, "B")
    g.rect(33, 14, 2, 1, ":")
    g.rect(33, 11, 5, 7, "_")
    g.put(35, 12, "A")
    g.put(33, 16, "S")
    g.put(21, 4, "S")
    g.put(20, 17, "S")
    g.text(9, 20, ["######", "#****#", "#*,,*#", "#*,,*#", "######"])
    for (x, y) in ((10, 14), (11, 15), (3, 14), (4, 16), (24, 4), (25, 7), (22, 24), (25, 22), (35, 4), (36, 7),
                   (34, 22), (36, 25), (2, 12), (12, 16), (24, 26)):
        g.put(x, y, "T")
    npcs = [
        # sprite, x, y, facing, talk, flags (1 wander, 2 elder quest), name
        (3, 18, 2, 0, GUARD, 0, "Guard"),
        (2, 16, 17, 0, GIRL, 1, "Mira"),
        (4, 27, 21, 2, FISHER, 0, "Old Tobin"),
    ]
    warps = [
        # x, y, map, x, y, facing
        (19, 0, 2, 23, 32, 3), (20, 0, 2, 24, 32, 3),
        (5, 6, 1, 5, 8, 3),
    ]
    # The notice board right in front of the start tells the keys.
    signs = [(21, 4, SIGN_VILLAGE), (33, 16, SIGN_SHRINE), (20, 17, SIGN_WELCOME)]
    return g, dict(music=1, rate=0, start=(20, 16, 0), npcs=npcs, warps=warps, signs=signs, name="Lantern Vale")


def elder_house():
    g = Grid(12, 10, "=")
    g.rect(0, 0, 12, 2, "I")
    g.rect(0, 0, 1, 10, "I")
    g.rect(11, 0, 1, 10, "I")
    g.rect(0, 9, 12, 1, "I")
    g.put(2, 1, "h")
    g.put(3, 1, "h")
    g.put(8, 1, "h")
    g.put(9, 2, "b")
    g.put(5, 4, "t")
    g.put(6, 4, "t")
    g.rect(4, 6, 4, 2, "r")
    g.put(5, 9, "D")
    npcs = [(1, 3, 4, 0, ELDER, 2, "Elder Oswin")]
    warps = [(5, 9, 0, 5, 7, 0)]
    return g, dict(music=1, rate=0, start=(5, 8, 3), npcs=npcs, warps=warps, signs=[], name="Elder's house")


def meadow():
    g = Grid(48, 34, ".")
    g.scatter(202, ",", 5, 100)
    g.rect(0, 0, 48, 2, "T")
    g.rect(0, 32, 48, 2, "T")
    g.rect(0, 0, 2, 34, "T")
    g.rect(46, 0, 2, 34, "T")
    g.blob(7, 10, 12, 6, 4, "s")
    g.blob(7, 10, 12, 5, 3, "~")
    for i, (cx, cy, rx, ry) in enumerate(((14, 24, 6, 4), (32, 24, 7, 4), (38, 14, 5, 5), (8, 4, 5, 2), (20, 8, 4, 3))):
        g.blob(300 + i, cx, cy, rx, ry, '"', on=".,")
    g.rect(23, 20, 2, 14, ":")
    g.rect(23, 19, 8, 2, ":")
    g.rect(29, 9, 2, 11, ":")
    g.text(25, 2, ["XXXXXXXXXXX", "X_________X", "X____A____X", "X_________X", "X_________X", "XXXX___XXXX"])
    g.put(27, 10, "S")
    g.put(25, 30, "S")
    g.scatter(203, "o", 2, 100, on=".,")
    g.scatter(204, "T", 5, 100, on=".,")
    for y in range(18, 34):
        for x in range(21, 27):
            if g.get(x, y) in "To":
                g.put(x, y, ".")
    g.rect(23, 20, 2, 14, ":")
    npcs = [(4, 33, 18, 1, TRAVELER, 1, "Traveler")]
    warps = [(23, 33, 0, 19, 1, 0), (24, 33, 0, 20, 1, 0)]
    signs = [(25, 30, SIGN_MEADOW), (27, 10, SIGN_RUINS)]
    return g, dict(music=2, rate=28, start=(23, 31, 3), npcs=npcs, warps=warps, signs=signs, name="The Meadow")


MAPS = [village, elder_house, meadow]


def encode(text):
    """The game's byte encoding: ISO-8859-1, which the font sheet covers."""
    return text.encode("iso-8859-1")


def write_map(grid, info, names=None):
    """Layout of a map file (all single bytes unless noted):

    'V' 'M', version 1, width, height, music, encounter rate (chance in 256 per
    step on tall grass), start x, start y, start facing; width * height tile ids
    row by row; NPC count and per NPC: sprite, x, y, facing, first talk page,
    page count, flags (1 wanders, 2 elder quest), name string index; warp count
    and per warp: x, y, target map, target x, target y, facing; sign count and
    per sign: x, y, first talk page, page count; and last the string table:
    count n, n length bytes, then the n strings each followed by a 0 byte.
    String 0 is the area name, the others are NPC names. `names` maps the
    English strings to a translation.
    """
    ids = {ch: TILE_NAMES.index(name) for ch, name in LEGEND.items()}
    out = bytearray(b"VM")
    sx, sy, sf = info["start"]
    out += bytes([1, grid.w, grid.h, info["music"], info["rate"], sx, sy, sf])
    for row in grid.cells:
        out += bytes(ids[ch] for ch in row)
    strings = [info["name"]]
    out.append(len(info["npcs"]))
    for sprite, x, y, facing, (first, count), flags, name in info["npcs"]:
        strings.append(name)
        out += bytes([sprite, x, y, facing, first, count, flags, len(strings) - 1])
    out.append(len(info["warps"]))
    for warp in info["warps"]:
        out += bytes(warp)
    out.append(len(info["signs"]))
    for x, y, (first, count) in info["signs"]:
        out += bytes([x, y, first, count])
    data = [encode(names[s] if names else s) for s in strings]
    out.append(len(data))
    out += bytes(len(s) for s in data)
    for s in data:
        out += s + b"\x00"
    return bytes(out)


def write_table(entries):
    assert len(entries) < 256
    out = bytearray([len(entries)])
    for text in entries:
        data = encode(text)
        out += struct.pack(">H", len(data)) + data
    return bytes(out)


# ---- translations and what fits on screen ----

# Columns of the 6-pixel font: a talk page wraps at (240 - 32) / 6 characters
# and the box shows four lines.
DIALOG_COLUMNS = 34
DIALOG_LINES = 4

# The most characters each interface string may take where the game draws it
# on a 240-pixel screen, placeholders filled in (see filled()).
FIT = {}
for _names, _limit in (
        (("ATTACK", "SPARK", "POTION", "RUN", "MUSIC", "SOUND", "TEXT_SPEED"), 10),  # narrow menus
        (("HP", "MP"), 2),  # label before a bar
        (("LV",), 3),
        (("ATK", "DEF", "EXP", "NEXT", "GOLD", "POTIONS", "TIME"), 8),  # status window columns
        (("SLOT", "QUEST", "KEYS_CONFIRM", "KEYS_MOVE", "KEYS_MENU", "KEYS_MAP", "KEYS_LANGUAGE"), 14),
        (("SLOW", "NORMAL", "FAST", "DOES_CONFIRM", "DOES_MOVE", "DOES_MENU", "DOES_MAP", "DOES_LANGUAGE"), 17),
        (("NEW_GAME", "CONTINUE", "OPTIONS", "EXIT", "STATUS", "SAVE", "TO_TITLE", "POTION_COUNT", "YES", "NO"), 18),
        (("NEW_SLOT", "LOAD_SLOT", "SAVE_SLOT", "OVERWRITE"), 34),  # slot window
        (("APPEARS", "HERO_ATTACKS", "TAKES", "CRITICAL", "ENEMY_ATTACKS", "HERO_TAKES", "MISSES", "CASTS", "NO_MP",
          "DRINKS", "NO_POTIONS", "ESCAPED", "NO_ESCAPE", "DEFEATED", "VICTORY", "LEVEL_UP", "COLLAPSED", "HP_FULL",
          "TARGET"), 35),  # battle message line
):
    for _name in _names:
        FIT[_name] = _limit
SCREEN_COLUMNS = 38
# Strings shown in the talk box (wrapped) rather than on one line.
DIALOG_STRINGS = ("REST", "LOCKED", "SHRINE", "WAKE_UP")
# Strings whose %1 is an enemy's name ("Slime B").
NAMED = ("APPEARS", "TAKES", "ENEMY_ATTACKS", "MISSES", "DEFEATED")
AREA_COLUMNS = 22  # area name at the left of the status bar
SPEAKER_COLUMNS = 30


def wrap(text, columns):
    """The game's word wrap (Msg.wrap): ';' breaks, then spaces, else a hard cut."""
    lines = []
    for para in text.split(";"):
        while len(para) > columns:
            cut = columns
            while cut > 0 and para[cut] != " ":
                cut -= 1
            if cut == 0:
                cut = columns
            lines.append(para[:cut])
            para = para[cut:].strip()
        lines.append(para)
    return lines


def placeholders(text):
    return sorted(set(re.findall(r"%[12]", text)))


def filled(name, text, ui):
    longest = max((ui[k] for k in ("SLIME", "BAT", "WOLF")), key=len) + " B"
    text = text.replace("%1", longest if name in NAMED else "999")
    return text.replace("%2", "999")


def fit_problems(label, ui, talk_pages, names):
    """What does not fit on a 240-pixel screen, as readable lines."""
    bad = []
    for name, _ in UI_STRINGS:
        text = filled(name, ui[name], ui)
        if name in DIALOG_STRINGS:
            if len(wrap(text, DIALOG_COLUMNS)) > DIALOG_LINES:
                bad.append("%s %s: more than %d lines" % (label, name, DIALOG_LINES))
        elif max(len(p) for p in text.split(";")) > FIT.get(name, SCREEN_COLUMNS):
            bad.append("%s %s: '%s' longer than %d" % (label, name, text, FIT.get(name, SCREEN_COLUMNS)))
    for i, page in enumerate(talk_pages):
        if len(wrap(page.replace("%1", "99"), DIALOG_COLUMNS)) > DIALOG_LINES:
            bad.append("%s talk page %d: more than %d lines: %s" % (label, i, DIALOG_LINES, page))
    for make in MAPS:
        _, info = make()
        area = names.get(info["name"], info["name"]) if names else info["name"]
        if len(area) > AREA_COLUMNS:
            bad.append("%s area name '%s' longer than %d" % (label, area, AREA_COLUMNS))
        for npc in info["npcs"]:
            speaker = names.get(npc[-1], npc[-1]) if names else npc[-1]
            if len(speaker) > SPEAKER_COLUMNS:
                bad.append("%s speaker '%s' longer than %d" % (label, speaker, SPEAKER_COLUMNS))
    return bad


def language_texts(lang):
    """(interface strings by name, talk pages in table order, map names or None) of a language."""
    english_ui = dict(UI_STRINGS)
    if lang == "en":
        return english_ui, list(TALK), None
    ui = translations.UI[lang]
    pages = []
    for group, (first, count) in TALK_GROUPS.items():
        pages.extend(translations.TALK[lang].get(group, [])[:count])
    return ui, pages, translations.NAMES[lang]


def check_language(lang):
    """Everything wrong with a language's texts, as readable lines (empty when it is complete and fits)."""
    bad = []
    english_ui = dict(UI_STRINGS)
    if lang != "en":
        ui, talk_groups, names = translations.UI[lang], translations.TALK[lang], translations.NAMES[lang]
        for key in sorted(set(english_ui) ^ set(ui)):
            bad.append("%s interface string %s: %s" % (lang, key, "missing" if key in english_ui else "unknown"))
        for key in sorted(set(TALK_GROUPS) ^ set(talk_groups)):
            bad.append("%s talk group %s: %s" % (lang, key, "missing" if key in TALK_GROUPS else "unknown"))
        for key, (first, count) in TALK_GROUPS.items():
            got = talk_groups.get(key, [])
            if key in talk_groups and len(got) != count:
                bad.append("%s talk group %s: %d pages, English has %d" % (lang, key, len(got), count))
            for i, page in enumerate(got[:count]):
                if placeholders(page) != placeholders(TALK[first + i]):
                    bad.append("%s talk %s page %d: placeholders differ from the English" % (lang, key, i))
        for key in english_ui:
            if key in ui and placeholders(ui[key]) != placeholders(english_ui[key]):
                bad.append("%s interface string %s: placeholders differ from the English" % (lang, key))
        map_strings = set()
        for make in MAPS:
            _, info = make()
            map_strings.add(info["name"])
            map_strings.update(npc[-1] for npc in info["npcs"])
        for key in sorted(map_strings ^ set(names)):
            bad.append("%s map name %s: %s" % (lang, key, "missing" if key in map_strings else "unknown"))
        if bad:
            return bad
    ui, pages, names = language_texts(lang)
    texts = list(ui.values()) + pages + (list(names.values()) if names else [])
    for text in texts:
        for ch in text:
            if not font5x7.has_glyph(ch):
                bad.append("%s: no glyph for %r in '%s'" % (lang, ch, text))
    return bad + fit_problems(lang, ui, pages, names)


def all_data(lang="en"):
    """The text tables and maps of a language, by file name."""
    ui, pages, names = language_texts(lang)
    files = {
        "t/ui.tdf": write_table([ui[name] for name, _ in UI_STRINGS]),
        "t/talk.tdf": write_table(pages),
    }
    for i, make in enumerate(MAPS):
        grid, info = make()
        files["m/m/%02d.m" % i] = write_map(grid, info, names)
    return files
