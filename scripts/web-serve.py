#!/usr/bin/env python3
"""Serves the browser build as a web server should: each file's precompressed copy beside it (NAME.br, NAME.gz,
written by scripts/web.sh) goes out with Content-Encoding when the browser accepts it, wasm as application/wasm,
and the page's own files are revalidated on every visit (the service worker keeps the offline copy).

    scripts/web-serve.py [--bind ADDRESS] [--directory DIR] [PORT]     (default 127.0.0.1, build-web, 8080)
"""
import argparse
import email.utils
import http.server
import os
import sys

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".txt": "text/plain; charset=utf-8",
}


def accepted(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        params = params.strip()
        if params.startswith("q="):
            try:
                q = float(params[2:])
            except ValueError:
                q = 0.0
        if name and q > 0:
            allowed.add(name.strip().lower())
    return allowed


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/") or not os.path.isfile(index):
                return super().send_head()
            path = index
        if not os.path.isfile(path):
            return super().send_head()
        allowed = accepted(self.headers.get("Accept-Encoding"))
        chosen, served = None, path
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(path + suffix):
                chosen, served = name, path + suffix
                break
        try:
            f = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(f.fileno())
        size = stat.st_size
        modified = email.utils.formatdate(int(os.stat(path).st_mtime), usegmt=True)
        # The service worker's first copy asks again for what the page has just fetched: it costs no bytes.
        if self.headers.get("If-Modified-Since") == modified:
            f.close()
            self.send_response(304)
            self.send_header("Last-Modified", modified)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(size))
        if chosen:
            self.send_header("Content-Encoding", chosen)
        # A file with compressed copies differs by what the browser accepts: caches must keep them apart.
        if any(os.path.isfile(path + suffix) for _, suffix in ENCODINGS):
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", modified)
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("port", nargs="?", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (0.0.0.0 for every interface)")
    parser.add_argument("--directory", default=os.path.join(os.path.dirname(__file__), "..", "build-web"))
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.directory, "index.html")):
        sys.exit(f"no web build in {args.directory}: run scripts/web.sh first")
    directory = os.path.abspath(args.directory)

    def handler(*a, **kw):
        return Handler(*a, directory=directory, **kw)

    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    server.quiet = args.quiet
    print(f"serving {directory} on http://{args.bind}:{args.port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
