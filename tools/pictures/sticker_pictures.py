#!/usr/bin/env python3
"""Draws the stickers customers' vehicles come in with (assets/pictures/stickers/*.png): 128x128, with a
white die-cut border on a transparent background.

Run from the repository root: python3 tools/pictures/sticker_pictures.py. Standard library only."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

SIZE = 128
OUT = os.path.join("assets", "pictures", "stickers")
WHITE = (250, 250, 246, 255)
CLEAR = (0, 0, 0, 0)


def star_inside(x, y, cx, cy, outer, inner, points=5):
    dx, dy = x - cx, cy - y
    r = math.hypot(dx, dy)
    if r == 0:
        return True
    a = (math.atan2(dx, dy) % (2 * math.pi / points)) / (2 * math.pi / points)
    # The star's edge runs straight from a tip (a = 0 or 1) to a notch (a = 0.5).
    t = abs(a - 0.5) * 2
    edge = inner + (outer - inner) * t
    return r <= edge


def star(x, y):
    c = SIZE / 2
    if star_inside(x, y, c, c, 50, 22):
        return (250, 200, 30, 255) if star_inside(x, y, c, c, 40, 16) else (200, 40, 40, 255)
    if star_inside(x, y, c, c, 60, 30):
        return WHITE
    return CLEAR


def flame(x, y):
    # A tongue of fire: a round base narrowing to a wavy point at the top.
    u = (x - SIZE / 2) / (SIZE / 2)
    v = 1 - y / SIZE  # 0 bottom, 1 top
    width = 0.75 * math.sqrt(max(0.0, 1 - v)) * (1 + 0.15 * math.sin(v * 14))
    d = abs(u + 0.12 * math.sin(v * 6)) - width
    if v < 0.06 or v > 0.96:
        return CLEAR
    if d < -0.36:
        return (255, 236, 80, 255)
    if d < -0.16:
        return (255, 140, 20, 255)
    if d < 0:
        return (210, 40, 20, 255)
    if d < 0.1:
        return WHITE
    return CLEAR


def racing(x, y):
    # A round racing number plate: a black ring, a white disc and a bold "7".
    c = SIZE / 2
    r = math.hypot(x - c, y - c)
    if r > 62:
        return CLEAR
    if r > 56:
        return WHITE
    if r > 48:
        return (20, 20, 24, 255)
    in_top = 34 <= y <= 48 and 38 <= x <= 90
    # The stroke of the seven runs from the top right down to the bottom middle.
    t = (y - 48) / (96 - 48)
    sx = 90 - t * (90 - 56)
    in_stem = 48 <= y <= 96 and abs(x - sx) <= 8
    if in_top or in_stem:
        return (30, 90, 200, 255)
    return WHITE


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, pixel in (("star", star), ("flame", flame), ("racing", racing)):
        write_png(os.path.join(OUT, name + ".png"), SIZE, SIZE, pixel)


if __name__ == "__main__":
    main()
