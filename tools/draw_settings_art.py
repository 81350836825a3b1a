#!/usr/bin/env python3
"""Draws the settings popup's, the top bar's and the reward wheel's placeholder art into content/art/settings/.

Run from the repository root: python3 tools/draw_settings_art.py. Same flat style as tools/draw_icons.py (whose
drawing helpers it uses): the gear of the settings button, the sound, music and vibration icons, the switch's two
backgrounds, the gift box, and the wheel (eight sectors), its slot highlight, its frame and its pointer.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from draw_icons import circle, darker, draw, polygon, rounded  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "art", "settings")
WHITE = (245, 245, 250, 255)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def ring(cx, cy, outer, inner):
    return lambda x, y: inner ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= outer ** 2


def sector(first, last, radius):
    """The part of the disc around (0.5, 0.5) between two angles (degrees clockwise from up)."""
    def inside(x, y):
        dx, dy = x - 0.5, y - 0.5
        if dx * dx + dy * dy > radius * radius:
            return False
        angle = math.degrees(math.atan2(dx, -dy)) % 360
        return first <= angle < last
    return inside


def main():
    os.makedirs(OUT, exist_ok=True)
    teeth = [rect(0.44, 0.04, 0.56, 0.96), rect(0.04, 0.44, 0.96, 0.56),
             polygon([(0.16, 0.24), (0.24, 0.16), (0.84, 0.76), (0.76, 0.84)]),
             polygon([(0.76, 0.16), (0.84, 0.24), (0.24, 0.84), (0.16, 0.76)])]
    draw(os.path.join(OUT, "gear.png"), (96, 96),
         [(union(circle(0.5, 0.5, 0.34), *teeth), (200, 205, 215, 255)), (circle(0.5, 0.5, 0.14), (0, 0, 0, 0))])
    draw(os.path.join(OUT, "sound.png"), (96, 96),
         [(polygon([(0.1, 0.36), (0.3, 0.36), (0.55, 0.12), (0.55, 0.88), (0.3, 0.64), (0.1, 0.64)]), WHITE),
          (ring(0.55, 0.5, 0.3, 0.22), WHITE), (rect(0.0, 0.0, 0.62, 1.0), (0, 0, 0, 0)),
          (polygon([(0.1, 0.36), (0.3, 0.36), (0.55, 0.12), (0.55, 0.88), (0.3, 0.64), (0.1, 0.64)]), WHITE)])
    draw(os.path.join(OUT, "music.png"), (96, 96),
         [(circle(0.3, 0.76, 0.14), WHITE), (circle(0.74, 0.66, 0.14), WHITE), (rect(0.38, 0.14, 0.45, 0.76), WHITE),
          (rect(0.81, 0.06, 0.88, 0.66), WHITE), (polygon([(0.38, 0.14), (0.88, 0.04), (0.88, 0.18), (0.38, 0.28)]),
                                                   WHITE)])
    draw(os.path.join(OUT, "vibration.png"), (96, 96),
         [(rounded(0.26, 0.08), WHITE), (rect(0.34, 0.16, 0.66, 0.8), (60, 70, 90, 255)),
          (rect(0.06, 0.3, 0.12, 0.7), WHITE), (rect(0.88, 0.3, 0.94, 0.7), WHITE)])
    # The switch: a pill with the knob on the right (on, green) or the left (off, grey).
    for name, color, knob in (("toggle_on", (70, 190, 100), 0.72), ("toggle_off", (110, 115, 130), 0.28)):
        pill = union(circle(0.28, 0.5, 0.22), circle(0.72, 0.5, 0.22), rect(0.28, 0.28, 0.72, 0.72))
        draw(os.path.join(OUT, name + ".png"), (128, 64),
             [(pill, darker(color)), (union(circle(0.28, 0.5, 0.19), circle(0.72, 0.5, 0.19),
                                            rect(0.28, 0.31, 0.72, 0.69)), color + (255,)),
              (circle(knob, 0.5, 0.16), WHITE)])
    draw(os.path.join(OUT, "gift.png"), (96, 96),
         [(rect(0.12, 0.42, 0.88, 0.92), (200, 60, 80, 255)), (rect(0.06, 0.3, 0.94, 0.44), (230, 80, 100, 255)),
          (rect(0.44, 0.3, 0.56, 0.92), (250, 210, 70, 255)), (circle(0.38, 0.22, 0.1), (250, 210, 70, 255)),
          (circle(0.62, 0.22, 0.1), (250, 210, 70, 255))])
    # The wheel: eight sectors of two alternating colours in a rim; slot 0 is centred on up.
    colors = [(70, 120, 210), (240, 180, 60)]
    layers = [(circle(0.5, 0.5, 0.5), (60, 40, 30, 255))]
    for i in range(8):
        first = (i * 45 - 22.5) % 360
        color = colors[i % 2] + (255,)
        if first > 360 - 45:
            layers.append((sector(first, 360, 0.46), color))
            layers.append((sector(0, (first + 45) % 360, 0.46), color))
        else:
            layers.append((sector(first, first + 45, 0.46), color))
    layers.append((circle(0.5, 0.5, 0.08), (60, 40, 30, 255)))
    draw(os.path.join(OUT, "wheel.png"), (256, 256), layers)
    # A slot's highlight: its sector, drawn pointing up.
    draw(os.path.join(OUT, "slot_glow.png"), (128, 128),
         [(polygon([(0.5, 0.98), (0.08, 0.02), (0.92, 0.02)]), (255, 255, 200, 150))])
    draw(os.path.join(OUT, "wheel_frame.png"), (256, 256), [(ring(0.5, 0.5, 0.5, 0.46), (250, 210, 70, 255))])
    draw(os.path.join(OUT, "pointer.png"), (64, 96),
         [(polygon([(0.1, 0.0), (0.9, 0.0), (0.5, 1.0)]), (200, 40, 50, 255)),
          (polygon([(0.22, 0.06), (0.78, 0.06), (0.5, 0.82)]), (250, 70, 80, 255))])
    print("drew the settings and wheel art into", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
