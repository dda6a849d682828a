#!/usr/bin/python3
"""Serves the built site as a static web server configured for it would.

  serve.py --directory build-web/site [--bind 127.0.0.1] [--port 8080]

Each file goes out in the smallest form the browser accepts among the precompressed copies the
build wrote beside it (NAME.br, NAME.gz), with Content-Encoding and Vary: Accept-Encoding.
Files named after their content (NAME.0123456789.EXT) are cached for a year and never asked
for again (immutable); the page and the service worker are checked at every visit (no-cache).
Port 0 picks a free port; the line "serving http://HOST:PORT/" says which.
"""

import argparse
import http.server
import os
import re
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.txt': 'text/plain; charset=utf-8',
}
DIGEST_NAME = re.compile(r'\.[0-9a-f]{10}\.[A-Za-z0-9]+$')
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The content codings the Accept-Encoding header allows (q above 0)."""
    codings = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        q = 1.0
        for param in params.split(';'):
            key, _, value = param.strip().partition('=')
            if key == 'q':
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            codings.add(name.strip().lower())
    return codings


class Handler(http.server.BaseHTTPRequestHandler):
    root = '.'
    server_version = 'videobingo'
    sys_version = ''

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def answer(self, body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith('/'):
            path += 'index.html'
        # Only files inside the site, by their plain names: no way up, no hidden files, and
        # the compressed copies only through Accept-Encoding.
        parts = [p for p in path.split('/') if p]
        if (any(p in ('.', '..') or p.startswith('.') or '\0' in p for p in parts) or not parts
                or path.endswith(('.br', '.gz'))):
            self.send_error(404)
            return
        plain = os.path.join(self.root, *parts)
        if not os.path.isfile(plain):
            self.send_error(404)
            return
        chosen, coding = plain, None
        size = os.path.getsize(plain)
        allowed = accepted(self.headers.get('Accept-Encoding'))
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(plain + suffix):
                packed = os.path.getsize(plain + suffix)
                if packed < size:
                    chosen, coding, size = plain + suffix, name, packed
        with open(chosen, 'rb') as f:
            data = f.read()
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(plain)[1], 'application/octet-stream'))
        self.send_header('Content-Length', str(len(data)))
        if coding:
            self.send_header('Content-Encoding', coding)
        self.send_header('Vary', 'Accept-Encoding')
        if DIGEST_NAME.search(parts[-1]):
            self.send_header('Cache-Control', 'public, max-age=31536000, immutable')
        else:
            self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--directory', required=True)
    parser.add_argument('--bind', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--verbose', action='store_true', help='a line per request')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.directory, 'index.html')):
        sys.exit(f'serve.py: {args.directory} holds no built site (./web.sh --build writes one)')
    Handler.root = os.path.abspath(args.directory)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), Handler)
    server.verbose = args.verbose
    host, port = server.server_address[:2]
    print(f'serving http://{"localhost" if host == "127.0.0.1" else host}:{port}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
