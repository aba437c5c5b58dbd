#!/usr/bin/env python3
"""Draws the gallery's movie, a bar chart whose bars rise and fall in turn, as a GIF file: draw_chart.py OUTPUT.

The frames are drawn at three times the size that the gallery shows at 96 dpi, with hard edges: the movie label
scales them smoothly to its size, which gives the edges their soft pixels on any background.
"""

import math
import struct
import sys
from pathlib import Path

SCALE = 3
WIDTH, HEIGHT = 96 * SCALE, 48 * SCALE
FRAME_COUNT = 40
FRAME_HUNDREDTHS = 5

TRANSPARENT = 0
BASELINE = 1
# A grey that stands out from light and from dark backgrounds, then one colour for each bar.
COLOURS = [(0, 0, 0), (0x9A, 0xA0, 0xA8), (0x41, 0x7F, 0xF9), (0x1F, 0xB5, 0xA0), (0xF5, 0xA6, 0x23), (0xEF, 0x6A, 0x6A)]
PIXEL_BITS = 3

BAR_WIDTH = 14 * SCALE
BAR_GAP = 8 * SCALE
BAR_RADIUS = 3 * SCALE
LOWEST, HIGHEST = 8 * SCALE, 38 * SCALE
BASE_TOP = 42 * SCALE
BASE_THICKNESS = 1 * SCALE
CHART_LEFT = (WIDTH - (4 * BAR_WIDTH + 3 * BAR_GAP)) // 2
BASE_MARGIN = 4 * SCALE

MAX_CODE = 4095


def bar_height(bar, turn):
    """Each bar rises and falls once a loop, a quarter of a loop after the one to its left."""
    wave = 0.5 - 0.5 * math.cos(math.tau * (turn - bar / 4))
    return round(LOWEST + (HIGHEST - LOWEST) * wave)


def in_bar(x, y, left, top):
    """Whether the pixel at x, y of the bar's rectangle lies in the bar."""
    if y >= top + BAR_RADIUS:
        return True
    # The top corners are round; pixels count by their centres.
    centre_x = min(max(x + 0.5, left + BAR_RADIUS), left + BAR_WIDTH - BAR_RADIUS)
    return math.hypot(x + 0.5 - centre_x, y + 0.5 - (top + BAR_RADIUS)) <= BAR_RADIUS


def frame_pixels(turn):
    pixels = bytearray(WIDTH * HEIGHT)
    for y in range(BASE_TOP, BASE_TOP + BASE_THICKNESS):
        for x in range(CHART_LEFT - BASE_MARGIN, WIDTH - CHART_LEFT + BASE_MARGIN):
            pixels[y * WIDTH + x] = BASELINE
    for bar in range(4):
        left = CHART_LEFT + bar * (BAR_WIDTH + BAR_GAP)
        top = BASE_TOP - bar_height(bar, turn)
        for y in range(top, BASE_TOP):
            for x in range(left, left + BAR_WIDTH):
                if in_bar(x, y, left, top):
                    pixels[y * WIDTH + x] = BASELINE + 1 + bar
    return bytes(pixels)


def lzw(pixels):
    """The pixels as GIF's variable-length LZW codes, packed from the lowest bit up."""
    clear = 1 << PIXEL_BITS
    end = clear + 1
    out = bytearray()
    bits = 0
    bit_count = 0

    def emit(code, width):
        nonlocal bits, bit_count
        bits |= code << bit_count
        bit_count += width
        while bit_count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            bit_count -= 8

    def fresh_table():
        return {bytes([value]): value for value in range(clear)}, end + 1, PIXEL_BITS + 1

    table, next_code, width = fresh_table()
    emit(clear, width)
    run = b""
    for value in pixels:
        longer = run + bytes([value])
        if longer in table:
            run = longer
            continue
        emit(table[run], width)
        # The decoder adds its entries one code later, so the width grows as the next code needs it.
        if next_code > MAX_CODE:
            emit(clear, width)
            table, next_code, width = fresh_table()
        else:
            table[longer] = next_code
            next_code += 1
            if next_code > 1 << width and width < 12:
                width += 1
        run = bytes([value])
    emit(table[run], width)
    emit(end, width)
    if bit_count:
        out.append(bits & 0xFF)
    return bytes(out)


def sub_blocks(data):
    return b"".join(bytes([len(data[i : i + 255])]) + data[i : i + 255] for i in range(0, len(data), 255)) + b"\0"


def frame(turn):
    clear_behind_with_transparency = 0b1001
    control = b"\x21\xf9\x04" + struct.pack("<BHBx", clear_behind_with_transparency, FRAME_HUNDREDTHS, TRANSPARENT)
    image = b"," + struct.pack("<4HB", 0, 0, WIDTH, HEIGHT, 0)
    return control + image + bytes([PIXEL_BITS]) + sub_blocks(lzw(frame_pixels(turn)))


def animation():
    has_palette = 0x80
    colour_bits = (PIXEL_BITS - 1) << 4
    palette_bits = PIXEL_BITS - 1
    palette = b"".join(bytes(colour) for colour in COLOURS) + bytes(3 * ((1 << PIXEL_BITS) - len(COLOURS)))
    header = b"GIF89a" + struct.pack("<HHBBx", WIDTH, HEIGHT, has_palette | colour_bits | palette_bits, TRANSPARENT)
    loop_for_ever = b"\x21\xff\x0bNETSCAPE2.0\x03\x01\0\0\0"
    frames = b"".join(frame(number / FRAME_COUNT) for number in range(FRAME_COUNT))
    return header + palette + loop_for_ever + frames + b";"


if __name__ == "__main__":
    Path(sys.argv[1]).write_bytes(animation())
