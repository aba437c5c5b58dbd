#!/usr/bin/env python3
"""A PDF-export worker written apart from the library, as the suite's applications are. The test chooses its
behaviour in TAVORIN_TEST_PDF_WORKER and reads what it saw from the file named by TAVORIN_TEST_PDF_WORKER_LOG.

Behaviours: "answer:<result>" writes the PDF when the result is 0 and answers; "split" does the same and sends the
answer a byte at a time; "crash" dies on the request; "idle" never connects; "child" lets a process of its own
answer."""

import ctypes
import fcntl
import hashlib
import json
import os
import signal
import socket
import stat
import struct
import subprocess
import sys
import time
import urllib.parse

LONGEST_SOCKET_PATH = 107
PR_SET_PDEATHSIG = 1
NULL_STRING = 0xFFFFFFFF


def is_private_folder(path):
    try:
        status = os.lstat(path)
    except OSError:
        return False
    return stat.S_ISDIR(status.st_mode) and status.st_uid == os.geteuid() and status.st_mode & 0o077 == 0


def private_temp():
    shared = os.environ.get("TMPDIR", "")
    return os.path.join(shared if shared.startswith("/") else "/tmp", f"tavorin-{os.geteuid()}")


def socket_path(name):
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    if runtime.startswith("/") and is_private_folder(runtime):
        folder = os.path.join(os.path.normpath(runtime), "tavorin")
    else:
        folder = os.path.join(private_temp(), "pipes")
    prefix = "\\\\.\\pipe\\"
    if name.lower().startswith(prefix):
        name = name[len(prefix):]
    folded = name.casefold().encode()
    escaped = folded.replace(b"%", b"%25").replace(b"/", b"%2F")
    if escaped.startswith(b"."):
        escaped = b"%2E" + escaped[1:]
    path = os.fsencode(folder) + b"/" + escaped
    if len(path) <= LONGEST_SOCKET_PATH:
        return path
    return os.fsencode(folder) + b"/%h" + hashlib.sha256(folded).hexdigest()[:32].encode()


def is_lock_held(name):
    path = os.path.join(private_temp(), "locks", urllib.parse.quote(name, safe="-._~") + ".lock")
    try:
        with open(path, "rb") as file:
            fcntl.flock(file, fcntl.LOCK_SH | fcntl.LOCK_NB)
            return False
    except BlockingIOError:
        return True
    except OSError:
        return False


def frame(text):
    data = text.encode("utf-16-be")
    return struct.pack(">I", len(data)) + data


def read_exactly(connection, size):
    data = b""
    while len(data) < size:
        chunk = connection.recv(size - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def read_message(connection):
    (size,) = struct.unpack(">I", read_exactly(connection, 4))
    return "" if size == NULL_STRING else read_exactly(connection, size).decode("utf-16-be")


def log(entries):
    path = os.environ.get("TAVORIN_TEST_PDF_WORKER_LOG")
    if path:
        with open(path + ".part", "w", encoding="utf-8") as file:
            json.dump(entries, file)
        os.replace(path + ".part", path)


def answer(connection, result, split):
    response = json.dumps({"action": "export", "params": {"result": result}, "schema": "response",
                           "uuid": "{8c4a3e10-7d1f-4c2b-9e55-0b6f1d2a3c4e}"}, separators=(",", ":"))
    # A progress report first, which carries no result.
    data = frame('{"action":"export","params":{"progress":"50"},"schema":"response","uuid":"{}"}') + frame(response)
    if not split:
        connection.sendall(data)
        return
    for index in range(len(data)):
        connection.sendall(data[index:index + 1])
        time.sleep(0.001)


def main():
    # Nothing of a test outlives it, not even what a worker starts.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
    mode = os.environ.get("TAVORIN_TEST_PDF_WORKER", "answer:0")
    entries = {"argv": sys.argv[1:], "pid": os.getpid()}
    pipe = next(argument.split("=", 1)[1] for argument in sys.argv if argument.startswith("/pipename="))
    entries["lockHeld"] = is_lock_held("mutex_" + pipe)

    if mode == "idle":
        log(entries)
        signal.pause()
        return 0
    if mode == "child":
        environment = dict(os.environ, TAVORIN_TEST_PDF_WORKER="answer:0")
        return subprocess.run([sys.argv[0]] + sys.argv[1:], env=environment).returncode

    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.connect(socket_path(pipe))
    entries["request"] = read_message(connection)
    log(entries)
    if mode == "crash":
        os.kill(os.getpid(), signal.SIGKILL)

    result = mode.split(":", 1)[1] if mode.startswith("answer:") else "0"
    params = json.loads(entries["request"])["params"]
    if result == "0":
        with open(os.path.join(params["outputpath"], params["destname"]), "wb") as file:
            file.write(b"%PDF-1.4\n%%EOF\n")
    answer(connection, result, mode == "split")
    # The service ends the worker once it has the answer.
    signal.pause()
    return 0


if __name__ == "__main__":
    sys.exit(main())
