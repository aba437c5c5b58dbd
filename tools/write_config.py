#!/usr/bin/env python3
"""Turns a plain INI file into an enciphered product configuration ("product.dat" or "oem.ini").

Sections stay plain; names and values are enciphered under the key of a deployment.ini. A value with commas becomes a
list unless it stands in double quotes. The cipher is the one of the openssl program.
"""

import argparse
import base64
import configparser
import csv
import subprocess
import sys
from pathlib import Path

BLOCK_SIZE = 16
KEY_SIZE = 32
STORED_SYMBOLS = str.maketrans("+/=", "_-.")


def read_ini(path):
    ini = configparser.ConfigParser(delimiters=["="], interpolation=None, default_section=None)
    ini.optionxform = str
    ini.read_string(path.read_text(encoding="utf-8-sig"), source=str(path))
    return ini


def read_key(deployment):
    key = read_ini(deployment).get("Keys", "Configuration").encode()
    if len(key) != KEY_SIZE:
        raise ValueError(f"{deployment}: Keys/Configuration must have {KEY_SIZE} characters")
    return key


def split_list(value):
    return [item.strip() for item in next(csv.reader([value], skipinitialspace=True))]


def pad(data):
    count = BLOCK_SIZE - len(data) % BLOCK_SIZE
    return data + bytes([count]) * count


def encipher(texts, key):
    """Maps each text to its stored form. Blocks are independent, so one run of openssl serves all texts."""
    padded = {text: pad(text.encode()) for text in texts if text}
    command = ["openssl", "enc", "-aes-256-ecb", "-nopad", "-K", key.hex()]
    blocks = subprocess.run(command, input=b"".join(padded.values()), stdout=subprocess.PIPE, check=True).stdout

    stored = {"": ""}
    offset = 0
    for text, data in padded.items():
        stored[text] = base64.b64encode(blocks[offset : offset + len(data)]).decode().translate(STORED_SYMBOLS)
        offset += len(data)
    return stored


def enciphered_file(ini, key):
    sections = {name: {entry: split_list(value) for entry, value in ini[name].items()} for name in ini.sections()}
    texts = [text for entries in sections.values() for name, items in entries.items() for text in [name, *items]]
    stored = encipher(texts, key)

    lines = []
    for section, entries in sections.items():
        lines.append(f"[{section}]")
        lines += [f"{stored[name]}={', '.join(stored[item] for item in items)}" for name, items in entries.items()]
        lines.append("")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", type=Path, help="the plain INI file")
    parser.add_argument("output", type=Path, help="the file to write")
    parser.add_argument("--deployment", type=Path, help="the file with the key (default: the one beside the output)")
    arguments = parser.parse_args()

    try:
        key = read_key(arguments.deployment or arguments.output.with_name("deployment.ini"))
        text = enciphered_file(read_ini(arguments.source), key)
        # Running processes read this file: they must see the old one or the new one.
        draft = arguments.output.with_name(arguments.output.name + ".new")
        draft.write_text(text, encoding="utf-8")
        draft.replace(arguments.output)
    except (OSError, ValueError, configparser.Error, csv.Error, subprocess.CalledProcessError) as error:
        sys.exit(f"{parser.prog}: {error}")


if __name__ == "__main__":
    main()
