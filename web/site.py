#!/usr/bin/python3
"""Writes the page's files for the wire, from what the build made.

  site.py sprites --from DIR --to DIR --cache DIR [--skip NAME ...]
      the sprites the page downloads, losslessly squeezed (zopflipng: the same pixels in fewer
      bytes), leaving out those the page draws itself
  site.py site --stage DIR --source DIR --out DIR --cache DIR --served FILE ... --art PATH ...
      the site: every served file but the page itself named after its content digest, the
      page's style sheet inlined, the JavaScript minified, and every file beside a Brotli and a
      gzip copy of itself; the page and the service worker keep their names

Squeezing, minifying and compressing take seconds to minutes; their results are kept in the
cache under the digest of what went in, so a build that changed one file redoes one file.
"""

import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import brotli

# Bumped when a step's output changes for the same input, so cached results are not reused.
RECIPE = {'png': 'zopflipng-m-1', 'js': 'terser-1', 'br': 'brotli-11-1', 'gz': 'gzip-9-1'}

# Files whose names are written into the others; a build's digest covers their text after that.
TEXT_SUFFIXES = ('.html', '.js', '.css', '.webmanifest', '.json')


def digest(data):
    return hashlib.sha256(data).hexdigest()


class Cache:
    """Results of slow steps, stored under the digest of their input and recipe."""

    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)

    def get(self, step, data, make):
        key = digest(RECIPE[step].encode() + b'\0' + data)
        path = os.path.join(self.folder, step, key[:2], key)
        try:
            with open(path, 'rb') as f:
                return f.read()
        except FileNotFoundError:
            pass
        out = make(data)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # Written whole, then renamed: builds side by side never read half a file.
        fd, temporary = tempfile.mkstemp(dir=os.path.dirname(path))
        with os.fdopen(fd, 'wb') as f:
            f.write(out)
        os.replace(temporary, path)
        return out


def run_on_file(command, data, suffix):
    """Runs command (with {in} and {out}) on data in a temporary file; the output's bytes."""
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, 'in' + suffix)
        target = os.path.join(folder, 'out' + suffix)
        with open(source, 'wb') as f:
            f.write(data)
        # Debian's Node tools find their modules there; a Node from elsewhere does not look.
        env = dict(os.environ)
        env['NODE_PATH'] = os.pathsep.join(p for p in ('/usr/share/nodejs', env.get('NODE_PATH')) if p)
        subprocess.run([part.format(**{'in': source, 'out': target}) for part in command],
                       check=True, stdout=subprocess.DEVNULL, env=env)
        with open(target, 'rb') as f:
            return f.read()


def squeeze_png(data):
    # Lossless: the pixels, alpha and colours under transparent pixels included, stay the same.
    out = run_on_file(['zopflipng', '-y', '-m', '{in}', '{out}'], data, '.png')
    return out if len(out) < len(data) else data


def minify_js(data):
    # Top-level names stay: the page, the game's glue and the tests reach each other by them.
    return run_on_file(['terser', '{in}', '--compress', '--mangle', '--comments', 'false',
                        '--output', '{out}'], data, '.js')


def minify_css(text):
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    text = re.sub(r'\s+', ' ', text)
    text = re.sub(r'\s*([{}:;,>])\s*', r'\1', text)
    return text.replace(';}', '}').strip()


def brotli_bytes(data):
    return brotli.compress(data, quality=11)


def gzip_bytes(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def jobs():
    return max(1, int(os.environ.get('BINGO_WEB_JOBS') or os.cpu_count() or 2))


def command_sprites(args):
    cache = Cache(args.cache)
    skip = set(args.skip or [])
    os.makedirs(args.to, exist_ok=True)
    for name in os.listdir(args.to):
        os.remove(os.path.join(args.to, name))
    names = sorted(n for n in os.listdir(args.source)
                   if n.endswith('.png') and n[:-4] not in skip)

    def one(name):
        with open(os.path.join(args.source, name), 'rb') as f:
            data = f.read()
        with open(os.path.join(args.to, name), 'wb') as f:
            f.write(cache.get('png', data, squeeze_png))

    with concurrent.futures.ThreadPoolExecutor(jobs()) as pool:
        list(pool.map(one, names))
    missing = skip - {n[:-4] for n in os.listdir(args.source)}
    if missing:
        sys.exit(f'site.py: no sprite called {", ".join(sorted(missing))} to draw')


def digest_name(name, data):
    stem, dot, suffix = name.rpartition('.')
    return f'{stem}.{digest(data)[:10]}.{suffix}' if dot else f'{name}.{digest(data)[:10]}'


def name_pattern(name):
    # The name as a whole word of a path or a string: not a piece of a longer name.
    return re.compile(r'(?<![\w.-])' + re.escape(name) + r'(?![\w-])')


def command_site(args):
    cache = Cache(args.cache)
    files = {}
    for name in args.served:
        with open(os.path.join(args.stage, name), 'rb') as f:
            files[name] = f.read()
    glue = set(args.glue or [])

    # The page: its style sheet inlined, so the first paint waits for nothing.
    page = files['index.html'].decode()
    if 'page.css' in files:
        style = '<style>' + minify_css(files.pop('page.css').decode()) + '</style>'
        page, found = re.subn(r'<link rel="stylesheet" href="page\.css">', lambda _: style, page)
        if found != 1:
            sys.exit('site.py: index.html does not link page.css as expected')
    for name in list(files):
        if name.endswith('.js'):
            files[name] = cache.get('js', files[name], minify_js)
        elif name.endswith('.png'):
            files[name] = cache.get('png', files[name], squeeze_png)

    # Leaves first: a file is named after its content once the names it holds are final.
    final = {}
    patterns = {name: name_pattern(name) for name in files}
    pending = [n for n in files if n != 'index.html']
    while pending:
        progressed = False
        for name in list(pending):
            text_file = name.endswith(TEXT_SUFFIXES) and name not in glue
            text = files[name].decode() if text_file else None
            holds = [other for other in pending if other != name and text is not None
                     and patterns[other].search(text)]
            if holds:
                continue
            if text is not None:
                for other, new in final.items():
                    text = patterns[other].sub(new, text)
                files[name] = text.encode()
            final[name] = digest_name(name, files[name])
            pending.remove(name)
            progressed = True
        if not progressed:
            sys.exit(f'site.py: these files name each other: {", ".join(pending)}')

    build = {
        'art': args.art or [],
        # What the downloads hold once unpacked, for the progress bar: a compressed answer's
        # length says less.
        'sizes': {final[n]: len(files[n]) for n in files if n != 'index.html'},
    }
    for other, new in final.items():
        page = patterns[other].sub(new, page)
    script = ('<script id="build" type="application/json">' + json.dumps(build, separators=(',', ':'))
              + '</script>\n')
    page, found = re.subn(r'(<script\b)', lambda m: script + m.group(1), page, count=1)
    if found != 1:
        sys.exit('site.py: index.html has no script')
    files['index.html'] = page.encode()

    served = sorted(final.values())
    version = digest(b''.join(files[n] for n in sorted(files)))[:16]
    with open(os.path.join(args.source, 'sw.js.in'), encoding='utf-8') as f:
        worker = f.read()
    worker = worker.replace('@BINGO_SITE_VERSION@', version)
    worker = worker.replace('@BINGO_SITE_FILES@', ''.join(f"  './{n}',\n" for n in served))
    files['sw.js'] = cache.get('js', worker.encode(), minify_js)
    final['index.html'] = 'index.html'
    final['sw.js'] = 'sw.js'

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)

    def write(name):
        data = files[name]
        target = os.path.join(args.out, final[name])
        with open(target, 'wb') as f:
            f.write(data)
        with open(target + '.br', 'wb') as f:
            f.write(cache.get('br', data, brotli_bytes))
        with open(target + '.gz', 'wb') as f:
            f.write(cache.get('gz', data, gzip_bytes))

    with concurrent.futures.ThreadPoolExecutor(jobs()) as pool:
        list(pool.map(write, files))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    steps = parser.add_subparsers(dest='step', required=True)
    sprites = steps.add_parser('sprites')
    sprites.add_argument('--from', dest='source', required=True)
    sprites.add_argument('--to', required=True)
    sprites.add_argument('--cache', required=True)
    sprites.add_argument('--skip', nargs='*')
    site = steps.add_parser('site')
    site.add_argument('--stage', required=True)
    site.add_argument('--source', required=True)
    site.add_argument('--out', required=True)
    site.add_argument('--cache', required=True)
    site.add_argument('--served', nargs='+', required=True)
    site.add_argument('--glue', nargs='*')
    site.add_argument('--art', nargs='*')
    args = parser.parse_args()
    {'sprites': command_sprites, 'site': command_site}[args.step](args)


if __name__ == '__main__':
    main()
