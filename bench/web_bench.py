"""The browser version's figures in a headless browser: the weight of module and script,
the time to the first screen, the fastest growth's generations a second and how busy the
page's main thread is meanwhile, and the timers at a key wait.

web_bench.py PAGE_FOLDER [BROWSER]   (make bench runs it after make web)"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import devtools  # noqa: E402


def metric(page, name):
    for entry in page.call('Performance.getMetrics')['metrics']:
        if entry['name'] == name:
            return entry['value']
    return 0.0


def press(page, *keys):
    for key in keys:
        page.wait_for_key_wait()
        page.key(key)
        page.wait_for('lifeformsPage.pendingKeys() === 0')


def main():
    folder = sys.argv[1]
    browser_binary = sys.argv[2] if len(sys.argv) > 2 else '/usr/bin/chromium-headless-shell'
    weight = sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder)
                 if name.endswith(('.wasm', '.js', '.html', '.css')))
    print('module, script and page: %.0f KiB (data %.0f KiB)'
          % (weight / 1024, os.path.getsize(os.path.join(folder, 'lifeforms.data')) / 1024))
    server, base = devtools.serve(folder)
    browser = devtools.Browser(browser_binary)
    try:
        page = browser.page()
        page.call('Performance.enable')
        page.open(base + 'index.html')
        page.wait_for_text('IMPORTANT:')
        print('first screen: %.0f ms after the navigation began'
              % page.evaluate('lifeformsPage.firstTextAt'))

        # A key wait with nothing blinking: how often the page's timers fire.
        page.evaluate('''(() => { window.timerCalls = 0; const s = window.setTimeout;
            window.setTimeout = function (f, ms) { window.timerCalls++; return s(f, ms); }; })()''')
        page.wait_for_key_wait()
        time.sleep(2)
        print('at a key wait: %d timers in 2 s' % page.evaluate('window.timerCalls'))

        press(page, 'y')
        page.wait_for_text('PCjr')
        press(page, '1')
        page.wait_for_text('PRESS ANY KEY')
        page.key(' ')
        page.wait_for_text('Your options are')
        # A design of eight neighbours in the large habitat from a five-cell seed that
        # grows for hundreds of generations; a design grows at the fastest speed.
        press(page, '3', '3', '1', '1', '3', '2')
        press(page, 'ArrowRight', 'Insert', 'ArrowRight', 'Insert', 'ArrowDown', 'ArrowLeft',
              'ArrowLeft', 'Insert', 'ArrowRight', 'Insert', 'ArrowDown', 'Insert', 'Enter')
        page.wait_for_text('PRESS ANY KEY TO CONTINUE')
        press(page, ' ')
        # The growth names its generation in the page's title.
        page.wait_for('/generation [0-9]+/.test(document.title)')
        time.sleep(1)

        def generation():
            text = page.evaluate('document.title')
            found = re.search(r'generation (\d+)', text)
            return int(found.group(1)) if found else None
        start_generation, start_busy, start = generation(), metric(page, 'TaskDuration'), time.time()
        time.sleep(5)
        end_generation, end_busy, end = generation(), metric(page, 'TaskDuration'), time.time()
        if start_generation is None or end_generation is None:
            print('the growth ended before it could be measured')
        else:
            print('fastest growth: %.1f generations a second, main thread busy %.0f%%'
                  % ((end_generation - start_generation) / (end - start),
                     100 * (end_busy - start_busy) / (end - start)))
        print('(on %d cores)' % os.cpu_count())
    finally:
        browser.close()
        server.shutdown()


if __name__ == '__main__':
    main()
