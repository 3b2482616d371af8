#!/usr/bin/env python3
"""The demo maker server: serves site/ (the home page, the update text, the library lists).

Prints the port it listens on as its first line, then serves until stopped.
"""
import argparse
import http.server
import os
import socketserver
import sys
from urllib.parse import urlsplit, unquote

SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "site")
TYPES = {".htm": "text/html", ".html": "text/html", ".txt": "text/plain; charset=gbk",
         ".js": "application/javascript; charset=gbk", ".jpg": "image/jpeg", ".png": "image/png",
         ".swf": "application/x-shockwave-flash"}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def _send(self, status, body, ctype):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def _handle(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        name = os.path.normpath(unquote(urlsplit(self.path).path).lstrip("/") or "homepage.htm")
        path = os.path.join(SITE, name)
        if name.startswith("..") or os.path.isabs(name) or not os.path.isfile(path):
            return self._send(404, b"<html><body>404 Not Found</body></html>", "text/html")
        with open(path, "rb") as f:
            data = f.read()
        self._send(200, data, TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream"))

    do_GET = do_POST = do_HEAD = _handle


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    server = Server(("127.0.0.1", args.port), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
