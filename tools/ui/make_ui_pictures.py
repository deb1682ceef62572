#!/usr/bin/env python3
"""Draws the game's UI pictures into assets/ui:

- coin.png, the coin of labels' inline sprites and the coin counters;
- icon.png, the game's icon: the runner slamming through a piece in the shaft;
- star.png, a white star the rating prompt tints lit or unlit;
- piece_broken.png, a piece burst into shards, in greys an image tints with the piece's colour.

Flat shapes in the game's palette, anti-aliased by supersampling; no dependencies beyond the standard
library, and the same bytes on every run. Run from anywhere: python3 tools/ui/make_ui_pictures.py
"""

import math
import os
import struct
import zlib

SAMPLES = 4  # per axis, per pixel


def render(width, height, colour_at, scale=1.02):
    """RGBA rows of a picture whose shapes colour_at gives in x from -1 to 1 (y in proportion, up)."""
    aspect = height / width
    rows = []
    for py in range(height):
        row = bytearray([0])  # filter: none
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / width) * 2.0 - 1.0
                    y = (1.0 - ((py + (sy + 0.5) / SAMPLES) / height) * 2.0) * aspect
                    c = colour_at(x * scale, y * scale)
                    if c:
                        alpha = c[3] / 255.0 if len(c) > 3 else 1.0
                        for i in range(3):
                            acc[i] += c[i] * alpha
                        acc[3] += alpha
            if acc[3] > 0:
                row += bytes(int(round(acc[i] / acc[3])) for i in range(3))
                row.append(int(round(255 * acc[3] / (SAMPLES * SAMPLES))))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(width, height, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rgba, 9)) + chunk(b"IEND", b"")


def rounded_box(x, y, cx, cy, half_w, half_h, radius):
    """Inside a box centred on (cx, cy) with rounded corners."""
    qx = abs(x - cx) - (half_w - radius)
    qy = abs(y - cy) - (half_h - radius)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius <= 0.0


def in_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def turned(points, cx, cy, degrees, dx=0.0, dy=0.0):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + dx + (px - cx) * c - (py - cy) * s, cy + dy + (px - cx) * s + (py - cy) * c) for px, py in points]


# --- the coin ------------------------------------------------------------------------------------

RIM = (0xE0, 0x9A, 0x12)
FACE = (0xFF, 0xD2, 0x3F)
RING = (0xF2, 0xB0, 0x28)
SHINE = (0xFF, 0xEE, 0xA8)


def coin(x, y):
    """A coin of radius 1 centred on the origin."""
    r = math.hypot(x, y)
    if r > 1.0:
        return None
    if r > 0.86:
        return RIM
    if 0.66 < r < 0.74:
        return RING
    # A slot down the middle: a rounded bar, as on arcade tokens.
    if abs(x) < 0.11 and abs(y) < 0.42 or math.hypot(x, abs(y) - 0.42) < 0.11:
        return RING
    # A crescent of light on the upper left.
    if math.hypot(x + 0.28, y - 0.3) < 0.22 and math.hypot(x + 0.2, y - 0.22) > 0.2:
        return SHINE
    return FACE


# --- the icon ------------------------------------------------------------------------------------

GROUND_TOP = (0x34, 0x3A, 0x70)
GROUND_BOTTOM = (0x1B, 0x1F, 0x3B)
WALL = (0x5B, 0x63, 0xA8)
MORTAR = (0x2C, 0x32, 0x63)
PIECE = (0xF2, 0x9E, 0x4C)
PIECE_EDGE = (0x9C, 0x55, 0x1F)
BODY = (0xFF, 0xFF, 0xFF)
BODY_RIM = (0x3A, 0x3A, 0x4A)
PUPIL = (0x14, 0x14, 0x1E)
STREAK = (0xFF, 0xFF, 0xFF, 0x90)
SPARK = (0xFF, 0xD2, 0x3F)

# The two halves of the piece the runner breaks, falling apart below it.
ICON_SHARDS = [
    turned([(-0.74, -0.50), (-0.10, -0.50), (-0.16, -0.38), (-0.05, -0.30), (-0.74, -0.30)], -0.4, -0.4, -9, 0.0, -0.03),
    turned([(0.06, -0.50), (0.74, -0.50), (0.74, -0.30), (0.12, -0.30), (0.02, -0.40)], 0.4, -0.4, 11, 0.02, -0.05),
]


def icon(x, y):
    if not rounded_box(x, y, 0.0, 0.0, 1.0, 1.0, 0.36):
        return None
    # The shaft's walls at the sides.
    if abs(x) > 0.8:
        return WALL
    for shard in ICON_SHARDS:
        if in_polygon(x, y, shard):
            return PIECE if in_polygon(x, y + 0.035, shard) and in_polygon(x, y - 0.035, shard) else PIECE_EDGE
    # Sparks of the break.
    for sx, sy, r in ((-0.36, -0.66, 0.05), (0.3, -0.7, 0.04), (0.02, -0.82, 0.035)):
        if math.hypot(x - sx, y - sy) < r:
            return SPARK
    # The runner, squashed as it lands, with its eyes on the piece.
    cx, cy, hw, hh = 0.0, -0.02, 0.36, 0.29
    if rounded_box(x, y, cx, cy, hw + 0.05, hh + 0.05, 0.14):
        if not rounded_box(x, y, cx, cy, hw, hh, 0.1):
            return BODY_RIM
        for side in (-1, 1):
            ex, ey = cx + side * 0.15, cy + 0.02
            if math.hypot(x - ex, y - (ey - 0.035)) < 0.055:
                return PUPIL
            if math.hypot(x - ex, y - ey) < 0.105:
                return BODY
        return BODY if not any(math.hypot(x - (cx + s * 0.15), y - (cy + 0.02)) < 0.12 for s in (-1, 1)) else BODY_RIM
    # Streaks of the slam above it.
    for sx in (-0.22, 0.0, 0.22):
        top = 0.86 - abs(sx) * 0.5
        if abs(x - sx) < 0.035 and 0.36 < y < top:
            return STREAK
    # Mortar lines of the brickwork behind.
    row = (y + 1.0) / 0.34
    if abs(row - round(row)) * 0.34 < 0.012:
        return MORTAR
    shift = 0.25 if int(math.floor(row)) % 2 else 0.0
    col = (x + 1.0 + shift) / 0.5
    if abs(col - round(col)) * 0.5 < 0.012:
        return MORTAR
    t = (1.0 - y) / 2.0
    return tuple(int(round(GROUND_TOP[i] + (GROUND_BOTTOM[i] - GROUND_TOP[i]) * t)) for i in range(3))


# --- the star ------------------------------------------------------------------------------------

STAR_POINTS = [
    (math.cos(math.radians(90 + i * 36)) * (0.98 if i % 2 == 0 else 0.42),
     math.sin(math.radians(90 + i * 36)) * (0.98 if i % 2 == 0 else 0.42) - 0.06)
    for i in range(10)
]


def star(x, y):
    return (0xFF, 0xFF, 0xFF) if in_polygon(x, y, STAR_POINTS) else None


# --- the broken piece ----------------------------------------------------------------------------

SHARD_LIGHT = (0xFF, 0xFF, 0xFF)
SHARD_EDGE = (0x96, 0x8C, 0x80)

# A bar 2 wide and 0.5 high (the picture is 4:1), broken in five, the pieces turned and apart.
BAR = [
    ([(-0.98, -0.16), (-0.55, -0.16), (-0.46, 0.0), (-0.6, 0.16), (-0.98, 0.16)], -6, -0.04, -0.02),
    ([(-0.48, -0.16), (-0.12, -0.16), (-0.2, 0.16), (-0.52, 0.16), (-0.4, 0.0)], 8, -0.02, 0.02),
    ([(-0.05, -0.16), (0.22, -0.16), (0.3, 0.02), (0.16, 0.16), (-0.13, 0.16)], -12, 0.0, -0.04),
    ([(0.3, -0.16), (0.6, -0.16), (0.52, 0.16), (0.24, 0.16), (0.37, 0.02)], 10, 0.02, 0.03),
    ([(0.67, -0.16), (0.98, -0.16), (0.98, 0.16), (0.6, 0.16)], -5, 0.04, -0.01),
]
SHARDS = [turned(points, sum(p[0] for p in points) / len(points), 0.0, angle, dx, dy) for points, angle, dx, dy in BAR]
# Chips flying off the breaks.
CHIPS = [(-0.5, 0.2, 0.03), (-0.14, -0.21, 0.025), (0.26, 0.21, 0.03), (0.57, -0.2, 0.025), (0.02, 0.22, 0.02)]


def piece_broken(x, y):
    for shard in SHARDS:
        if in_polygon(x, y, shard):
            edge = not (in_polygon(x, y + 0.03, shard) and in_polygon(x, y - 0.03, shard)
                        and in_polygon(x + 0.03, y, shard) and in_polygon(x - 0.03, y, shard))
            return SHARD_EDGE if edge else SHARD_LIGHT
    for cx, cy, r in CHIPS:
        if math.hypot(x - cx, y - cy) < r:
            return SHARD_LIGHT
    return None


PICTURES = [
    ("coin.png", 128, 128, coin),
    ("icon.png", 256, 256, icon),
    ("star.png", 128, 128, star),
    ("piece_broken.png", 256, 64, piece_broken),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = os.environ.get("UI_PICTURES_OUT", os.path.join(root, "assets", "ui"))
    os.makedirs(folder, exist_ok=True)
    for name, width, height, colour_at in PICTURES:
        out = os.path.join(folder, name)
        with open(out, "wb") as f:
            f.write(png(width, height, render(width, height, colour_at)))
        print(out)


if __name__ == "__main__":
    main()
