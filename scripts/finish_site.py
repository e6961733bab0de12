#!/usr/bin/python3
"""Finishes the browser build's site folder after the game is linked into it.

Usage: finish_site.py WEB_DIR ICON_DIR SITE_DIR

Copies the page's files from WEB_DIR (stylesheets inlined into index.html, so that nothing but the
page itself stands between the browser and its first paint), the icons from ICON_DIR into icon/,
tells the page how large the game's three files are once unpacked (for its progress bar), writes
the service worker with this build's version and its list of files, and a gzip copy beside every
file that compresses, for servers that send precompressed files.
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import sys

GAME_FILES = ['orvane64.wasm', 'orvane64.data', 'orvane64.js']
SERVICE_WORKER = 'orvane64-sw.js'
STYLESHEET = re.compile(r'<link rel="stylesheet" href="([^"/]+)">')
# Already compressed, or too small to gain anything.
KEPT_AS_THEY_ARE = ('.png', '.gz')
SMALLEST_COMPRESSED = 512


def write_if_changed(path, data):
    """Leaves a file that already holds `data` alone, so that its time stamp says when it changed."""
    if os.path.exists(path):
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    with open(path, 'wb') as f:
        f.write(data)


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def page(web_dir, site_dir):
    html = read(os.path.join(web_dir, 'index.html')).decode()
    html = STYLESHEET.sub(lambda m: '<style>\n%s</style>' % read(os.path.join(web_dir, m.group(1))).decode(), html)
    sizes = {name: os.path.getsize(os.path.join(site_dir, name)) for name in GAME_FILES}
    build = '<script type="application/json" id="build-files">%s</script>\n' % json.dumps(sizes)
    return html.replace('</head>', build + '</head>', 1).encode()


def site_files(site_dir):
    names = []
    for folder, _, files in os.walk(site_dir):
        for name in files:
            path = os.path.relpath(os.path.join(folder, name), site_dir)
            if not path.endswith('.gz') and path != SERVICE_WORKER:
                names.append(path)
    return sorted(names)


def main():
    web_dir, icon_dir, site_dir = sys.argv[1:4]
    inlined = STYLESHEET.findall(read(os.path.join(web_dir, 'index.html')).decode())
    for name in os.listdir(web_dir):
        if name not in ['index.html', SERVICE_WORKER] + inlined:
            write_if_changed(os.path.join(site_dir, name), read(os.path.join(web_dir, name)))
    write_if_changed(os.path.join(site_dir, 'index.html'), page(web_dir, site_dir))
    os.makedirs(os.path.join(site_dir, 'icon'), exist_ok=True)
    for name in os.listdir(icon_dir):
        if re.fullmatch(r'orvane64-\d+\.png', name):
            write_if_changed(os.path.join(site_dir, 'icon', name), read(os.path.join(icon_dir, name)))

    files = site_files(site_dir)
    version = hashlib.sha256()
    for name in files:
        version.update(name.encode() + b'\0' + read(os.path.join(site_dir, name)) + b'\0')
    worker = read(os.path.join(web_dir, SERVICE_WORKER)).decode()
    worker = worker.replace('@VERSION@', version.hexdigest()[:16]).replace('@FILES@', json.dumps(['./'] + files))
    write_if_changed(os.path.join(site_dir, SERVICE_WORKER), worker.encode())

    for name in files + [SERVICE_WORKER]:
        path = os.path.join(site_dir, name)
        packed = path + '.gz'
        if name.endswith(KEPT_AS_THEY_ARE) or os.path.getsize(path) < SMALLEST_COMPRESSED:
            if os.path.exists(packed):
                os.remove(packed)
            continue
        write_if_changed(packed, gzip.compress(read(path), 9, mtime=0))


if __name__ == '__main__':
    main()
