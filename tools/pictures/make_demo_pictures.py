"""Makes the demo yard's pictures in assets/pictures/demo/: a sign board, a sticker and an icon.

Run from anywhere: python3 tools/pictures/make_demo_pictures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import coverage, mix, write_png  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "pictures", "demo")


def board(x, y):
    """A garage sign: a blue field with a white rim, an orange band and a spanner across it."""
    w, h = 256, 128
    blue, navy = (30, 80, 170), (14, 36, 90)
    c = mix(blue, navy, y / h)
    # The orange band through the middle.
    if 50 <= y < 78:
        c = (240, 140, 30)
    # A spanner: a bar with a ring at each end.
    cx, cy = w / 2, h / 2
    u, v = (x - cx) * 0.94 + (y - cy) * 0.34, -(x - cx) * 0.34 + (y - cy) * 0.94
    bar = max(abs(u) - 70, abs(v) - 7)
    ring = min(math.hypot(u - 80, v) - 18, math.hypot(u + 80, v) - 18)
    hole = min(math.hypot(u - 88, v) - 8, math.hypot(u + 88, v) - 8)
    spanner = max(min(bar, ring), -hole)
    c = mix(c, (235, 238, 242), coverage(spanner))
    # The rim.
    edge = min(x, y, w - 1 - x, h - 1 - y)
    if edge < 6:
        c = (250, 250, 250) if edge >= 2 else (20, 20, 24)
    return (*c, 255)


def sticker(x, y):
    """A round sticker: a red disc with a white star, see-through around it."""
    n = 128
    cx = cy = (n - 1) / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    disc = coverage(r - 60)
    if disc <= 0:
        return (0, 0, 0, 0)
    c = (210, 30, 40) if r < 54 else (255, 255, 255)
    # A five-pointed star: the radius of its edge swings between inner and outer along the angle.
    a = math.atan2(dx, -dy)
    k = (a / (2 * math.pi / 5)) % 1.0
    edge = 16 + 26 * abs(1 - 2 * k) ** 1.6
    c = mix(c, (255, 240, 120), coverage(r - edge))
    return (*c, 255 * disc)


def icon(x, y):
    """A tyre icon: a dark ring with a grey hub on a see-through ground."""
    n = 64
    cx = cy = (n - 1) / 2
    r = math.hypot(x - cx, y - cy)
    outer = coverage(r - 30)
    if outer <= 0:
        return (0, 0, 0, 0)
    c = (34, 34, 38)
    # Tread notches around the rim.
    a = math.atan2(y - cy, x - cx)
    if r > 25 and math.sin(a * 16) > 0.3:
        c = (58, 58, 64)
    c = mix(c, (180, 184, 190), coverage(r - 14))
    c = mix(c, (90, 92, 98), coverage(r - 5))
    return (*c, 255 * outer)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "board.png"), 256, 128, board)
    write_png(os.path.join(OUT, "sticker.png"), 128, 128, sticker)
    write_png(os.path.join(OUT, "icon.png"), 64, 64, icon)


if __name__ == "__main__":
    main()
