#!/usr/bin/env python3
"""Draws the placeholder icons of the skills, weapons and side-weapon charge badges into one atlas.

Writes content/art/icons/skills.png (64-pixel cells, eight to a row) and content/assets/combat/skills/SkillIcons.json
(the texture and one sprite per cell). Each icon is a rounded tile in the colour of its skill type with a flat glyph.
Run it again after changing an icon: python3 tools/icons/draw_skill_icons.py
"""
import math
import os
import struct
import zlib

CELL = 64
COLUMNS = 8
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

TYPE_COLOURS = {
    "stat": (120, 72, 170),
    "resource": (52, 150, 84),
    "side": (214, 150, 36),
    "sideResource": (226, 190, 60),
    "weapon": (52, 104, 190),
    "weaponResource": (186, 58, 52),
    "badge": (0, 0, 0, 0),
}
WHITE = (245, 245, 245)
DARK = (40, 40, 48)
STEEL = (196, 200, 210)
RED = (214, 60, 52)
GOLD = (246, 200, 60)
GREEN = (80, 200, 110)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(width * height * 4)

    def plot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 4
            self.pixels[i:i + 4] = bytes(colour if len(colour) == 4 else (*colour, 255))

    def png(self):
        rows = b"".join(b"\0" + bytes(self.pixels[y * self.width * 4:(y + 1) * self.width * 4])
                        for y in range(self.height))
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


class Cell:
    """Drawing inside one cell, in cell coordinates (0..64, y down)."""

    def __init__(self, canvas, column, row):
        self.canvas, self.ox, self.oy = canvas, column * CELL, row * CELL

    def shape(self, inside, colour):
        for y in range(CELL):
            for x in range(CELL):
                if inside(x + 0.5, y + 0.5):
                    self.canvas.plot(self.ox + x, self.oy + y, colour)

    def tile(self, colour):
        def inside(x, y):
            dx, dy = max(abs(x - 32) - 22, 0), max(abs(y - 32) - 22, 0)
            return dx * dx + dy * dy <= 64
        self.shape(inside, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.shape(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour)

    def circle(self, cx, cy, r, colour):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r, width, colour):
        self.shape(lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        def inside(x, y):
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
        self.shape(inside, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            hit = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit
        self.shape(inside, colour)

    def plus(self, cx, cy, size, colour):
        self.rect(cx - size, cy - size / 3, cx + size, cy + size / 3, colour)
        self.rect(cx - size / 3, cy - size, cx + size / 3, cy + size, colour)


# Weapon glyphs, shared by the weapons and their upgrades.
def katana(c):
    c.line(18, 46, 48, 16, 6, STEEL)
    c.line(16, 40, 24, 48, 4, GOLD)
    c.line(12, 52, 18, 46, 5, DARK)


def pistol(c):
    c.rect(16, 22, 48, 30, DARK)
    c.rect(18, 30, 28, 46, DARK)


def rocket_launcher(c):
    c.rect(12, 26, 46, 36, (94, 122, 58))
    c.polygon([(46, 24), (54, 31), (46, 38)], RED)
    c.rect(22, 36, 28, 44, DARK)


def shotgun(c):
    c.rect(14, 24, 50, 28, STEEL)
    c.rect(14, 31, 50, 35, STEEL)
    c.rect(10, 24, 22, 42, (122, 74, 38))


def smg(c):
    c.rect(16, 24, 44, 34, DARK)
    c.rect(44, 27, 52, 31, STEEL)
    c.rect(28, 34, 34, 46, GOLD)


def heart(c, colour=RED):
    c.circle(25, 27, 8, colour)
    c.circle(39, 27, 8, colour)
    c.polygon([(17, 30), (47, 30), (32, 48)], colour)


def drop(c, colour=RED):
    c.circle(32, 37, 10, colour)
    c.polygon([(23, 33), (41, 33), (32, 14)], colour)


def coin(c):
    c.circle(32, 32, 14, GOLD)
    c.ring(32, 32, 14, 3, (200, 150, 30))


def drone(c):
    c.rect(12, 20, 52, 24, DARK)
    c.circle(32, 34, 11, (31, 163, 154))
    c.circle(32, 34, 4, GOLD)


def giant(c):
    c.circle(32, 18, 7, (242, 196, 155))
    c.rect(21, 26, 43, 44, RED)
    c.rect(23, 44, 29, 54, DARK)
    c.rect(35, 44, 41, 54, DARK)


def grenade(c):
    c.circle(32, 36, 13, (77, 115, 64))
    c.rect(28, 18, 36, 24, DARK)
    c.ring(40, 18, 5, 2, STEEL)


def missile(c):
    c.polygon([(32, 10), (40, 22), (24, 22)], RED)
    c.rect(25, 22, 39, 46, STEEL)
    c.polygon([(25, 40), (17, 52), (25, 48)], DARK)
    c.polygon([(39, 40), (47, 52), (39, 48)], DARK)


def corner(mark):
    """An upgrade's badge in the lower right corner."""
    def draw(c):
        c.circle(46, 46, 10, WHITE)
        mark(c)
    return draw


def with_corner(glyph, mark):
    def draw(c):
        glyph(c)
        corner(mark)(c)
    return draw


MARKS = {
    "plus": lambda c: c.plus(46, 46, 6, DARK),
    "double": lambda c: (c.rect(40, 42, 52, 44, RED), c.rect(40, 48, 52, 50, RED)),
    "drop": lambda c: c.circle(46, 48, 5, RED),
    "ghost": lambda c: c.circle(46, 46, 6, (150, 150, 160)),
    "bounce": lambda c: c.line(39, 50, 53, 42, 3, DARK),
    "target": lambda c: (c.ring(46, 46, 7, 2, RED), c.circle(46, 46, 2, RED)),
    "arrow": lambda c: c.polygon([(40, 40), (53, 46), (40, 52)], GREEN),
    "blast": lambda c: c.polygon([(46, 37), (49, 44), (55, 46), (49, 48), (46, 55), (43, 48), (37, 46), (43, 44)], RED),
    "slow": lambda c: c.rect(40, 44, 52, 48, (80, 140, 220)),
    "flame": lambda c: (c.circle(46, 49, 5, (240, 120, 30)), c.polygon([(41, 48), (51, 48), (46, 37)], (240, 120, 30))),
    "push": lambda c: (c.rect(39, 43, 45, 49, DARK), c.polygon([(45, 40), (53, 46), (45, 52)], DARK)),
    "ring": lambda c: c.ring(46, 46, 7, 3, (240, 120, 30)),
    "bolt": lambda c: c.polygon([(47, 37), (40, 47), (46, 47), (44, 55), (52, 44), (46, 44)], GOLD),
    "clock": lambda c: (c.ring(46, 46, 7, 2, DARK), c.rect(45, 41, 47, 47, DARK)),
}

# name, type colour, glyph; in atlas order.
ICONS = [
    ("katana", "weapon", katana),
    ("pistol", "weapon", pistol),
    ("rocketLauncher", "weapon", rocket_launcher),
    ("shotgun", "weapon", shotgun),
    ("smg", "weapon", smg),
    ("katanaLonger", "weaponResource", with_corner(katana, MARKS["plus"])),
    ("katanaDoubleDamage", "weaponResource", with_corner(katana, MARKS["double"])),
    ("katanaBleed", "weaponResource", with_corner(katana, MARKS["drop"])),
    ("pistolGhostTrigger", "weaponResource", with_corner(pistol, MARKS["ghost"])),
    ("pistolRichochet", "weaponResource", with_corner(pistol, MARKS["bounce"])),
    ("pistolHeadshot", "weaponResource", with_corner(pistol, MARKS["target"])),
    ("smgSpeedSpray", "weaponResource", with_corner(smg, MARKS["arrow"])),
    ("smgExplode", "weaponResource", with_corner(smg, MARKS["blast"])),
    ("smgSlowshot", "weaponResource", with_corner(smg, MARKS["slow"])),
    ("shotgunPalletStorm", "weaponResource", with_corner(shotgun, MARKS["plus"])),
    ("shotgunRepel", "weaponResource", with_corner(shotgun, MARKS["push"])),
    ("shotgunBurn", "weaponResource", with_corner(shotgun, MARKS["flame"])),
    ("rocketLauncherBlastRadius", "weaponResource", with_corner(rocket_launcher, MARKS["ring"])),
    ("rocketLauncherShockWave", "weaponResource", with_corner(rocket_launcher, MARKS["bolt"])),
    ("rocketLauncherInferno", "weaponResource", with_corner(rocket_launcher, MARKS["clock"])),
    ("maxHp", "stat", heart),
    ("attack", "stat", lambda c: (c.line(18, 46, 46, 18, 6, STEEL), c.line(16, 38, 26, 48, 4, GOLD))),
    ("criticalRate", "stat", lambda c: (c.ring(32, 32, 16, 4, WHITE), c.ring(32, 32, 8, 4, WHITE), c.circle(32, 32, 3, RED))),
    ("criticalDamage", "stat", lambda c: c.polygon(
        [(32, 12), (37, 26), (52, 27), (40, 36), (44, 51), (32, 42), (20, 51), (24, 36), (12, 27), (27, 26)], GOLD)),
    ("moveSpeed", "stat", lambda c: (c.polygon([(14, 20), (30, 32), (14, 44), (20, 32)], WHITE),
                                     c.polygon([(32, 20), (48, 32), (32, 44), (38, 32)], WHITE))),
    ("regen", "stat", lambda c: (heart(c, GREEN), c.plus(32, 32, 7, WHITE))),
    ("block", "stat", lambda c: c.polygon([(18, 16), (46, 16), (46, 32), (32, 50), (18, 32)], STEEL)),
    ("lifeSteal", "stat", drop),
    ("revive", "stat", lambda c: (heart(c), c.plus(32, 31, 6, WHITE))),
    ("goldPerKill", "stat", lambda c: (coin(c), c.plus(32, 32, 6, (200, 150, 30)))),
    ("heal", "resource", lambda c: c.plus(32, 32, 15, WHITE)),
    ("goldBag", "resource", lambda c: (c.circle(32, 38, 14, (150, 100, 50)), c.rect(27, 18, 37, 26, (150, 100, 50)),
                                       c.circle(32, 38, 6, GOLD))),
    ("drone", "side", drone),
    ("giant", "side", giant),
    ("grenade", "side", grenade),
    ("missile", "side", missile),
    ("droneCharges", "sideResource", with_corner(drone, MARKS["plus"])),
    ("giantCharges", "sideResource", with_corner(giant, MARKS["plus"])),
    ("grenadeCharges", "sideResource", with_corner(grenade, MARKS["plus"])),
    ("missileCharges", "sideResource", with_corner(missile, MARKS["plus"])),
    ("invisibleThreat", "side", lambda c: (c.polygon([(10, 32), (32, 18), (54, 32), (32, 46)], WHITE),
                                           c.circle(32, 32, 9, (60, 60, 90)), c.circle(32, 32, 4, DARK))),
    ("chargesEmpty", "badge", lambda c: (c.circle(32, 32, 20, (110, 110, 118)), c.ring(32, 32, 20, 3, DARK))),
    ("chargesFull", "badge", lambda c: (c.circle(32, 32, 20, GREEN), c.ring(32, 32, 20, 3, DARK))),
]


def main():
    rows = (len(ICONS) + COLUMNS - 1) // COLUMNS
    canvas = Canvas(CELL * COLUMNS, CELL * rows)
    sprites = []
    for index, (name, kind, glyph) in enumerate(ICONS):
        column, row = index % COLUMNS, index // COLUMNS
        cell = Cell(canvas, column, row)
        if TYPE_COLOURS[kind][3:] != (0,):
            cell.tile(TYPE_COLOURS[kind])
        glyph(cell)
        # Texture rectangles count from the bottom row; 45 pixels a unit shows an icon about 142 canvas units wide.
        bottom = (rows - 1 - row) * CELL
        sprites.append(f'        {{ "$type": "Engine::Sprite", "$name": "icon_{name}", "texture": "skillIconsTexture", '
                       f'"rect": [{column * CELL}, {bottom}, {CELL}, {CELL}], "pixelsPerUnit": 45 }}')
    art = os.path.join(ROOT, "content", "art", "icons")
    os.makedirs(art, exist_ok=True)
    with open(os.path.join(art, "skills.png"), "wb") as out:
        out.write(canvas.png())
    assets = os.path.join(ROOT, "content", "assets", "combat", "skills", "SkillIcons.json")
    with open(assets, "w") as out:
        out.write("// The icons of the skills, weapons and side-weapon charge badges: cells of one atlas drawn by\n"
                  "// tools/icons/draw_skill_icons.py.\n{\n    \"assets\": [\n"
                  "        { \"$type\": \"Engine::Texture2D\", \"$name\": \"skillIconsTexture\", "
                  "\"file\": \"art/icons/skills.png\" },\n" + ",\n".join(sprites) + "\n    ]\n}\n")


if __name__ == "__main__":
    main()
