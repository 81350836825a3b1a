#!/usr/bin/env python3
"""Draws the shop's placeholder art into content/art/shop/ as small PNGs.

Run from the repository root: python3 tools/draw_shop_art.py. Same flat style as tools/draw_icons.py (whose drawing
helpers it uses): a chest per kind (wood, rare, gold) and a pile of coins per gold pack (small, medium, large).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from draw_icons import circle, darker, draw  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "art", "shop")


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def chest(name, body, trim):
    """A chest: the lid and the box in the body colour, bands and the lock in the trim colour."""
    lid = lambda x, y: 0.14 <= x <= 0.86 and 0.22 <= y <= 0.5 and (x - 0.5) ** 2 / 0.13 + (y - 0.5) ** 2 / 0.09 <= 1
    box = rect(0.14, 0.48, 0.86, 0.86)
    draw(os.path.join(OUT, name + ".png"), (128, 128),
         [(lambda x, y: lid(x, y) or box(x, y), darker(body)),
          (lambda x, y: (0.18 <= x <= 0.82 and 0.26 <= y <= 0.47 and lid(x, y)) or rect(0.18, 0.52, 0.82, 0.82)(x, y),
           body + (255,)),
          (rect(0.14, 0.46, 0.86, 0.54), trim + (255,)),
          (lambda x, y: (0.22 <= x <= 0.3 or 0.7 <= x <= 0.78) and (lid(x, y) or box(x, y)), trim + (255,)),
          (rect(0.43, 0.44, 0.57, 0.62), darker(trim, 0.8)),
          (circle(0.5, 0.54, 0.035), (30, 24, 20, 255))])


def coins(name, count):
    """A pile of `count` coins, the lowest row widest."""
    layers = []
    rows = [[0.5], [0.36, 0.64], [0.22, 0.5, 0.78]]
    placed = 0
    for row, xs in reversed(list(enumerate(rows))):
        for x in xs:
            if placed == count:
                break
            y = 0.3 + row * 0.2
            layers.append((circle(x, y, 0.17), (170, 110, 20, 255)))
            layers.append((circle(x, y, 0.13), (250, 200, 60, 255)))
            layers.append((circle(x - 0.03, y - 0.03, 0.04), (255, 240, 170, 255)))
            placed += 1
    draw(os.path.join(OUT, name + ".png"), (128, 128), layers)


def main():
    os.makedirs(OUT, exist_ok=True)
    chest("chest_wood", (170, 110, 60), (110, 80, 50))
    chest("chest_rare", (70, 120, 220), (200, 210, 230))
    chest("chest_gold", (230, 180, 50), (150, 60, 200))
    coins("gold_small", 1)
    coins("gold_medium", 3)
    coins("gold_large", 6)
    print("drew the shop art into", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
