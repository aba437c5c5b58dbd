#!/usr/bin/env python3
"""Serves a site of package_plugins.py on the loopback interface, with the flow and difference services beside it.

The first line of output is the server's address. It is for trying out plug-ins and clients, not for production.

With --control it obeys one JSON object on each line of its input, answers "ok" to each, and ends with the input:
  {"command": "inject", "path": PART, "kind": KIND, ...}  Changes the answer for each path that contains PART, or for
      the first "times" of them. Of several faults that fit, the latest counts. KIND is one of
        "answer"    gives "status" and "body", and "location" if there is one
        "stall"     sends "offset" bytes of the body and waits; without an offset, not even the head
        "cut"       likewise, but closes the connection
        "corrupt"   inverts the byte at "offset"
  {"command": "heal"}  Forgets all faults and lets stalled answers go on.
"""

import argparse
import dataclasses
import io
import json
import mimetypes
import os
import re
import socket
import sys
import threading
from email.utils import formatdate
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from typing import Optional
from urllib.parse import unquote, urlsplit

from packager.site import package_path

CHUNK_SIZE = 1 << 20


@dataclasses.dataclass
class Fault:
    path: str
    kind: str
    times: Optional[int] = None
    offset: Optional[int] = None
    status: int = HTTPStatus.OK
    body: str = ""
    location: str = ""
    healed: threading.Event = dataclasses.field(default_factory=threading.Event)


@dataclasses.dataclass
class Answer:
    status: int
    body: io.IOBase
    length: int
    headers: dict

    @classmethod
    def of(cls, status, body=b"", headers=None):
        return cls(status, io.BytesIO(body), len(body), headers or {})

    @classmethod
    def of_json(cls, value):
        return cls.of(HTTPStatus.OK, json.dumps(value).encode(), {"Content-Type": "application/json"})


class Site:
    """The answers of a server without faults."""

    def __init__(self, root):
        self.root = root.resolve()

    def find(self, url):
        path = (self.root / unquote(urlsplit(url).path).lstrip("/")).resolve()
        return path if path.is_relative_to(self.root) and path.is_file() else None

    def get(self, url, request_headers):
        if not (path := self.find(url)):
            return Answer.of(HTTPStatus.NOT_FOUND)
        file = path.open("rb")
        status = os.fstat(file.fileno())
        size = status.st_size
        validators = {"Last-Modified": formatdate(int(status.st_mtime), usegmt=True)}
        validators["ETag"] = f'"{status.st_mtime_ns:x}-{size:x}"'
        content_type = mimetypes.types_map.get(path.suffix, "application/octet-stream")
        headers = {"Content-Type": content_type, "Accept-Ranges": "bytes", **validators}

        wanted = re.fullmatch(r"bytes=(\d+)-(\d*)", request_headers.get("Range", ""))
        if not wanted or request_headers.get("If-Range") not in (None, *validators.values()):
            return Answer(HTTPStatus.OK, file, size, headers)
        first, last = int(wanted[1]), min(int(wanted[2] or size), size - 1)
        if first > last:
            return Answer(HTTPStatus.REQUESTED_RANGE_NOT_SATISFIABLE, file, 0, {"Content-Range": f"bytes */{size}"})
        file.seek(first)
        headers["Content-Range"] = f"bytes {first}-{last}/{size}"
        return Answer(HTTPStatus.PARTIAL_CONTENT, file, last - first + 1, headers)

    def post(self, url, body):
        path = urlsplit(url).path
        if path == "/v2/query":
            return Answer.of_json({"pass": True, "info": self.describe(json.loads(body)["res_url"])})
        if path == "/v1/getDiffUrl":
            return Answer.of_json({"success": 1, "data": [self.differences(q) for q in json.loads(body)["query"]]})
        if path == "/flow" and body.startswith(b"query="):
            return Answer.of_json({"success": True, "data": [{"ctrl": {"flow": True, "count": True}}]})
        return Answer.of(HTTPStatus.OK if path in ("/v2/report", "/flow") else HTTPStatus.NOT_FOUND)

    def describe(self, url):
        if not (path := self.find(url)):
            return {}
        # Whole seconds, since the client compares this with the time that it got from Last-Modified.
        status = path.stat()
        return {"url": url, "file_size": status.st_size, "last_modify_time": int(status.st_mtime) * 1000}

    def differences(self, query):
        name, version = query["name"], query["version"]
        offered = [old for old in query["missed"] if self.find(package_path(name, old, version))]
        return {"name": name, "version": version, "diffver": offered}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def respond(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        headers = {name.lower(): value for name, value in self.headers.items()}
        request = {"method": self.command, "path": self.path, "headers": headers, "body": body.decode("latin-1")}
        fault = self.server.admit(request)
        answer = self.answer_to(body, fault)
        with answer.body:
            self.send(answer, fault)

    do_GET = do_HEAD = do_POST = do_PUT = respond

    def answer_to(self, body, fault):
        if fault and fault.kind == "answer":
            headers = {"Location": fault.location} if fault.location else {}
            return Answer.of(fault.status, fault.body.encode("latin-1"), headers)
        try:
            if self.command in ("GET", "HEAD"):
                return self.server.site.get(self.path, self.headers)
            return self.server.site.post(self.path, body)
        except (KeyError, TypeError, ValueError):
            return Answer.of(HTTPStatus.BAD_REQUEST)

    def send(self, answer, fault):
        if fault and fault.offset is None and not self.survives(fault):
            return
        self.send_response(answer.status)
        for name, value in {**answer.headers, "Content-Length": answer.length}.items():
            self.send_header(name, value)
        self.end_headers()

        left = 0 if self.command == "HEAD" else answer.length
        if fault and fault.offset is not None and fault.offset < left:
            self.copy(answer.body, fault.offset)
            left -= fault.offset
            if not self.survives(fault):
                return
            if fault.kind == "corrupt":
                self.wfile.write(bytes([answer.body.read(1)[0] ^ 0xFF]))
                left -= 1
        self.copy(answer.body, left)

    def survives(self, fault):
        if fault.kind == "stall":
            fault.healed.wait()
        if fault.kind == "cut":
            self.close_connection = True
        return fault.kind != "cut"

    def copy(self, source, count):
        while chunk := source.read(min(count, CHUNK_SIZE)):
            self.wfile.write(chunk)
            count -= len(chunk)

    def log_message(self, *arguments):
        """Server.admit() logs a request when it arrives, which may be long before it is answered."""


class Server(ThreadingHTTPServer):
    request_queue_size = 64

    def __init__(self, site, port, log):
        super().__init__(("127.0.0.1", port), Handler)
        self.site = site
        self.log = log
        self.faults = []
        self.lock = threading.Lock()

    def server_bind(self):
        """Unlike the base class, asks no resolver for the name of the host."""
        self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.socket.bind(self.server_address)
        self.server_address = self.socket.getsockname()

    def handle_error(self, request, client_address):
        """Clients cancel and get killed."""
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)

    def admit(self, request):
        """Logs a request and answers the fault that it meets, if any."""
        with self.lock:
            print(json.dumps(request), file=self.log, flush=True)
            fault = next((f for f in reversed(self.faults) if f.path in request["path"] and f.times != 0), None)
            if fault and fault.times:
                fault.times -= 1
            return fault

    def obey(self, command, **details):
        with self.lock:
            if command == "inject":
                self.faults.append(Fault(**details))
            elif command == "heal":
                while self.faults:
                    self.faults.pop().healed.set()
            else:
                raise ValueError(f"unknown command {command!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site", type=Path, help="the folder to serve")
    parser.add_argument("--port", type=int, default=0, help="default: any free one")
    parser.add_argument(
        "--log", type=argparse.FileType("a"), default=sys.stderr, help="gets one JSON object for each request"
    )
    parser.add_argument("--control", action="store_true", help="obey the standard input")
    arguments = parser.parse_args()

    try:
        server = Server(Site(arguments.site), arguments.port, arguments.log)
        print("http://%s:%d" % server.server_address, flush=True)
        if not arguments.control:
            server.serve_forever()
        threading.Thread(target=server.serve_forever, daemon=True).start()
        for line in sys.stdin:
            server.obey(**json.loads(line))
            print("ok", flush=True)
    except KeyboardInterrupt:
        pass
    except (OSError, TypeError, ValueError) as error:
        sys.exit(f"{parser.prog}: {error}")


if __name__ == "__main__":
    main()
