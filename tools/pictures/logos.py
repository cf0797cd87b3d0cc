#!/usr/bin/env python3
"""Draws the garage logos the naming panel offers, as small PNGs in assets/pictures/logos/.

Run from the repository's top folder: python3 tools/pictures/logos.py
Only the standard library: shapes are filled by testing each pixel (4x4 samples for smooth edges).
"""
import math
import os
import struct
import zlib

SIZE = 128
OUT = os.path.join("assets", "pictures", "logos")


def write_png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(layers):
    """layers: list of (inside(x, y) -> bool, (r, g, b)) drawn in order over a transparent ground."""
    rows = []
    n = 4
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) / SIZE * 2 - 1
                    y = 1 - (py + (sy + 0.5) / n) / SIZE * 2
                    colour = None
                    for inside, c in layers:
                        if inside(x, y):
                            colour = c
                    if colour is not None:
                        acc[0] += colour[0]; acc[1] += colour[1]; acc[2] += colour[2]; acc[3] += 255
            k = n * n
            a = acc[3] / k
            if a > 0:
                row += [int(acc[0] / (acc[3] / 255)), int(acc[1] / (acc[3] / 255)), int(acc[2] / (acc[3] / 255)), int(a)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def rotated(shape, angle):
    c, s = math.cos(angle), math.sin(angle)
    return lambda x, y: shape(c * x + s * y, -s * x + c * y)


def union(*shapes):
    return lambda x, y: any(f(x, y) for f in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def star(cx, cy, r0, r1, points=5):
    pts = []
    for i in range(points * 2):
        r = r1 if i % 2 == 0 else r0
        a = math.pi / 2 + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def gear(cx, cy, r, teeth=8):
    def inside(x, y):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        tooth = (math.cos(a * teeth) > 0.3)
        return (d <= r * 0.78 or (tooth and d <= r)) and d >= r * 0.3
    return inside


WHITE = (250, 248, 240)
INK = (30, 36, 56)

LOGOS = {
    "logo_wrench": [(disc(0, 0, 0.96), (220, 60, 50)),
                    (rotated(union(box(-0.12, -0.6, 0.12, 0.45), ring(0, 0.55, 0.12, 0.3)), -0.7), WHITE),
                    (rotated(box(-0.05, 0.55, 0.05, 0.95), -0.7), (220, 60, 50))],
    "logo_gear": [(disc(0, 0, 0.96), (40, 90, 170)), (gear(0, 0, 0.78), WHITE)],
    "logo_tyre": [(disc(0, 0, 0.96), (250, 190, 40)), (ring(0, 0, 0.32, 0.78), INK), (ring(0, 0, 0.12, 0.22), INK)],
    "logo_drop": [(disc(0, 0, 0.96), (30, 140, 120)),
                  (union(disc(0, -0.2, 0.42), polygon([(-0.38, -0.05), (0.38, -0.05), (0, 0.72)])), (250, 215, 70))],
    "logo_star": [(disc(0, 0, 0.96), (120, 60, 160)), (star(0, 0.02, 0.32, 0.78), (255, 210, 80))],
    "logo_shield": [(disc(0, 0, 0.96), (50, 50, 60)),
                    (polygon([(-0.6, 0.6), (0.6, 0.6), (0.6, 0.0), (0, -0.72), (-0.6, 0.0)]), (90, 180, 250)),
                    (box(-0.08, -0.4, 0.08, 0.45), WHITE), (box(-0.38, 0.05, 0.38, 0.21), WHITE)],
    "logo_bolt": [(disc(0, 0, 0.96), (240, 120, 30)),
                  (polygon([(0.12, 0.8), (-0.45, -0.05), (-0.05, -0.05), (-0.15, -0.8), (0.45, 0.12), (0.05, 0.12)]), WHITE)],
    "logo_car": [(disc(0, 0, 0.96), (60, 160, 70)),
                 (union(box(-0.7, -0.25, 0.7, 0.12), polygon([(-0.42, 0.1), (-0.25, 0.45), (0.3, 0.45), (0.5, 0.1)])), WHITE),
                 (disc(-0.38, -0.28, 0.17), INK), (disc(0.38, -0.28, 0.17), INK)],
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, layers in LOGOS.items():
        write_png(os.path.join(OUT, name + ".png"), render(layers))
        print("wrote", os.path.join(OUT, name + ".png"))


if __name__ == "__main__":
    main()
