#!/usr/bin/env python3
"""Starts the demo in a throw-away installation with a throw-away home. scripts/demo builds it and calls this."""

import argparse
import configparser
import contextlib
import datetime
import fcntl
import hashlib
import json
import mimetypes
import os
import secrets
import signal
import shutil
import string
import subprocess
import sys
import tempfile
import time
import urllib.parse
from pathlib import Path
from xml.sax.saxutils import quoteattr

from publisher import NEW_VERSION, PACKAGE_URL, TOOLS, UPDATED, Publisher, tool

HERE = Path(__file__).resolve().parent

# DemoApplication::kRestart
RESTART = 75
CHECKED_LANGUAGES = ["en_US", "zh_CN"]
# The gallery is also checked on a display of 144 dpi, and under a compositor: (environment, composited).
GALLERY_VARIANTS = [({"QT_FONT_DPI": "144"}, False), ({}, True)]
# The file dialog is also checked without the cloud extension, whose place the cloud page then takes.
CLOUD_EXTENSION = "dravonse.so"
# Its first download stops halfway: AppsPage::walkCancel() takes the loading window meanwhile.
HELD_BACK = "clock"
# Each long work that the demo quits during, and how: "close" clicks the window's close, "signal" sends SIGTERM as
# the desktop's session does at log-out. The modal dialog blocks the window's close, as it blocks all its input. The
# script holds the event loop: the window is closed from within its call to the demo.
QUIT_RUNS = [
    ("download", "close"),
    ("download", "signal"),
    ("unpack", "close"),
    ("unpack", "signal"),
    ("call", "close"),
    ("call", "signal"),
    ("script", "close"),
    ("script", "signal"),
    ("dialog", "signal"),
]
QUIT_BUSY_LINE = "the work is under way"
# What the script's ensure clause has the demo log, when a quit stops the script.
SCRIPT_STOPPED = "The script was stopped by Interrupt"
# For the unpack, a word list of some 30 MB, which takes a while to install.
LARGE_WORD_LIST_COPIES = 40
# Seconds
COMPOSITOR_PATIENCE = 10
COMPOSITOR_POLL = 0.05
# A prompt quit takes well under a second; this only tells a hang from it.
QUIT_PATIENCE = 20
START_PATIENCE = 180
LEFTOVER_PATIENCE = 5
LEFTOVER_POLL = 0.05
# The demo's account of the local cloud client, and how the client keeps its password (docs/deployment.md).
CLOUD_USER = "demo"
CLOUD_USER_NAME = "Demo User"
CLOUD_DOMAIN = "cloud.demo.test"
CLOUD_KEY_ROUNDS = 20000
CLOUD_KEY_BYTES = 32
# The program of the cloud client, and the name under which it listens (src/modules/dravoipc/CloudInterface.h), in the
# folder that the session's runtime folder holds for the library's sockets.
CLOUD_CLIENT = "dravoclient"
CLOUD_SOCKET = "tavorin/tavorin_cloud_client"
# The common name of the certificate with which the demo's deployment signs its plug-in runner module, and the file of
# the authority that vouches for it, in cfgs/ (docs/deployment.md).
MODULE_SIGNER = "Demo Module Signer"
SIGNING_AUTHORITY = "demo-authority.pem"
RUNNER_MODULE = "addons/pluginrunhost/pluginrunhost.so"
# The documents that the desktop's programs opened lately, with how many minutes ago: the recent page shows them.
RECENT_DOCUMENTS = [
    ("Quarterly Report.docx", 5),
    ("Budget 2024.xlsx", 40),
    ("Team Meeting.pptx", 180),
    ("Résumé.pdf", 1500),
    ("notes/shopping list.txt", 4000),
]
# What the log of a healthy installation never holds: the runner module's failed check and a missing cloud client.
HEALTHY_START_FAILURES = ["onPluginRunnerVerified verify failed", "tavorin_cloud_client: No such file or directory"]
# How Chromium marks an error on the standard error.
CHROMIUM_ERROR = ":ERROR:"
# What the demo begins its lines about a damaged installation with, on the standard error (DemoWindow.cpp).
TROUBLE_PREFIX = "demo: "


def truncate(path):
    """Cuts the file in half, as a write that was broken off leaves it."""
    path.write_bytes(path.read_bytes()[: path.stat().st_size // 2])


# What is damaged in the program folder, each in an installation of its own: (name, damage, the path that the demo
# names). The demo is to stay readable and working, and to tell the user of it.
DAMAGES = [
    ("skins", lambda folder: shutil.rmtree(folder / "skins"), "skins"),
    ("skin", lambda folder: truncate(folder / "skins/midnight/theme.kuip"), "skins/midnight"),
    ("configuration", lambda folder: (folder / "cfgs/deployment.ini").write_bytes(b"\0\xff" * 64), "cfgs"),
]

# Where the plug-ins' versions go, below the installation's root, and the size of the disk that the check of a full
# disk mounts there, with the room that it leaves.
PLUGIN_POOL = "home/.local/share/Fennick/qpx/addons/pool"
FULL_DISK_SIZE = 4 * 1024 * 1024
FULL_DISK_ROOM = 64 * 1024

# What the server also serves for the requests of the bridge's page (web/namespaces.js).
BRIDGE_ANSWER = ("bridge/greeting.json", {"greeting": "Served by the demo on the loopback interface"})

FOLDERS = {
    "HOME": "home",
    "XDG_CONFIG_HOME": "home/.config",
    "XDG_DATA_HOME": "home/.local/share",
    "XDG_CACHE_HOME": "home/.cache",
    "XDG_CONFIG_DIRS": "etc",
    "TMPDIR": "tmp",
    "LD_LIBRARY_PATH": "suite6",
    # The locks that all users share, which are this installation's own.
    "TAVORIN_MACHINE_LOCKS": "locks",
}


class Installation:
    """The staged program folder with the demo's additions, and a user who has never run it."""

    def __init__(self, build, root):
        self.root = root
        self.program_folder = root / "suite6"
        self.requests = root / "requests.log"
        self.environment = dict(os.environ, **{name: str(root / path) for name, path in FOLDERS.items()})
        # The X server's key lies in the real home unless the desktop says otherwise.
        self.environment.setdefault("XAUTHORITY", str(Path.home() / ".Xauthority"))
        self.environment.setdefault("XDG_RUNTIME_DIR", str(root / "tmp"))

        for path in FOLDERS.values():
            (root / path).mkdir(mode=0o700, parents=True)
        for layer in ["stage/suite6", "examples/demo/suite6"]:
            shutil.copytree(build / layer, self.program_folder, symlinks=True, dirs_exist_ok=True)

        self.set_deployment("Folders", "AllUsers", root / "all-users")
        self.sign_runner()
        self.cloud_password = self.set_up_cloud()
        self.add_recent_documents()

    def add_recent_documents(self):
        """Puts a few documents into the home and into the desktop's list of recent files, as the desktop writes it."""
        documents = self.root / "home/Documents"
        now = datetime.datetime.now(datetime.timezone.utc)
        bookmarks = []
        for name, minutes_ago in RECENT_DOCUMENTS:
            path = documents / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(f"{path.stem}\n", encoding="utf-8")
            stamp = (now - datetime.timedelta(minutes=minutes_ago)).strftime("%Y-%m-%dT%H:%M:%S.%fZ")
            href = "file://" + urllib.parse.quote(str(path), safe="/!$&'()*+,;=:@~")
            bookmarks.append(
                f"  <bookmark href={quoteattr(href)} added={quoteattr(stamp)} modified={quoteattr(stamp)}"
                f" visited={quoteattr(stamp)}>\n"
                "    <info>\n"
                '      <metadata owner="http://freedesktop.org">\n'
                f"        <mime:mime-type type={quoteattr(mimetypes.guess_type(name)[0] or 'application/octet-stream')}/>\n"
                "        <bookmark:applications>\n"
                f"          <bookmark:application name=\"demo\" exec=\"&apos;demo %u&apos;\" modified={quoteattr(stamp)}"
                ' count="1"/>\n'
                "        </bookmark:applications>\n"
                "      </metadata>\n"
                "    </info>\n"
                "  </bookmark>\n"
            )
        xbel = (
            '<?xml version="1.0" encoding="UTF-8"?>\n'
            '<xbel version="1.0"\n'
            '      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"\n'
            '      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"\n'
            ">\n" + "".join(bookmarks) + "</xbel>"
        )
        (self.root / FOLDERS["XDG_DATA_HOME"] / "recently-used.xbel").write_text(xbel, encoding="utf-8")

    def sign_runner(self):
        """Signs the plug-in runner module as a deployment does, with a signer of its own that it trusts: the plug-in
        manager loads no runner without a signature."""
        signer = self.root / "signer"
        tool("package_plugins.py", "make-signer", "--signer", signer, MODULE_SIGNER)
        tool("package_plugins.py", "sign-module", "--signer", signer, self.program_folder / RUNNER_MODULE)
        shutil.copy(signer / "authority.pem", self.program_folder / "cfgs" / SIGNING_AUTHORITY)
        self.set_deployment("Signing", "Authority", SIGNING_AUTHORITY)
        self.set_deployment("Signing", "Signer", MODULE_SIGNER)

    def set_up_cloud(self):
        """Gives the cloud client one account with a new password, which the unattended run gets too."""
        password = secrets.token_urlsafe()
        salt = secrets.token_bytes(16)
        key = hashlib.pbkdf2_hmac("sha256", password.encode(), salt, CLOUD_KEY_ROUNDS, CLOUD_KEY_BYTES)
        accounts = configparser.ConfigParser(interpolation=None)
        accounts.optionxform = str
        accounts[CLOUD_USER] = {"Name": CLOUD_USER_NAME, "Salt": salt.hex(), "Key": key.hex()}
        path = self.root / "cloud-accounts.ini"
        with path.open("w", encoding="utf-8") as file:
            accounts.write(file, space_around_delimiters=False)
        self.set_deployment("Cloud", "Accounts", path)
        self.set_deployment("Cloud", "Domain", CLOUD_DOMAIN)
        self.environment["TAVORIN_DEMO_CLOUD_LOGIN"] = f"{CLOUD_USER}:{password}"
        return password

    @contextlib.contextmanager
    def cloud_client(self):
        """The cloud client of the user's desktop session meanwhile, as the desktop starts it: it outlives each start
        of the demo, with its login. One that the demo starts ends with it."""
        with subprocess.Popen([self.program_folder / CLOUD_CLIENT], env=self.environment, cwd=self.root) as client:
            try:
                socket = Path(self.environment["XDG_RUNTIME_DIR"]) / CLOUD_SOCKET
                wait_until(socket.is_socket, START_PATIENCE)
                yield
            finally:
                client.terminate()

    def go_online(self, url, public_key):
        self.set_deployment("Keys", "PublisherPublic", public_key)
        source = self.root / "oem.ini"
        source.write_text(string.Template((HERE / "oem.ini").read_text()).substitute(server=url))
        tool("write_config.py", source, self.program_folder / "cfgs/oem.ini")

        release = [sys.executable, HERE / "publisher.py", self.root, url]
        self.environment["TAVORIN_DEMO_RELEASE_COMMAND"] = " ".join(f'"{argument}"' for argument in release)

    def set_deployment(self, section, name, value):
        path = self.program_folder / "cfgs/deployment.ini"
        ini = configparser.ConfigParser(interpolation=None)
        ini.optionxform = str
        ini.read(path, encoding="utf-8")
        ini[section][name] = str(value)
        with path.open("w", encoding="utf-8") as file:
            ini.write(file, space_around_delimiters=False)

    def run(self, *arguments):
        return subprocess.run(self.command(*arguments), env=self.environment, cwd=self.root).returncode

    def run_keeping_errors(self, *arguments):
        """Runs the demo, and answers its exit code and what it wrote to the standard error, which it also shows."""
        demo = subprocess.run(self.command(*arguments), env=self.environment, cwd=self.root, stderr=subprocess.PIPE,
                              text=True, errors="replace")
        print(demo.stderr, end="", file=sys.stderr, flush=True)
        return demo.returncode, demo.stderr

    def command(self, *arguments):
        return [self.program_folder / "demo", *arguments]

    def processes(self):
        """The processes, other than this one, that run in this installation's environment."""
        marker = f"HOME={self.environment['HOME']}".encode() + b"\0"
        found = []
        for folder in Path("/proc").iterdir():
            if not folder.name.isdigit() or int(folder.name) == os.getpid():
                continue
            with contextlib.suppress(OSError):
                if marker in (folder / "environ").read_bytes():
                    found.append(int(folder.name))
        return found

    def held_locks(self):
        """The lock files of this installation that some process still holds."""
        held = []
        for path in [*self.root.glob("tmp/**/*.lock"), *self.root.glob("locks/*.lock")]:
            with path.open("rb") as file:
                try:
                    fcntl.flock(file, fcntl.LOCK_EX | fcntl.LOCK_NB)
                except BlockingIOError:
                    held.append(path.name)
        return held

    def log(self):
        snapshots = list(self.root.glob("tmp/*/klog/log_*"))
        return tool("read_log.py", *snapshots) if snapshots else ""


@contextlib.contextmanager
def served_installation(build, held_back=None, word_list_copies=1):
    """An installation that trusts a new publisher, whose server runs on the loopback interface meanwhile. The first
    download of the package of the plug-in `held_back` stops halfway, and stays so until the client gives up. The
    word list holds its words that many times."""
    with tempfile.TemporaryDirectory(prefix="tavorin-demo-") as root:
        installation = Installation(build, Path(root))
        publisher = Publisher(installation.root)
        public_key = publisher.set_up(build, word_list_copies)
        path, answer = BRIDGE_ANSWER
        (publisher.site / path).parent.mkdir(parents=True)
        (publisher.site / path).write_text(json.dumps(answer))

        # With --control it ends with its input, and so with this process.
        command = [sys.executable, TOOLS / "plugin_server.py", publisher.site, "--control", "--log", installation.requests]
        with subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True) as server:
            url = server.stdout.readline().strip()
            if held_back:
                path = package_url_path(publisher, held_back)
                fault = {"command": "inject", "path": path, "kind": "stall", "times": 1}
                fault["offset"] = (publisher.site / path.lstrip("/")).stat().st_size // 2
                print(json.dumps(fault), file=server.stdin, flush=True)
                server.stdout.readline()
            publisher.release(url, with_update=False)
            installation.go_online(url, public_key)
            yield installation


def package_url_path(publisher, name):
    """The path of the address of the plug-in's package."""
    version = dict(publisher.versions())[name]
    return PACKAGE_URL.replace("$plugin_name$", name).replace("$plugin_version$", version)


def expect(step, succeeded):
    print("ok     " if succeeded else "FAILED ", step, flush=True)
    return succeeded


@contextlib.contextmanager
def compositor(wanted):
    """A compositing manager on the display meanwhile, if it is wanted."""
    if not wanted:
        yield
        return
    with subprocess.Popen(["xcompmgr"]) as manager:
        try:
            # It names its window just before it takes the compositor's selection.
            search = ["xdotool", "search", "--name", "^xcompmgr$"]
            deadline = time.monotonic() + COMPOSITOR_PATIENCE
            while subprocess.run(search, stdout=subprocess.DEVNULL).returncode != 0 and time.monotonic() < deadline:
                time.sleep(COMPOSITOR_POLL)
            yield
        finally:
            manager.terminate()


def check(build, language, *arguments, environment=None, composited=False, missing=()):
    """Walks through the demo as a new user with that language, in an installation without the files `missing`.
    Returns whether every step worked."""
    with served_installation(build, held_back=HELD_BACK) as installation, compositor(composited):
        installation.environment.update(environment or {})
        for name in missing:
            (installation.program_folder / name).unlink()
        exit_code, errors = installation.run_keeping_errors("--language", language, "--check", build / "screenshots",
                                                            *arguments)
        log, requests = installation.log(), installation.requests.read_text()
        results = [
            expect("the demo ends cleanly", exit_code == 0),
            expect("the log is saved at quit", "The demo has started" in log),
            expect("the upgrade fetched no full package", f"{UPDATED}_{NEW_VERSION}.7z" not in requests),
            expect("the log holds no failure of a healthy installation",
                   not any(failure in log for failure in HEALTHY_START_FAILURES)),
            expect("Chromium reports no error", CHROMIUM_ERROR not in errors),
        ]
        if not all(results):
            print(log, requests, flush=True)
        return all(results)


def check_damaged(build, language, damage):
    """Walks through the demo in an installation with that damage. Returns whether it stayed readable and working,
    and told the user on its window and its standard error."""
    name, apply, named = next(entry for entry in DAMAGES if entry[0] == damage)
    with served_installation(build) as installation:
        apply(installation.program_folder)
        exit_code, errors = installation.run_keeping_errors("--language", language, "--check", build / "screenshots",
                                                            "--damaged", name)
        told = [line for line in errors.splitlines() if line.startswith(TROUBLE_PREFIX)]
        path = str(installation.program_folder / named)
        return all([
            expect(f"the demo ends cleanly in spite of the damage to {name}", exit_code == 0),
            expect(f"the demo names {path} on its standard error", any(path in line for line in told)),
        ])


def check_full_disk(build):
    """Installs a plug-in where the disk of the plug-ins has almost no room left, and returns whether the demo said
    so. Making such a disk takes a mount, which only root may do; others skip it."""
    if os.geteuid() != 0:
        print("skipped the installation on a full disk, which needs root to mount one", flush=True)
        return True
    with served_installation(build) as installation:
        pool = installation.root / PLUGIN_POOL
        pool.mkdir(parents=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={FULL_DISK_SIZE}", "tmpfs", pool], check=True)
        try:
            # All but a little, which the plug-in's files do not fit into.
            (pool / ".filler").write_bytes(bytes(FULL_DISK_SIZE - FULL_DISK_ROOM))
            exit_code = installation.run("--language", CHECKED_LANGUAGES[0], "--check", build / "screenshots",
                                         "--full-disk")
        finally:
            subprocess.run(["umount", pool], check=True)
        return expect("the demo says that the disk is full", exit_code == 0)


def wait_until(condition, patience):
    """Whether `condition` holds within `patience` seconds."""
    deadline = time.monotonic() + patience
    while not condition() and time.monotonic() < deadline:
        time.sleep(LEFTOVER_POLL)
    return condition()


def check_quit(build, work, way):
    """Starts the work in the demo and quits it meanwhile in that way. Returns whether the demo ended at once with
    success and left neither a process nor a held lock behind."""
    copies = LARGE_WORD_LIST_COPIES if work == "unpack" else 1
    with served_installation(build, held_back=HELD_BACK, word_list_copies=copies) as installation:
        options = ["--check", build / "screenshots", "--quit-during", work, "--quit-by", way]
        command = installation.command("--language", CHECKED_LANGUAGES[0], *options)
        # A file, not a pipe: a child left behind would hold a pipe open after the demo has ended.
        output = installation.root / "demo.out"
        with output.open("w") as file, subprocess.Popen(command, env=installation.environment, cwd=installation.root,
                                                        stdout=file) as demo:
            wait_until(lambda: demo.poll() is not None or QUIT_BUSY_LINE in output.read_text(), START_PATIENCE)
            busy = QUIT_BUSY_LINE in output.read_text()
            quit_at = time.monotonic()
            if busy and way == "signal":
                demo.send_signal(signal.SIGTERM)
            try:
                demo.wait(QUIT_PATIENCE)
            except subprocess.TimeoutExpired:
                demo.kill()
                demo.wait()
            seconds = time.monotonic() - quit_at
        print(output.read_text(), end="", flush=True)
        wait_until(lambda: not installation.processes(), LEFTOVER_PATIENCE)
        leftovers, held = installation.processes(), installation.held_locks()
        for pid in leftovers:
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal.SIGKILL)
        log = installation.log()
        results = [
            expect(f"quitting during the {work} by {way} ends the demo cleanly, in {seconds:.1f} s",
                   busy and demo.returncode == 0),
            expect("the log is saved at quit", "The demo has started" in log),
            expect(f"no process of the demo is left {leftovers}", not leftovers),
            expect(f"no lock is left held {held}", not held),
        ]
        if work == "script":
            results.append(expect("the script ran its ensure clause as it stopped", SCRIPT_STOPPED in log))
        return all(results)


def check_language_change(build):
    """Logs in to the cloud, changes the language, which restarts the demo, and returns whether the login is kept."""
    with served_installation(build) as installation, installation.cloud_client():
        options = ["--check", build / "screenshots", "--language-change"]
        before = installation.run("--language", CHECKED_LANGUAGES[0], *options, "before")
        after = installation.run(*options, "after")
        return all([
            expect("changing the language restarts the demo", before == RESTART),
            expect("the demo after the restart ends cleanly", after == 0),
        ])


def show(build):
    with served_installation(build) as installation, installation.cloud_client():
        print(f"Log in to the cloud as {CLOUD_USER} with the password {installation.cloud_password}", flush=True)
        while (exit_code := installation.run()) == RESTART:
            pass
        return exit_code == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("build", type=Path, help="the build folder")
    parser.add_argument("--check", action="store_true", help="run unattended, once in each language")
    arguments = parser.parse_args()

    build = arguments.build.resolve()
    if arguments.check:
        runs = [(language, [], {}, False) for language in CHECKED_LANGUAGES]
        runs += [(language, ["--gallery"], *variant) for variant in GALLERY_VARIANTS for language in CHECKED_LANGUAGES]
        succeeded = all(
            check(build, language, *options, environment=environment, composited=composited)
            for language, options, environment, composited in runs
        ) and check(build, CHECKED_LANGUAGES[0], "--file-dialog", missing=[CLOUD_EXTENSION])
        succeeded = all([check_damaged(build, language, damage) for damage, _, _ in DAMAGES
                         for language in CHECKED_LANGUAGES]) and succeeded
        succeeded = check_language_change(build) and succeeded
        succeeded = check_full_disk(build) and succeeded
        succeeded = all([check_quit(build, work, way) for work, way in QUIT_RUNS]) and succeeded
    else:
        succeeded = show(build)
    return 0 if succeeded else 1


if __name__ == "__main__":
    sys.exit(main())
