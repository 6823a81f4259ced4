#!/usr/bin/env python3
"""Draws the HUD icons: the build buttons' tower icons (assets/textures/ui/towers/*.png)
and the money and health marks (assets/textures/ui/Coin.png, Heart.png).

Each icon is a flat silhouette of the tower kind in its colour on a transparent ground,
anti-aliased from signed distances, so it reads at a glance at any button size.
Run from the repository root: scripts/hud-icons.py
"""
import math
import struct
import zlib

SIZE = 128


def png(path, pixels):
    raw = b"".join(b"\0" + bytes(row) for row in pixels)
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


# Signed distances in pixels, negative inside.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, angle=0.0, round_=0.0):
    c, s = math.cos(angle), math.sin(angle)
    def d(x, y):
        px, py = x - cx, y - cy
        px, py = c * px + s * py, -s * px + c * py
        qx, qy = abs(px) - hw + round_, abs(py) - hh + round_
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - round_
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        pax, pay, bax, bay = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (pax * bax + pay * bay) / (bax * bax + bay * bay)))
        return math.hypot(pax - bax * h, pay - bay * h) - r
    return d


def triangle(p0, p1, p2):
    pts = [p0, p1, p2]
    def d(x, y):
        best = 1e9
        sign = 0
        for i in range(3):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % 3]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            h = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * h, wy - ey * h))
            cross = ex * wy - ey * wx
            sign += 1 if cross > 0 else -1
        return -best if abs(sign) == 3 else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def draw(path, layers):
    """layers: (shape, rgb) from back to front; each gets a dark outline."""
    pixels = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            x, y = i + 0.5, j + 0.5
            r = g = b = a = 0.0
            for shape, rgb in layers:
                d = shape(x, y)
                for colour, dist in (((0.08, 0.08, 0.1), d - 3.5), (rgb, d)):
                    cover = max(0.0, min(1.0, 0.5 - dist))
                    if cover <= 0:
                        continue
                    r = r * (1 - cover) + colour[0] * cover
                    g = g * (1 - cover) + colour[1] * cover
                    b = b * (1 - cover) + colour[2] * cover
                    a = a + (1 - a) * cover
            if a > 0:
                row += [int(min(1, r / a if a < 1 else r) * 255 + 0.5), int(min(1, g / a if a < 1 else g) * 255 + 0.5),
                        int(min(1, b / a if a < 1 else b) * 255 + 0.5), int(a * 255 + 0.5)]
            else:
                row += [0, 0, 0, 0]
        pixels.append(row)
    png(path, pixels)


def lighter(rgb, f=0.35):
    return tuple(c + (1 - c) * f for c in rgb)


OUT = "assets/textures/ui/towers/"
steel = (0.62, 0.66, 0.72)

gatling = (0.42, 0.52, 0.68)
draw(OUT + "Gatling.png", [
    (box(64, 96, 40, 14, round_=4), gatling),
    (union(segment(50, 70, 50, 16, 6), segment(64, 70, 64, 10, 6), segment(78, 70, 78, 16, 6)), steel),
    (box(64, 72, 30, 16, round_=6), lighter(gatling)),
])

missile = (0.82, 0.22, 0.2)
draw(OUT + "Missile.png", [
    (union(triangle((30, 112), (64, 64), (64, 112)), triangle((98, 112), (64, 64), (64, 112))), (0.55, 0.12, 0.1)),
    (union(box(64, 72, 14, 34, round_=6), triangle((50, 42), (78, 42), (64, 12))), missile),
    (box(64, 114, 9, 6, round_=3), (1.0, 0.75, 0.2)),
    (circle(64, 60, 6), (0.95, 0.95, 1.0)),
])

mortar = (0.62, 0.46, 0.28)
draw(OUT + "Mortar.png", [
    (box(64, 104, 42, 12, round_=4), (0.42, 0.3, 0.18)),
    (segment(54, 88, 84, 42, 17), mortar),
    (circle(96, 22, 11), (0.25, 0.25, 0.28)),
])

frost = (0.62, 0.86, 1.0)
arms = [segment(64, 64, 64 + 46 * math.cos(k * math.pi / 3), 64 + 46 * math.sin(k * math.pi / 3), 6) for k in range(6)]
ticks = []
for k in range(6):
    a = k * math.pi / 3
    mx, my = 64 + 30 * math.cos(a), 64 + 30 * math.sin(a)
    for t in (-1, 1):
        b = a + t * math.pi / 4
        ticks.append(segment(mx, my, mx + 14 * math.cos(b), my + 14 * math.sin(b), 4.5))
draw(OUT + "Frost.png", [(union(*arms, *ticks), frost), (circle(64, 64, 10), lighter(frost, 0.6))])

gold = (0.95, 0.76, 0.22)
draw(OUT + "Mint.png", [
    (circle(64, 64, 48), gold),
    (circle(64, 64, 34), lighter(gold, 0.3)),
    (union(box(64, 64, 6, 24, round_=3), box(64, 46, 16, 5, round_=3), box(64, 82, 16, 5, round_=3)), (0.7, 0.5, 0.1)),
])

titan = (0.56, 0.34, 0.78)
draw(OUT + "Titan.png", [
    (box(64, 100, 44, 14, round_=4), (0.34, 0.2, 0.5)),
    (union(triangle((20, 92), (34, 30), (52, 92)), triangle((44, 92), (64, 18), (84, 92)),
           triangle((76, 92), (94, 30), (108, 92))), titan),
    (union(circle(34, 30, 8), circle(64, 18, 9), circle(94, 30, 8)), (1.0, 0.84, 0.3)),
])

# The HUD's money and health marks.
draw("assets/textures/ui/Coin.png", [(circle(64, 64, 52), gold), (circle(64, 64, 36), lighter(gold, 0.3)),
                                     (box(64, 64, 8, 24, round_=4), (0.7, 0.5, 0.1))])
heart = (0.9, 0.2, 0.26)
draw("assets/textures/ui/Heart.png", [(union(circle(44, 48, 28), circle(84, 48, 28),
                                            triangle((18, 58), (110, 58), (64, 112))), heart),
                                      (circle(40, 40, 9), lighter(heart, 0.6))])
