#!/usr/bin/env python3
"""Starts the demo in a throw-away installation with a throw-away home. scripts/demo builds it and calls this."""

import argparse
import configparser
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
TOOLS = HERE.parents[1] / "tools"

# DemoApplication::kRestart
RESTART = 75
CHECKED_LANGUAGES = ["en_US", "zh_CN"]

FOLDERS = {
    "HOME": "home",
    "XDG_CONFIG_HOME": "home/.config",
    "XDG_DATA_HOME": "home/.local/share",
    "XDG_CACHE_HOME": "home/.cache",
    "XDG_CONFIG_DIRS": "etc",
    "TMPDIR": "tmp",
    "LD_LIBRARY_PATH": "suite6",
}


def tool(name, *arguments):
    return subprocess.run([sys.executable, TOOLS / name, *arguments], check=True, stdout=subprocess.PIPE).stdout


class Installation:
    """The staged program folder with the demo's additions, and a user who has never run it."""

    def __init__(self, build, root):
        self.root = root
        self.program_folder = root / "suite6"
        self.environment = dict(os.environ, **{name: str(root / path) for name, path in FOLDERS.items()})
        # The X server's key lies in the real home unless the desktop says otherwise.
        self.environment.setdefault("XAUTHORITY", str(Path.home() / ".Xauthority"))
        self.environment.setdefault("XDG_RUNTIME_DIR", str(root / "tmp"))

        for path in FOLDERS.values():
            (root / path).mkdir(mode=0o700, parents=True)
        for layer in ["stage/suite6", "examples/demo/suite6"]:
            shutil.copytree(build / layer, self.program_folder, symlinks=True, dirs_exist_ok=True)

        self.set_deployment("Folders", "AllUsers", root / "all-users")
        tool("write_config.py", HERE / "oem.ini", self.program_folder / "cfgs/oem.ini")

    def set_deployment(self, section, name, value):
        path = self.program_folder / "cfgs/deployment.ini"
        ini = configparser.ConfigParser(interpolation=None)
        ini.optionxform = str
        ini.read(path, encoding="utf-8")
        ini[section][name] = str(value)
        with path.open("w", encoding="utf-8") as file:
            ini.write(file, space_around_delimiters=False)

    def run(self, *arguments):
        command = [self.program_folder / "demo", *arguments]
        return subprocess.run(command, env=self.environment, cwd=self.root).returncode

    def log(self):
        snapshots = list(self.root.glob("tmp/*/klog/log_*"))
        return tool("read_log.py", *snapshots).decode() if snapshots else ""


def check(build, language):
    """Walks through the demo as a new user with that language. Returns whether every step worked."""
    with tempfile.TemporaryDirectory(prefix="tavorin-demo-") as root:
        installation = Installation(build, Path(root))
        walked = installation.run("--language", language, "--check", build / "screenshots") == 0
        logged = "The demo has started" in installation.log()
        print("ok     " if logged else "FAILED ", "the log is saved at quit", flush=True)
        if not walked:
            print(installation.log(), flush=True)
        return walked and logged


def show(build):
    with tempfile.TemporaryDirectory(prefix="tavorin-demo-") as root:
        installation = Installation(build, Path(root))
        while (result := installation.run()) == RESTART:
            pass
        return result == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("build", type=Path, help="the build folder")
    parser.add_argument("--check", action="store_true", help="run unattended, once in each language")
    arguments = parser.parse_args()

    build = arguments.build.resolve()
    succeeded = all(check(build, language) for language in CHECKED_LANGUAGES) if arguments.check else show(build)
    return 0 if succeeded else 1


if __name__ == "__main__":
    sys.exit(main())
