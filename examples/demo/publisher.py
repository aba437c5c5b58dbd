#!/usr/bin/env python3
"""The publisher of the demo's plug-ins. As a command, it releases their update: publisher.py ROOT URL."""

import itertools
import shutil
import subprocess
import sys
from pathlib import Path
from xml.etree import ElementTree

TOOLS = Path(__file__).resolve().parents[2] / "tools"

SUITE_VERSION = "11.1.0.1"
APPLICATION = "qpx"
PACKAGE_URL = "/per-plugin/dl/addons/pool/win-i386/$plugin_name$_$plugin_version$.7z"
DIFFERENCE_URL = "/per-plugin/dl/addons/pool/win-i386/$plugin_name$_$plugin_diffversion$_$plugin_version$.7z"

# The first list names the oldest version of each plug-in; the second brings this update.
UPDATED, OLD_VERSION, NEW_VERSION = "speller", "1.0.0.1", "1.0.0.2"
# The script plug-in, whose script goes out enciphered and signed.
SCRIPT_PLUGIN, SCRIPT_VERSION = "tally", "1.0.0.1"


def tool(name, *arguments):
    command = [sys.executable, TOOLS / name, *arguments]
    return subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True, errors="replace").stdout


def filter_tool(name, data, *arguments):
    """The bytes that the tool makes of `data`."""
    return subprocess.run([sys.executable, TOOLS / name, *arguments], input=data, check=True,
                          stdout=subprocess.PIPE).stdout


def made_up_words():
    syllables = [consonant + vowel for consonant in "bdklmnrstv" for vowel in "aeiou"]
    return "\n".join(map("".join, itertools.product(syllables, repeat=3)))


class Publisher:
    """Keeps a key, the plug-ins' folders and the site in ROOT/publisher, and publishes for the suite in ROOT/suite6."""

    def __init__(self, root):
        self.folder = root / "publisher"
        self.site = self.folder / "site"
        self.packages = self.folder / "packages"
        self.key = self.folder / "key.pem"
        self.deployment = root / "suite6/cfgs/deployment.ini"

    def set_up(self, build, word_list_copies=1):
        """Makes a key and publishes every package, the word list with its words that many times. Returns the public
        key."""
        shutil.copytree(build / "examples/demo/plugins/packages", self.packages)
        shutil.copytree(build / "stage/plugins/appentryhost", self.packages / "appentryhost_1.0.0.1")
        (self.packages / "wordlist_1.0.0.1").mkdir()
        (self.packages / "wordlist_1.0.0.1/words.txt").write_text(made_up_words() * word_list_copies)

        public_key = tool("package_plugins.py", "make-key", "--key", self.key).strip()
        self.add_script()
        for name, version in self.versions():
            self.publish("package", name, version, self.package(name, version))
        old, new = self.package(UPDATED, OLD_VERSION), self.package(UPDATED, NEW_VERSION)
        self.publish("difference", UPDATED, OLD_VERSION, old, NEW_VERSION, new)
        return public_key

    def add_script(self):
        """Makes the script plug-in's package folder, with its script enciphered and then signed."""
        source = (Path(__file__).resolve().parent / f"plugins/{SCRIPT_PLUGIN}/{SCRIPT_PLUGIN}.rb").read_bytes()
        enciphered = filter_tool("package_plugins.py", source, "encipher", "--deployment", self.deployment)
        folder = self.package(SCRIPT_PLUGIN, SCRIPT_VERSION)
        folder.mkdir()
        (folder / f"{SCRIPT_PLUGIN}.rbx").write_bytes(filter_tool("package_plugins.py", enciphered, "sign", "--key",
                                                                  self.key))

    def release(self, url, with_update):
        entries = {name: {"version": version} for name, version in reversed(self.versions())}
        if with_update:
            entries[UPDATED] = {"version": NEW_VERSION, "diff_list": OLD_VERSION}

        root = ElementTree.Element("plugins", url=url + PACKAGE_URL, url_diff=url + DIFFERENCE_URL)
        for name, attributes in entries.items():
            ElementTree.SubElement(root, "plugin", attributes, name=name, type="dll", host="common")
        source = self.folder / f"{APPLICATION}.xml"
        ElementTree.ElementTree(root).write(source)

        options = ["--deployment", self.deployment, "--url", url, "--suite", SUITE_VERSION]
        self.publish("list", *options, "--number", "2" if with_update else "1", source)

    def versions(self):
        return sorted(folder.name.rsplit("_", 1) for folder in self.packages.iterdir())

    def package(self, name, version):
        return self.packages / f"{name}_{version}"

    def publish(self, command, *arguments):
        tool("package_plugins.py", command, "--key", self.key, "--site", self.site, *arguments)


if __name__ == "__main__":
    Publisher(Path(sys.argv[1])).release(sys.argv[2], with_update=True)
