#!/usr/bin/env python3
"""The order service and the template store's pay page, on the loopback interface, for the tests of purchases.

    order_service.py KEY ACCESS_ID ANSWERS

Prints its address first, then one JSON line for each request: {"billno", "verified", "cookie"} for an order query,
{"page": PATH} for the pay page. A query is verified when its date, digest and signature are what a client with KEY and
ACCESS_ID sends; one that is not gets 403. ANSWERS is a JSON object from order ids to the text that is answered for
them, or null for a failure; other ids get the department "qpx". The answer to an id that starts with "hold" waits for a line on the input.
The pay page tells its dialog at once that the membership has changed.
"""

import hashlib
import json
import re
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

ORDER_PATH = "/vas_open/v1/order/get_department"
PAGE_PATH = "/vcl_svr/static/tamlopay"
CONTENT_TYPE = "application/x-www-form-urlencoded"
DATE = re.compile(r"(Mon|Tue|Wed|Thu|Fri|Sat|Sun), [1-9]\d? (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                  r"\d{4} \d\d:\d\d:\d\d GMT")
DEFAULT_ANSWER = json.dumps({"result": "ok", "data": {"department": "qpx"}})
PAY_PAGE = b"""<!DOCTYPE html><html><body>Pay<script>
function tell() {
    if (!window.external || !external.jsAsynCall)
        return setTimeout(tell, 10);
    external.jsAsynCall(btoa(JSON.stringify({method: "updatevipinfo", callback: "onAnswer"})));
}
function onAnswer() { }
tell();
</script></body></html>"""

key, access_id, answers = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
release = threading.Event()
output = threading.Lock()


def report(record):
    with output:
        print(json.dumps(record), flush=True)


def is_signed(headers, body):
    digest = hashlib.md5(body).hexdigest()
    date = headers.get("Date", "")
    signature = hashlib.sha1((key + digest + CONTENT_TYPE + date).encode()).hexdigest()
    return (DATE.fullmatch(date) is not None and headers.get("Content-Md5") == digest
            and headers.get("Content-Type") == CONTENT_TYPE and headers.get("X-Requested-With") == "XMLHttpRequest"
            and headers.get("Authorization") == f"{access_id}:{signature}")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body, content_type="application/json"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if urlsplit(self.path).path != ORDER_PATH:
            return self.send(404, b"")
        form = parse_qs(body.decode("ascii"), keep_blank_values=True, strict_parsing=True)
        billno = form.get("billno", [None])[0] if list(form) == ["billno"] else None
        verified = billno is not None and is_signed(self.headers, body)
        report({"billno": billno, "verified": verified, "cookie": self.headers.get("Cookie")})
        if not verified:
            return self.send(403, b"")
        if billno.startswith("hold"):
            release.wait()
        answer = answers.get(billno, DEFAULT_ANSWER)
        self.send(500, b"") if answer is None else self.send(200, answer.encode())

    def do_GET(self):
        if urlsplit(self.path).path != PAGE_PATH:
            return self.send(404, b"")
        report({"page": self.path})
        self.send(200, PAY_PAGE, "text/html")


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(f"http://127.0.0.1:{server.server_port}", flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    for _ in sys.stdin:
        release.set()
    server.shutdown()


if __name__ == "__main__":
    main()
