#!/usr/bin/python3
"""Serves a folder of static files, WebAssembly with its own MIME type, and the gzip copy the build
wrote beside a file to every browser that accepts it.

Usage: serve_web.py DIRECTORY [--port N] [--host ADDRESS]
(port 8064 and host 127.0.0.1 by default; port 0 picks a free one; the first line printed is the
address to open)
"""
import argparse
import email.utils
import errno
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.wasm': 'application/wasm',
        '.data': 'application/octet-stream',
        '.js': 'text/javascript',
        '.webmanifest': 'application/manifest+json',
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        packed = path + '.gz'
        if 'gzip' not in self.headers.get('Accept-Encoding', '') or not os.path.isfile(packed):
            return super().send_head()
        f = open(packed, 'rb')
        stat = os.fstat(f.fileno())
        since = self.headers.get('If-Modified-Since')
        if since and 'If-None-Match' not in self.headers:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    f.close()
                    self.send_response(http.server.HTTPStatus.NOT_MODIFIED)
                    self.end_headers()
                    return None
            except (TypeError, ValueError):
                pass
        self.send_response(http.server.HTTPStatus.OK)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(stat.st_size))
        self.send_header('Last-Modified', self.date_time_string(stat.st_mtime))
        self.end_headers()
        return f

    def end_headers(self):
        # Every build replaces the files; the browser asks again instead of using a stale copy, and
        # a cache keeps the packed and the plain copy apart.
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Vary', 'Accept-Encoding')
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description='Serves the browser version of ORVANE64.')
    parser.add_argument('directory')
    parser.add_argument('--port', type=int, default=8064)
    parser.add_argument('--host', default='127.0.0.1',
                        help='address to listen on (0.0.0.0 lets other devices on the network in)')
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.directory)
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            sys.exit('Port %d on %s is in use (is the game already served?): stop that server, or choose '
                     'another port with --port N' % (args.port, args.host))
        sys.exit('Cannot serve on %s port %d: %s' % (args.host, args.port, error.strerror))
    with server:
        shown = '127.0.0.1' if args.host in ('0.0.0.0', '') else args.host
        print(f'http://{shown}:{server.server_address[1]}/', flush=True)
        if shown != args.host:
            print('Other devices on the network: this machine\'s address in place of 127.0.0.1', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
