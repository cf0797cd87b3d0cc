#!/usr/bin/env python3
"""Draws the daily-reward calendar's pictures into assets/pictures/retention/.

One card a day and claim state (unclaimed, selected = the day to claim, claimed), showing the day's reward
as read from assets/retention/daily_rewards.json (coins or energy), plus the two unit icons. Standard library
only; run it from anywhere: python3 tools/pictures/retention_pictures.py
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "pictures", "retention")


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, 0..255."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# Signed distances (negative inside), in pixels.
def rounded_box(px, py, cx, cy, hw, hh, r):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def polygon(px, py, pts):
    d, inside = 1e9, False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(px - ax - ex * t, py - ay - ey * t))
        if (ay > py) != (by > py) and px < ax + (py - ay) * ex / (ey or 1e-9):
            inside = not inside
    return -d if inside else d


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(w)] for _ in range(h)]

    def fill(self, sdf, color, box=None):
        """Paints colour (r, g, b[, a]) where sdf(x, y) < 0, with a one-pixel soft edge."""
        r, g, b = color[:3]
        alpha = color[3] if len(color) > 3 else 1.0
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                cover = max(0.0, min(1.0, 0.5 - sdf(x + 0.5, y + 0.5))) * alpha
                if cover <= 0:
                    continue
                br, bg, bb, ba = row[x]
                a = cover + ba * (1 - cover)
                mix = lambda c, d: (c * cover + d * ba * (1 - cover)) / a
                row[x] = (mix(r, br), mix(g, bg), mix(b, bb), a)

    def save(self, name):
        rows = [[(int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a * 255 + 0.5)) for r, g, b, a in row] for row in self.px]
        write_png(os.path.join(OUT, name), self.w, self.h, rows)


def grey(c, amount):
    lum = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]
    return tuple(v + (lum - v) * amount for v in c)


def coin(cv, cx, cy, r, faded):
    gold, rim, shine = (246, 190, 40), (196, 132, 20), (255, 232, 140)
    if faded:
        gold, rim, shine = grey(gold, 0.7), grey(rim, 0.7), grey(shine, 0.7)
    box = (int(cx - r - 2), int(cy - r - 2), int(cx + r + 3), int(cy + r + 3))
    cv.fill(lambda x, y: circle(x, y, cx, cy, r), rim, box)
    cv.fill(lambda x, y: circle(x, y, cx, cy, r - 3), gold, box)
    cv.fill(lambda x, y: abs(circle(x, y, cx, cy, r * 0.62)) - 1.6, rim, box)
    cv.fill(lambda x, y: circle(x, y, cx - r * 0.35, cy - r * 0.35, r * 0.18), shine, box)


def bolt(cv, cx, cy, r, faded):
    blue, deep, white = (70, 160, 250), (30, 90, 190), (255, 255, 255)
    if faded:
        blue, deep = grey(blue, 0.7), grey(deep, 0.7)
    box = (int(cx - r - 2), int(cy - r - 2), int(cx + r + 3), int(cy + r + 3))
    cv.fill(lambda x, y: circle(x, y, cx, cy, r), deep, box)
    cv.fill(lambda x, y: circle(x, y, cx, cy, r - 3), blue, box)
    s = r / 22.0
    pts = [(cx + 3 * s, cy - 15 * s), (cx - 9 * s, cy + 2 * s), (cx - 1 * s, cy + 2 * s),
           (cx - 4 * s, cy + 15 * s), (cx + 9 * s, cy - 3 * s), (cx + 1 * s, cy - 3 * s)]
    cv.fill(lambda x, y: polygon(x, y, pts), white, box)


STATES = {
    # fill, border, size
    "unclaimed": ((247, 241, 226), (204, 190, 156), (110, 160)),
    "selected": ((255, 210, 100), (222, 140, 28), (120, 176)),
    "claimed": ((214, 230, 214), (132, 172, 132), (110, 160)),
}


def day_card(day, unit, state):
    fill, border, (w, h) = STATES[state]
    cv = Canvas(w, h)
    cv.fill(lambda x, y: rounded_box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 14), border)
    cv.fill(lambda x, y: rounded_box(x, y, w / 2, h / 2, w / 2 - 4, h / 2 - 4, 11), fill)
    if state == "selected":
        cv.fill(lambda x, y: rounded_box(x, y, w / 2, 20, w / 2 - 10, 8, 8), (255, 236, 170, 0.8))
    faded = state == "claimed"
    cx, cy, r = w / 2, h * 0.45, 22 if state != "selected" else 25
    if unit == "coins":
        if day == 7:
            coin(cv, cx - 14, cy + 6, r - 6, faded)
            coin(cv, cx + 14, cy + 6, r - 6, faded)
            coin(cv, cx, cy - 8, r - 4, faded)
        else:
            coin(cv, cx, cy, r, faded)
    else:
        bolt(cv, cx, cy, r, faded)
    cv.save("day%d_%s.png" % (day, state))


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(ROOT, "assets", "retention", "daily_rewards.json")) as f:
        days = json.load(f)["days"]
    for d in days:
        for state in STATES:
            day_card(d["day"], d["unit"], state)
    icon = Canvas(32, 32)
    coin(icon, 16, 16, 14, False)
    icon.save("coin_icon.png")
    icon = Canvas(32, 32)
    bolt(icon, 16, 16, 14, False)
    icon.save("energy_icon.png")


if __name__ == "__main__":
    main()
