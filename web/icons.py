#!/usr/bin/env python3
"""Draws the home-screen icons: a glowing ball resting in a slingshot's arc on the night background.
Usage: icons.py OUTDIR (writes icon-48.png, icon-180.png, icon-192.png, icon-512.png, icon-maskable-512.png).
The 48-pixel one is the page's own icon (its tab): a first visit fetches it, and it weighs a twentieth of the 192."""
import math
import struct
import sys
import zlib

BACKGROUND = (2, 2, 6)
BALL = (73, 224, 255)
ARC = (181, 107, 255)


def png(path, size, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * size * 3:(y + 1) * size * 3]) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def draw(size, scale):
    """scale < 1 keeps the picture inside the safe circle of a maskable icon."""
    out = bytearray(size * size * 3)
    c = size / 2
    ball_r = 0.17 * size * scale
    ball_y = c - 0.06 * size * scale
    arc_r = 0.30 * size * scale
    arc_w = 0.035 * size * scale
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            colour = list(BACKGROUND)
            # the arc: the lower half of a ring under the ball
            d = math.hypot(px - c, py - ball_y)
            if py > ball_y - arc_w:
                edge = abs(d - arc_r)
                below = max(0.0, min(1.0, (py - ball_y + arc_w) / (arc_w * 2)))  # the ends fade out
                a = max(0.0, min(1.0, (arc_w - edge) / 1.5 + 0.5))
                glow = math.exp(-(edge / (arc_w * 2.5)) ** 2) * 0.35
                t = max(a, glow) * below
                colour = [colour[i] * (1 - t) + ARC[i] * t for i in range(3)]
            # the ball and its glow
            db = math.hypot(px - c, py - ball_y)
            core = max(0.0, min(1.0, ball_r - db + 0.5))
            glow = math.exp(-(max(0.0, db - ball_r) / (ball_r * 0.9)) ** 2) * 0.55
            t = max(core, glow)
            shade = [min(255, BALL[i] + (255 - BALL[i]) * core * max(0.0, 1 - db / ball_r) * 0.7) for i in range(3)]
            colour = [colour[i] * (1 - t) + shade[i] * t for i in range(3)]
            o = (y * size + x) * 3
            out[o:o + 3] = bytes(int(max(0, min(255, round(v)))) for v in colour)
    return out


def main():
    outdir = sys.argv[1]
    for name, size, scale in [("icon-48.png", 48, 1.0), ("icon-180.png", 180, 1.0), ("icon-192.png", 192, 1.0), ("icon-512.png", 512, 1.0),
                              ("icon-maskable-512.png", 512, 0.78)]:
        png(f"{outdir}/{name}", size, draw(size, scale))


if __name__ == "__main__":
    main()
