#!/usr/bin/env python3
"""Draws the web app's icons as PNG files: a green-to-blue rounded square with a white video
camera. Usage: make_icons.py OUT_DIR. Standard library only (zlib for the PNG data)."""
import math
import struct
import sys
import zlib
from pathlib import Path

GREEN = (52, 211, 111)
BLUE = (14, 165, 233)
BACKGROUND = (11, 16, 32)


def rounded_rect(x, y, x0, y0, x1, y1, r):
    """Signed distance (negative inside) to a rounded rectangle."""
    cx, cy = min(max(x, x0 + r), x1 - r), min(max(y, y0 + r), y1 - r)
    inside = x0 <= x <= x1 and y0 <= y <= y1
    d = math.hypot(x - cx, y - cy) - r
    return d if not inside or d > 0 else max(d, -min(x - x0, x1 - x, y - y0, y1 - y))


def camera(x, y):
    """Whether a point of the unit square lies on the camera glyph."""
    body = rounded_rect(x, y, 0.20, 0.32, 0.63, 0.68, 0.08) <= 0
    lens = 0.66 <= x <= 0.82 and abs(y - 0.5) <= 0.06 + (x - 0.66) * 0.75
    dot = math.hypot(x - 0.415, y - 0.5) <= 0.075
    return (body or lens) and not dot


def pixel(x, y, full_bleed):
    """RGBA of a point of the unit square."""
    t = (x + y) / 2
    colour = tuple(round(g + (b - g) * t) for g, b in zip(GREEN, BLUE))
    if full_bleed:
        # Maskable: the picture fills the square; the glyph keeps inside the safe zone.
        gx, gy = (x - 0.5) / 0.8 + 0.5, (y - 0.5) / 0.8 + 0.5
        return (255, 255, 255, 255) if camera(gx, gy) else colour + (255,)
    if rounded_rect(x, y, 0.04, 0.04, 0.96, 0.96, 0.22) > 0:
        return (0, 0, 0, 0)
    return (255, 255, 255, 255) if camera(x, y) else colour + (255,)


def draw(size, full_bleed=False, samples=2):
    rows = []
    step = 1.0 / (size * samples)
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0, 0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    p = pixel((i * samples + si + 0.5) * step, (j * samples + sj + 0.5) * step, full_bleed)
                    for k in range(3):
                        acc[k] += p[k] * p[3]
                    acc[3] += p[3]
            alpha = acc[3] / samples**2
            rgb = [round(acc[k] / acc[3]) if acc[3] else 0 for k in range(3)]
            row += bytes(rgb + [round(alpha)])
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icons.py OUT_DIR")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, size, full in [("icon-192.png", 192, False), ("icon-512.png", 512, False),
                             ("icon-maskable-512.png", 512, True), ("apple-touch-icon.png", 180, True)]:
        (out / name).write_bytes(draw(size, full))


if __name__ == "__main__":
    main()
