#!/usr/bin/env python3
"""A loopback HTTP-DNS service for tests.

It answers POST /httpdns/v1 after checking the query's Content-MD5 and its signature, the SHA-1 of the signing value,
that MD5, the content type and the Date header, behind the access id. The answer's host list (the file --answer, as
it stands) is enciphered with AES-256-CBC under a new key for each query, and the key with the client's RSA public
key, both by the openssl program. It prints "port N" once listening, then "query BODY" or "refused REASON" for each
query, and stops at the end of its standard input.
"""

import argparse
import base64
import hashlib
import http.server
import json
import os
import subprocess
import sys
import threading

CONTENT_TYPE = "application/x-www-form-urlencoded"
KEY_SIZE = 32
IV_SIZE = 16
OUTPUT_LOCK = threading.Lock()


def say(*words):
    """One whole line, also while other threads of the server write theirs."""
    with OUTPUT_LOCK:
        sys.stdout.write(" ".join(map(str, words)) + "\n")
        sys.stdout.flush()


def openssl(arguments, data):
    return subprocess.run(["openssl", *arguments], input=data, stdout=subprocess.PIPE, check=True).stdout


def enciphered_answer(plain, public_key):
    key = os.urandom(KEY_SIZE)
    listed = openssl(["enc", "-aes-256-cbc", "-K", key.hex(), "-iv", key[:IV_SIZE].hex()], plain)
    sign = openssl(["pkeyutl", "-encrypt", "-pubin", "-inkey", public_key], key)
    data = {"list": base64.b64encode(listed).decode(), "sign": base64.b64encode(sign).decode()}
    return json.dumps({"result": "ok", "data": data}).encode()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        reason = self.refusal(body)
        if reason:
            say("refused", reason)
            self.send_error(403)
            return
        say("query", body.decode())
        options = self.server.options
        with open(options.answer, "rb") as answer:
            plain = answer.read()
        reply = enciphered_answer(plain, options.public_key) if options.result == "ok" else json.dumps(
            {"result": options.result}).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def refusal(self, body):
        options = self.server.options
        md5 = hashlib.md5(body).hexdigest()
        if self.path != "/httpdns/v1":
            return "path " + self.path
        if self.headers.get("Content-MD5") != md5:
            return "Content-MD5"
        if self.headers.get("Content-Type") != CONTENT_TYPE:
            return "Content-Type"
        date = self.headers.get("Date", "")
        signed = (options.signing_value + md5 + CONTENT_TYPE + date).encode("latin-1")
        if self.headers.get("Authorization") != options.access_id + ":" + hashlib.sha1(signed).hexdigest():
            return "Authorization"
        return None

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--access-id", required=True)
    parser.add_argument("--signing-value", required=True)
    parser.add_argument("--public-key", required=True, help="the PEM file of the client's public key")
    parser.add_argument("--answer", required=True, help="the JSON text of the host list")
    parser.add_argument("--result", default="ok", help="the answer's \"result\"; other than ok, no list is sent")
    options = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.options = options
    threading.Thread(target=server.serve_forever, daemon=True).start()
    say("port", server.server_address[1])
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
