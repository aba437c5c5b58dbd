#!/usr/bin/env python3
"""Writes the local list of the HTTP-DNS client, "cfg/gipl.dat" of the plug-in "kdns".

Each HOST=ADDRESS[,ADDRESS...] names a host and the addresses that are genuine for it; the host "otherCommonHost"
holds those that are genuine for every host. --direct HOST=1 sends a host straight to HTTP-DNS, HOST=2 leaves it
alone. The file is enciphered as the product configuration is, under the key of a deployment.ini.
"""

import argparse
import configparser
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import write_config  # noqa: E402


def pair(text):
    name, separator, value = text.partition("=")
    if not separator or not name:
        raise argparse.ArgumentTypeError(f"{text!r} is not NAME=VALUE")
    return name, value


def plain_list(hosts, direct):
    ini = configparser.ConfigParser(interpolation=None, default_section=None)
    ini.optionxform = str
    for host, addresses in hosts:
        ini.add_section(host)
        for number, address in enumerate(filter(None, addresses.split(",")), start=1):
            ini[host][f"ip{number}"] = address.strip()
    for host, value in direct:
        if not ini.has_section(host):
            ini.add_section(host)
        ini[host]["directUseHttpDns"] = value
    return ini


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path, help="the file to write, such as addons/kdns/cfg/gipl.dat")
    parser.add_argument("hosts", type=pair, nargs="*", metavar="HOST=ADDRESSES")
    parser.add_argument("--direct", type=pair, action="append", default=[], metavar="HOST=VALUE")
    parser.add_argument("--deployment", type=Path, required=True, help="the deployment.ini with the key")
    arguments = parser.parse_intermixed_args()

    try:
        text = write_config.enciphered_file(plain_list(arguments.hosts, arguments.direct),
                                            write_config.read_key(arguments.deployment))
        arguments.output.parent.mkdir(parents=True, exist_ok=True)
        draft = arguments.output.with_name(arguments.output.name + ".new")
        draft.write_text(text, encoding="utf-8")
        draft.replace(arguments.output)
    except (OSError, ValueError, configparser.Error, write_config.subprocess.CalledProcessError) as error:
        sys.exit(f"{parser.prog}: {error}")


if __name__ == "__main__":
    main()
