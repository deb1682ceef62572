#!/usr/bin/env python3
"""Draws the coin icon used by labels' inline sprites (assets/ui/coin.png).

Flat shapes in the UI palette, anti-aliased by supersampling; no dependencies beyond the standard
library. Run from anywhere: python3 tools/ui/make_coin_icon.py
"""

import math
import os
import struct
import zlib

SIZE = 128
SAMPLES = 4  # per axis, per pixel

RIM = (0xE0, 0x9A, 0x12)
FACE = (0xFF, 0xD2, 0x3F)
RING = (0xF2, 0xB0, 0x28)
SHINE = (0xFF, 0xEE, 0xA8)


def colour_at(x, y):
    """Colour and coverage of one sample, in a coin of radius 1 centred on the origin."""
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


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE) * 2.0 - 1.0
                    y = 1.0 - ((py + (sy + 0.5) / SAMPLES) / SIZE) * 2.0
                    c = colour_at(x * 1.02, y * 1.02)
                    if c:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits:
                row += bytes(int(round(acc[i] / hits)) for i in range(3))
                row.append(int(round(255 * hits / (SAMPLES * SAMPLES))))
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


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "assets", "ui", "coin.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, render()))
    print(out)


if __name__ == "__main__":
    main()
