"""The 7z archives inside packages, written by bsdtar."""

import hashlib
import os
import stat
import subprocess
import tempfile
from pathlib import Path
from xml.etree import ElementTree

from . import ensemble

UPDATE_LIST = "Update.cfg"
EXECUTE_BITS = stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH


def file_names(folder):
    names = sorted(path.relative_to(folder).as_posix() for path in folder.rglob("*") if path.is_file())
    if not names:
        raise ValueError(f"{folder} holds no files")
    return names


def of_folder(folder):
    """A link is packed as the file that it leads to, since the library unpacks no links."""
    with tempfile.TemporaryDirectory() as scratch:
        archive = Path(scratch, "archive.7z")
        subprocess.run(
            ["bsdtar", "--format", "7zip", "-cLf", archive, "-C", folder, "--null", "-T", "-"],
            input=b"".join(os.fsencode(name) + b"\0" for name in file_names(folder)),
            env={**os.environ, "LC_ALL": "C.UTF-8"},
            capture_output=True,
            check=True,
        )
        return archive.read_bytes()


def of_files(files, executables=()):
    """`files` maps relative paths to their content."""
    with tempfile.TemporaryDirectory() as scratch:
        for name, content in files.items():
            path = Path(scratch, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(content)
            path.chmod(0o755 if name in executables else 0o644)
        return of_folder(Path(scratch))


def is_executable(path):
    return bool(path.stat().st_mode & EXECUTE_BITS)


def update_of(old_file, new_file):
    """The operation that gives the new file, and what the package must carry for it."""
    new = new_file.read_bytes()
    # A copied or changed file keeps the old one's execute bits.
    if not old_file.is_file() or is_executable(old_file) != is_executable(new_file):
        return "add", new
    old = old_file.read_bytes()
    return ("copy", None) if old == new else ("change", ensemble.patch(old, new))


def of_difference(old_folder, new_folder):
    """The list names every file of the new version, which is built in a folder of its own: nothing is deleted."""
    if not old_folder.is_dir():
        raise ValueError(f"{old_folder} is no folder")
    names = file_names(new_folder)
    files, lines = {}, []
    for name in names:
        if name == UPDATE_LIST or any(char in name for char in "|\\\r\n"):
            raise ValueError(f"a difference package cannot hold a file named {name!r}")
        operation, payload = update_of(old_folder / name, new_folder / name)
        if payload is not None:
            files[name] = payload
        digest = hashlib.md5((new_folder / name).read_bytes()).hexdigest()
        lines.append("|".join(["file", operation, name.replace("/", "\\"), digest]) + "\r\n")

    files[UPDATE_LIST] = ("\N{BYTE ORDER MARK}" + "".join(lines)).encode("utf-16-le")
    return of_files(files, {name for name in names if is_executable(new_folder / name)})


def stamped_list(source, suite, number):
    """The XML of a plug-in list. Clients ignore one whose suite version and number differ from those of the index."""
    root = ElementTree.parse(source).getroot()
    if root.tag != "plugins":
        raise ValueError(f"{source}: the root element must be 'plugins'")
    root.set("version", suite)
    root.set("ver", str(number))
    return ElementTree.tostring(root, encoding="UTF-8", xml_declaration=True)
