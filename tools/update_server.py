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
  "redirectTo": "URL"    answer 302 with this Location instead ...
  "redirects": K         ... for the first K requests (default: every request)
  "latin1Header": true   add a header line whose text is not UTF-8
  "dripSeconds": N       after the whole body, keep the answer open for N seconds, sending a byte
                         now and then (the announced length counts them)
Feed presets: not-xml, uppercase-root, product-id-uppercase, two-products, release-notes,
huge (several megabytes), deeply-nested, broken-utf8 (bytes that are not UTF-8). Archive presets: not-zip,
escaping-zip, backslash-escaping-zip, home-escaping-zip ("~/escaped.txt"), symlink-zip, zip-bomb
(entries that unpack to more than 4 GiB).

Signatures: with --signing-key, every "pelm" product of the feed file that names a <filenamex64> and
carries no <signature> gets one: the Ed25519 signature (tools/sign-update) of the statement for the
archive that the download endpoint serves for that name at that moment, the product's <version> and
the name. The feed part of the faults may say "signature": "none" (leave it out), "wrong" (the
signature of other bytes), "truncated" (cut short) or "raw" (of the archive's bytes alone, not of the
statement), and "signedVersion": "V" (a statement for version V, whatever the feed offers).

Each request is appended to ROOT/requests.log as one JSON object per line (path, range).
"""

import argparse
import base64
import functools
import html
import http.server
import io
import json
import os
import re
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zipfile
import zlib
from urllib.parse import parse_qs, urlparse

FEED_PATH = "/files_demos/updates_pelm.xml"
DOWNLOAD_PATH = "/get_update.php"
SIGN_UPDATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sign-update")
DRIP_BYTE, DRIP_INTERVAL = b"\n", 0.5
HTML_PAGE = b"  <!DOCTYPE html>  \r\n<html><body><h1>Maintenance</h1></body></html>\r\n"


def product(version, extra=""):
    return ('<product id="pelm"><filenamex64>CorvanaSetup</filenamex64>'
            f'<version>{version}</version><price>0</price>{extra}</product>')


ZIP_DATE = (2026, 1, 1, 0, 0, 0)


def zip_with(name, text, external_attr=0):
    # Dated, not stamped with the time of the request: the feed signs the archive that a later
    # request serves, and the two must be the same bytes.
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as archive:
        archive.writestr(zipfile.ZipInfo("CorvanaSetup", date_time=ZIP_DATE), "#!/bin/sh\n")
        entry = zipfile.ZipInfo(name, date_time=ZIP_DATE)
        entry.external_attr = external_attr
        archive.writestr(entry, text)
    return data.getvalue()


@functools.lru_cache(maxsize=None)
def zip_bomb(entries=17, entry_size=256 << 20):
    """A small archive of overlapping entries: each one is the same deflated run of zeros."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    zeros = bytes(1 << 20)
    deflated = b"".join(packer.compress(zeros) for _ in range(entry_size >> 20)) + packer.flush()
    crc = 0
    for _ in range(entry_size >> 20):
        crc = zlib.crc32(zeros, crc)

    def header(signature, name, offset=None):
        fields = struct.pack("<HHHHHIII", 20, 0, 8, 0, 0, crc, len(deflated), entry_size)
        if offset is None:
            return struct.pack("<I", signature) + fields + struct.pack("<HH", len(name), 0) + name
        return (struct.pack("<IH", signature, 20) + fields
                + struct.pack("<HHHHHII", len(name), 0, 0, 0, 0, 0, offset) + name)

    local = header(0x04034B50, b"CorvanaSetup") + deflated
    central = b"".join(header(0x02014B50, b"CorvanaSetup" if i == 0 else f"part{i}".encode(), 0)
                       for i in range(entries))
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, entries, entries, len(central), len(local), 0)
    return local + central + end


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
    "escaping-zip": lambda: zip_with("../escaped.txt", "outside\n"),
    "backslash-escaping-zip": lambda: zip_with("..\\..\\escaped.txt", "outside\n"),
    "home-escaping-zip": lambda: zip_with("~/escaped.txt", "outside\n"),
    "symlink-zip": lambda: zip_with("link", "/etc/passwd", (0o120777 << 16)),
    "zip-bomb": zip_bomb,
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

    def peek(self, part):
        """The faults of a part, without counting a request."""
        try:
            with open(self.path, "rb") as f:
                return json.loads(f.read() or b"{}").get(part, {})
        except FileNotFoundError:
            return {}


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
            if body is not None and "preset" not in faults:
                body = self.signed_feed(body, faults)
            self.answer(faults, count, body, "text/xml; charset=utf-8")
        elif url.path == DOWNLOAD_PATH:
            name = parse_qs(url.query).get("f", [""])[0]
            faults, count = self.server.faults.take("archive")
            self.answer(faults, count, self.archive_body(faults, name), "application/download")
        else:
            self.send_page(404)

    def archive_body(self, faults, name):
        return self.body_of(faults, ARCHIVE_PRESETS,
                            os.path.join(self.server.root, "archives", os.path.basename(name)))

    def signed_feed(self, feed, faults):
        fault = faults.get("signature")
        if not self.server.signing_key or fault == "none":
            return feed

        def sign(match):
            product = match.group(0)
            name = re.search(r"<filenamex64>([^<]*)</filenamex64>", product)
            if name is None or "<signature>" in product:
                return product
            version = re.search(r"<version>([^<]*)</version>", product)
            file_name = html.unescape(name.group(1)).strip()
            archive = self.archive_body(self.server.faults.peek("archive"), file_name.replace("\\", "/") + ".zip")
            if archive is None:
                return product
            version = faults.get("signedVersion", html.unescape(version.group(1)) if version else "")
            signature = self.sign(archive + b"!" if fault == "wrong" else archive, version, file_name, fault == "raw")
            if fault == "truncated":
                signature = signature[:len(signature) // 2]
            return product.replace("</product>", f"<signature>{signature}</signature></product>")

        return re.sub(r'<product id="pelm">.*?</product>', sign, feed.decode(), flags=re.S).encode()

    def sign(self, data, version, name, raw):
        with tempfile.NamedTemporaryFile() as archive:
            archive.write(data)
            archive.flush()
            command = (["openssl", "pkeyutl", "-sign", "-rawin", "-inkey", self.server.signing_key, "-in", archive.name]
                       if raw else [SIGN_UPDATE, archive.name, version, name, self.server.signing_key])
            signature = subprocess.run(command, check=True, capture_output=True).stdout
            return base64.b64encode(signature).decode() if raw else signature.decode().strip()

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
        redirects = faults.get("redirects")
        if "redirectTo" in faults and (redirects is None or count < redirects):
            self.send_response(302)
            self.send_header("Location", faults["redirectTo"])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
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
        drip = DRIP_BYTE * int(faults.get("dripSeconds", 0) / DRIP_INTERVAL)
        self.send_header("Content-Type", faults.get("contentType", content_type))
        self.send_header("Content-Length", str(len(part) + len(drip)))
        if faults.get("latin1Header"):
            self.send_header("X-Release", "Caf\u00e9 \u00ff")   # sent as Latin-1 bytes
        self.end_headers()

        drops = faults.get("drops")
        if "dropAfter" in faults and (drops is None or count < drops):
            self.send_body(part[:faults["dropAfter"]], faults)
            self.close_connection = True
            self.wfile.flush()
            self.connection.shutdown(2)
            return
        self.send_body(part, faults)
        for byte in drip:
            self.wfile.flush()
            time.sleep(DRIP_INTERVAL)
            self.wfile.write(bytes([byte]))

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
    parser.add_argument("--signing-key", help="PEM Ed25519 private key: sign the feed's archives with it")
    args = parser.parse_args()

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)

    server = Server((args.address, args.port), Handler)
    server.root = args.root
    server.faults = Faults(args.root)
    server.signing_key = args.signing_key
    server.socket = context.wrap_socket(server.socket, server_side=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
