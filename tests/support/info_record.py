#!/usr/bin/env python3
"""Does what the receiving server does with the text form of an information record before it deciphers it: undoes
the text, mends the spread check bits and verifies the check. Reads the text on standard input and prints the cipher
text and the tag byte in hexadecimal, separated by a blank."""

import hashlib
import string
import sys

ALPHABET = string.digits + string.ascii_uppercase + string.ascii_lowercase + "-_"
BITS_PER_LETTER = 6
CHECK_BYTES = 3
SPREAD_POINTS = 20


def main():
    text = sys.stdin.read()
    size = len(text) * BITS_PER_LETTER // 8
    value = sum(ALPHABET.index(c) << BITS_PER_LETTER * i for i, c in enumerate(text))
    data = bytearray(value.to_bytes(size, "little"))
    cipher, check = data[:-CHECK_BYTES], int.from_bytes(data[-CHECK_BYTES:], "little")
    if len(cipher) < SPREAD_POINTS:
        points = [(0, 0), (0, 4)]
    else:
        points = [(len(cipher) // SPREAD_POINTS * m, m) for m in range(SPREAD_POINTS)]
    for at, m in points:
        if (cipher[at] >> m % 8 & 1) != (check >> m & 1):
            cipher[at] ^= 1 << m % 8
            check ^= 1 << m
    digest = hashlib.md5(cipher).digest()
    if check & 0xFFFF != digest[0] + digest[8] * 256:
        sys.exit("wrong check bytes")
    print(cipher.hex(), format(check >> 16, "02x"), end="")


if __name__ == "__main__":
    main()
