"""Checks a merged cache file against the files that it names, and prints their base names."""

import os
import struct
import sys
import zlib
from pathlib import Path

HEADER = struct.Struct("<5I")
ROW = struct.Struct("<520sIIQI")
TICKS_FROM_1601_TO_1970 = 116444736000000000

image = Path(sys.argv[1]).read_bytes()
magic, version, offset, count, size = HEADER.unpack_from(image)
assert (magic, version, offset, size) == (0x012FAA5E, 1, HEADER.size + ROW.size * count, len(image))

for name, first, last, written, checksum in ROW.iter_unpack(image[HEADER.size : offset]):
    source = Path(name.decode("utf-16-le").partition("\0")[0])
    content = image[first - 1 : last]
    assert first == offset + 1
    assert content == source.read_bytes()
    assert checksum == zlib.adler32(content, 0)
    assert written == os.stat(source).st_mtime_ns // 100 + TICKS_FROM_1601_TO_1970
    print(source.name, end=" ")
    offset = last
assert offset == size
