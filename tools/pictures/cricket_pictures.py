#!/usr/bin/env python3
"""Draws the cricket match's swing cues (assets/pictures/cricket/*.png): 128x128, a dark disc with a white
ball path that swings towards the side the delivery comes on, so the player knows which shot button to
press. in_swing.png bends to the left (the off side, the left-hand button); out_swing.png to the right (the
leg side, the right-hand button).

Run from the repository root: python3 tools/pictures/cricket_pictures.py. Standard library only."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import coverage, mix, write_png  # noqa: E402

SIZE = 128
OUT = os.path.join("assets", "pictures", "cricket")


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    cx, cy = ax + dx * t, ay + dy * t
    return math.hypot(px - cx, py - cy)


def swing_path(side):
    """The ball's path from the bowler (top) down to the bat (bottom), bending to `side` (-1 left, +1 right)."""
    points = []
    for i in range(33):
        t = i / 32
        # A quadratic curve: starts straight down the middle, swings out towards the end.
        x = 64 + side * 40 * t * t
        y = 22 + 78 * t
        points.append((x, y))
    return points


def triangle_inside(px, py, a, b, c):
    def cross(o, p, q):
        return (p[0] - o[0]) * (q[1] - o[1]) - (p[1] - o[1]) * (q[0] - o[0])

    d1, d2, d3 = cross(a, b, (px, py)), cross(b, c, (px, py)), cross(c, a, (px, py))
    has_neg = d1 < 0 or d2 < 0 or d3 < 0
    has_pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (has_neg and has_pos)


def draw(side, path):
    points = swing_path(side)
    tip = points[-1]
    before = points[-4]
    dx, dy = tip[0] - before[0], tip[1] - before[1]
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    head = (tip[0] + dx * 14, tip[1] + dy * 14)
    left = (tip[0] - dy * 11, tip[1] + dx * 11)
    right = (tip[0] + dy * 11, tip[1] - dx * 11)
    disc = (20, 34, 52)
    ring = (255, 196, 48)

    def pixel(x, y):
        cx, cy = x + 0.5, y + 0.5
        r = math.hypot(cx - 64, cy - 64)
        inside = coverage(r - 62)
        if inside <= 0:
            return (0, 0, 0, 0)
        colour = mix(disc, ring, coverage(-(r - 57)))  # the yellow rim
        # The white path and its head.
        d = min(segment_distance(cx, cy, *points[i], *points[i + 1]) for i in range(len(points) - 1))
        stroke = coverage(d - 5)
        if triangle_inside(cx, cy, head, left, right):
            stroke = 1.0
        colour = mix(colour, (255, 255, 255), stroke)
        # The ball at the bowler's end.
        ball = coverage(math.hypot(cx - 64, cy - 20) - 8)
        colour = mix(colour, (210, 30, 40), ball)
        return (*colour, 255 * inside)

    write_png(path, SIZE, SIZE, pixel)


def main():
    os.makedirs(OUT, exist_ok=True)
    draw(-1, os.path.join(OUT, "in_swing.png"))
    draw(+1, os.path.join(OUT, "out_swing.png"))


if __name__ == "__main__":
    main()
