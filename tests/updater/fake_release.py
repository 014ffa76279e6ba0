#!/usr/bin/env python3
"""A stand-in for GitHub's latest-release endpoint and its asset download.

Serves on 127.0.0.1 at a free port, written to --port-file once listening:
  GET /latest          the latest-release reply (--release, --tag, --assets)
  GET /asset/NAME      302 to /storage/NAME (the asset address redirects)
  GET /storage/NAME    the payload file (--download, --payload)
Every request line is appended to --log when given. Runs until killed, or
for --lifetime seconds at most.
"""
import argparse
import http.server
import json
import os
import socketserver
import sys
import threading
import time

WANTED = "vantorre_zare_linux_x86_64.AppImage"


def release_json(args, base, size):
    def asset(name, path=None):
        path = path or name
        return {
            "url": base + "/api/assets/1",
            "id": 1,
            "name": name,
            "label": "",
            "uploader": {"login": "builder", "id": 7},
            "content_type": "application/octet-stream",
            "state": "uploaded",
            "size": size,
            "download_count": 3,
            "browser_download_url": base + "/asset/" + path,
        }

    assets = {
        # A companion file listed before the program: the exact name must win.
        "exact": [asset(WANTED + ".zsync", "zsync"), asset(WANTED)],
        "suffix": [asset("Source code.zip", "src"), asset(WANTED + "-x11", WANTED)],
        "none": [asset("vantorre_zare_windows_x64.zip", "win")],
        "twice": [asset(WANTED), asset(WANTED, "second")],
    }[args.assets]
    return {
        "url": base + "/api/releases/1",
        "id": 1,
        "author": {"login": "builder", "id": 7},
        "tag_name": args.tag,
        "target_commitish": "main",
        "name": "Release " + args.tag,
        "draft": False,
        "prerelease": False,
        "assets": assets,
        "body": "Notes for " + args.tag,
    }


def make_handler(args):
    payload = b""
    if args.payload:
        with open(args.payload, "rb") as f:
            payload = f.read()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *a):
            if args.log:
                with open(args.log, "a") as f:
                    f.write(self.requestline + "\n")

        def reply(self, status, body, ctype="application/json", length=True):
            self.send_response(status)
            self.send_header("Content-Type", ctype)
            if length:
                self.send_header("Content-Length", str(len(body)))
            else:
                self.send_header("Connection", "close")
                self.close_connection = True
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            base = "http://127.0.0.1:%d" % self.server.server_address[1]
            if self.path == "/latest":
                time.sleep(args.check_delay)
                if args.release == "notfound":
                    body = json.dumps({"message": "Not Found", "documentation_url": "x"}).encode()
                    return self.reply(404, body)
                if args.release == "errorpage":
                    return self.reply(502, b"<html><body>Bad gateway</body></html>", "text/html")
                size = args.size if args.size >= 0 else len(payload)
                return self.reply(200, json.dumps(release_json(args, base, size), indent=1).encode())
            if self.path.startswith("/asset/"):
                self.send_response(302)
                self.send_header("Location", base + "/storage/" + self.path[len("/asset/"):])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if self.path.startswith("/storage/"):
                return self.download()
            self.reply(404, b'{"message": "Not Found"}')

        def download(self):
            mode = args.download
            if mode == "error":
                return self.reply(500, b"<html><body>Internal error</body></html>", "text/html")
            if mode == "nolength":
                # No Content-Length: the body ends when the connection closes;
                # sent in pieces over --slow-seconds.
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Connection", "close")
                self.end_headers()
                self.close_connection = True
                step = max(1, len(payload) // 20)
                for i in range(0, len(payload), step):
                    self.wfile.write(payload[i : i + step])
                    self.wfile.flush()
                    time.sleep(args.slow_seconds / 20.0)
                return
            if mode == "truncated":
                # Announces the whole payload, sends half, and hangs up.
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Length", str(len(payload)))
                self.end_headers()
                self.wfile.write(payload[: len(payload) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(payload)))
            self.end_headers()
            if mode == "slow":
                # About --slow-seconds in all, in 20 pieces.
                step = max(1, len(payload) // 20)
                for i in range(0, len(payload), step):
                    self.wfile.write(payload[i : i + step])
                    self.wfile.flush()
                    time.sleep(args.slow_seconds / 20.0)
            else:
                self.wfile.write(payload)

    return Handler


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port-file", required=True)
    p.add_argument("--release", default="ok", choices=["ok", "notfound", "errorpage"])
    p.add_argument("--tag", default="v1.0.19")
    p.add_argument("--assets", default="exact", choices=["exact", "suffix", "none", "twice"])
    p.add_argument("--size", type=int, default=-1, help="size in the release (default: the payload's)")
    p.add_argument("--download", default="ok", choices=["ok", "nolength", "slow", "truncated", "error"])
    p.add_argument("--payload", default="")
    p.add_argument("--check-delay", type=float, default=0.0)
    p.add_argument("--slow-seconds", type=float, default=2.0)
    p.add_argument("--log", default="")
    p.add_argument("--lifetime", type=float, default=120.0)
    args = p.parse_args()

    server = Server(("127.0.0.1", 0), make_handler(args))
    tmp = args.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(tmp, args.port_file)
    # Never outlive a test that forgot to stop it.
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
