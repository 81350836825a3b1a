#!/usr/bin/env python3
"""Draws the home screens' placeholder art into content/art/home/ as small PNGs.

Run from the repository root: python3 tools/draw_home_art.py. Same flat style as tools/draw_icons.py (whose drawing
helpers it uses): the tab icons, the stage buildings, the carousel's arrows and lock, the badge dot, the hero-class,
rank, artifact and evolve icons, the figure's shadow and the backdrop's prop and flask.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from draw_icons import circle, darker, draw, polygon, rounded, star  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "art", "home")


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def icon(name, shapes, color, size=96):
    """One flat icon: the shape in a darker rim, then the shape itself slightly inset."""
    layers = []
    for shape, inset in shapes:
        layers.append((shape(0.0), darker(color)))
        layers.append((shape(inset), color + (255,)))
    draw(os.path.join(OUT, name + ".png"), (size, size), layers)


def scaled(points, by):
    """The polygon shrunk towards its centre by `by` (0..1)."""
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    return [(cx + (x - cx) * (1 - by), cy + (y - cy) * (1 - by)) for x, y in points]


def poly_icon(name, points, color, size=96):
    icon(name, [(lambda inset, p=points: polygon(scaled(p, inset * 2)), 0.06)], color, size)


def main():
    os.makedirs(OUT, exist_ok=True)
    white = (255, 255, 255, 255)
    # Tab icons.
    poly_icon("tab_shop", [(0.2, 0.35), (0.8, 0.35), (0.74, 0.9), (0.26, 0.9)], (240, 180, 60))
    poly_icon("tab_fight", [(0.45, 0.06), (0.55, 0.06), (0.58, 0.62), (0.74, 0.62), (0.74, 0.7), (0.56, 0.7),
                            (0.56, 0.94), (0.44, 0.94), (0.44, 0.7), (0.26, 0.7), (0.26, 0.62), (0.42, 0.62)],
              (220, 225, 235))
    icon("tab_hero", [(lambda inset: circle(0.5, 0.36, 0.24 - inset), 0.04),
                      (lambda inset: polygon(scaled([(0.16, 0.94), (0.3, 0.62), (0.7, 0.62), (0.84, 0.94)], inset * 2)),
                       0.04)], (110, 170, 240))
    poly_icon("tab_weapons", [(0.08, 0.3), (0.9, 0.3), (0.9, 0.46), (0.46, 0.46), (0.4, 0.78), (0.22, 0.78),
                              (0.26, 0.46), (0.08, 0.46)], (170, 175, 190))
    poly_icon("tab_evolve", [(0.5, 0.06), (0.9, 0.5), (0.66, 0.5), (0.66, 0.94), (0.34, 0.94), (0.34, 0.5),
                             (0.1, 0.5)], (90, 210, 120))
    poly_icon("tab_artifacts", [(0.5, 0.06), (0.9, 0.38), (0.5, 0.94), (0.1, 0.38)], (200, 110, 230))
    # Stage buildings: a tower, a fort and a dark keep.
    for name, color, shape in [
            ("building_1", (110, 160, 90), union(rect(0.3, 0.3, 0.7, 0.95), polygon([(0.25, 0.32), (0.5, 0.06),
                                                                                      (0.75, 0.32)]))),
            ("building_2", (190, 140, 80), union(rect(0.12, 0.45, 0.88, 0.95), rect(0.12, 0.3, 0.3, 0.45),
                                                 rect(0.7, 0.3, 0.88, 0.45), rect(0.41, 0.3, 0.59, 0.45))),
            ("building_3", (130, 100, 170), union(rect(0.22, 0.4, 0.78, 0.95), polygon([(0.16, 0.42), (0.5, 0.04),
                                                                                        (0.84, 0.42)]),
                                                  rect(0.08, 0.55, 0.22, 0.95), rect(0.78, 0.55, 0.92, 0.95)))]:
        door = rect(0.42, 0.72, 0.58, 0.95)
        draw(os.path.join(OUT, name + ".png"), (160, 160),
             [(shape, color + (255,)), (door, darker(color, 0.4))])
    # Carousel arrows, the lock, the hero marker and the badge dot.
    poly_icon("arrow_left", [(0.7, 0.1), (0.7, 0.9), (0.2, 0.5)], (250, 250, 250), 64)
    poly_icon("arrow_right", [(0.3, 0.1), (0.8, 0.5), (0.3, 0.9)], (250, 250, 250), 64)
    # A padlock: a silver shackle over a gold body with a keyhole, light enough to read on a darkened building.
    shackle = lambda x, y: y <= 0.5 and 0.13 ** 2 <= (x - 0.5) ** 2 + (y - 0.38) ** 2 <= 0.25 ** 2  # noqa: E731
    draw(os.path.join(OUT, "lock.png"), (64, 64),
         [(shackle, (205, 210, 220, 255)), (rect(0.14, 0.46, 0.86, 0.92), (120, 90, 20, 255)),
          (rect(0.18, 0.5, 0.82, 0.88), (235, 195, 60, 255)),
          (union(circle(0.5, 0.64, 0.07), rect(0.47, 0.64, 0.53, 0.8)), (60, 50, 30, 255))])
    draw(os.path.join(OUT, "marker.png"), (64, 64),
         [(polygon([(0.2, 0.1), (0.8, 0.1), (0.5, 0.9)]), (255, 90, 70, 255)),
          (circle(0.5, 0.32, 0.12), white)])
    draw(os.path.join(OUT, "dot.png"), (48, 48),
         [(circle(0.5, 0.5, 0.48), (140, 20, 20, 255)), (circle(0.5, 0.5, 0.38), (240, 50, 50, 255))])
    # Hero classes (one colour each) and their ranks.
    for name, color in {"class_gunner": (80, 150, 230), "class_ranger": (80, 190, 100),
                        "class_ninja": (70, 70, 90), "class_warden": (220, 170, 50)}.items():
        icon(name, [(lambda inset: circle(0.5, 0.34, 0.22 - inset), 0.04),
                    (lambda inset: polygon(scaled([(0.18, 0.96), (0.3, 0.6), (0.7, 0.6), (0.82, 0.96)], inset * 2)),
                     0.04)], color, 128)
    for name, color in {"rank_b": (90, 160, 230), "rank_a": (200, 90, 230), "rank_s": (250, 190, 40)}.items():
        icon(name, [(lambda inset: star(1.0 - inset * 2), 0.1)], color, 64)
    # Artifacts.
    for i, color in enumerate([(220, 70, 70), (70, 130, 220), (80, 200, 120), (230, 190, 50), (170, 90, 220),
                               (90, 210, 220)]):
        sides = 4 + i % 4
        points = [(0.5 + 0.44 * math.cos(-math.pi / 2 + k * 2 * math.pi / sides),
                   0.5 + 0.44 * math.sin(-math.pi / 2 + k * 2 * math.pi / sides)) for k in range(sides)]
        poly_icon("artifact_%d" % (i + 1), points, color)
    # Evolve step kinds: health, damage, defence.
    icon("evolve_hp", [(lambda inset: union(circle(0.33, 0.38, 0.2 - inset), circle(0.67, 0.38, 0.2 - inset),
                                            polygon(scaled([(0.13, 0.45), (0.87, 0.45), (0.5, 0.9)], inset * 2))),
                        0.04)], (230, 70, 80))
    poly_icon("evolve_damage", [(0.5, 0.04), (0.62, 0.66), (0.5, 0.96), (0.38, 0.66)], (240, 150, 50))
    poly_icon("evolve_defence", [(0.14, 0.14), (0.86, 0.14), (0.8, 0.6), (0.5, 0.94), (0.2, 0.6)], (90, 150, 230))
    draw(os.path.join(OUT, "node.png"), (96, 96),
         [(circle(0.5, 0.5, 0.48), (40, 44, 60, 255)), (circle(0.5, 0.5, 0.42), (240, 240, 245, 255))])
    # The backdrop's bobbing crate and the wobbling flask's glass (the liquid inside is a mesh of its own).
    draw(os.path.join(OUT, "crate.png"), (96, 96),
         [(rounded(0.04, 0.08), (120, 80, 40, 255)), (rounded(0.12, 0.04), (170, 120, 60, 255)),
          (polygon([(0.12, 0.2), (0.2, 0.12), (0.88, 0.8), (0.8, 0.88)]), (120, 80, 40, 255))])
    draw(os.path.join(OUT, "flask.png"), (96, 128),
         [(union(rect(0.38, 0.04, 0.62, 0.4), circle(0.5, 0.66, 0.34)), (200, 220, 240, 255)),
          (circle(0.5, 0.66, 0.28), (36, 44, 66, 255))])
    print("drew the home art into", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
