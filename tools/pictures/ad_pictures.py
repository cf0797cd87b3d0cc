#!/usr/bin/env python3
"""Draws the house promotions the desktop ad network shows into assets/pictures/ads/.

Three full-screen pictures (640x300: the wash bay, the cricket yard, supplies delivered to the door) and two
banner strips (640x100, shown at 320x50: deliveries, the garage's name board). The words are the ad network's
content (assets/ads/ad_network.json); the pictures carry none. Standard library only; run it from anywhere:
python3 tools/pictures/ad_pictures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png, mix, coverage  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "pictures", "ads")

INK = (32, 38, 56)
ACCENT = (255, 190, 50)
CREAM = (250, 246, 230)


# Signed distances in pixels, negative inside.
def box(px, py, cx, cy, hw, hh, r=0.0):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def segment(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - dx * t, py - ay - dy * t) - r


def render(width, height, background, shapes):
    """shapes: list of (distance(x, y), colour); later shapes cover earlier ones."""
    def pixel(x, y):
        colour = background(x, y)
        for dist, fill in shapes:
            d = dist(x + 0.5, y + 0.5)
            if d > 1.5:
                continue
            colour = mix(colour, fill, coverage(d, 1.2))
        return (*colour, 255)
    return pixel


def sky(top, bottom, ground_y, ground):
    def background(x, y):
        if y >= ground_y:
            return ground
        return mix(top, bottom, y / max(1, ground_y))
    return background


def car(cx, base, scale, body):
    s = scale
    return [
        (lambda x, y: box(x, y, cx, base - 28 * s, 120 * s, 26 * s, 14 * s), body),
        (lambda x, y: box(x, y, cx - 10 * s, base - 66 * s, 70 * s, 24 * s, 16 * s), body),
        (lambda x, y: box(x, y, cx - 38 * s, base - 64 * s, 28 * s, 16 * s, 6 * s), (190, 225, 245)),
        (lambda x, y: box(x, y, cx + 22 * s, base - 64 * s, 28 * s, 16 * s, 6 * s), (190, 225, 245)),
        (lambda x, y: circle(x, y, cx - 72 * s, base, 24 * s), INK),
        (lambda x, y: circle(x, y, cx + 72 * s, base, 24 * s), INK),
        (lambda x, y: circle(x, y, cx - 72 * s, base, 10 * s), (200, 200, 200)),
        (lambda x, y: circle(x, y, cx + 72 * s, base, 10 * s), (200, 200, 200)),
    ]


def bubbles(points):
    shapes = []
    for bx, by, r in points:
        shapes.append((lambda x, y, bx=bx, by=by, r=r: abs(circle(x, y, bx, by, r)) - 2.2, (255, 255, 255)))
        shapes.append((lambda x, y, bx=bx, by=by, r=r: circle(x, y, bx - r * 0.35, by - r * 0.35, r * 0.22),
                       (255, 255, 255)))
    return shapes


def parcel(cx, cy, s):
    return [
        (lambda x, y: box(x, y, cx, cy, 58 * s, 44 * s, 6 * s), (196, 150, 96)),
        (lambda x, y: box(x, y, cx, cy, 9 * s, 44 * s), (150, 108, 64)),
        (lambda x, y: box(x, y, cx, cy - 30 * s, 58 * s, 6 * s), (170, 126, 78)),
    ]


def wash_bay():
    shapes = [(lambda x, y: box(x, y, 320, 300, 330, 40), (120, 124, 132))]
    shapes += car(300, 238, 1.25, (214, 60, 60))
    shapes += bubbles([(120, 120, 26), (170, 70, 16), (470, 96, 30), (540, 160, 18), (420, 40, 14),
                       (250, 50, 20), (600, 70, 12), (80, 200, 14)])
    shapes.append((lambda x, y: segment(x, y, 540, 230, 600, 190, 8), ACCENT))
    return render(640, 300, sky((70, 150, 220), (170, 215, 245), 262, (120, 124, 132)), shapes)


def cricket():
    shapes = [
        (lambda x, y: box(x, y, 320, 250, 150, 22, 10), (214, 196, 140)),
        (lambda x, y: box(x, y, 470, 190, 5, 52), CREAM),
        (lambda x, y: box(x, y, 486, 190, 5, 52), CREAM),
        (lambda x, y: box(x, y, 502, 190, 5, 52), CREAM),
        (lambda x, y: box(x, y, 486, 137, 22, 3, 2), (200, 160, 90)),
        (lambda x, y: segment(x, y, 170, 90, 250, 220, 13), (222, 180, 110)),
        (lambda x, y: segment(x, y, 160, 74, 172, 94, 6), INK),
        (lambda x, y: circle(x, y, 350, 110, 20), (200, 30, 40)),
        (lambda x, y: abs(circle(x, y, 350, 110, 13)) - 1.2, (255, 230, 230)),
    ]
    return render(640, 300, sky((110, 180, 235), (200, 230, 250), 190, (80, 160, 80)), shapes)


def deliveries():
    shapes = [(lambda x, y: box(x, y, 320, 282, 330, 22), (70, 72, 80))]
    shapes += [(lambda x, y, i=i: box(x, y, 40 + i * 120, 282, 30, 3), ACCENT) for i in range(6)]
    shapes += [
        (lambda x, y: box(x, y, 250, 200, 70, 26, 14), (60, 130, 200)),
        (lambda x, y: circle(x, y, 200, 236, 22), INK),
        (lambda x, y: circle(x, y, 310, 236, 22), INK),
        (lambda x, y: segment(x, y, 300, 176, 320, 130, 6), INK),
        (lambda x, y: circle(x, y, 232, 150, 18), (240, 200, 160)),
        (lambda x, y: box(x, y, 232, 136, 20, 8, 6), ACCENT),
    ]
    shapes += parcel(470, 206, 1.1)
    shapes += parcel(520, 130, 0.7)
    return render(640, 300, sky((255, 200, 120), (255, 236, 200), 260, (70, 72, 80)), shapes)


def banner_deliveries():
    shapes = parcel(60, 52, 0.6) + [(lambda x, y, i=i: box(x, y, 150 + i * 24, 52, 8, 3), ACCENT) for i in range(3)]
    return render(640, 100, lambda x, y: mix((40, 48, 70), (60, 72, 104), x / 640), shapes)


def banner_name_board():
    shapes = [
        (lambda x, y: box(x, y, 70, 46, 52, 26, 6), (28, 30, 36)),
        (lambda x, y: box(x, y, 70, 46, 40, 4), ACCENT),
        (lambda x, y: box(x, y, 40, 84, 4, 14), (120, 90, 60)),
        (lambda x, y: box(x, y, 100, 84, 4, 14), (120, 90, 60)),
    ]
    return render(640, 100, lambda x, y: mix((46, 110, 70), (70, 140, 90), x / 640), shapes)


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "wash_bay.png": (640, 300, wash_bay()),
        "cricket_yard.png": (640, 300, cricket()),
        "deliveries.png": (640, 300, deliveries()),
        "banner_deliveries.png": (640, 100, banner_deliveries()),
        "banner_name_board.png": (640, 100, banner_name_board()),
    }
    for name, (w, h, pixel) in pictures.items():
        write_png(os.path.join(OUT, name), w, h, pixel)
        print("wrote", os.path.relpath(os.path.join(OUT, name), ROOT))


if __name__ == "__main__":
    main()
