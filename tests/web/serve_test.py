#!/usr/bin/python3
"""The local server of the browser version: the gzip copy beside a file goes to the browsers that
accept it (and the plain file to the others), and a port already in use is one clear line."""
import gzip
import http.client
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SERVER = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                      'scripts', 'serve_web.py')
PAGE = b'<!doctype html><title>page</title>' + b'x' * 2000
CODE = bytes(range(256)) * 8


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.mkdtemp(prefix='orvane-site-')
        for name, data in [('index.html', PAGE), ('game.wasm', CODE), ('plain.js', b'let a = 1;')]:
            with open(os.path.join(cls.site, name), 'wb') as f:
                f.write(data)
        for name, data in [('index.html.gz', PAGE), ('game.wasm.gz', CODE)]:
            with open(os.path.join(cls.site, name), 'wb') as f:
                f.write(gzip.compress(data))
        cls.server = subprocess.Popen([sys.executable, SERVER, cls.site, '--port', '0'], stdout=subprocess.PIPE,
                                      text=True)
        cls.address = cls.server.stdout.readline().strip()
        cls.port = int(cls.address.rstrip('/').rsplit(':', 1)[1])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.server.stdout.close()
        shutil.rmtree(cls.site)

    def get(self, path, headers):
        connection = http.client.HTTPConnection('127.0.0.1', self.port)
        try:
            connection.request('GET', path, headers=headers)
            response = connection.getresponse()
            return response.status, response.msg, response.read()
        finally:
            connection.close()

    def test_the_gzip_copy_goes_only_where_it_is_accepted(self):
        cases = [
            # path, Accept-Encoding, Content-Encoding sent, type
            ('/', 'gzip, deflate, br', 'gzip', 'text/html', PAGE),
            ('/index.html', 'br', None, 'text/html', PAGE),
            ('/game.wasm', 'gzip', 'gzip', 'application/wasm', CODE),
            ('/game.wasm', '', None, 'application/wasm', CODE),
            ('/plain.js', 'gzip', None, 'text/javascript', b'let a = 1;'),
        ]
        for path, accepted, encoding, kind, content in cases:
            with self.subTest(path=path, accepted=accepted):
                status, headers, body = self.get(path, {'Accept-Encoding': accepted})
                self.assertEqual(status, 200)
                self.assertEqual(headers.get('Content-Encoding'), encoding)
                self.assertTrue(headers['Content-Type'].startswith(kind), headers['Content-Type'])
                self.assertEqual(headers['Vary'], 'Accept-Encoding')
                self.assertEqual(int(headers['Content-Length']), len(body))
                self.assertEqual(gzip.decompress(body) if encoding else body, content)

    def test_an_unchanged_gzip_copy_is_not_sent_again(self):
        _, headers, _ = self.get('/game.wasm', {'Accept-Encoding': 'gzip'})
        status, _, body = self.get('/game.wasm', {'Accept-Encoding': 'gzip',
                                                  'If-Modified-Since': headers['Last-Modified']})
        self.assertEqual((status, body), (304, b''))

    def test_a_port_in_use_is_one_clear_line(self):
        second = subprocess.run([sys.executable, SERVER, self.site, '--port', str(self.port)],
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(second.returncode, 1)
        self.assertEqual(second.stdout, '')
        lines = second.stderr.strip().splitlines()
        self.assertEqual(len(lines), 1, second.stderr)
        self.assertIn('Port %d' % self.port, lines[0])
        self.assertIn('--port', lines[0])


if __name__ == '__main__':
    unittest.main(verbosity=2)
