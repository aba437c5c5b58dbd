#!/usr/bin/env python3
"""An HTTP server on the loopback interface that tells what it was sent, for tests of the pages' HTTP requests.

The first line of output is its address, "http://127.0.0.1:PORT". It ends when its input closes.

  /echo       Any method. Answers a JSON object: "method", "path" (as sent, with the query), "headers" (names in lower
              case), "body" (UTF-8) and, for a multipart body, "form": {"boundary", "fields": {name: text},
              "files": {name: {"filename", "type", "size", "sha256"}}}. With the query item "setcookie=NAME=VALUE" it
              also sets that cookie.
  /answer     Answers the query item "body" with the status of "status" (200 when missing).
  /slow       Answers "late" after the query item "ms" milliseconds; without it, not before the server ends.
  /redirect   Answers 302 to /echo.
"""

import hashlib
import json
import sys
import threading
from email import policy
from email.parser import BytesParser
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

# Long enough for any test, short enough that a forgotten request never keeps a thread for long.
LONGEST_HOLD_SECONDS = 30
ending = threading.Event()


def parsed_form(content_type, body):
    message = BytesParser(policy=policy.HTTP).parsebytes(b"Content-Type: " + content_type.encode() + b"\r\n\r\n"
                                                         + body)
    form = {"boundary": message.get_boundary(), "fields": {}, "files": {}}
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        content = part.get_payload(decode=True)
        filename = part.get_filename()
        if filename is None:
            form["fields"][name] = content.decode()
        else:
            form["files"][name] = {"filename": filename, "type": part.get_content_type(), "size": len(content),
                                   "sha256": hashlib.sha256(content).hexdigest()}
    return form


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        self.serve()

    do_POST = do_PUT = do_PATCH = do_DELETE = do_GET

    def serve(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        parts = urlsplit(self.path)
        query = {name: values[0] for name, values in parse_qs(parts.query, keep_blank_values=True).items()}
        if parts.path == "/echo":
            self.echo(body, query)
        elif parts.path == "/answer":
            self.send(int(query.get("status", HTTPStatus.OK)), query.get("body", "").encode())
        elif parts.path == "/slow":
            ending.wait(int(query["ms"]) / 1000 if "ms" in query else LONGEST_HOLD_SECONDS)
            self.send(HTTPStatus.OK, b"late")
        elif parts.path == "/redirect":
            self.send(HTTPStatus.FOUND, b"moved", [("Location", "/echo")])
        else:
            self.send(HTTPStatus.NOT_FOUND, b"no such page")

    def echo(self, body, query):
        seen = {
            "method": self.command,
            "path": self.path,
            "headers": {name.lower(): value for name, value in self.headers.items()},
            "body": body.decode(errors="replace"),
        }
        content_type = self.headers.get("Content-Type", "")
        if content_type.startswith("multipart/"):
            seen["form"] = parsed_form(content_type, body)
        cookies = [("Set-Cookie", query["setcookie"])] if "setcookie" in query else []
        self.send(HTTPStatus.OK, json.dumps(seen).encode(), cookies)

    def send(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("http://127.0.0.1:%d" % server.server_address[1], flush=True)
    sys.stdin.read()
    ending.set()
    server.shutdown()


if __name__ == "__main__":
    main()
