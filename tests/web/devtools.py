"""A small driver of a headless browser over the DevTools protocol, for the tests of
the browser version: start the browser, open a page, evaluate, press keys, read pixels."""
import base64
import functools
import http.server
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import unittest
import urllib.request

import websocket


with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'page_hooks.js')) as hooks:
    HOOKS = hooks.read()


class PageError(Exception):
    pass


def serve(folder):
    """Serves the folder on a free port of localhost; returns the server and its base URL."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, 'http://127.0.0.1:%d/' % server.server_address[1]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.js': 'text/javascript'})

    def log_message(self, *args):
        pass


class Browser:
    def __init__(self, binary):
        self.profile = tempfile.mkdtemp(prefix='lifeforms-browser-')
        arguments = [binary, '--headless', '--disable-gpu', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update',
                     '--disable-sync', '--user-data-dir=' + self.profile,
                     '--remote-debugging-port=0', '--autoplay-policy=no-user-gesture-required',
                     'about:blank']
        if os.geteuid() == 0:
            arguments.insert(1, '--no-sandbox')
        # Debian's launcher is a shell script that starts the browser as its child: the
        # browser gets a process group of its own, which close() ends whole.
        self.process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True, start_new_session=True)
        endpoint = None
        deadline = time.time() + 30
        while time.time() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            found = re.search(r'DevTools listening on (ws://\S+)', line)
            if found:
                endpoint = found.group(1)
                break
        if endpoint is None:
            self.close()
            raise PageError('the browser did not start')
        threading.Thread(target=self._drain, daemon=True).start()
        self.http = 'http://' + endpoint.split('/')[2]

    def _drain(self):
        for _ in self.process.stderr:
            pass

    def page(self):
        """The browser's tab, with the test hooks (page_hooks.js) put into every page it opens."""
        with urllib.request.urlopen(self.http + '/json/list') as answer:
            targets = json.load(answer)
        target = next(t for t in targets if t['type'] == 'page')
        page = Page(target['webSocketDebuggerUrl'])
        page.before_load(HOOKS)
        return page

    def new_page(self):
        """Another tab of the same profile (the same origin's storage), with the hooks."""
        request = urllib.request.Request(self.http + '/json/new?about:blank', method='PUT')
        with urllib.request.urlopen(request) as answer:
            target = json.load(answer)
        page = Page(target['webSocketDebuggerUrl'])
        page.before_load(HOOKS)
        return page

    def close(self):
        """Ends every process of the browser's group, the launcher and all it started."""
        group = self.process.pid
        self._signal_group(group, signal.SIGTERM)
        deadline = time.time() + 10
        # The launcher is reaped as it goes, so that a zombie does not keep the group.
        while time.time() < deadline and (self.process.poll() is None or self._group_alive(group)):
            time.sleep(0.05)
        self._signal_group(group, signal.SIGKILL)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
        shutil.rmtree(self.profile, ignore_errors=True)

    @staticmethod
    def _signal_group(group, number):
        try:
            os.killpg(group, number)
        except ProcessLookupError:
            pass

    @staticmethod
    def _group_alive(group):
        try:
            os.killpg(group, 0)
            return True
        except ProcessLookupError:
            return False


# A page's function of a canvas: its pixels' (r, g, b) bytes, row by row, in base64.
CANVAS_RGB = '''(canvas) => {
    const d = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let s = ""; for (let i = 0; i < d.length; i += 4)
      s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
    return btoa(s); }'''


class Page:
    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.call('Page.enable')
        self.call('Runtime.enable')

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') == self.next_id:
                if 'error' in message:
                    raise PageError('%s: %s' % (method, message['error']))
                return message.get('result', {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True,
                           awaitPromise=True)
        if 'exceptionDetails' in result:
            raise PageError('%s: %s' % (expression, result['exceptionDetails']))
        return result['result'].get('value')

    def before_load(self, script):
        self.call('Page.addScriptToEvaluateOnNewDocument', source=script)

    def open(self, url):
        self.events.clear()
        self.call('Page.navigate', url=url)
        self.wait_for('document.readyState === "complete"')

    def reload(self):
        self.call('Page.reload', ignoreCache=True)
        time.sleep(0.2)
        self.wait_for('document.readyState === "complete"')

    def wait_for(self, expression, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.05)
        message = self.evaluate('(document.getElementById("message") || {}).textContent')
        raise PageError('waited in vain for %s; the message: %s; the screen:\n%s'
                        % (expression, message, self.screen()))

    def screen(self):
        return self.evaluate('document.getElementById("screen-text").textContent') or ''

    def wait_for_text(self, text, timeout=30):
        return self.wait_for('document.getElementById("screen-text").textContent.includes(%s)'
                             % json.dumps(text), timeout)

    def wait_for_key_wait(self, timeout=60):
        """Waits until the program waits for a key (it has drawn what it draws first)."""
        return self.wait_for('window.lifeformsPage && lifeformsPage.waitsForKey()', timeout)

    def press(self, *keys):
        """Presses each key at the program's next key wait, and sees it taken before the
        next look at the page."""
        for key in keys:
            self.wait_for_key_wait()
            self.key(key)
            self.wait_for('lifeformsPage.pendingKeys() === 0')

    def through_greeting(self):
        """A fresh start answered through its two questions and the title, to the menu."""
        self.wait_for_text('Do you want this in color?')
        self.press('y')
        self.wait_for_text('PCjr')
        self.press('1')
        self.wait_for_text('PRESS ANY KEY')
        # The title looks for a key between its steps rather than waiting for one.
        self.key(' ')
        self.wait_for_text('Your options are')
        self.wait_for_key_wait()

    def key(self, name):
        """Presses a key by its DOM name: "Enter", "ArrowUp", "a"."""
        if len(name) == 1:
            self.call('Input.dispatchKeyEvent', type='keyDown', key=name, text=name)
        else:
            codes = {'Enter': 13, 'Escape': 27, 'Backspace': 8, 'Tab': 9, 'ArrowUp': 38,
                     'ArrowDown': 40, 'ArrowLeft': 37, 'ArrowRight': 39}
            self.call('Input.dispatchKeyEvent', type='rawKeyDown', key=name,
                      windowsVirtualKeyCode=codes.get(name, 0))
        self.call('Input.dispatchKeyEvent', type='keyUp', key=name)

    def type(self, text):
        for c in text:
            self.key(c)

    def phone(self, width=390, height=844):
        """A phone's viewport with a touch screen, from the next page opened on."""
        self.call('Emulation.setDeviceMetricsOverride', width=width, height=height,
                  deviceScaleFactor=3, mobile=True)
        self.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)

    def touch(self, points, kind):
        """A touch event of the fingers at the points [(x, y), ...] of the viewport."""
        self.call('Input.dispatchTouchEvent', type=kind,
                  touchPoints=[{'x': x, 'y': y, 'id': n} for n, (x, y) in enumerate(points)])

    def tap(self, x, y):
        self.touch([(x, y)], 'touchStart')
        self.touch([], 'touchEnd')

    def centre_of(self, selector):
        """The centre of the element in the viewport, scrolled into view first."""
        return self.evaluate('''(() => {
            const e = document.querySelector(%s);
            e.scrollIntoView({block: "nearest"});
            const r = e.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2]; })()''' % json.dumps(selector))

    def tap_element(self, selector):
        self.tap(*self.centre_of(selector))

    def insert_text(self, text):
        """Text as a phone's keyboard gives it to the field that has the focus."""
        self.call('Input.insertText', text=text)

    def screenshot(self, path):
        with open(path, 'wb') as out:
            out.write(base64.b64decode(self.call('Page.captureScreenshot', format='png')['data']))

    def canvas_pixels(self):
        """The canvas as rows of (r, g, b) from its own pixels."""
        data = self.evaluate('''(() => {
            const c = document.getElementById("screen");
            return [c.width, c.height, (%s)(c)]; })()''' % CANVAS_RGB)
        width, height, packed = data
        raw = base64.b64decode(packed)
        return width, height, raw

    def close(self):
        self.socket.close()


class PageCase(unittest.TestCase):
    """The page of `folder` served once for the class, and a fresh profile of the browser
    `binary` for each test: a visitor with no zoo yet. The test's main sets both."""
    folder = None
    binary = '/usr/bin/chromium-headless-shell'

    @classmethod
    def setUpClass(cls):
        cls.server, cls.base = serve(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()

    def setUp(self):
        self.browser = Browser(self.binary)
        self.page = self.browser.page()

    def tearDown(self):
        self.page.close()
        self.browser.close()
