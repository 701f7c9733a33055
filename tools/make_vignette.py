#!/usr/bin/env python3
"""Draws data/ui/vignette.png: a white 256 x 256 frame whose alpha rises smoothly from a clear
centre to the corners; the Vignette's image tints it and its fade animation flashes it.
Plain Python (zlib only). Run from anywhere: python3 tools/make_vignette.py"""
import math
import os
import struct
import zlib

SIZE = 256
CLEAR, FULL = 0.35, 0.85  # distance from the centre (1 = a corner) where the alpha starts and ends
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'ui', 'vignette.png')


def alpha(x, y):
    dx, dy = (x + 0.5) / SIZE * 2 - 1, (y + 0.5) / SIZE * 2 - 1
    t = min(max((math.hypot(dx, dy) / math.sqrt(2) - CLEAR) / (FULL - CLEAR), 0), 1)
    return int(round(255 * t * t * (3 - 2 * t)))


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


rows = b''.join(b'\0' + b''.join(bytes((255, 255, 255, alpha(x, y))) for x in range(SIZE)) for y in range(SIZE))
with open(OUT, 'wb') as f:
    f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))
