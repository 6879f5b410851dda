"""The browser version's figures in a headless browser, each beside an anchor from the
same run, at normal speed and with the CPU slowed 4 times as a phone's:
- the page's weight, as files and gzipped, and what a first and a repeat visit transfer;
- the first screen after the navigation began, on a first and on a repeat visit (the
  page's worker stopped, as a later visit finds it), each in a tab with nothing of an
  earlier visit in its memory, against an anchor page that loads and compiles the same
  files, from the browser's cache on a repeat, and puts one picture on a canvas; beside
  it, the program's own first frame (the page's first screen is the build's picture of
  it until then, where the program's first screen is that);
- the IndexedDB transactions before the first screen;
- the fastest growth: generations a second and how busy the main thread is, against an
  anchor page that puts a whole picture on the canvas 60 times a second;
- the timers at a key wait;
- a save into the zoo: the stores of IndexedDB it makes and the time from its Enter to the
  screen's word that it is in the zoo.

web_bench.py PAGE_FOLDER [BROWSER] [--runs N]   (make bench runs it after make web)"""
import gzip
import json
import os
import re
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'tests', 'web'))
sys.path.insert(0, os.path.join(HERE, '..', 'tools'))
import devtools  # noqa: E402
import serve_web  # noqa: E402

# The anchor page: the same files fetched, the module compiled, one picture drawn.
ANCHOR = '''<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>anchor</title>
<link rel="stylesheet" href="page.css"></head>
<body><canvas id="screen" width="720" height="540"></canvas>
<script>
(async () => {
  const context = document.getElementById('screen').getContext('2d');
  const picture = new ImageData(720, 540);
  picture.data.fill(255);
  if (location.search.startsWith('?frames=')) {
    // The floor of the fastest growth: the rectangle that the growth changes, put on
    // the canvas 60 times a second.
    const [x, y, w, h] = location.search.slice(8).split(',').map(Number);
    let frame = 0;
    const next = () => {
      picture.data[(frame++ % 1000) * 4] = frame & 255;
      context.putImageData(picture, 0, 0, x, y, w, h);
      window.anchorFrames = frame;
      setTimeout(next, 1000 / 60);
    };
    next();
    return;
  }
  await Promise.all([
    WebAssembly.compileStreaming(fetch('lifeforms.wasm')),
    ...FILES.map(name => fetch(name).then(answer => answer.arrayBuffer())),
  ]);
  context.putImageData(picture, 0, 0);
})();
</script></body></html>
'''

# Put into every page before its own scripts: the time of the first picture on a canvas
# (put there, or drawn from an image: the page's picture of its first screen), the time
# of the first picture put there (the program's own first frame, on the page), and the
# IndexedDB transactions opened before the first picture.
HOOKS = '''(() => {
  const bench = window.benchPage = {firstDrawAt: null, firstPutAt: null,
                                    transactions: {readonly: 0, readwrite: 0}, before: null,
                                    draws: 0};
  const first = () => {
    if (bench.firstDrawAt === null) {
      bench.firstDrawAt = performance.now();
      bench.before = Object.assign({}, bench.transactions);
    }
  };
  const drawImage = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function () {
    first();
    return drawImage.apply(this, arguments);
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    bench.draws++;
    if (bench.firstPutAt === null) bench.firstPutAt = performance.now();
    // The largest rectangle put since the bench last cleared it.
    if (arguments.length === 7 && (!bench.rect ||
                                   arguments[5] * arguments[6] > bench.rect[2] * bench.rect[3])) {
      bench.rect = Array.from(arguments).slice(3);
      bench.canvasWidth = this.canvas.width;
    }
    first();
    return put.apply(this, arguments);
  };
  const open = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode) {
    bench.transactions[mode === 'readwrite' ? 'readwrite' : 'readonly']++;
    return open.apply(this, arguments);
  };
})();'''

# The page's folder, but for the precompressed copies.
def page_files(folder):
    return sorted(name for name in os.listdir(folder)
                  if os.path.isfile(os.path.join(folder, name)) and not name.endswith('.gz'))


def gzipped_size(path):
    with open(path, 'rb') as source:
        return len(gzip.compress(source.read(), 9))


def metric(page, name):
    for entry in page.call('Performance.getMetrics')['metrics']:
        if entry['name'] == name:
            return entry['value']
    return 0.0


class Session:
    """One browser, its page target, and the server of the page's folder."""

    def __init__(self, folder, browser_binary):
        self.folder = folder
        self.extra = {}
        self.anchor_loads(page_files(folder))
        self.server, self.base = serve_web.serve(folder, extra=self.extra)
        self.browser = devtools.Browser(browser_binary)
        self.page = self.browser.page()
        self.page.call('Performance.enable')
        self.page.call('Network.enable')
        self.page.call('ServiceWorker.enable')
        self.page.before_load(HOOKS)

    def anchor_loads(self, files):
        """The anchor page fetches these files, and compiles the module."""
        others = [name for name in files if name not in ('lifeforms.wasm', 'index.html')]
        self.extra['/anchor.html'] = ANCHOR.replace('FILES', json.dumps(others)).encode()

    def close(self):
        try:
            self.page.close()
        finally:
            self.browser.close()
            self.server.shutdown()

    def throttle(self, rate):
        self.page.call('Emulation.setCPUThrottlingRate', rate=rate)

    def forget(self):
        """A first visit: no cache, no storage, and no module compiled in the tab's
        memory by an earlier visit."""
        self.page.open('about:blank')
        self.page.call('Network.clearBrowserCache')
        self.page.call('Storage.clearDataForOrigin', origin=self.base.rstrip('/'),
                       storageTypes='all')
        self.page.call('HeapProfiler.collectGarbage')

    def leave(self):
        """Leaves the page as a user does before a repeat visit, which comes to a tab
        of its own: the page's worker stopped, as the browser stops an idle one, and
        nothing of the page left in the tab's memory (its compiled module, whose code
        the next page of the tab would find there rather than compile it again)."""
        self.page.open('about:blank')
        self.page.call('ServiceWorker.stopAllWorkers')
        self.page.call('HeapProfiler.collectGarbage')

    def visit(self, name):
        """Opens the page; returns when it has put a picture on its canvas, with the times
        in ms of its first picture and of the first it put, and the transactions before
        the first."""
        self.page.events.clear()
        self.page.call('Page.navigate', url=self.base + name)
        self.page.wait_for('window.benchPage && benchPage.firstPutAt !== null', 60)
        return self.page.evaluate('[benchPage.firstDrawAt, benchPage.firstPutAt, benchPage.before]')

    def loaded(self):
        """The names of the page's files that the last navigation fetched."""
        self.page.call('Runtime.evaluate', expression='0')
        names = set()
        for event in self.page.events:
            if event.get('method') == 'Network.responseReceived':
                url = event['params']['response']['url']
                if url.startswith(self.base):
                    names.add(url[len(self.base):].split('?')[0].split('#')[0])
        return sorted(name for name in names if os.path.isfile(os.path.join(self.folder, name)))

    def transferred(self):
        """The bytes the network carried since the last navigation began."""
        # Events arrive with the answers of later calls: one more call collects them.
        self.page.call('Runtime.evaluate', expression='0')
        return sum(event['params'].get('encodedDataLength', 0) for event in self.page.events
                   if event.get('method') == 'Network.loadingFinished')


def ratio(value, anchor):
    return value / anchor if anchor > 0 else float('nan')


def visits(session, runs):
    """The first screen of first and repeat visits, the page and the anchor in turn; and
    the page's program's own first frame ('program')."""
    times = {(who, kind): [] for who in ('page', 'program', 'anchor')
             for kind in ('first', 'repeat')}
    transactions, transfer = None, {}
    for run in range(runs):
        for who, name in (('page', 'index.html'), ('anchor', 'anchor.html')):
            session.forget()
            at, put_at, before = session.visit(name)
            times[(who, 'first')].append(at)
            if who == 'page':
                times[('program', 'first')].append(put_at)
                transactions = before
                transfer['first'] = session.transferred()
                transfer['files'] = session.loaded()
                session.anchor_loads(transfer['files'])
                # The page settles (its first stores done) before it is left.
                session.page.wait_for_key_wait()
                time.sleep(0.5)
            session.leave()
            at, put_at, _ = session.visit(name)
            times[(who, 'repeat')].append(at)
            if who == 'page':
                times[('program', 'repeat')].append(put_at)
                transfer['repeat'] = session.transferred()
                session.page.wait_for_key_wait()
            else:
                # The anchor's repeat takes its files from the browser's cache, as the
                # page's does from its worker's: what it transfers is its own page.
                transfer['anchor repeat'] = session.transferred()
    return times, transactions, transfer


def generation(page):
    found = re.search(r'generation (\d+)', page.evaluate('document.title') or '')
    return int(found.group(1)) if found else None


def next_generation(page, timeout=2):
    """The generation the title names as it changes: the title changes a few times a
    second, so that a count read as it changes is the count at the time it is read."""
    before, deadline = generation(page), time.time() + timeout
    while time.time() < deadline:
        now = generation(page)
        if now != before:
            return now
        time.sleep(0.002)
    return None


def fresh_start_to_menu(session):
    """A first visit answered through its two questions and the title, at the main menu."""
    page = session.page
    session.forget()
    session.visit('index.html')
    page.through_greeting()
    return page


def busy_windows(pages, count, seconds):
    """Over `count` windows of `seconds`, for each (page, counter) at once: the counter's
    rate a second and the main thread's busy share, the time its tasks ran
    (Performance.getMetrics' TaskDuration: the renderer main thread's, which a trace shows
    to be its processor time too, stretched by the CPU slowdown as a slower CPU's)."""
    windows = [[] for _ in pages]
    for _ in range(count):
        starts = [(counter(), metric(page, 'TaskDuration'), time.time()) for page, counter in pages]
        time.sleep(seconds)
        for (page, counter), (start_count, start_busy, start), found in zip(pages, starts, windows):
            end_count, end_busy, end = counter(), metric(page, 'TaskDuration'), time.time()
            if start_count is None or end_count is None:
                return None
            found.append(((end_count - start_count) / (end - start),
                          100 * (end_busy - start_busy) / (end - start)))
    return windows


def fastest_growth(session, rate, windows, seconds):
    """Generations a second and the main thread's busy share in a growth at the fastest
    speed, in each window, and beside it in the same windows the anchor page in a tab of
    its own site (a renderer of its own) drawing the rectangle the growth changes; None
    when the growth ended first."""
    page = fresh_start_to_menu(session)
    # A design of eight neighbours in the large habitat from a five-cell seed that
    # grows for thousands of generations; a design grows at the fastest speed.
    page.press('3', '3', '1', '1', '3', '2')
    page.press('ArrowRight', 'Insert', 'ArrowRight', 'Insert', 'ArrowDown', 'ArrowLeft',
          'ArrowLeft', 'Insert', 'ArrowRight', 'Insert', 'ArrowDown', 'Insert', 'Enter')
    page.wait_for_text('PRESS ANY KEY TO CONTINUE')
    page.press(' ')
    # The growth names its generation in the page's title.
    page.wait_for('/generation [0-9]+/.test(document.title)')
    # The tests' copy of each frame's text memory is no part of the page.
    page.evaluate('lifeformsPage.noteFrame = () => {}')
    # The largest rectangle that the growth's frames change over half a second.
    page.evaluate('benchPage.rect = null')
    time.sleep(0.5)
    # The changed rectangle on the anchor's canvas of the picture's 720 x 540 units, however
    # many pixels across the page's canvas has.
    x, y, w, h = page.evaluate('benchPage.rect')
    across = 720 / page.evaluate('benchPage.canvasWidth')
    rect = [x * across, y, w * across, h]
    anchor = session.browser.new_page()
    try:
        anchor.call('Performance.enable')
        anchor.call('Emulation.setCPUThrottlingRate', rate=rate)
        anchor.open(session.base.replace('127.0.0.1', 'localhost') + 'anchor.html?frames=%s'
                    % ','.join(str(int(v)) for v in rect))
        time.sleep(1)
        found = busy_windows([(page, lambda: next_generation(page)),
                              (anchor, lambda: anchor.evaluate('window.anchorFrames'))],
                             windows, seconds)
    finally:
        anchor.call('Page.close')
        anchor.close()
    return None if found is None else (rect, found[0], found[1])


def median_range(values, unit=''):
    return '%.1f%s (%.1f-%.1f)' % (statistics.median(values), unit, min(values), max(values))


def key_wait_timers(session):
    """How often the page's timers fire at a key wait with nothing blinking."""
    page = session.page
    session.forget()
    session.visit('index.html')
    page.evaluate('''(() => { window.timerCalls = 0; const s = window.setTimeout;
        window.setTimeout = function (f, ms) { window.timerCalls++; return s(f, ms); }; })()''')
    page.wait_for_key_wait()
    time.sleep(2)
    return page.evaluate('window.timerCalls')


def zoo_saves(session, saves):
    """Each save of a small design into the zoo: the stores of IndexedDB it makes and
    its time in ms."""
    page = fresh_start_to_menu(session)
    figures = []
    for n in range(saves):
        page.press('3', '1', '1', '1', '1', '2')
        page.press('Insert', 'ArrowRight', 'Insert', 'ArrowRight', 'Insert', 'Enter')
        page.wait_for_text('PRESS ANY KEY TO CONTINUE')
        page.press(' ')
        page.wait_for_text('Do you want to save the whole life form', 120)
        page.press('y')
        page.wait_for_text('and press Enter')
        page.press(*('SAVE%d' % n))
        page.wait_for_key_wait()
        stores = page.evaluate('lifeformsPage.persists')
        page.evaluate('''(() => { window.saveDone = 0;
            document.addEventListener('keydown', () => { window.saveStart = performance.now(); },
                                      {capture: true, once: true});
            const text = document.getElementById('screen-text');
            const watch = new MutationObserver(() => {
              if (!text.textContent.includes('The life form is now in the zoo.')) return;
              window.saveDone = performance.now();
              watch.disconnect(); });
            watch.observe(text, {childList: true, characterData: true, subtree: true}); })()''')
        page.key('Enter')
        page.wait_for('window.saveDone > 0')
        figures.append((page.evaluate('lifeformsPage.persists') - stores,
                        page.evaluate('window.saveDone - window.saveStart')))
        page.press('n')
        page.wait_for_text('Press any key to continue:')
        page.press(' ')
        page.wait_for_text('Your options are')
    return figures


def print_weight(folder, files):
    """The weight of the files a first visit loads, as they are and gzipped."""
    raw = sum(os.path.getsize(os.path.join(folder, name)) for name in files)
    packed = sum(gzipped_size(os.path.join(folder, name)) for name in files)
    module = os.path.getsize(os.path.join(folder, 'lifeforms.wasm'))
    print('page weight: %.0f kB in the %d files a first visit loads (module %.0f kB); '
          'gzipped %.0f kB (goal 200 kB)' % (raw / 1000, len(files), module / 1000, packed / 1000))


def median_min(values):
    return '%.0f ms (min %.0f)' % (statistics.median(values), min(values))


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith('--')]
    runs = 5
    if '--runs' in sys.argv:
        runs = int(sys.argv[sys.argv.index('--runs') + 1])
        arguments.remove(str(runs))
    folder = arguments[0]
    browser_binary = arguments[1] if len(arguments) > 1 else '/usr/bin/chromium-headless-shell'

    session = Session(folder, browser_binary)
    try:
        print('at a key wait: %d timers in 2 s' % key_wait_timers(session))
        for rate in (1, 4):
            session.throttle(rate)
            label = 'normal CPU' if rate == 1 else 'CPU slowed %d x' % rate
            if '--growth' in sys.argv:
                times = None
            else:
                times, transactions, transfer = visits(session, runs)
            for kind in (() if times is None else ('first', 'repeat')):
                goal = 1.5 if kind == "first" else 1.3
                page_times, anchor_times = times[('page', kind)], times[('anchor', kind)]
                program_times = times[('program', kind)]
                print('%s, %s visit: first screen %s against the anchor page %s: %.2f x '
                      '(goal %.1f x); the program\'s own first frame %s: %.2f x'
                      % (label, kind, median_min(page_times), median_min(anchor_times),
                         ratio(statistics.median(page_times), statistics.median(anchor_times)),
                         goal, median_min(program_times),
                         ratio(statistics.median(program_times), statistics.median(anchor_times))))
            if times is not None and rate == 1:
                print_weight(folder, transfer['files'])
            if times is not None:
                print('%s: transfer %.0f kB on a first visit, %.0f kB on a repeat visit (the '
                      'anchor page %.1f kB); IndexedDB before the first screen: %d read-write, '
                      '%d read-only transactions'
                      % (label, transfer['first'] / 1000, transfer['repeat'] / 1000,
                         transfer['anchor repeat'] / 1000, transactions['readwrite'],
                         transactions['readonly']))
            saves = zoo_saves(session, runs)
            print('%s, a save into the zoo: %s stores of IndexedDB, %s'
                  % (label, '/'.join(sorted({str(n) for n, _ in saves})),
                     median_min([t for _, t in saves])))
            grown = fastest_growth(session, rate, 2 * runs, 3)
            goal = 8 if rate == 1 else 25
            if grown is None:
                print('%s: the growth ended before it could be measured' % label)
                continue
            rect, windows, anchor = grown
            print('%s, fastest growth: %s generations a second, main thread busy %s '
                  '(goal %d %%); the anchor page, %s pictures of %d x %d a second: busy %s'
                  % (label, median_range([w[0] for w in windows]),
                     median_range([w[1] for w in windows], ' %'), goal,
                     median_range([w[0] for w in anchor]), rect[2], rect[3],
                     median_range([w[1] for w in anchor], ' %')))
        print('(%d runs each, medians; the fastest growth and its anchor side by side in the '
              'same %d windows of 3 s: medians (min-max); on %d cores)'
              % (runs, 2 * runs, os.cpu_count()))
    finally:
        session.close()


if __name__ == '__main__':
    main()
