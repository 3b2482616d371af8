#!/usr/bin/env python3
"""Test HTTP server on 127.0.0.1: static fixture pages from www/ and an echo of each request.

Started by test.sh before the suites run; prints its port on the first line of stdout.
"""
import argparse
import http.server
import os
import socketserver
import sys
import time
from urllib.parse import urlsplit, parse_qs

WWW = os.path.join(os.path.dirname(os.path.abspath(__file__)), "www")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def _send(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def _handle(self):
        url = urlsplit(self.path)
        query = parse_qs(url.query)
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        if "delay" in query:  # answer slowly on request
            time.sleep(min(float(query["delay"][0]), 120.0))
        if url.path == "/echo":
            text = (self.requestline + "\r\n" + str(self.headers)).encode("latin-1") + body
            return self._send(200, text, [("Content-Type", "text/plain")])
        name = os.path.normpath(url.path.lstrip("/"))
        path = os.path.join(WWW, name)
        if name.startswith("..") or not os.path.isfile(path):
            return self._send(404, b"not found", [("Content-Type", "text/plain")])
        with open(path, "rb") as f:
            data = f.read()
        ctype = "text/html" if path.endswith((".htm", ".html")) else "application/octet-stream"
        charset = query.get("charset", [None])[0]
        if charset:
            ctype += "; charset=" + charset
        self._send(200, data, [("Content-Type", ctype)])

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
