"""Writes ensemble patches without elements: a plain difference, which suits any kind of file."""

import zlib

PATCH_MAGIC = 0x756F43
PATCH_VERSION = 20110216
STREAM_SET_MAGIC = 20090218
STREAM_COUNT = 10
INNER_TAG = b"GBSDIF42"

# The old file is indexed in pieces of this size, so any common run of twice the size is found.
PIECE_SIZE = 32
LONGEST_STRIDE = 1 << 16


def numbers(*values):
    """Unsigned LEB128."""
    data = bytearray()
    for value in values:
        while value > 0x7F:
            data.append(value & 0x7F | 0x80)
            value >>= 7
        data.append(value)
    return bytes(data)


def zigzag(value):
    return ~value * 2 + 1 if value < 0 else value * 2


def checksum(data):
    return zlib.crc32(data) ^ 0xFFFFFFFF


def stream_set(*streams):
    lengths = [len(stream) for stream in streams] + [0] * (STREAM_COUNT - len(streams))
    return numbers(STREAM_SET_MAGIC, STREAM_COUNT, *lengths) + b"".join(streams)


def common_length(old, old_start, new, new_start):
    limit = min(len(old) - old_start, len(new) - new_start)
    length, stride = 0, PIECE_SIZE
    while stride := min(stride, limit - length):
        old_at, new_at = old_start + length, new_start + length
        if old[old_at : old_at + stride] == new[new_at : new_at + stride]:
            length += stride
            stride = min(stride * 2, LONGEST_STRIDE)
        else:
            stride //= 2
    return length


def common_runs(old, new):
    """Yields (start in old, start in new, length), in the order of the new file and without overlap there."""
    pieces = {old[start : start + PIECE_SIZE]: start for start in reversed(range(0, len(old), PIECE_SIZE))}
    covered = position = 0
    while position < len(new):
        start = pieces.get(new[position : position + PIECE_SIZE])
        if start is None:
            position += 1
            continue
        while start > 0 and position > covered and old[start - 1] == new[position - 1]:
            start, position = start - 1, position - 1
        length = common_length(old, start, new, position)
        yield start, position, length
        covered = position = position + length


def inner_patch(old, new):
    """Each step copies a common run, inserts the new bytes that follow it, and seeks to the next run."""
    runs = [(0, 0, 0), *common_runs(old, new), (0, len(new), 0)]
    copies, extras, seeks = [], [], []
    for (old_start, new_start, length), (next_old_start, next_new_start, _) in zip(runs, runs[1:]):
        copies.append(length)
        extras.append(new[new_start + length : next_new_start])
        seeks.append(zigzag(next_old_start - old_start - length))

    # Copied bytes never differ, so they make one run of zeros and there are no difference bytes.
    streams = numbers(*copies), numbers(*map(len, extras)), numbers(*seeks), numbers(sum(copies)), b"", b"".join(extras)
    return INNER_TAG + numbers(len(old), checksum(old), len(new)) + stream_set(*streams)


def patch(old, new):
    no_elements = numbers(0)
    no_correction = inner_patch(stream_set(), stream_set())
    header = numbers(PATCH_MAGIC, PATCH_VERSION, checksum(old), checksum(new), len(old))
    return header + stream_set(no_elements, no_correction, no_correction, inner_patch(old, new))
