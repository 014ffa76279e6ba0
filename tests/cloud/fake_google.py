#!/usr/bin/env python3
"""A fake of Google's OAuth device flow and the Drive v3 calls the cloud save
makes, for tests. Standard library only; listens on 127.0.0.1 on a free port
and writes that port to the file given with --port-file.

Tests steer it with POST /_control (a JSON object merged into the settings
below) and read it with GET /_inspect/... (plain text):
  /_inspect/requests          one line per request: METHOD path?query @milliseconds
  /_inspect/files             one line per Drive file: id name parents description
  /_inspect/content?id=ID     the file's content
Settings:
  token_script: list of {"status": n, "body": {...}} answered in turn to
                device-code polls (then "authorization_pending")
  device: fields that replace the device-code response's (null removes one)
  device_status: status of the device-code endpoint (default 200)
  revoked: list of refresh tokens the token endpoint refuses
  refresh_omit_expires: answer refreshes without expires_in
  fail: {"METHOD /path-prefix": status} answered instead of the real thing
  delay: seconds every answer waits first
  files: list of Drive files to add ({"name", "content", "modifiedTime", "parents"})
"""
import argparse
import json
import re
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOCK = threading.Lock()
STATE = {
    "settings": {"token_script": [], "device": {}, "device_status": 200, "revoked": [], "fail": {},
                 "delay": 0, "refresh_omit_expires": False},
    "requests": [],
    "files": {},      # id -> dict(name, mimeType, parents, description, content, modifiedTime)
    "access": set(),  # access tokens handed out
    "counter": 0,
}


def next_id(prefix):
    STATE["counter"] += 1
    return "%s%d" % (prefix, STATE["counter"])


def now_rfc3339(offset=0):
    t = time.time() + offset + STATE["counter"]  # strictly increasing
    return time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(t)) + ".000Z"


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def reply(self, status, body, ctype="application/json"):
        data = body if isinstance(body, bytes) else (
            body.encode() if isinstance(body, str) else json.dumps(body).encode())
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def body(self):
        n = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(n) if n else b""

    def authorized(self):
        auth = self.headers.get("Authorization", "")
        return auth.startswith("Bearer ") and auth[7:] in STATE["access"]

    def handle_any(self, method):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        raw = self.body()
        if url.path.startswith("/_"):
            return self.control(method, url.path, query, raw)
        with LOCK:
            STATE["requests"].append("%s %s @%d" % (method, self.path, int(time.monotonic() * 1000)))
            settings = STATE["settings"]
            delay = settings["delay"]
            fail = None
            for key, status in settings["fail"].items():
                m, prefix = key.split(" ", 1)
                if m == method and url.path.startswith(prefix):
                    fail = status
        if delay:
            time.sleep(delay)
        if fail is not None:
            return self.reply(fail, {"error": {"code": fail, "message": "forced failure"}})
        with LOCK:
            status, body, ctype = self.route(method, url.path, query, raw)
        self.reply(status, body, ctype)

    def control(self, method, path, query, raw):
        with LOCK:
            if path == "/_control":
                STATE["requests"].append("CONTROL %s @%d" % (raw.decode(), int(time.monotonic() * 1000)))
                update = json.loads(raw or b"{}")
                for f in update.pop("files", []):
                    fid = next_id("seed")
                    STATE["files"][fid] = {
                        "name": f["name"], "mimeType": f.get("mimeType", "application/json"),
                        "parents": f.get("parents", []), "description": f.get("description", ""),
                        "content": f.get("content", "").encode(), "modifiedTime": f["modifiedTime"]}
                STATE["settings"].update(update)
                return self.reply(200, {"ok": True})
            if path == "/_inspect/requests":
                return self.reply(200, "".join(r + "\n" for r in STATE["requests"]), "text/plain")
            if path == "/_inspect/files":
                lines = ["%s %s %s %s" % (fid, f["name"], ",".join(f["parents"]) or "-", f["description"])
                         for fid, f in STATE["files"].items()]
                return self.reply(200, "".join(l + "\n" for l in lines), "text/plain")
            if path == "/_inspect/content":
                f = STATE["files"].get(query.get("id", [""])[0])
                return self.reply(200 if f else 404, f["content"] if f else b"", "text/plain")
        return self.reply(404, {})

    # ---- the services ----

    def route(self, method, path, query, raw):
        s = STATE["settings"]
        form = urllib.parse.parse_qs(raw.decode("latin-1")) if path in ("/device/code", "/token") else {}
        if method == "POST" and path == "/device/code":
            if s["device_status"] != 200:
                return s["device_status"], {"error": "invalid_client"}, "application/json"
            resp = {"device_code": "DEV-1", "user_code": "WXYZ-1234",
                    "verification_url": "https://device.example/verify", "expires_in": 1800, "interval": 5}
            for k, v in s["device"].items():
                if v is None:
                    resp.pop(k, None)
                else:
                    resp[k] = v
            if form.get("client_id", [""])[0] == "":
                return 401, {"error": "invalid_client"}, "application/json"
            return 200, resp, "application/json"
        if method == "POST" and path == "/token":
            grant = form.get("grant_type", [""])[0]
            if grant == "refresh_token":
                token = form.get("refresh_token", [""])[0]
                if token in s["revoked"]:
                    return 400, {"error": "invalid_grant"}, "application/json"
                access = next_id("acc-")
                STATE["access"].add(access)
                resp = {"access_token": access, "token_type": "Bearer"}
                if not s["refresh_omit_expires"]:
                    resp["expires_in"] = 3599
                return 200, resp, "application/json"
            if s["token_script"]:
                step = s["token_script"].pop(0)
                body = step.get("body", {})
                if isinstance(body, dict) and body.get("access_token"):
                    STATE["access"].add(body["access_token"])
                return step.get("status", 200), body, "application/json"
            return 428, {"error": "authorization_pending"}, "application/json"

        if not self.authorized():
            return 401, {"error": {"code": 401, "message": "Invalid Credentials"}}, "application/json"
        files = STATE["files"]
        if path == "/drive/v3/files" and method == "GET":
            q = query.get("q", [""])[0]
            name = re.search(r"name='([^']*)'", q).group(1)
            folder = "mimeType='application/vnd.google-apps.folder'" in q
            found = [(fid, f) for fid, f in files.items() if f["name"] == name and
                     (f["mimeType"] == "application/vnd.google-apps.folder") == folder]
            if query.get("orderBy", [""])[0] == "modifiedTime desc":
                found.sort(key=lambda p: p[1]["modifiedTime"], reverse=True)
            return 200, {"files": [{"id": fid, "name": f["name"], "modifiedTime": f["modifiedTime"],
                                    "size": str(len(f["content"])), "description": f["description"],
                                    "parents": f["parents"]} for fid, f in found]}, "application/json"
        if path == "/drive/v3/files" and method == "POST":
            meta = json.loads(raw)
            fid = next_id("folder-")
            files[fid] = {"name": meta["name"], "mimeType": meta["mimeType"], "parents": [],
                          "description": "", "content": b"", "modifiedTime": now_rfc3339()}
            return 200, {"id": fid, "name": meta["name"]}, "application/json"
        m = re.fullmatch(r"/drive/v3/files/([^/]+)", path)
        if m:
            f = files.get(m.group(1))
            if not f:
                return 404, {"error": {"code": 404}}, "application/json"
            if method == "GET" and query.get("alt", [""])[0] == "media":
                return 200, f["content"], "application/octet-stream"
            if method == "PATCH":
                remove = query.get("removeParents", [""])[0]
                add = query.get("addParents", [""])[0]
                if remove:
                    f["parents"] = [p for p in f["parents"] if p != remove]
                if add and add not in f["parents"]:
                    f["parents"].append(add)
                if raw:
                    f["description"] = json.loads(raw).get("description", f["description"])
                return 200, {"id": m.group(1)}, "application/json"
        if path == "/upload/drive/v3/files" and method == "POST":
            ctype = self.headers.get("Content-Type", "")
            boundary = ctype.split("boundary=", 1)[1]
            parts = raw.split(("--" + boundary).encode())
            meta = json.loads(parts[1].split(b"\r\n\r\n", 1)[1].rstrip(b"\r\n"))
            content = parts[2].split(b"\r\n\r\n", 1)[1][:-2]
            fid = next_id("file-")
            files[fid] = {"name": meta["name"], "mimeType": "application/json",
                          "parents": meta.get("parents", []), "description": meta.get("description", ""),
                          "content": content, "modifiedTime": now_rfc3339()}
            return 200, {"id": fid, "name": meta["name"]}, "application/json"
        m = re.fullmatch(r"/upload/drive/v3/files/([^/]+)", path)
        if m and method == "PATCH":
            f = files.get(m.group(1))
            if not f:
                return 404, {"error": {"code": 404}}, "application/json"
            f["content"] = raw
            f["modifiedTime"] = now_rfc3339()
            return 200, {"id": m.group(1)}, "application/json"
        return 404, {"error": {"code": 404}}, "application/json"

    def do_GET(self):
        self.handle_any("GET")

    def do_POST(self):
        self.handle_any("POST")

    def do_PATCH(self):
        self.handle_any("PATCH")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port-file", required=True)
    ap.add_argument("--tls", help="serve https with this PEM file (certificate and key)")
    args = ap.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    if args.tls:
        import ssl
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(args.tls)
        server.socket = ctx.wrap_socket(server.socket, server_side=True)
    server.daemon_threads = True
    with open(args.port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    import os
    os.replace(args.port_file + ".tmp", args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
