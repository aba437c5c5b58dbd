#!/usr/bin/env python3
"""The authorisation service and the storage of cloud uploads, on the loopback interface, for tests.

The first line of output is the service's address, "http://127.0.0.1:PORT". The storage's domain is "localhost:PORT":
the host of a bucket is "<bucket>.localhost:PORT", which HTTP clients take to be this machine.

  GET /brsAuth/generate?method=M&date=D&resource=R&uri=U&type=T
      Answers {"object": TOKEN}. R and U are Base64, read without unescaping "+". TOKEN signs the five values.
  PUT /NAME on the host of a bucket
      Keeps the body as STORE/BUCKET/NAME, NAME percent-decoded, if its "Authorization" is the token of its own method,
      "Date", "Resource", address and "Content-Type", "Resource" names the bucket and NAME, "x-brs-acl" is
      "public-read-write" and "Content-Length" is the body's. Otherwise it answers 403 and keeps nothing.

Each request is logged before the answer, as one JSON line: method, host, path, query, headers (names in lower case)
and the size of the body. The input takes one JSON object on each line and answers "ok" to each:
  {"command": "answer", "body": TEXT}  The authorisation service answers TEXT from now on.
  {"command": "heal"}                  It signs again.
"""

import argparse
import base64
import hashlib
import hmac
import json
import sys
import threading
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from urllib.parse import unquote, urlsplit

TOKEN_PATH = "/brsAuth/generate"
ACCESS_ID = "loopback"
ACCESS_CONTROL = "public-read-write"


def parse_query(query):
    """The service's own reading: "+" stays, and a value runs from the first "=" to the next "&"."""
    values = {}
    for item in query.split("&"):
        name, _, value = item.partition("=")
        values[unquote(name)] = unquote(value)
    return values


class Service:
    def __init__(self, secret, store, log):
        self.secret = secret.encode()
        self.store = store
        self.log = log
        self.lock = threading.Lock()
        self.answer = None
        self.domain = ""

    def token(self, method, date, resource, uri, content_type):
        text = "\n".join([method, date, resource, uri, content_type]).encode()
        signature = hmac.new(self.secret, text, hashlib.sha1).digest()
        return "BRS %s:%s" % (ACCESS_ID, base64.b64encode(signature).decode())

    def record(self, entry):
        with self.lock:
            self.log.write(json.dumps(entry) + "\n")
            self.log.flush()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    service: Service

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        parts = urlsplit(self.path)
        query = parse_query(parts.query)
        self.record(query, 0)
        if parts.path != TOKEN_PATH:
            return self.send(HTTPStatus.NOT_FOUND)
        if self.service.answer is not None:
            return self.send(HTTPStatus.OK, self.service.answer.encode())
        try:
            resource = base64.b64decode(query["resource"], validate=True).decode()
            uri = base64.b64decode(query["uri"], validate=True).decode()
            token = self.service.token(query["method"], query["date"], resource, uri, query["type"])
        except (KeyError, ValueError):
            return self.send(HTTPStatus.BAD_REQUEST)
        self.send(HTTPStatus.OK, json.dumps({"object": token}).encode(), "application/json")

    def do_PUT(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.record({}, len(body))
        host = self.headers.get("Host", "")
        bucket = host.removesuffix("." + self.service.domain) if host.endswith("." + self.service.domain) else ""
        name = unquote(self.path.lstrip("/"))
        if not bucket or not name or "/" in name or name.startswith("."):
            return self.send(HTTPStatus.BAD_REQUEST)

        expected = self.service.token("PUT", self.headers.get("Date", ""), self.headers.get("Resource", ""),
                                      "http://" + host + self.path, self.headers.get("Content-Type", ""))
        if (self.headers.get("Authorization") != expected or self.headers.get("Resource") != "/" + bucket + self.path
                or self.headers.get("x-brs-acl") != ACCESS_CONTROL
                or self.headers.get("Content-Length") != str(len(body))):
            return self.send(HTTPStatus.FORBIDDEN)
        folder = self.service.store / bucket
        folder.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(body)
        self.send(HTTPStatus.OK)

    def record(self, query, body_size):
        self.service.record({
            "method": self.command,
            "host": self.headers.get("Host", ""),
            "path": self.path,
            "query": query,
            "headers": {name.lower(): value for name, value in self.headers.items()},
            "bodySize": body_size,
        })

    def send(self, status, body=b"", content_type="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def obey(service):
    for line in sys.stdin:
        command = json.loads(line)
        if command["command"] == "answer":
            service.answer = command["body"]
        elif command["command"] == "heal":
            service.answer = None
        print("ok", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("store", type=Path, help="the folder that keeps the uploads")
    parser.add_argument("--log", type=Path, required=True, help="the file that the requests are logged to")
    parser.add_argument("--secret", default="loopback secret", help="the key of the tokens")
    arguments = parser.parse_args()

    with arguments.log.open("a", encoding="utf-8") as log:
        service = Service(arguments.secret, arguments.store, log)
        Handler.service = service
        server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        server.daemon_threads = True
        port = server.server_address[1]
        service.domain = "localhost:%d" % port
        threading.Thread(target=server.serve_forever, daemon=True).start()
        print("http://127.0.0.1:%d" % port, flush=True)
        obey(service)
        server.shutdown()


if __name__ == "__main__":
    main()
