#!/usr/bin/env python3
"""Test HTTP server on 127.0.0.1: static fixture pages from www/ and a few scripted answers.

Started by test.sh before the suites run. The first line it prints is the HTTP port; with
--cert-dir it also serves HTTPS (a certificate from a test CA kept in that folder, made once
with openssl) and prints that port on the second line.

Paths (every answer also honours ?delay=SECONDS, slept before answering):
  /echo        the request line, the header lines and the body as received (and ?set=...
               Set-Cookie lines as /cookies)
  /cookies     one Set-Cookie line per ?set=... value; the body is "ok"
  /redirect    ?to=LOCATION [&status=302]: a redirect with the body "moved"
  /bigheaders  ?size=N filler header bytes before the ?set=... Set-Cookie lines
  /body        ?data=PERCENT-ENCODED-BYTES [&ctype=CONTENT-TYPE]: exactly those bytes
  /ca.crt      the test CA (PEM), when HTTPS is served
  /<file>      a file of www/ (?charset=... adds a charset to its content type); a file
               "<file>.status" beside it names the status to answer with (200 otherwise)
"""
import argparse
import http.server
import os
import shutil
import socketserver
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from urllib.parse import urlsplit, parse_qs, unquote_to_bytes

WWW = os.path.join(os.path.dirname(os.path.abspath(__file__)), "www")
CA_FILE = None


def raw_param(query, name):
    """The bytes of a query parameter, percent-decoded once and never read as text."""
    for part in query.split("&"):
        key, _, value = part.partition("=")
        if key == name:
            return unquote_to_bytes(value.replace("+", " "))
    return b""


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True  # headers and body go out at once, not 40 ms apart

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
        query = parse_qs(url.query, keep_blank_values=True)
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        if "delay" in query:  # answer slowly on request
            time.sleep(min(float(query["delay"][0]), 120.0))
        cookies = [("Set-Cookie", c) for c in query.get("set", [])]
        if url.path == "/echo":
            text = (self.requestline + "\r\n" + str(self.headers)).encode("latin-1") + body
            return self._send(200, text, [("Content-Type", "text/plain")] + cookies)
        if url.path == "/cookies":
            return self._send(200, b"ok", [("Content-Type", "text/plain")] + cookies)
        if url.path == "/redirect":
            status = int(query.get("status", ["302"])[0])
            return self._send(status, b"moved", [("Location", query.get("to", ["/echo"])[0]),
                                                ("Content-Type", "text/plain")] + cookies)
        if url.path == "/bigheaders":
            size = int(query.get("size", ["6000"])[0])
            filler = [("X-Filler-%04d" % i, "f" * 80) for i in range(max(size // 96, 1))]
            return self._send(200, b"big", filler + cookies)
        if url.path == "/body":
            data = raw_param(url.query, "data")
            ctype = query.get("ctype", ["application/octet-stream"])[0]
            return self._send(200, data, [("Content-Type", ctype)])
        if url.path == "/ca.crt" and CA_FILE:
            with open(CA_FILE, "rb") as f:
                return self._send(200, f.read(), [("Content-Type", "application/x-pem-file")])
        name = os.path.normpath(url.path.lstrip("/"))
        path = os.path.join(WWW, name)
        if name.startswith("..") or not os.path.isfile(path):
            return self._send(404, b"not found", [("Content-Type", "text/plain")])
        with open(path, "rb") as f:
            data = f.read()
        status = 200
        if os.path.isfile(path + ".status"):
            with open(path + ".status") as f:
                status = int(f.read().strip())
        ctype = "text/html" if path.endswith((".htm", ".html")) else "application/octet-stream"
        charset = query.get("charset", [None])[0]
        if charset:
            ctype += "; charset=" + charset
        self._send(status, data, [("Content-Type", ctype)])

    do_GET = do_POST = do_PUT = do_HEAD = _handle


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 128  # test lanes run side by side: a burst of connects must not be refused

    def handle_error(self, request, client_address):
        pass  # clients that give up early (time-out tests) are expected


def make_certificates(folder):
    """The test CA and a server certificate for 127.0.0.1 and localhost, made once."""
    ca, cert, key = (os.path.join(folder, n) for n in ("ca.crt", "server.crt", "server.key"))
    if all(os.path.isfile(p) for p in (ca, cert, key)):
        return ca, cert, key
    os.makedirs(os.path.dirname(os.path.abspath(folder)), exist_ok=True)
    work = tempfile.mkdtemp(dir=os.path.dirname(os.path.abspath(folder)))

    def run(*args):
        subprocess.run(["openssl", *args], cwd=work, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "3650",
        "-keyout", "ca.key", "-out", "ca.crt", "-subj", "/CN=Quillmar Test CA",
        "-addext", "basicConstraints=critical,CA:TRUE",
        "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    run("req", "-newkey", "rsa:2048", "-nodes", "-sha256", "-keyout", "server.key",
        "-out", "server.csr", "-subj", "/CN=127.0.0.1")
    with open(os.path.join(work, "server.ext"), "w") as f:
        f.write("subjectAltName=DNS:127.0.0.1,IP:127.0.0.1,DNS:localhost\n"
                "basicConstraints=CA:FALSE\n"
                "keyUsage=critical,digitalSignature,keyEncipherment\n"
                "extendedKeyUsage=serverAuth\n")
    run("x509", "-req", "-sha256", "-days", "3650", "-in", "server.csr", "-CA", "ca.crt",
        "-CAkey", "ca.key", "-CAcreateserial", "-extfile", "server.ext", "-out", "server.crt")
    try:
        os.rename(work, folder)
    except OSError:  # another run made it meanwhile
        shutil.rmtree(work, ignore_errors=True)
    return ca, cert, key


def main():
    global CA_FILE
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--https-port", type=int, default=0)
    parser.add_argument("--cert-dir", help="folder of the test CA; HTTPS is served when given")
    args = parser.parse_args()
    server = Server(("127.0.0.1", args.port), Handler)
    print(server.server_address[1], flush=True)
    if args.cert_dir:
        try:
            CA_FILE, cert, key = make_certificates(args.cert_dir)
            secure = Server(("127.0.0.1", args.https_port), Handler)
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(cert, key)
            # The handshake runs in each request's thread, so one stalled client holds up no other.
            secure.socket = context.wrap_socket(secure.socket, server_side=True,
                                                do_handshake_on_connect=False)
            threading.Thread(target=secure.serve_forever, daemon=True).start()
            print(secure.server_address[1], flush=True)
        except (OSError, subprocess.CalledProcessError, ssl.SSLError) as error:
            CA_FILE = None
            print("test server: no HTTPS (%s)" % error, file=sys.stderr)
            print("", flush=True)  # an empty second line: HTTP only
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
