"""Serves the page's folder (build-web/) over HTTP as a static host would, with the
precompressed copies the build writes beside the page's files: a request for NAME
from a browser that takes gzip gets NAME.gz with Content-Encoding: gzip.

serve_web.py FOLDER [HOST] [PORT]   (make serve-web runs it)"""
import functools
import http.server
import os
import sys
import threading

TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.mjs': 'text/javascript',
         '.json': 'application/json', '.webmanifest': 'application/manifest+json'}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)
    # Pages served from memory beside the folder's files, by path ("/anchor.html").
    extra = {}
    quiet = False

    def send_head(self):
        path = self.path.split('?', 1)[0].split('#', 1)[0]
        if path in self.extra:
            body = self.extra[path]
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            return _Bytes(body)
        local = self.translate_path(path)
        packed = local + '.gz'
        if (os.path.isfile(local) and os.path.isfile(packed)
                and 'gzip' in self.headers.get('Accept-Encoding', '')
                and os.path.getmtime(packed) >= os.path.getmtime(local)):
            return self._send_packed(local, packed)
        return super().send_head()

    def _send_packed(self, local, packed):
        stat = os.stat(local)
        since = self.headers.get('If-Modified-Since')
        modified = self.date_time_string(int(stat.st_mtime))
        if since == modified:
            self.send_response(304)
            self.end_headers()
            return None
        packed_file = open(packed, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(local))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(os.fstat(packed_file.fileno()).st_size))
        self.send_header('Last-Modified', modified)
        self.end_headers()
        return packed_file

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


class _Bytes:
    def __init__(self, body):
        self.body = body

    def read(self, *args):
        body, self.body = self.body, b''
        return body

    def close(self):
        pass


def serve(folder, host='127.0.0.1', port=0, extra=None, quiet=True):
    """Serves the folder in a thread; returns the server and its base URL. `extra` is
    kept, not copied: what the caller puts there later is served too."""
    handler_class = type('Handler', (PageHandler,), {'extra': {} if extra is None else extra,
                                                     'quiet': quiet})
    handler = functools.partial(handler_class, directory=folder)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, 'http://%s:%d/' % (host, server.server_address[1])


def main():
    folder = sys.argv[1]
    host = sys.argv[2] if len(sys.argv) > 2 else '127.0.0.1'
    port = int(sys.argv[3]) if len(sys.argv) > 3 else 8000
    handler_class = type('Handler', (PageHandler,), {})
    server = http.server.ThreadingHTTPServer(
        (host, port), functools.partial(handler_class, directory=folder))
    print('lifeforms in the browser: http://%s:%d/' % (host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main()
