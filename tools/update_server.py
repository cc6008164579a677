#!/usr/bin/env python3
"""Reference update server for Corvana, over HTTPS (Python standard library only).

What a real update server must do:
  GET /files_demos/updates_pelm.xml  -> 200, the update feed (UTF-8 XML, root "updates").
  GET /get_update.php?f=NAME.zip     -> 200, a Content-Type containing "application/download",
                                        the archive's bytes as body.
  The same with "Range: bytes=N-"    -> 206 Partial Content, "Content-Range: bytes N-LAST/TOTAL" and
                                        the bytes from N on (the client resumes a broken download).

Files are served from the folder given with --root:
  ROOT/updates_pelm.xml   the feed
  ROOT/archives/NAME.zip  the archives

Fault modes are read from ROOT/faults.json before every request, so a test can change them while
the server runs. The object has a "feed" and an "archive" part, each optional, each with:
  "status": N            answer N (with a small HTML page) instead of the file
  "html": true           answer 200 with an HTML page (text/html) instead of the file
  "contentType": "..."   send this Content-Type instead of the right one
  "dropAfter": N         close the connection after N bytes of the body ...
  "drops": K             ... for the first K requests (default: every request)
  "bytesPerSecond": N    send the body slowly
  "ignoreRange": true    answer a Range request with the whole file and 200
  "preset": "NAME"       serve one of the built-in bodies below instead of the file
Feed presets: not-xml, uppercase-root, product-id-uppercase, two-products, release-notes,
huge (several megabytes), deeply-nested, broken-utf8 (bytes that are not UTF-8). Archive presets: not-zip, escaping-zip.
Each request is appended to ROOT/requests.log as one JSON object per line (path, range).
"""

import argparse
import http.server
import io
import json
import os
import ssl
import sys
import threading
import time
import zipfile
from urllib.parse import parse_qs, urlparse

FEED_PATH = "/files_demos/updates_pelm.xml"
DOWNLOAD_PATH = "/get_update.php"
HTML_PAGE = b"  <!DOCTYPE html>  \r\n<html><body><h1>Maintenance</h1></body></html>\r\n"


def product(version, extra=""):
    return ('<product id="pelm"><filenamex64>CorvanaSetup</filenamex64>'
            f'<version>{version}</version><price>0</price>{extra}</product>')


def escaping_zip():
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as archive:
        archive.writestr("CorvanaSetup", "#!/bin/sh\n")
        archive.writestr("../escaped.txt", "outside\n")
    return data.getvalue()


FEED_PRESETS = {
    "not-xml": lambda: b"This is not the update feed.\n",
    "uppercase-root": lambda: f"<UPDATES>{product('9.0')}</UPDATES>".encode(),
    "product-id-uppercase": lambda: f"<updates>{product('9.0').replace('pelm', 'PELM')}</updates>".encode(),
    "two-products": lambda: f"<updates>{product('1.0.5.0')}{product('1.0.6.0')}</updates>".encode(),
    "release-notes": lambda: ("<updates>" + product("1.0.5.0",
                              "<releasenotes>Fixes: - crash on save - typo</releasenotes>"
                              '<previous><releasenotes id="1.0.3.0">- first</releasenotes></previous>')
                              + "</updates>").encode(),
    "huge": lambda: ("<updates>" + "<!-- padding -->" * 400000 + product("9.0") + "</updates>").encode(),
    "broken-utf8": lambda: f"<updates>{product('9.0')}</updates>\n".encode() + b"\xf0",
    "deeply-nested": lambda: ("<updates>" + "<a>" * 200000 + "</a>" * 200000 + "</updates>").encode(),
}

ARCHIVE_PRESETS = {
    "not-zip": lambda: b"PK? this is not a ZIP archive\n",
    "escaping-zip": escaping_zip,
}


class Faults:
    """The faults file, with per-mode request counters that restart whenever the file changes."""

    def __init__(self, root):
        self.path = os.path.join(root, "faults.json")
        self.lock = threading.Lock()
        self.stamp = None
        self.counters = {}

    def take(self, part):
        with self.lock:
            try:
                stat = os.stat(self.path)
                with open(self.path, "rb") as f:
                    text = f.read()
            except FileNotFoundError:
                stat, text = None, b"{}"
            stamp = (stat.st_mtime_ns if stat else None, text)
            if stamp != self.stamp:
                self.stamp, self.counters = stamp, {}
            faults = json.loads(text or b"{}").get(part, {})
            count = self.counters.get(part, 0)
            self.counters[part] = count + 1
            return faults, count


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        url = urlparse(self.path)
        with open(os.path.join(self.server.root, "requests.log"), "a") as log:
            log.write(json.dumps({"path": self.path, "range": self.headers.get("Range")}) + "\n")

        if url.path == FEED_PATH:
            faults, count = self.server.faults.take("feed")
            body = self.body_of(faults, FEED_PRESETS, os.path.join(self.server.root, "updates_pelm.xml"))
            self.answer(faults, count, body, "text/xml; charset=utf-8")
        elif url.path == DOWNLOAD_PATH:
            name = parse_qs(url.query).get("f", [""])[0]
            faults, count = self.server.faults.take("archive")
            body = self.body_of(faults, ARCHIVE_PRESETS,
                                os.path.join(self.server.root, "archives", os.path.basename(name)))
            self.answer(faults, count, body, "application/download")
        else:
            self.send_page(404)

    def body_of(self, faults, presets, path):
        if "preset" in faults:
            return presets[faults["preset"]]()
        try:
            with open(path, "rb") as f:
                return f.read()
        except OSError:
            return None

    def send_page(self, status, content_type="text/html"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(HTML_PAGE)))
        self.end_headers()
        self.wfile.write(HTML_PAGE)

    def answer(self, faults, count, body, content_type):
        if "status" in faults:
            return self.send_page(faults["status"])
        if faults.get("html"):
            return self.send_page(200)
        if body is None:
            return self.send_page(404)

        start = 0
        requested = self.headers.get("Range", "")
        if requested.startswith("bytes=") and not faults.get("ignoreRange"):
            start = int(requested[len("bytes="):].split("-")[0] or 0)
            if start >= len(body):
                self.send_response(416)
                self.send_header("Content-Range", f"bytes */{len(body)}")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_response(206)
            self.send_header("Content-Range", f"bytes {start}-{len(body) - 1}/{len(body)}")
        else:
            self.send_response(200)

        part = body[start:]
        self.send_header("Content-Type", faults.get("contentType", content_type))
        self.send_header("Content-Length", str(len(part)))
        self.end_headers()

        drops = faults.get("drops")
        if "dropAfter" in faults and (drops is None or count < drops):
            self.send_body(part[:faults["dropAfter"]], faults)
            self.close_connection = True
            self.wfile.flush()
            self.connection.shutdown(2)
            return
        self.send_body(part, faults)

    def send_body(self, data, faults):
        rate = faults.get("bytesPerSecond")
        if not rate:
            self.wfile.write(data)
            return
        chunk = max(1, rate // 10)
        for offset in range(0, len(data), chunk):
            self.wfile.write(data[offset:offset + chunk])
            self.wfile.flush()
            time.sleep(0.1)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # Clients that go away mid-answer (a cancelled download) are part of the job.
        if not isinstance(sys.exc_info()[1], (ConnectionError, ssl.SSLError)):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", required=True, help="folder with the feed, archives/ and faults.json")
    parser.add_argument("--cert", required=True, help="PEM certificate chain for the update host")
    parser.add_argument("--key", required=True, help="PEM private key")
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=443)
    args = parser.parse_args()

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)

    server = Server((args.address, args.port), Handler)
    server.root = args.root
    server.faults = Faults(args.root)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
