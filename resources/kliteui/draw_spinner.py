#!/usr/bin/env python3
"""Draws the waiting animation, a ring whose bright end runs round, as a GIF file: draw_spinner.py OUTPUT."""

import math
import struct
import sys
from pathlib import Path

SIZE = 32
RADIUS = 12.5
THICKNESS = 4
FRAME_COUNT = 12
FRAME_HUNDREDTHS = 8
ACCENT = (0x41, 0x7F, 0xF9)
FAINTEST = 0.15

# With 7 bits for a pixel an LZW code has 8, for as long as the table is cleared before it outgrows them.
PIXEL_BITS = 7
SHADES = 1 << PIXEL_BITS
CLEAR, END = SHADES, SHADES + 1
PIXELS_PER_CLEAR = 100
TRANSPARENT = 0


def palette():
    """From white to the accent colour."""
    return bytes(round(255 + (part - 255) * shade / (SHADES - 1)) for shade in range(SHADES) for part in ACCENT)


def shade(x, y, turn):
    dx, dy = x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2
    coverage = min(max(THICKNESS / 2 + 0.5 - abs(math.hypot(dx, dy) - RADIUS), 0), 1)
    nearness_to_end = (math.atan2(dy, dx) / math.tau - turn) % 1
    return round(coverage * (FAINTEST + (1 - FAINTEST) * nearness_to_end) * (SHADES - 1))


def frame(turn):
    pixels = bytes(shade(x, y, turn) for y in range(SIZE) for x in range(SIZE))
    runs = [bytes([CLEAR]) + pixels[start : start + PIXELS_PER_CLEAR] for start in range(0, len(pixels), PIXELS_PER_CLEAR)]
    blocks = b"".join(bytes([len(run)]) + run for run in [*runs, bytes([END])])

    clear_behind_with_transparency = 0b1001
    control = b"\x21\xf9\x04" + struct.pack("<BHBx", clear_behind_with_transparency, FRAME_HUNDREDTHS, TRANSPARENT)
    return control + b"," + struct.pack("<4HxB", 0, 0, SIZE, SIZE, PIXEL_BITS) + blocks + b"\0"


def animation():
    has_palette = 0xF0
    header = b"GIF89a" + struct.pack("<HHBBx", SIZE, SIZE, has_palette | PIXEL_BITS - 1, TRANSPARENT) + palette()
    loop_for_ever = b"\x21\xff\x0bNETSCAPE2.0\x03\x01\0\0\0"
    return header + loop_for_ever + b"".join(frame(number / FRAME_COUNT) for number in range(FRAME_COUNT)) + b";"


if __name__ == "__main__":
    Path(sys.argv[1]).write_bytes(animation())
