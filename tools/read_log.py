#!/usr/bin/env python3
"""Prints the lines of scrambled log files: snapshots (klog/log_NAME) and daily files (klog/kflog/DATE/log_NAME_PID)."""

import argparse
import re
import signal
import struct
import sys
from pathlib import Path

# The same value as in src/tavorin/runtime/log/LogFiles.cpp.
SCRAMBLE_KEY = bytes.fromhex("b79ce48ad3a9f1c6")

SNAPSHOT_MAGIC = b"KL13"
# Of the header, only the start, write position and end of each area are needed.
SNAPSHOT_HEADER = struct.Struct("<24x3I3I")

# What each byte of the time at the start of a line may be.
TIME_BYTES = [b"0123456789" if char == "0" else char.encode() for char in "0000-00-00 00:00:00.000\t"]


def unscramble(block):
    """Undoes the scrambling of one block. A tail shorter than the key is stored as it is."""
    repeats = len(block) // len(SCRAMBLE_KEY)
    size = repeats * len(SCRAMBLE_KEY)
    plain = int.from_bytes(block[:size], "little") ^ int.from_bytes(SCRAMBLE_KEY * repeats, "little")
    return plain.to_bytes(size, "little") + block[size:]


def time_pattern(key):
    """A regular expression for the time at the start of a line, after scrambling with the key."""
    return b"".join(
        b"[%s]" % re.escape(bytes(byte ^ key[index % len(key)] for byte in allowed))
        for index, allowed in enumerate(TIME_BYTES)
    )


LINE_START = re.compile(time_pattern(b"\0"))

# A daily file does not say where its blocks end, and the key restarts with each. That matters only after a block whose
# length is no multiple of the key's, and such a block ends in a plain line feed.
BLOCK_BOUNDARY = re.compile(b"(?<=\n)(?=%s)" % time_pattern(SCRAMBLE_KEY))


def daily_lines(data):
    if data and not LINE_START.match(unscramble(data[: len(TIME_BYTES)])):
        raise ValueError("not a log file")
    return b"".join(unscramble(block) for block in BLOCK_BOUNDARY.split(data))


def whole_lines(area):
    """The text of an area from its first whole line on. A last line that was cut gets a line feed."""
    first = LINE_START.search(area)
    return area[first.start() :].rstrip(b"\0\n") + b"\n" if first else b""


def snapshot_lines(data, areas):
    if len(data) < SNAPSHOT_HEADER.size:
        raise ValueError("the snapshot is cut short")
    plain = unscramble(data)
    key_start, key_position, _, start, position, end = SNAPSHOT_HEADER.unpack_from(plain)
    if len(plain) < end:
        raise ValueError("the snapshot is cut short")

    lines = b""
    if "key" in areas:
        lines += whole_lines(plain[key_start:key_position])
    if "ordinary" in areas:
        # Once the area has restarted, what lies behind the write position is older than what lies before it.
        lines += whole_lines(plain[position:end]) + plain[start:position]
    return lines


def read_log(path, areas):
    data = path.read_bytes()
    is_snapshot = unscramble(data[: len(SCRAMBLE_KEY)]).startswith(SNAPSHOT_MAGIC)
    return snapshot_lines(data, areas) if is_snapshot else daily_lines(data)


def main():
    areas = ["key", "ordinary"]
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("files", nargs="+", type=Path, metavar="FILE")
    parser.add_argument("--area", choices=areas, help="print only this area of a snapshot; errors are in the key area")
    arguments = parser.parse_args()

    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # End quietly under "| head".
    for path in arguments.files:
        try:
            sys.stdout.buffer.write(read_log(path, [arguments.area] if arguments.area else areas))
        except (OSError, ValueError) as error:
            sys.exit(f"{path}: {error}")


if __name__ == "__main__":
    main()
