#!/usr/bin/env python3
"""Draws the shop's supply pictures (assets/pictures/shop/*.png): 96x96, transparent background.

Run from the repository root: python3 tools/pictures/shop_pictures.py. Standard library only."""
import math
import os
import struct
import zlib

SIZE = 96
OUT = os.path.join("assets", "pictures", "shop")


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def canvas():
    return [[(0, 0, 0, 0) for _ in range(SIZE)] for _ in range(SIZE)]


def blend(img, x, y, colour, cover=1.0):
    if not (0 <= x < SIZE and 0 <= y < SIZE) or cover <= 0:
        return
    r, g, b, a = colour
    a = a * min(1.0, cover) / 255.0
    br, bg, bb, ba = img[y][x]
    ba /= 255.0
    out = a + ba * (1 - a)
    if out <= 0:
        return
    mix = lambda c, d: int((c * a + d * ba * (1 - a)) / out)
    img[y][x] = (mix(r, br), mix(g, bg), mix(b, bb), int(out * 255))


def shape(img, inside, colour):
    # Four samples a pixel smooth the edges.
    for y in range(SIZE):
        for x in range(SIZE):
            hits = sum(inside(x + dx, y + dy) for dx in (0.25, 0.75) for dy in (0.25, 0.75))
            blend(img, x, y, colour, hits / 4)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1, radius=0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        nx, ny = min(max(x, x0 + radius), x1 - radius), min(max(y, y0 + radius), y1 - radius)
        return (x - nx) ** 2 + (y - ny) ** 2 <= radius * radius
    return inside


def patch():
    img = canvas()
    shape(img, circle(48, 50, 38), (30, 30, 34, 255))
    shape(img, circle(48, 50, 30), (62, 62, 68, 255))
    shape(img, circle(48, 50, 12), (250, 190, 50, 255))
    for k in range(8):
        a = k * math.pi / 4
        cx, cy = 48 + 21 * math.cos(a), 50 + 21 * math.sin(a)
        shape(img, circle(cx, cy, 3), (120, 120, 128, 255))
    return img


def soap():
    img = canvas()
    shape(img, rect(26, 30, 70, 88, 10), (230, 90, 180, 255))
    shape(img, rect(38, 14, 58, 32, 3), (250, 250, 245, 255))
    shape(img, rect(56, 16, 78, 22, 2), (250, 250, 245, 255))
    shape(img, rect(32, 50, 64, 70, 4), (255, 235, 250, 255))
    for cx, cy, r in ((72, 40, 6), (80, 56, 4), (20, 46, 5)):
        shape(img, circle(cx, cy, r), (200, 235, 255, 220))
    return img


def water():
    img = canvas()
    drop = lambda x, y: circle(48, 60, 26)(x, y) or (y < 60 and abs(x - 48) <= (y - 10) * 0.55 and y >= 10)
    shape(img, drop, (40, 140, 230, 255))
    shape(img, circle(38, 62, 7), (200, 235, 255, 230))
    return img


def siphoning_kit():
    img = canvas()
    shape(img, rect(14, 46, 82, 86, 6), (30, 140, 70, 255))
    shape(img, rect(20, 52, 76, 62, 3), (90, 200, 120, 255))
    ring = lambda x, y: 14 <= math.hypot(x - 48, y - 38) <= 20 and y <= 44
    shape(img, ring, (240, 200, 60, 255))
    shape(img, rect(40, 66, 56, 80, 3), (250, 250, 245, 255))
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in (("patch", patch), ("soap", soap), ("water", water), ("siphoning_kit", siphoning_kit)):
        png(os.path.join(OUT, name + ".png"), draw())


if __name__ == "__main__":
    main()
