# Procedural pixel art for the demo game: tileset, characters, enemies, interface icons, logo and font sheet.
"""Every picture is drawn from code with fixed seeds, so the output never changes.

Tile ids are the indices of TILE_NAMES; the game's GameMap class uses the same
numbering for its solid and special tiles.
"""

import font5x7
from pixels import Canvas, Lcg, mix, shade

TILE = 16
TILE_NAMES = [
    "grass", "grass_flowers", "tall_grass", "path", "water_a", "water_b", "sand", "tree",
    "rock", "wall", "roof", "door", "floor", "fence", "bridge", "sign",
    "stone", "lantern", "red_flowers", "inner_wall", "table", "bed", "rug", "shelf",
    "window", "stone_floor", "shrine", "void",
]

GRASS = (84, 156, 64)
GRASS_DARK = (60, 124, 50)
GRASS_LIGHT = (116, 184, 80)
OUTLINE = (28, 20, 28)


def grass(c, ox, oy, seed):
    rnd = Lcg(seed)
    c.fill(ox, oy, TILE, TILE, GRASS)
    for _ in range(14):
        x, y = rnd.next(TILE), rnd.next(TILE)
        c.set(ox + x, oy + y, GRASS_DARK if rnd.chance(1, 2) else GRASS_LIGHT)
    for _ in range(3):
        x, y = rnd.next(14), 2 + rnd.next(13)
        c.set(ox + x, oy + y, GRASS_DARK)
        c.set(ox + x + 1, oy + y - 1, GRASS_DARK)


def water(c, ox, oy, phase):
    base = (52, 100, 196)
    c.fill(ox, oy, TILE, TILE, base)
    for y in range(TILE):
        for x in range(TILE):
            if (x + 2 * y + phase * 4) % 16 < 2 and (y + phase) % 4 == 0:
                c.set(ox + x, oy + y, (150, 190, 240))
            elif (x * 3 + y * 5 + phase * 3) % 23 == 0:
                c.set(ox + x, oy + y, (84, 136, 220))


def planks(c, ox, oy, base, vertical):
    c.fill(ox, oy, TILE, TILE, base)
    for i in range(0, TILE, 4):
        if vertical:
            c.fill(ox + i, oy, 1, TILE, shade(base, -40))
        else:
            c.fill(ox, oy + i, TILE, 1, shade(base, -40))
    rnd = Lcg(7)
    for _ in range(6):
        c.set(ox + rnd.next(TILE), oy + rnd.next(TILE), shade(base, 24))


def bricks(c, ox, oy, base, mortar):
    c.fill(ox, oy, TILE, TILE, base)
    for row in range(4):
        y = oy + row * 4
        c.fill(ox, y + 3, TILE, 1, mortar)
        off = 0 if row % 2 == 0 else 4
        for x in range(off, TILE, 8):
            c.fill(ox + x, y, 1, 3, mortar)
        c.fill(ox, y, TILE, 1, shade(base, 20))


def draw_tile(c, tid, ox, oy):
    name = TILE_NAMES[tid]
    if name == "grass":
        grass(c, ox, oy, 11)
    elif name == "grass_flowers":
        grass(c, ox, oy, 23)
        for (x, y) in ((3, 4), (11, 3), (7, 10), (13, 12), (2, 13)):
            c.set(ox + x, oy + y, (250, 240, 150))
            c.set(ox + x + 1, oy + y, (255, 255, 255))
    elif name == "tall_grass":
        c.fill(ox, oy, TILE, TILE, GRASS_DARK)
        for x in range(0, TILE, 3):
            for h in range(3):
                top = 3 + ((x * 5) % 4) + h * 5
                c.line(ox + x, oy + top + 4, ox + x + 1, oy + top, (40, 100, 36))
                c.set(ox + x + 1, oy + top, (132, 196, 88))
    elif name == "path":
        c.fill(ox, oy, TILE, TILE, (190, 156, 104))
        rnd = Lcg(5)
        for _ in range(10):
            x, y = rnd.next(15), rnd.next(15)
            c.set(ox + x, oy + y, (160, 126, 80))
            c.set(ox + x + 1, oy + y, (214, 186, 136))
    elif name == "water_a":
        water(c, ox, oy, 0)
    elif name == "water_b":
        water(c, ox, oy, 1)
    elif name == "sand":
        c.fill(ox, oy, TILE, TILE, (224, 206, 144))
        rnd = Lcg(9)
        for _ in range(12):
            c.set(ox + rnd.next(TILE), oy + rnd.next(TILE), (196, 176, 112))
    elif name == "tree":
        grass(c, ox, oy, 31)
        c.fill(ox + 6, oy + 10, 4, 6, (110, 72, 40))
        c.fill(ox + 6, oy + 10, 1, 6, (80, 50, 28))
        leaf = Canvas(TILE, TILE)
        leaf.ellipse(16, 13, 14, 11, (40, 112, 44))
        leaf.ellipse(13, 10, 8, 6, (64, 148, 56))
        leaf.ellipse(11, 8, 3, 3, (104, 184, 80))
        leaf.outline((20, 60, 24), 0, 0, TILE, 13)
        c.blit(leaf, ox, oy, 0, 0, TILE, 13)
    elif name == "rock":
        grass(c, ox, oy, 37)
        r = Canvas(TILE, TILE)
        r.ellipse(16, 19, 12, 9, (128, 128, 136))
        r.ellipse(13, 15, 6, 4, (170, 170, 180))
        r.outline((60, 60, 70))
        c.blit(r, ox, oy)
    elif name == "wall":
        planks(c, ox, oy, (214, 190, 150), True)
        c.fill(ox, oy + 14, TILE, 2, (120, 96, 70))
    elif name == "roof":
        c.fill(ox, oy, TILE, TILE, (176, 64, 52))
        for y in range(0, TILE, 4):
            c.fill(ox, oy + y + 3, TILE, 1, (120, 36, 32))
            for x in range((y // 4 % 2) * 4, TILE, 8):
                c.fill(ox + x, oy + y, 1, 3, (140, 48, 40))
            c.fill(ox, oy + y, TILE, 1, (208, 96, 80))
    elif name == "door":
        planks(c, ox, oy, (214, 190, 150), True)
        c.fill(ox + 3, oy + 2, 10, 14, (104, 64, 36))
        c.rect(ox + 3, oy + 2, 10, 14, (64, 36, 20))
        c.fill(ox + 7, oy + 3, 1, 13, (80, 48, 26))
        c.set(ox + 10, oy + 9, (240, 210, 90))
    elif name == "floor":
        planks(c, ox, oy, (168, 118, 70), False)
    elif name == "fence":
        grass(c, ox, oy, 41)
        post = (150, 104, 60)
        c.fill(ox, oy + 6, TILE, 2, post)
        c.fill(ox, oy + 11, TILE, 2, post)
        for x in (1, 9):
            c.fill(ox + x, oy + 3, 3, 12, post)
            c.fill(ox + x, oy + 3, 3, 1, (196, 150, 96))
        c.fill(ox, oy + 8, TILE, 1, (90, 60, 34))
    elif name == "bridge":
        water(c, ox, oy, 0)
        planks(c, ox + 0, oy + 1, (176, 130, 80), True)
        c.fill(ox, oy, TILE, 2, (100, 66, 36))
        c.fill(ox, oy + 14, TILE, 2, (100, 66, 36))
    elif name == "sign":
        grass(c, ox, oy, 43)
        c.fill(ox + 7, oy + 8, 2, 8, (110, 72, 40))
        c.fill(ox + 2, oy + 2, 12, 8, (190, 140, 84))
        c.rect(ox + 2, oy + 2, 12, 8, (96, 60, 30))
        c.fill(ox + 4, oy + 4, 8, 1, (96, 60, 30))
        c.fill(ox + 4, oy + 6, 6, 1, (96, 60, 30))
    elif name == "stone":
        bricks(c, ox, oy, (128, 124, 136), (84, 80, 92))
    elif name == "lantern":
        grass(c, ox, oy, 47)
        c.fill(ox + 7, oy + 6, 2, 10, (60, 56, 64))
        c.fill(ox + 5, oy + 15, 6, 1, (60, 56, 64))
        c.fill(ox + 5, oy + 1, 6, 6, (60, 56, 64))
        c.fill(ox + 6, oy + 2, 4, 4, (255, 214, 96))
        c.set(ox + 7, oy + 3, (255, 250, 210))
    elif name == "red_flowers":
        grass(c, ox, oy, 53)
        for (x, y) in ((2, 3), (8, 2), (12, 7), (4, 9), (10, 12), (1, 13), (6, 14)):
            c.set(ox + x, oy + y, (220, 48, 60))
            c.set(ox + x + 1, oy + y, (220, 48, 60))
            c.set(ox + x, oy + y + 1, (255, 120, 120))
            c.set(ox + x + 1, oy + y + 1, (150, 24, 40))
    elif name == "inner_wall":
        planks(c, ox, oy, (122, 84, 56), True)
        c.fill(ox, oy + 12, TILE, 4, (92, 60, 40))
        c.fill(ox, oy + 12, TILE, 1, (150, 110, 76))
    elif name == "table":
        planks(c, ox, oy, (168, 118, 70), False)
        c.fill(ox + 1, oy + 3, 14, 9, (140, 90, 50))
        c.fill(ox + 1, oy + 3, 14, 2, (186, 132, 80))
        c.fill(ox + 2, oy + 12, 2, 4, (96, 60, 34))
        c.fill(ox + 12, oy + 12, 2, 4, (96, 60, 34))
        c.fill(ox + 6, oy + 4, 4, 3, (230, 230, 240))
    elif name == "bed":
        planks(c, ox, oy, (168, 118, 70), False)
        c.fill(ox + 2, oy + 1, 12, 15, (110, 70, 40))
        c.fill(ox + 3, oy + 2, 10, 4, (240, 240, 240))
        c.fill(ox + 3, oy + 6, 10, 9, (64, 96, 176))
        c.fill(ox + 3, oy + 6, 10, 1, (120, 150, 220))
    elif name == "rug":
        planks(c, ox, oy, (168, 118, 70), False)
        c.fill(ox + 1, oy + 1, 14, 14, (150, 40, 48))
        c.rect(ox + 2, oy + 2, 12, 12, (230, 190, 90))
        c.fill(ox + 6, oy + 6, 4, 4, (230, 190, 90))
    elif name == "shelf":
        planks(c, ox, oy, (122, 84, 56), True)
        c.fill(ox + 1, oy + 1, 14, 14, (96, 60, 36))
        colours = [(200, 60, 60), (60, 120, 200), (220, 200, 80), (80, 160, 90), (170, 90, 190)]
        for row, y in enumerate((2, 7)):
            for i in range(6):
                c.fill(ox + 2 + i * 2, oy + y, 2, 4, colours[(i + row * 2) % len(colours)])
            c.fill(ox + 1, oy + y + 4, 14, 1, (70, 44, 26))
        c.fill(ox + 1, oy + 12, 14, 3, (70, 44, 26))
    elif name == "window":
        planks(c, ox, oy, (214, 190, 150), True)
        c.fill(ox + 3, oy + 3, 10, 8, (90, 60, 40))
        c.fill(ox + 4, oy + 4, 8, 6, (160, 210, 240))
        c.fill(ox + 7, oy + 4, 1, 6, (90, 60, 40))
        c.fill(ox + 4, oy + 6, 8, 1, (90, 60, 40))
        c.fill(ox, oy + 14, TILE, 2, (120, 96, 70))
    elif name == "stone_floor":
        c.fill(ox, oy, TILE, TILE, (150, 146, 132))
        c.rect(ox, oy, 8, 8, (120, 116, 104))
        c.rect(ox + 8, oy + 8, 8, 8, (120, 116, 104))
        c.set(ox + 11, oy + 3, (176, 172, 160))
        c.set(ox + 3, oy + 12, (176, 172, 160))
    elif name == "shrine":
        c.fill(ox, oy, TILE, TILE, (150, 146, 132))
        c.fill(ox + 2, oy + 10, 12, 6, (110, 106, 120))
        c.fill(ox + 4, oy + 4, 8, 7, (128, 124, 136))
        c.fill(ox + 6, oy + 5, 4, 4, (255, 200, 80))
        c.set(ox + 7, oy + 6, (255, 250, 220))
        c.fill(ox + 3, oy + 2, 10, 2, (90, 86, 100))
    elif name == "void":
        c.fill(ox, oy, TILE, TILE, (8, 8, 12))


def tileset():
    cols = 8
    rows = (len(TILE_NAMES) + cols - 1) // cols
    c = Canvas(cols * TILE, rows * TILE)
    for tid in range(len(TILE_NAMES)):
        draw_tile(c, tid, (tid % cols) * TILE, (tid // cols) * TILE)
    return c


# Characters: 16 x 24 cells, columns = walk frames (stand, step a, step b), rows = down, left, right, up.
CHAR_W, CHAR_H = 16, 24
CHARACTERS = [
    # hero
    dict(skin=(248, 200, 160), hair=(110, 64, 30), top=(56, 96, 200), legs=(70, 56, 48), accent=(210, 50, 50), kind="tunic"),
    # elder
    dict(skin=(236, 190, 150), hair=(236, 236, 236), top=(120, 72, 160), legs=(90, 52, 120), accent=(230, 200, 90), kind="robe"),
    # girl
    dict(skin=(250, 206, 170), hair=(228, 120, 40), top=(64, 160, 96), legs=(64, 160, 96), accent=(250, 240, 220), kind="dress"),
    # guard
    dict(skin=(228, 180, 140), hair=(150, 156, 170), top=(176, 48, 48), legs=(60, 60, 76), accent=(220, 200, 120), kind="helmet"),
    # fisherman
    dict(skin=(220, 170, 120), hair=(226, 196, 100), top=(120, 110, 70), legs=(60, 80, 120), accent=(180, 150, 70), kind="hat"),
]


def humanoid(c, ox, oy, pal, facing, frame):
    """Draws one cell; facing right is drawn facing left and mirrored."""
    mirror = facing == 2
    if mirror:
        facing = 1
    body = Canvas(CHAR_W, CHAR_H)
    step = (0, 1, -1)[frame]
    # legs
    if pal["kind"] in ("robe",):
        body.fill(4, 13, 8, 10, pal["top"])
        body.fill(4, 22, 8, 1, shade(pal["top"], -30))
        if step:
            body.fill(5 if step > 0 else 9, 22, 2, 1, (60, 40, 30))
    else:
        legs = pal["legs"]
        boots = (70, 44, 30)
        if facing in (0, 3):
            left_len = 5 + (1 if step > 0 else 0) - (1 if step < 0 else 0)
            right_len = 5 + (1 if step < 0 else 0) - (1 if step > 0 else 0)
            body.fill(5, 18, 2, left_len, legs)
            body.fill(9, 18, 2, right_len, legs)
            body.fill(5, 17 + left_len, 2, 1, boots)
            body.fill(9, 17 + right_len, 2, 1, boots)
        else:
            if step:
                body.fill(4, 18, 2, 5, legs)
                body.fill(10, 18, 2, 5, legs)
                body.fill(3, 22, 3, 1, boots)
                body.fill(10, 22, 3, 1, boots)
            else:
                body.fill(6, 18, 4, 5, legs)
                body.fill(6, 22, 4, 1, boots)
        if pal["kind"] == "dress":
            body.fill(4, 16, 8, 4, pal["top"])
            body.fill(3, 18, 10, 2, pal["top"])
            body.fill(3, 19, 10, 1, shade(pal["top"], -30))
    # torso
    body.fill(4, 11, 8, 7, pal["top"])
    body.fill(4, 16, 8, 1, shade(pal["top"], -40))
    if pal["kind"] == "tunic":
        body.fill(5, 11, 6, 1, pal["accent"])
        body.fill(4, 16, 8, 1, (120, 80, 40))
    if pal["kind"] == "robe" and facing == 0:
        body.fill(7, 11, 2, 11, pal["accent"])
    # arms
    swing = step if facing in (0, 3) else 0
    if facing in (0, 3):
        body.fill(2, 12 + swing, 2, 5, pal["top"])
        body.fill(12, 12 - swing, 2, 5, pal["top"])
        body.fill(2, 17 + swing, 2, 1, pal["skin"])
        body.fill(12, 17 - swing, 2, 1, pal["skin"])
    else:
        ax = 7 - 2 * step
        body.fill(ax, 12, 2, 5, shade(pal["top"], -20))
        body.fill(ax, 17, 2, 1, pal["skin"])
    # head
    body.ellipse(16, 14, 10, 9, pal["skin"])
    hair = pal["hair"]
    if pal["kind"] == "helmet":
        body.fill(3, 1, 10, 5, hair)
        body.fill(2, 5, 12, 1, shade(hair, -30))
        body.fill(7, 0, 2, 1, pal["top"])
    elif pal["kind"] == "hat":
        body.fill(4, 1, 8, 4, hair)
        body.fill(1, 4, 14, 2, shade(hair, -20))
    else:
        body.fill(4, 1, 8, 4, hair)
        body.fill(3, 2, 10, 3, hair)
        if facing == 3:
            body.fill(3, 2, 10, 9, hair)
        elif facing == 1:
            body.fill(8, 2, 5, 8, hair)
        else:
            body.fill(3, 4, 1, 5, hair)
            body.fill(12, 4, 1, 5, hair)
        if pal["kind"] == "dress" and facing != 0:
            body.fill(3 if facing == 3 else 10, 9, 3, 3, hair)
    eye = (40, 30, 50)
    if facing == 0:
        body.set(6, 7, eye)
        body.set(9, 7, eye)
        body.set(6, 8, eye)
        body.set(9, 8, eye)
        if pal["kind"] == "robe":
            body.fill(5, 9, 6, 3, hair)
    elif facing == 1:
        body.set(4, 7, eye)
        body.set(4, 8, eye)
    if mirror:
        flipped = Canvas(CHAR_W, CHAR_H)
        for y in range(CHAR_H):
            for x in range(CHAR_W):
                flipped.set(CHAR_W - 1 - x, y, body.get(x, y))
        body = flipped
    body.outline(OUTLINE)
    c.blit(body, ox, oy)


def characters():
    c = Canvas(3 * CHAR_W, 4 * CHAR_H * len(CHARACTERS))
    for i, pal in enumerate(CHARACTERS):
        for facing in range(4):
            for frame in range(3):
                humanoid(c, frame * CHAR_W, (i * 4 + facing) * CHAR_H, pal, facing, frame)
    return c


ENEMY = 48


def enemy(kind, frame):
    e = Canvas(ENEMY, ENEMY)
    if kind == "slime":
        squash = 4 if frame else 0
        e.ellipse(48, 62 + squash, 36 + squash, 26 - squash, (72, 180, 220))
        e.ellipse(40, 52 + squash, 14, 8, (160, 230, 250))
        e.ellipse(34, 66 + squash, 4, 6, (20, 40, 60))
        e.ellipse(58, 66 + squash, 4, 6, (20, 40, 60))
        e.fill(20, 42 + squash // 2, 8, 1, (30, 100, 140))
        e.outline((20, 50, 80))
    elif kind == "bat":
        lift = -6 if frame else 4
        for side in (-1, 1):
            for i in range(18):
                x = 24 + side * (6 + i)
                top = 20 + lift * i // 18 - i // 3
                e.fill(x, top, 1, 10 - i // 3, (90, 60, 120))
        e.ellipse(48, 54, 14, 16, (110, 76, 140))
        e.fill(18, 16, 3, 6, (110, 76, 140))
        e.fill(27, 16, 3, 6, (110, 76, 140))
        e.set(21, 26, (255, 230, 80))
        e.set(26, 26, (255, 230, 80))
        e.set(22, 31, (255, 255, 255))
        e.set(25, 31, (255, 255, 255))
        e.outline((40, 20, 50))
    elif kind == "wolf":
        fur = (130, 130, 150)
        dark = (90, 90, 110)
        e.ellipse(50, 58, 34, 16, fur)
        e.ellipse(78, 42, 14, 12, fur)
        e.fill(42, 18, 10, 6, fur)
        e.fill(34, 14, 4, 6, dark)
        e.fill(41, 14, 4, 6, dark)
        e.set(43, 20, (250, 220, 60))
        e.fill(48, 24, 3, 2, (40, 30, 40))
        stride = 3 if frame else 0
        for x in (12 + stride, 20 - stride, 30 + stride, 36 - stride):
            e.fill(x, 34, 4, 10, dark)
            e.fill(x - 1, 43, 5, 2, (60, 60, 70))
        for i in range(10):
            e.fill(2 + i, 22 + i // 2 - (2 if frame else 0), 2, 3, dark)
        e.fill(14, 36, 24, 2, (170, 170, 190))
        e.outline((30, 30, 40))
    return e


ENEMY_KINDS = ["slime", "bat", "wolf"]


def enemies():
    c = Canvas(2 * ENEMY, ENEMY * len(ENEMY_KINDS))
    for row, kind in enumerate(ENEMY_KINDS):
        for frame in range(2):
            c.blit(enemy(kind, frame), frame * ENEMY, row * ENEMY)
    return c


def ui_icons():
    """8 x 8 icons: cursor, heart, coin, potion, spark, corner ornament."""
    c = Canvas(48, 8)
    for y in range(7):
        w = 4 - abs(3 - y)
        c.fill(1, y, w + 1, 1, (255, 232, 120))
    c.outline((60, 40, 10), 0, 0, 8, 8)
    heart = ["01100110", "11111111", "11111111", "01111110", "00111100", "00011000"]
    for y, row in enumerate(heart):
        for x, b in enumerate(row):
            if b == "1":
                c.set(8 + x, y + 1, (230, 50, 70) if y > 0 or x in (1, 5) else (255, 150, 160))
    ring = Canvas(8, 8)
    ring.ellipse(8, 8, 7, 7, (240, 196, 60))
    ring.ellipse(8, 8, 4, 4, (255, 232, 130))
    ring.fill(3, 2, 2, 4, (200, 150, 30))
    c.blit(ring, 16, 0)
    c.fill(27, 0, 2, 2, (160, 110, 60))
    c.fill(26, 2, 4, 1, (220, 220, 240))
    flask = Canvas(8, 8)
    flask.ellipse(8, 11, 6, 5, (220, 60, 90))
    flask.fill(3, 2, 2, 2, (220, 220, 240))
    flask.set(3, 4, (255, 170, 190))
    c.blit(flask, 24, 0)
    for (x, y) in ((3, 0), (3, 1), (2, 2), (3, 2), (4, 2), (0, 3), (1, 3), (2, 3), (3, 3), (4, 3), (5, 3), (6, 3),
                   (2, 4), (3, 4), (4, 4), (2, 5), (4, 5), (1, 6), (5, 6)):
        c.set(32 + x, y, (140, 200, 255))
    for y in range(8):
        for x in range(8):
            if abs(x - 3) + abs(y - 3) <= 3:
                c.set(40 + x, y, (232, 184, 72) if abs(x - 3) + abs(y - 3) < 2 else (170, 120, 40))
    return c


def font_sheet():
    c = Canvas(16 * 6, 12 * 10)
    for code in range(32, 256):
        cell = font5x7.cell_index(code)
        if cell is None or not font5x7.has_glyph(chr(code)):
            continue
        cx = (cell % 16) * 6
        cy = (cell // 16) * 10
        for y, row in enumerate(font5x7.cell_rows(chr(code))):
            for x, bit in enumerate(row):
                if bit:
                    c.set(cx + x, cy + y, (255, 255, 255))
    return c


def logo(text="LANTERN VALE", scale=3):
    width = len(text) * 6 * scale + 4
    height = 7 * scale + 6
    c = Canvas(width, height)
    top, bottom = (255, 244, 170), (232, 120, 40)
    for i, ch in enumerate(text):
        for y, row in enumerate(font5x7.rows(ch)[:7]):
            for x, bit in enumerate(row):
                if not bit:
                    continue
                for sy in range(scale):
                    py = y * scale + sy
                    colour = mix(top, bottom, py, 7 * scale)
                    for sx in range(scale):
                        c.set(2 + (i * 6 + x) * scale + sx, 2 + py, colour)
    shadow = Canvas(width, height)
    for y in range(height):
        for x in range(width):
            if c.get(x, y)[3]:
                shadow.set(x + 2, y + 2, (60, 20, 10))
    shadow.blit(c, 0, 0)
    shadow.outline((40, 16, 8))
    return shadow


def icon():
    c = Canvas(16, 16)
    c.fill(7, 0, 2, 2, (60, 56, 64))
    c.fill(4, 2, 8, 2, (60, 56, 64))
    c.fill(4, 4, 8, 9, (60, 56, 64))
    c.fill(5, 5, 6, 7, (255, 210, 90))
    c.fill(7, 6, 2, 4, (255, 250, 220))
    c.fill(3, 13, 10, 2, (60, 56, 64))
    c.outline((20, 16, 24))
    return c


def all_images():
    return {
        "img/tiles.png": tileset(),
        "img/chars.png": characters(),
        "img/enemies.png": enemies(),
        "img/ui.png": ui_icons(),
        "img/font.png": font_sheet(),
        "img/logo.png": logo(),
        "img/icon.png": icon(),
    }
