#!/usr/bin/env python3
"""Draws the placeholder art of the missions and daily reward screens into content/art/missions/ as small PNGs.

Run from the repository root: python3 tools/draw_mission_art.py. Same flat style as tools/draw_icons.py (whose
drawing helpers it uses): the medal, the check box and its mark, the medal chest closed and open, the icons of the
missions, achievements and daily reward buttons, and the arrow between the days.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from draw_icons import circle, darker, draw, polygon  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "art", "missions")


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def save(name, size, layers):
    draw(os.path.join(OUT, name + ".png"), (size, size), layers)


def main():
    os.makedirs(OUT, exist_ok=True)
    gold = (240, 190, 50)
    # The medal: a ribbon and a round gold face with a star-like dimple.
    save("medal", 96, [
        (polygon([(0.3, 0.04), (0.46, 0.04), (0.56, 0.42), (0.4, 0.42)]), (200, 60, 70, 255)),
        (polygon([(0.54, 0.04), (0.7, 0.04), (0.6, 0.42), (0.44, 0.42)]), (60, 110, 210, 255)),
        (circle(0.5, 0.64, 0.32), darker(gold)),
        (circle(0.5, 0.64, 0.26), gold + (255,)),
        (circle(0.5, 0.64, 0.1), (255, 235, 150, 255))])
    # The check box and its mark.
    save("uncheck", 96, [(rect(0.1, 0.1, 0.9, 0.9), (70, 76, 96, 255)), (rect(0.18, 0.18, 0.82, 0.82), (30, 34, 48, 255))])
    save("checkmark", 96, [(polygon([(0.08, 0.52), (0.22, 0.38), (0.42, 0.58), (0.8, 0.14), (0.94, 0.28),
                                      (0.42, 0.86)]), (90, 220, 110, 255))])
    # The medal chest, closed (lid down, a lock) and open (lid up, light inside).
    body, trim = (150, 100, 210), (240, 200, 70)
    box = rect(0.12, 0.46, 0.88, 0.88)
    save("chest_closed", 128, [
        (lambda x, y: box(x, y) or rect(0.12, 0.24, 0.88, 0.48)(x, y), darker(body)),
        (lambda x, y: rect(0.16, 0.5, 0.84, 0.84)(x, y) or rect(0.16, 0.28, 0.84, 0.44)(x, y), body + (255,)),
        (rect(0.12, 0.44, 0.88, 0.5), trim + (255,)),
        (rect(0.43, 0.42, 0.57, 0.6), darker(trim, 0.8))])
    save("chest_open", 128, [
        (polygon([(0.12, 0.1), (0.88, 0.1), (0.8, 0.36), (0.2, 0.36)]), darker(body)),
        (box, darker(body)),
        (rect(0.16, 0.44, 0.84, 0.56), (255, 240, 160, 255)),
        (rect(0.16, 0.56, 0.84, 0.84), body + (255,)),
        (rect(0.12, 0.52, 0.88, 0.56), trim + (255,))])
    # Button icons: a scroll of tasks, a trophy, a calendar page.
    save("missions", 96, [
        (rect(0.18, 0.08, 0.82, 0.92), (220, 200, 150, 255)),
        (rect(0.3, 0.24, 0.7, 0.3), (120, 90, 60, 255)),
        (rect(0.3, 0.44, 0.7, 0.5), (120, 90, 60, 255)),
        (rect(0.3, 0.64, 0.6, 0.7), (120, 90, 60, 255))])
    save("achievements", 96, [
        (polygon([(0.2, 0.1), (0.8, 0.1), (0.72, 0.46), (0.5, 0.6), (0.28, 0.46)]), gold + (255,)),
        (rect(0.44, 0.58, 0.56, 0.78), darker(gold)),
        (rect(0.28, 0.78, 0.72, 0.9), darker(gold))])
    save("daily", 96, [
        (rect(0.1, 0.16, 0.9, 0.9), (235, 235, 240, 255)),
        (rect(0.1, 0.16, 0.9, 0.36), (220, 70, 70, 255)),
        (rect(0.26, 0.06, 0.34, 0.24), (90, 90, 100, 255)),
        (rect(0.66, 0.06, 0.74, 0.24), (90, 90, 100, 255)),
        (rect(0.36, 0.5, 0.64, 0.78), (220, 70, 70, 255))])
    save("arrow", 64, [(polygon([(0.2, 0.3), (0.56, 0.3), (0.56, 0.12), (0.92, 0.5), (0.56, 0.88), (0.56, 0.7),
                                  (0.2, 0.7)]), (250, 220, 90, 255))])
    print("drew the missions art into", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
