"""The browser version on a phone, by touch alone, and the zoo kept outside the browser:
taps on the keys under the screen through the questions, the title and a whole design to
a life form stored under a name typed in the text field, still in the zoo after a reload;
the zoo's download restored by the desktop editor and the editor's backup restored in the
page.

touch_test.py PAGE_FOLDER EDITOR [BROWSER]"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = EDITOR = None
BROWSER = '/usr/bin/chromium-headless-shell'
COLLECTIONS = ['ZOONAMES.SEQ', 'ZOOLIFES.RND', 'SEEDNUMS.SEQ', 'SEEDS.RND']
# Where a failing test leaves its last screenshot, when set.
SHOTS = os.environ.get('LIFEFORMS_SHOTS')


class TouchTest(devtools.PageCase):
    def setUp(self):
        super().setUp()
        self.work = tempfile.mkdtemp(prefix='lifeforms-touch-')

    def tearDown(self):
        if SHOTS:
            self.page.screenshot(os.path.join(SHOTS, self.id().split('.')[-1] + '.png'))
        super().tearDown()
        shutil.rmtree(self.work)

    # Taps.
    def button(self, key):
        return '#key-buttons button[data-key=%s]' % json.dumps(key)

    def tap_key(self, key, polled=False):
        """Taps the key's button once the program's wait offers it (a wait for a key, or
        the polls of the title), and sees it taken."""
        p = self.page
        p.wait_for('document.querySelector(%s) !== null && (%s || lifeformsPage.waitsForKey())'
                   % (json.dumps(self.button(key)), json.dumps(polled)), 60)
        p.tap_element(self.button(key))
        p.wait_for('lifeformsPage.pendingKeys() === 0')

    def cell_point(self, row, column):
        """The middle of a screen cell in the viewport."""
        return self.page.evaluate('''(() => {
            const c = JSON.parse(lifeformsModule.UTF8ToString(
                lifeformsModule._lifeforms_page_constants()));
            const r = document.getElementById("screen").getBoundingClientRect();
            const k = r.width / c.pictureWidth;
            const w = (c.pictureWidth - 2 * c.overscanWidth) / c.columns;
            const h = (c.pictureHeight - 2 * c.overscanHeight) / c.rows;
            return [r.left + (c.overscanWidth + (%d - 0.5) * w) * k,
                    r.top + (c.overscanHeight + (%d - 0.5) * h) * k]; })()''' % (column, row))

    def cell_live(self, row, column):
        attribute = self.page.evaluate('lifeformsPage.frame.page[%d]'
                                       % (2 * ((row - 1) * 40 + column - 1) + 1))
        return attribute & 15 == 15

    def through_greeting(self):
        p = self.page
        p.wait_for_text('Do you want this in color?')
        self.tap_key('Y')
        p.wait_for_text('PCjr')
        self.tap_key('1')
        p.wait_for_text('PRESS ANY KEY')
        self.tap_key('Enter', polled=True)
        p.wait_for_text('Your options are')

    def zoo_file(self, name):
        return bytes(self.page.evaluate(
            'Array.from(lifeformsModule.FS.readFile("/zoo/%s"))' % name))

    def desktop_zoo(self):
        zoo = os.path.join(self.work, 'desktop')
        shutil.copytree(os.path.join(SOURCE, 'data'), zoo)
        return zoo

    def editor(self, *arguments):
        return subprocess.run([EDITOR, *arguments], capture_output=True, text=True,
                              cwd=self.work)

    # The tests.
    def test_a_phone_plays_by_taps_alone_to_a_stored_life_form(self):
        p = self.page
        p.phone()
        p.open(self.base + 'index.html')
        p.wait_for_text('Do you want this in color?')
        p.wait_for('document.querySelector(%s) !== null' % json.dumps(self.button('N')))
        # The keys a phone's thumb can hit, named as on the PC, none taking the focus.
        heights = p.evaluate('Array.from(document.querySelectorAll("#key-buttons button"), '
                             'b => [b.textContent, b.getBoundingClientRect().height, b.tabIndex])')
        self.assertEqual([h[0] for h in heights], ['Y', 'N'])
        self.assertTrue(all(h[1] >= 44 and h[2] == -1 for h in heights), heights)
        self.through_greeting()
        self.assertTrue(p.evaluate('document.activeElement === document.getElementById("screen")'))

        # Design: complexity, variant, colours, habitat, and the seed drawn by touch.
        for key in '31111':
            self.tap_key(key)
        self.tap_key('2')
        p.wait_for_text('draw the seed pattern')
        for key in ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Insert', 'Delete',
                    'Enter', 'Escape']:
            p.wait_for('document.querySelector(%s) !== null' % json.dumps(self.button(key)))
        self.assertEqual(p.evaluate('getComputedStyle(document.getElementById("screen"))'
                                    '.touchAction'), 'none')
        scrolled = p.evaluate('[scrollX, scrollY]')
        # A tap makes a cell live, a drag paints every cell it passes, a tap on a live
        # cell empties it: three in a row from the centre.
        p.tap(*self.cell_point(13, 21))
        p.wait_for('lifeformsPage.pendingMouse() === 0')
        p.touch([self.cell_point(13, 22)], 'touchStart')
        for column in (23, 24):
            p.touch([self.cell_point(13, column)], 'touchMove')
        p.touch([], 'touchEnd')
        p.wait_for('lifeformsPage.pendingMouse() === 0')
        p.wait_for_key_wait()
        self.assertEqual(p.evaluate('[scrollX, scrollY]'), scrolled)
        for column in (21, 22, 23, 24):
            self.assertTrue(self.cell_live(13, column), column)
        p.tap(*self.cell_point(13, 24))
        p.wait_for('lifeformsPage.pendingMouse() === 0')
        p.wait_for_key_wait()
        self.assertFalse(self.cell_live(13, 24))
        self.tap_key('Enter')
        p.wait_for_text('PRESS ANY KEY TO CONTINUE')
        self.tap_key('Enter')
        p.wait_for_text('Do you want to save the whole life form', 120)
        self.tap_key('Y')

        # The name through the page's text field: a phone's own keyboard.
        p.wait_for_text('and press Enter')
        p.wait_for('!document.getElementById("typing").hidden')
        p.tap_element('#typing')
        self.assertTrue(p.evaluate('document.activeElement.id === "typing"'))
        p.insert_text('tappe')
        p.wait_for_text('TAPPE')
        p.insert_text('x')
        p.wait_for_text('TAPPEX')
        # A phone's Backspace takes the last character back, on the screen too.
        p.call('Input.dispatchKeyEvent', type='rawKeyDown', key='Backspace',
               windowsVirtualKeyCode=8)
        p.call('Input.dispatchKeyEvent', type='keyUp', key='Backspace')
        p.insert_text('d')
        p.wait_for_text('TAPPED')
        self.assertNotIn('TAPPEX', p.screen())
        self.tap_key('Enter')
        p.wait_for_text('The life form is now in the zoo.')
        p.wait_for('document.getElementById("typing").hidden')
        p.wait_for_text('Do you want to save the seed')
        self.tap_key('N')
        names = self.zoo_file('ZOONAMES.SEQ').split(b'\x1a')[0].split(b'\r\n')
        self.assertIn(b'TAPPED  ', names)

        # After a reload, by taps again, the zoo's page holds it.
        p.reload()
        self.through_greeting()
        self.tap_key('2')
        p.wait_for_text('TAPPED')
        p.wait_for('!document.getElementById("typing").hidden')
        self.assertEqual(p.evaluate('document.getElementById("typing").inputMode'), 'numeric')

    def test_the_zoo_downloaded_from_the_page_is_restored_by_the_editor(self):
        p = self.page
        p.open(self.base + 'index.html')
        p.wait_for_text('Do you want this in color?')
        # The first store asked the browser to keep the site's storage; a refusal is said.
        p.wait_for('lifeformsPage.storageKept !== undefined')
        kept = p.evaluate('lifeformsPage.storageKept')
        shown = p.evaluate('[document.getElementById("storage-note").hidden, '
                           'document.getElementById("storage-note").textContent]')
        if kept:
            self.assertTrue(shown[0])
        else:
            self.assertFalse(shown[0])
            self.assertIn('did not agree to keep', shown[1])
        p.evaluate('document.getElementById("download-zoo").click()')
        p.wait_for('lifeformsPage.downloads.length === 1')
        name, backup = p.evaluate('[lifeformsPage.downloads[0].name, '
                                  'lifeformsPage.downloads[0].bytes]')
        self.assertRegex(name, r'^lifeforms-zoo-\d{4}-\d\d-\d\d\.tar$')
        path = os.path.join(self.work, name)
        with open(path, 'wb') as out:
            out.write(bytes(backup))
        listed = subprocess.run(['tar', '-tf', path], capture_output=True, text=True, check=True)
        self.assertEqual(listed.stdout.split(), COLLECTIONS)
        zoo = self.desktop_zoo()
        with open(os.path.join(zoo, 'ZOONAMES.SEQ'), 'wb') as names:
            names.write(b'OTHER   \r\n\x1a')
        restored = self.editor('--data-dir', zoo, '--restore', name)
        self.assertEqual(restored.returncode, 0, restored.stderr)
        for file in COLLECTIONS:
            with open(os.path.join(zoo, file), 'rb') as data:
                self.assertEqual(data.read(), self.zoo_file(file), file)

    def test_the_editor_s_backup_is_restored_in_the_page(self):
        zoo = self.desktop_zoo()
        added = self.editor('--data-dir', zoo, '--import-link', self.editor(
            '--data-dir', zoo, '--export-link', '1').stdout.strip(), 'RESTORED')
        self.assertEqual(added.returncode, 0, added.stderr)
        backed = self.editor('--data-dir', zoo, '--backup', 'zoo.tar')
        self.assertEqual(backed.returncode, 0, backed.stderr)
        with open(os.path.join(self.work, 'not-a-zoo.tar'), 'wb') as out:
            out.write(b'ZOONAMES.SEQ\r\n')
        p = self.page
        p.open(self.base + 'index.html')
        p.wait_for_text('Do you want this in color?')
        p.evaluate('window.confirm = () => true')
        before = self.zoo_file('ZOONAMES.SEQ')
        picker = p.call('Runtime.evaluate',
                        expression='document.getElementById("restore-zoo")')['result']
        p.call('DOM.setFileInputFiles', objectId=picker['objectId'],
               files=[os.path.join(self.work, 'not-a-zoo.tar')])
        p.wait_for('document.getElementById("message").textContent.includes("not restored")')
        self.assertIn('not-a-zoo.tar was not restored: it is no backup of a zoo: it is too '
                      'short for a tar archive.',
                      p.evaluate('document.getElementById("message").textContent'))
        self.assertEqual(self.zoo_file('ZOONAMES.SEQ'), before)

        p.evaluate('window.lifeformsRestoring = true')
        p.call('DOM.setFileInputFiles', objectId=picker['objectId'],
               files=[os.path.join(self.work, 'zoo.tar')])
        # The page starts again on the restored zoo.
        p.wait_for('window.lifeformsRestoring === undefined && '
                   'document.readyState === "complete"')
        p.wait_for_text('Do you want this in color?')
        for file in COLLECTIONS:
            with open(os.path.join(zoo, file), 'rb') as data:
                self.assertEqual(self.zoo_file(file), data.read(), file)


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, EDITOR = (os.path.abspath(a) for a in sys.argv[1:3])
    if len(sys.argv) > 3:
        BROWSER = sys.argv[3]
    TouchTest.folder, TouchTest.binary = PAGE, BROWSER
    if not os.path.exists(os.path.join(PAGE, 'lifeforms.js')) or not os.path.exists(BROWSER):
        print('no browser version built or no browser: skipped')
        sys.exit(77)
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
