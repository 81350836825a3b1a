#!/usr/bin/env python3
"""Draws the run screens' placeholder icons into content/art/run/ as small PNGs.

Run from the repository root: python3 tools/draw_icons.py. Shapes are filled with 4x4 supersampling, so edges are
smooth; every icon is a flat shape with a darker rim, in the game's placeholder style.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "art", "run")
SAMPLES = 4


def write_png(path, width, height, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        out.write(chunk(b"IEND", b""))


def draw(path, size, layers):
    """layers: (inside(x, y) -> bool over [0, 1]^2 with y down, (r, g, b, a)), painted in order."""
    width, height = size
    pixels = [0] * (width * height * 4)
    for py in range(height):
        for px in range(width):
            r = g = b = a = 0.0
            for inside, color in layers:
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        x = (px + (sx + 0.5) / SAMPLES) / width
                        y = (py + (sy + 0.5) / SAMPLES) / height
                        hits += inside(x, y)
                cover = hits / (SAMPLES * SAMPLES) * color[3] / 255.0
                if cover == 0:
                    continue
                # Straight-alpha "over".
                out_a = cover + a * (1 - cover)
                for i, channel in enumerate((r, g, b)):
                    mixed = (color[i] * cover + channel * a * (1 - cover)) / out_a
                    if i == 0:
                        r = mixed
                    elif i == 1:
                        g = mixed
                    else:
                        b = mixed
                a = out_a
            at = (py * width + px) * 4
            pixels[at:at + 4] = [round(r), round(g), round(b), round(a * 255)]
    write_png(path, width, height, pixels)


def rounded(inset, radius):
    def inside(x, y):
        lo, hi = inset, 1 - inset
        if not (lo <= x <= hi and lo <= y <= hi):
            return False
        cx = min(max(x, lo + radius), hi - radius)
        cy = min(max(y, lo + radius), hi - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def polygon(points):
    def inside(x, y):
        hit = False
        for i, (x1, y1) in enumerate(points):
            x2, y2 = points[i - 1]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    return inside


def star(scale):
    points = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        radius = (0.48 if i % 2 == 0 else 0.2) * scale
        points.append((0.5 + radius * math.cos(angle), 0.53 + radius * math.sin(angle)))
    return polygon(points)


def darker(color, by=0.6):
    return tuple(round(c * by) for c in color[:3]) + (255,)


def main():
    os.makedirs(OUT, exist_ok=True)
    # Card backgrounds by skill type, 9-sliced (corners 16 of 64 pixels).
    for name, color in {"card_purple": (126, 76, 180), "card_blue": (52, 112, 200), "card_red": (196, 62, 58),
                        "card_green": (58, 156, 86), "card_yellow": (222, 170, 40)}.items():
        draw(os.path.join(OUT, name + ".png"), (64, 64),
             [(rounded(0.0, 0.25), darker(color)), (rounded(0.07, 0.19), color + (255,))])
    # A white rounded panel for tinted boxes and bars.
    draw(os.path.join(OUT, "panel.png"), (64, 64), [(rounded(0.0, 0.25), (255, 255, 255, 255))])
    draw(os.path.join(OUT, "star_on.png"), (48, 48),
         [(star(1.0), (150, 96, 10, 255)), (star(0.8), (255, 206, 48, 255))])
    draw(os.path.join(OUT, "star_off.png"), (48, 48),
         [(star(1.0), (60, 60, 66, 255)), (star(0.8), (110, 110, 120, 255))])
    draw(os.path.join(OUT, "gold.png"), (64, 64),
         [(circle(0.5, 0.5, 0.46), (176, 120, 20, 255)), (circle(0.5, 0.5, 0.38), (250, 196, 44, 255)),
          (polygon([(0.44, 0.28), (0.56, 0.28), (0.56, 0.72), (0.44, 0.72)]), (176, 120, 20, 255))])
    draw(os.path.join(OUT, "diamond.png"), (64, 64),
         [(polygon([(0.5, 0.04), (0.94, 0.4), (0.5, 0.96), (0.06, 0.4)]), (30, 110, 170, 255)),
          (polygon([(0.5, 0.13), (0.84, 0.41), (0.5, 0.85), (0.16, 0.41)]), (90, 210, 250, 255))])
    draw(os.path.join(OUT, "food.png"), (64, 64),
         [(polygon([(0.62, 0.58), (0.86, 0.82), (0.8, 0.88), (0.56, 0.64)]), (240, 232, 210, 255)),
          (circle(0.4, 0.4, 0.34), (140, 50, 30, 255)), (circle(0.4, 0.4, 0.27), (214, 92, 60, 255))])
    # The joystick's base and knob carry their own transparency: the joystick shows them in plain white.
    draw(os.path.join(OUT, "stick_base.png"), (128, 128),
         [(circle(0.5, 0.5, 0.49), (220, 230, 255, 70)), (circle(0.5, 0.5, 0.43), (0, 0, 0, 40))])
    draw(os.path.join(OUT, "stick_knob.png"), (64, 64),
         [(circle(0.5, 0.5, 0.48), (240, 245, 255, 200))])
    print("drew the run icons into", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
