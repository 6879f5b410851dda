"""The browser version in a real, headless browser: what its canvas shows, a design
through the save dialog, the zoo across reloads and a page closed in the middle of a
store, two tabs that take turns with the zoo, picked files with the programs' names, a page
without storage, the share link both ways with the desktop editor and Share, the GIF
download, the page's layout in the viewports of phones and desktops, a visit offline and a
new build that replaces the kept files.

browser_test.py PAGE_FOLDER EDITOR CANVAS_REFERENCE [BROWSER]"""
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = EDITOR = REFERENCE = None
BROWSER = '/usr/bin/chromium-headless-shell'
RECORD = 56


# The page served once for the class, and a fresh browser profile for each test.
PageCase = devtools.PageCase


class BrowserTest(PageCase):
    # The steps of a session.
    def start(self, fragment=''):
        self.page.open(self.base + 'index.html' + fragment)

    def through_greeting(self):
        self.page.through_greeting()

    def press(self, *keys):
        self.page.press(*keys)

    def zoo_file(self, name):
        return bytes(self.page.evaluate(
            'Array.from(lifeformsModule.FS.readFile("/zoo/%s"))' % name))

    def zoo_names(self):
        text = self.zoo_file('ZOONAMES.SEQ').split(b'\x1a')[0].decode('latin-1')
        return [line for line in text.split('\r\n') if line]

    def stored_files(self):
        """The names of the files IndexedDB holds of the zoo's folder."""
        return self.page.evaluate('''new Promise((done, fail) => {
            const open = indexedDB.open("/zoo");
            open.onerror = () => fail(open.error);
            open.onsuccess = () => {
              const keys = open.result.transaction("FILE_DATA").objectStore("FILE_DATA")
                .getAllKeys();
              keys.onsuccess = () => {
                open.result.close();
                done(keys.result.map((k) => k.slice(k.lastIndexOf("/") + 1)).sort());
              };
            }; })''')

    def message(self):
        return self.page.evaluate('document.getElementById("message").textContent')

    def design_and_grow(self):
        """Menu 3: complexity, variant, colours, habitat 1, a drawn seed of three cells."""
        self.press('3', '1', '1', '1', '1', '2')
        self.press('Insert', 'ArrowRight', 'Insert', 'ArrowRight', 'Insert', 'Enter')
        self.page.wait_for_text('PRESS ANY KEY TO CONTINUE')
        self.press(' ')
        self.page.wait_for_text('Do you want to save the whole life form', 120)

    def store_as(self, name):
        self.press('y')
        self.page.wait_for_text('and press Enter')
        self.press(*name, 'Enter')

    def cycles_grown(self):
        """The growth cycles the end of a run says it went through."""
        words = ' '.join(self.page.screen().split())
        return int(words.split('evolved through ')[1].split()[0])

    def share(self):
        """Presses Share as a user does; the link it copied."""
        p = self.page
        p.wait_for('!document.getElementById("share").disabled')
        x, y = p.evaluate('''(() => {
            const button = document.getElementById("share");
            button.scrollIntoView({block: "center"});
            const r = button.getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2]; })()''')
        for kind in ('mousePressed', 'mouseReleased'):
            p.call('Input.dispatchMouseEvent', type=kind, x=x, y=y, button='left', clickCount=1)
        p.wait_for('document.getElementById("share-said").textContent === "Link copied"')
        p.wait_for('document.activeElement === document.getElementById("screen")')
        return p.evaluate('lifeformsPage.copied[lifeformsPage.copied.length - 1]')

    # The tests.
    def test_menu_canvas_shows_text_memory_with_font_and_palette(self):
        started = time.time()
        self.start()
        self.page.wait_for_text('IMPORTANT:')
        self.assertLess(time.time() - started, 10)
        self.through_greeting()
        lines = self.page.screen().split('\n')
        self.assertEqual(len(lines), 25)
        self.assertTrue(all(len(line) == 40 for line in lines), lines)
        self.assertIn(' 3. Design a life form to'.ljust(40), lines)
        # The canvas's pixels are shown at the picture's 4:3, however many it has across.
        width, height = self.page.evaluate('(() => { const c = document.getElementById("screen");'
                                           ' return [c.clientWidth, c.clientHeight]; })()')
        self.assertAlmostEqual(width * 3, height * 4, delta=4)
        frame, pixels = self.page.evaluate('''(() => {
            const f = lifeformsPage.frame, c = document.getElementById("screen");
            const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
            const rgb = []; for (let i = 0; i < d.length; i += 4) rgb.push(d[i], d[i+1], d[i+2]);
            const cursor = f.cursorCell + 1;
            return [Array.from(f.page).concat([f.border, f.colourSignal ? 1 : 0,
                                               cursor & 255, cursor >> 8]), rgb]; })()''')
        work = tempfile.mkdtemp()
        try:
            with open(os.path.join(work, 'frame'), 'wb') as out:
                out.write(bytes(frame))
            with open(os.path.join(work, 'pixels'), 'wb') as out:
                out.write(bytes(pixels))
            checked = subprocess.run([REFERENCE, os.path.join(work, 'frame'),
                                      os.path.join(work, 'pixels')],
                                     capture_output=True, text=True)
            self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        finally:
            shutil.rmtree(work)

    def test_designed_life_form_is_stored_and_still_there_after_a_reload(self):
        self.start()
        self.through_greeting()
        self.design_and_grow()
        self.store_as('webtest')
        self.page.wait_for_text('The life form is now in the zoo.')
        self.assertEqual(self.zoo_names()[-1], 'WEBTEST ')
        self.page.reload()
        self.through_greeting()
        self.press('2')
        self.page.wait_for_text('WEBTEST')
        self.assertEqual(len(self.zoo_file('ZOOLIFES.RND')), RECORD * len(self.zoo_names()))

    def test_a_page_closed_in_the_middle_of_a_store_keeps_the_zoo_before_or_after(self):
        # Where the store's steps are: the persists it makes.
        self.start()
        self.through_greeting()
        self.design_and_grow()
        before = self.page.evaluate('lifeformsPage.persists')
        names_before = self.zoo_names()
        self.store_as('halfway')
        self.page.wait_for_text('The life form is now in the zoo.')
        after = self.page.evaluate('lifeformsPage.persists')
        self.assertGreater(after, before)
        outcomes = set()
        for held in range(before + 1, after + 1):
            with self.subTest(held=held):
                self.tearDown()
                self.setUp()
                self.page.before_load('window.lifeformsHoldPersist = %d;' % held)
                self.start()
                self.through_greeting()
                self.design_and_grow()
                self.store_as('halfway')
                self.page.wait_for('window.lifeformsHeld === true')
                # The tab goes; the same visitor comes back.
                self.page.before_load('window.lifeformsHoldPersist = 0;')
                self.page.reload()
                self.through_greeting()
                names = self.zoo_names()
                self.assertIn(names, (names_before, names_before + ['HALFWAY ']))
                outcomes.add(len(names))
                self.assertEqual(len(self.zoo_file('ZOOLIFES.RND')), RECORD * len(names))
                files = self.page.evaluate('lifeformsModule.FS.readdir("/zoo")')
                self.assertNotIn('CHANGES.JNL', files)
                self.assertFalse([f for f in files if f.endswith('.new')], files)
        # Stopped before its journal was stored the change is not made; after, it is finished.
        self.assertEqual(outcomes, {len(names_before), len(names_before) + 1})

    def test_a_first_visit_stores_its_starter_zoo_after_its_first_screen_and_whole(self):
        # The first tab's store of the starter zoo held under its first screen; a second
        # tab opened meanwhile waits for the zoo. The first tab is then closed, its store
        # let go on, or its store refused: the second tab finds the zoo filled once and
        # whole, or fills it itself.
        starters = sorted(os.listdir(os.path.join(SOURCE, 'data')))
        refuse = ('IDBObjectStore.prototype.put = function () { '
                  'throw new DOMException("refused", "QuotaExceededError"); };')
        for ending in ('closed', 'stored', 'refused'):
            with self.subTest(ending=ending):
                self.tearDown()
                self.setUp()
                one = self.page
                one.before_load('window.lifeformsHoldPersist = 1;' if ending != 'refused'
                                else refuse)
                self.start()
                one.wait_for_text('Do you want this in color?')
                if ending == 'refused':
                    one.wait_for('document.getElementById("message").textContent'
                                 '.includes("lifeforms stopped: Disk full: IndexedDB")')
                else:
                    one.wait_for('window.lifeformsHeld === true')
                self.assertEqual([f for f in self.stored_files() if f in starters], [])
                two = self.browser.new_page()
                try:
                    two.open(self.base + 'index.html')
                    if ending != 'refused':
                        time.sleep(1)
                        self.assertNotIn('Do you want', two.screen())
                    if ending == 'closed':
                        one.call('Page.navigate', url='about:blank')
                    elif ending == 'stored':
                        one.evaluate('lifeformsReleaseHeld()')
                    self.on(two)
                    self.through_greeting()
                    self.assertEqual(len(self.zoo_names()), 16)
                    self.assertEqual([f for f in self.stored_files() if f in starters], starters)
                    # The second tab stores the starter zoo only where the first did not.
                    self.assertEqual(two.evaluate('lifeformsPage.persists'),
                                     0 if ending == 'stored' else 1)
                finally:
                    two.close()
                    self.on(one)

    def test_a_tab_whose_start_fails_leaves_the_zoo_to_the_other_tabs(self):
        # The page takes the zoo's lock as it loads: a page script that fails to load, or
        # a module that fails to start, gives it back. The script goes first, before any
        # tab has a worker that could answer for it.
        first = self.page
        for way in ('script', 'module'):
            with self.subTest(way=way):
                one = self.browser.new_page()
                try:
                    self.on(one)
                    if way == 'script':
                        one.call('Network.enable')
                        one.call('Network.setBlockedURLs', urls=['*/share.js'])
                        self.start()
                        self.assertIsNone(one.evaluate('window.lifeformsPage'))
                    else:
                        one.before_load('WebAssembly.instantiate = () => '
                                        'Promise.reject(new Error("no module here"));')
                        self.start()
                        one.wait_for('document.getElementById("message").textContent'
                                     '.includes("lifeforms stopped: no module here")')
                    two = self.browser.new_page()
                    try:
                        self.on(two)
                        self.start()
                        self.through_greeting()
                        self.assertEqual(len(self.zoo_names()), 16)
                    finally:
                        two.close()
                finally:
                    one.close()
                    self.on(first)

    def on(self, tab):
        """The steps that follow go to this tab."""
        self.page = tab

    def save_design(self, tab, name):
        """Designs, grows and saves a life form in the tab; the tab's stores so far."""
        self.on(tab)
        self.design_and_grow()
        self.store_as(name)
        return self.saved(tab)

    def saved(self, tab):
        """Waits for the save's word, then back to the menu; the tab's stores so far."""
        self.on(tab)
        self.page.wait_for_text('The life form is now in the zoo.')
        stores = self.page.evaluate('lifeformsPage.persists')
        self.press('n')
        self.page.wait_for_text('Press any key to continue:')
        self.press(' ')
        self.page.wait_for_text('Your options are')
        return stores

    def test_two_tabs_take_turns_and_keep_every_entry(self):
        one, two = self.page, self.browser.new_page()
        try:
            for tab in (one, two):
                self.on(tab)
                self.start()
                self.through_greeting()
            starters = self.zoo_names()
            stores = {}
            for tab in (one, two):
                stores[id(tab)] = tab.evaluate('lifeformsPage.persists')

            def made(tab, now):
                before, stores[id(tab)] = stores[id(tab)], now
                return now - before
            # In turn: the second tab stores on the zoo it read at its start, after the
            # first has stored.
            total = made(one, self.save_design(one, 'tabone'))
            total += made(two, self.save_design(two, 'tabtwo'))
            # At once: both wait at their name, and both Enters go together.
            for tab, name in ((one, 'botha'), (two, 'bothb')):
                self.on(tab)
                self.design_and_grow()
                self.press('y')
                self.page.wait_for_text('and press Enter')
                self.press(*name)
                self.page.wait_for_key_wait()
            one.key('Enter')
            two.key('Enter')
            total += made(one, self.saved(one)) + made(two, self.saved(two))
            # A tab idle on the zoo it last read hands over to the editor after the other
            # has stored: the hand-over keeps what the other stored, and the editor's
            # list shows it.
            total += made(one, self.save_design(one, 'tablast'))
            self.on(two)
            self.press('4')
            self.page.wait_for_text('THE LIFE FORM EDITOR')
            self.press('1')
            self.page.wait_for_text('Which life form do you want to change?')
            self.page.wait_for_text('TABLAST')
            total += made(two, two.evaluate('lifeformsPage.persists'))
            added = ['TABONE  ', 'TABTWO  ', 'BOTHA   ', 'BOTHB   ', 'TABLAST ']
            # The first tab's capture page, without a reload, shows the zoo as it is now.
            self.on(one)
            self.press('2')
            self.page.wait_for_text('TABLAST')
            for tab in (one, two):
                self.on(tab)
                self.page.reload()
                self.through_greeting()
                names = self.zoo_names()
                self.assertEqual(names[:len(starters)], starters)
                self.assertEqual(sorted(names[len(starters):]), sorted(added))
                self.assertEqual(len(self.zoo_file('ZOOLIFES.RND')), RECORD * len(names))
                self.press('2')
                for name in added:
                    self.page.wait_for_text(name.strip())
            print('\ntwo tabs: %d saves and a hand-over, %d stores of IndexedDB, %d of %d '
                  'entries kept' % (len(added), total, len(set(names) & set(added)), len(added)),
                  file=sys.stderr)
        finally:
            two.close()
            self.on(one)

    def pick(self, path):
        """Picks the file with the page's file field, as the visitor would."""
        document = self.page.call('DOM.getDocument')['root']['nodeId']
        field = self.page.call('DOM.querySelector', nodeId=document, selector='#import')['nodeId']
        self.page.call('DOM.setFileInputFiles', files=[path], nodeId=field)

    def test_picked_files_named_as_the_programs_files_are_kept_apart(self):
        self.start()
        self.through_greeting()
        zoo_before = {name: self.zoo_file(name) for name in ('LINK', 'ZOONAMES.SEQ')}
        stored_before = self.stored_files()
        glider = b'#N glider\r\nx = 3, y = 3, rule = B3/S23\r\nbo$2bo$3o!\r\n'
        work = tempfile.mkdtemp()
        try:
            for name, kept in (('LINK', 'LINK.RLE'), ('ZOONAMES.SEQ', 'ZOONAMES.SEQ.RLE'),
                               ('CHANGES.JNL', 'CHANGES.JNL.RLE'), ('glider.rle', 'glider.rle')):
                with self.subTest(name=name):
                    path = os.path.join(work, name)
                    with open(path, 'wb') as out:
                        out.write(glider)
                    self.pick(path)
                    self.page.wait_for('document.getElementById("message").textContent'
                                       '.includes(%s)' % json.dumps(kept + ' is ready'))
                    if kept != name:
                        self.assertIn(name + " is the name of one of the program's own files",
                                      self.message())
                    self.assertEqual(bytes(self.page.evaluate(
                        'Array.from(lifeformsModule.FS.readFile("/files/%s"))' % kept)), glider)
        finally:
            shutil.rmtree(work)
        self.assertEqual({name: self.zoo_file(name) for name in zoo_before}, zoo_before)
        self.assertEqual(self.stored_files(), stored_before)
        # The editor imports a pick by the name the page gave it; nothing comes back as a
        # download, and the next visit starts as ever.
        self.press('4')
        self.page.wait_for_text('THE LIFE FORM EDITOR')
        self.press('2')
        self.page.wait_for_text('LINK.RLE')
        self.press(*'LINK.RLE', 'Enter')
        self.page.wait_for_text('Imported from LINK.RLE')
        self.assertEqual(self.page.evaluate('lifeformsPage.downloads.length'), 0)
        self.assertEqual(self.stored_files(), stored_before)
        self.page.reload()
        self.through_greeting()
        self.assertEqual(self.stored_files(), stored_before)

    def test_a_page_without_storage_plays_on_a_zoo_of_the_visit(self):
        self.page.before_load('''indexedDB.open = function () {
            throw new DOMException('Access to the storage is denied.', 'SecurityError'); };''')
        self.start()
        self.through_greeting()
        note = self.page.evaluate('document.getElementById("zoo-note").textContent')
        self.assertIn('IndexedDB: SecurityError: Access to the storage is denied.', note)
        self.assertIn('lasts until the page is closed', note)
        self.assertTrue(self.page.evaluate('!document.getElementById("zoo-note").hidden'))
        starters = self.zoo_names()
        self.assertEqual(len(starters), 16)
        self.save_design(self.page, 'nostore')
        self.assertEqual(self.zoo_names(), starters + ['NOSTORE '])
        self.assertEqual(self.message(), '')
        self.page.reload()
        self.through_greeting()
        self.assertEqual(self.zoo_names(), starters)

    def test_a_browser_without_the_lock_between_tabs_says_so_and_plays(self):
        self.page.before_load(
            "Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});")
        self.start()
        self.through_greeting()
        self.save_design(self.page, 'nolock')
        note = self.page.evaluate('document.getElementById("zoo-note").textContent')
        self.assertIn('no lock between tabs', note)
        self.page.reload()
        self.through_greeting()
        self.assertEqual(self.zoo_names()[-1], 'NOLOCK  ')

    def test_a_store_the_browser_refuses_is_told_as_what_it_is_and_changes_nothing(self):
        for error, words in (('QuotaExceededError', 'Disk full: IndexedDB'),
                             ('UnknownError', 'Device I/O error: IndexedDB')):
            with self.subTest(error=error):
                self.tearDown()
                self.setUp()
                self.start()
                self.through_greeting()
                names = self.zoo_names()
                self.design_and_grow()
                self.page.evaluate('IDBObjectStore.prototype.put = function () { '
                                   'throw new DOMException("refused", "%s"); }' % error)
                self.store_as('refused')
                self.page.wait_for_text('Sorry! The zoo was not written:')
                self.page.wait_for_text(words)
                self.press('n')
                self.page.reload()
                self.through_greeting()
                self.assertEqual(self.zoo_names(), names)

    def test_share_link_opens_on_the_page_and_the_page_s_life_form_goes_back(self):
        zoo = tempfile.mkdtemp()
        try:
            for name in os.listdir(os.path.join(SOURCE, 'data')):
                shutil.copy(os.path.join(SOURCE, 'data', name), zoo)
            link = subprocess.run([EDITOR, '--data-dir', zoo, '--export-link', '1',
                                   '--link-base', self.base + 'index.html'],
                                  capture_output=True, text=True, check=True).stdout.strip()
            with open(os.path.join(zoo, 'ZOOLIFES.RND'), 'rb') as records:
                first = records.read(RECORD)
            with open(os.path.join(zoo, 'ZOONAMES.SEQ'), 'rb') as names:
                name = names.read(8).decode('latin-1')
            self.page.open(link)
            self.page.wait_for_text('CAPTURING THE ' + name)
            self.page.wait_for_text('PRESS ANY KEY TO CONTINUE')
            self.press(' ')
            self.page.wait_for_text('Do you want to save the whole life form', 120)
            # It grew as the zoo replays it, to its own cycle limit, and is kept as it was
            # sent; the address has dropped the code.
            grown = self.cycles_grown()
            self.assertLessEqual(grown, int.from_bytes(first[54:56], 'little') + 1)
            self.assertEqual(self.page.evaluate('location.hash'), '')
            self.store_as('shared')
            self.page.wait_for_text('The life form is now in the zoo.')
            self.assertEqual(self.zoo_names()[-1], 'SHARED  ')
            kept = self.zoo_file('ZOOLIFES.RND')[-RECORD:]
            self.assertEqual(kept, first)
            # Share on the kept life form: its link, and the keys back on the screen.
            shared = self.share()
            self.assertIn('#lf=', shared)
            # The page's link for its new life form, read by the desktop editor.
            back = self.page.evaluate('lifeformsPage.linkOf(%d)' % len(self.zoo_names()))
            added = subprocess.run([EDITOR, '--data-dir', zoo, '--import-link', back],
                                   capture_output=True, text=True)
            self.assertEqual(added.returncode, 0, added.stderr)
            self.assertIn('Added SHARED', added.stdout)
            with open(os.path.join(zoo, 'ZOOLIFES.RND'), 'rb') as records:
                self.assertEqual(records.read()[-RECORD:], kept)
        finally:
            shutil.rmtree(zoo)
        # The shared link in a fresh profile: the same replay, the same 56 bytes kept.
        self.tearDown()
        self.setUp()
        self.page.open(shared)
        self.page.wait_for_text('CAPTURING THE SHARED')
        self.page.wait_for_text('PRESS ANY KEY TO CONTINUE')
        self.press(' ')
        self.page.wait_for_text('Do you want to save the whole life form', 120)
        self.assertEqual(self.cycles_grown(), grown)
        self.store_as('again')
        self.page.wait_for_text('The life form is now in the zoo.')
        self.assertEqual(self.zoo_file('ZOOLIFES.RND')[-RECORD:], first)
        # A damaged code: a message, and the program starts as ever.
        self.page.open('about:blank')
        self.page.open(self.base + 'index.html#lf=' + link.split('#lf=')[1][:-2] + 'AA')
        self.page.wait_for_text('Do you want this in color?')
        message = self.page.evaluate('document.getElementById("message").textContent')
        self.assertIn('cannot be shown: the code is damaged', message)

    def test_keys_reach_the_program_unless_a_page_control_has_them(self):
        p = self.page
        self.start()
        p.wait_for_text('Do you want this in color?')
        p.wait_for_key_wait()
        # Tab leaves the screen for the page's controls; a key typed there is theirs.
        self.assertTrue(p.evaluate('document.activeElement === document.getElementById("screen")'))
        p.key('Tab')
        self.assertTrue(p.evaluate('document.getElementById("controls").contains(document.activeElement)'))
        p.key('y')
        time.sleep(0.3)
        self.assertIn('Do you want this in color?', p.screen())
        self.assertEqual(p.evaluate('lifeformsPage.taken.length'), 0)
        # Back on the screen, AltGr's character comes as typed, and Y answers.
        p.evaluate('document.getElementById("screen").focus()')
        p.call('Input.dispatchKeyEvent', type='keyDown', key='@', text='@', modifiers=3)
        p.call('Input.dispatchKeyEvent', type='keyUp', key='@', modifiers=3)
        p.wait_for('lifeformsPage.taken.length === 1')
        self.assertEqual(p.evaluate('lifeformsPage.taken[0]'), {'key': '@', 'ctrl': False, 'alt': False})
        self.press('y')
        p.wait_for_text('PCjr')

    def test_a_screen_reader_hears_the_screen_s_words_at_key_waits_and_no_blocks(self):
        p = self.page
        self.start()
        p.wait_for_text('Do you want this in color?')
        p.wait_for_key_wait()
        said = p.evaluate('document.getElementById("screen-said").textContent')
        self.assertEqual(said.split('\n')[:2], ['IMPORTANT:', 'Do not remove your disk'])
        self.assertIn('Press Y or N:', said)
        self.press('y')
        p.wait_for_text('PCjr')
        p.wait_for_key_wait()
        self.press('1')
        # The title's block letters are no words; the menu's are.
        p.wait_for_text('PRESS ANY KEY')
        p.key(' ')
        p.wait_for('document.getElementById("screen-said").textContent.includes("Your options are:")')
        said = p.evaluate('document.getElementById("screen-said").textContent')
        self.assertFalse(set(said) & set('\u2580\u2584\u2588\u258c\u2590\u2591\u2592\u2593'), said)
        # Hidden from view until asked for.
        self.assertTrue(p.evaluate('document.getElementById("screen-text").hidden'))

    def test_the_start_s_questions_are_skipped_with_remembered_answers_once_asked(self):
        p = self.page
        self.start()
        self.through_greeting()
        # Off by default: a reload asks again; ticked, the next start takes the answers.
        p.reload()
        p.wait_for_text('Do you want this in color?')
        self.press('n')
        p.wait_for_text('PCjr')
        self.press('3')
        # The answers are remembered once the start has taken them, before the title.
        p.wait_for_text('PRESS ANY KEY')
        p.evaluate('document.getElementById("skip-questions").click()')
        p.reload()
        p.wait_for_text('PRESS ANY KEY')
        self.assertNotIn('Do you want this in color?', p.screen())
        p.key(' ')
        p.wait_for_text('Your options are')
        self.assertEqual(p.evaluate('localStorage.getItem("lifeforms.startAnswers")'), '0 2')

    def test_the_first_screen_shows_as_the_page_is_parsed_and_is_the_program_s_own(self):
        # The module held back: the page shows its picture of the first screen and keeps a
        # key pressed on it for the program; the program's own first frame is that picture,
        # pixel for pixel. A link's visit and a start with remembered answers show none.
        p = self.page
        p.before_load('''(() => {
            const instantiate = WebAssembly.instantiate;
            const held = new Promise((release) => { window.releaseModule = release; });
            WebAssembly.instantiate = (...args) => held.then(() => instantiate(...args));
            const rgb = %s;
            window.pictures = [];
            const drawImage = CanvasRenderingContext2D.prototype.drawImage;
            CanvasRenderingContext2D.prototype.drawImage = function (...args) {
              drawImage.apply(this, args);
              window.pictures.push(rgb(this.canvas)); };
            const put = CanvasRenderingContext2D.prototype.putImageData;
            CanvasRenderingContext2D.prototype.putImageData = function (...args) {
              put.apply(this, args);
              if (window.programFrame === undefined)
                window.programFrame = [window.pictures.length, rgb(this.canvas)]; };
          })()''' % devtools.CANVAS_RGB)
        self.start()
        p.wait_for('window.pictures.length === 1')
        width, height = p.evaluate('(() => { const c = document.getElementById("screen");'
                                   ' return [c.clientWidth, c.clientHeight]; })()')
        self.assertAlmostEqual(width * 3, height * 4, delta=4)
        p.key('n')
        p.evaluate('releaseModule()')
        p.wait_for('window.programFrame !== undefined')
        before, frame = p.evaluate('window.programFrame')
        self.assertEqual(before, 1)
        self.assertTrue(frame == p.evaluate('window.pictures[0]'),
                        'the first screen\'s picture is not the program\'s first frame')
        p.wait_for_text('PCjr')
        # A key once the page's own keys are there, the program not yet.
        p.open('about:blank')
        p.before_load('''(() => {
            const held = new Promise((release) => { window.releaseStore = release; });
            const hooks = window.lifeformsTestHooks;
            window.lifeformsTestHooks = (page, module) => {
              hooks(page, module);
              const openStore = page.openStore;
              page.openStore = (...args) => held.then(() => openStore(...args)); };
          })()''')
        self.start()
        p.evaluate('releaseModule()')
        p.wait_for('window.lifeformsPage !== undefined')
        p.key('n')
        p.evaluate('releaseStore()')
        p.wait_for_text('PCjr')
        for fragment, answers in (('#lf=nothing', None), ('', '0 2')):
            if answers:
                p.evaluate('localStorage.setItem("lifeforms.skipQuestions", "1"), '
                           'localStorage.setItem("lifeforms.startAnswers", "%s")' % answers)
            # A page of its own, not the fragment's change of the page shown.
            p.open('about:blank')
            self.start(fragment)
            p.evaluate('releaseModule(), releaseStore()')
            p.wait_for('window.programFrame !== undefined')
            self.assertEqual(p.evaluate('window.programFrame[0]'), 0, fragment + ' ' + str(answers))

    def test_gif_download_is_the_desktop_export_byte_for_byte(self):
        self.start()
        self.through_greeting()
        stored_before = self.stored_files()
        # Menu 4 is the editor, in the same page; its life form 8, TAPESTRY, whose GIF
        # is over a megabyte; P, the name offered.
        self.press('4')
        self.page.wait_for_text('THE LIFE FORM EDITOR')
        self.press('1')
        self.page.wait_for_text('Which life form do you want to change?')
        self.press('8', 'Enter')
        self.page.wait_for_text('P to save a GIF picture of it')
        # A zoo life form open in the editor can be shared.
        self.page.wait_for('!document.getElementById("share").disabled')
        self.press('P')
        self.page.wait_for_text('Enter alone for')
        self.press('Enter')
        self.page.wait_for_text('Saved as ', 300)
        self.assertEqual(self.page.evaluate('lifeformsPage.downloads.map((d) => d.name)'),
                         ['TAPESTRY.GIF'])
        size, digest = self.page.evaluate('''(async () => {
            const bytes = lifeformsPage.downloads[0].bytes;
            const copy = new ArrayBuffer(bytes.length);
            new Uint8Array(copy).set(bytes);
            const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", copy));
            return [bytes.length,
                    Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("")];
            })()''')
        work = tempfile.mkdtemp()
        try:
            zoo = os.path.join(work, 'zoo')
            shutil.copytree(os.path.join(SOURCE, 'data'), zoo)
            # The machine speed of the page's session (the first answer), for the frame times.
            subprocess.run([EDITOR, '--data-dir', zoo, '--machine-speed', '1',
                            '--export-gif', '8', 'desktop.gif'],
                           cwd=work, capture_output=True, check=True)
            with open(os.path.join(work, 'desktop.gif'), 'rb') as gif:
                desktop = gif.read()
        finally:
            shutil.rmtree(work)
        self.assertGreater(size, 1 << 20)
        self.assertEqual((size, digest), (len(desktop), hashlib.sha256(desktop).hexdigest()))
        # Written outside the zoo's folder: IndexedDB holds nothing of it.
        self.assertNotIn('TAPESTRY.GIF', self.page.evaluate('lifeformsModule.FS.readdir("/zoo")'))
        self.assertEqual(self.stored_files(), stored_before)



class PageLayoutTest(PageCase):
    """The page in the viewports of phones, a tablet and a laptop; its files kept for a
    visit offline, and replaced by a new build."""

    def test_the_screen_is_whole_and_nearly_as_wide_as_it_could_be_in_every_viewport(self):
        for width, height in ((320, 568), (390, 844), (844, 390), (768, 1024), (1366, 768)):
            with self.subTest(viewport='%dx%d' % (width, height)):
                phone = min(width, height) < 600
                self.page.call('Emulation.setDeviceMetricsOverride', width=width, height=height,
                               deviceScaleFactor=1, mobile=phone)
                self.page.call('Emulation.setTouchEmulationEnabled', enabled=phone)
                self.page.open(self.base + 'index.html')
                self.page.wait_for_text('Do you want this in color?')
                # The status strip keeps its height and its double spaces whatever it says.
                shown = self.page.evaluate("""(() => {
                    const strip = document.getElementById("status");
                    const empty = strip.offsetHeight;
                    lifeformsPage.showStatus("generation 12  cells 40  speed 9");
                    const r = document.getElementById("screen").getBoundingClientRect();
                    return {page: document.documentElement.scrollWidth,
                            view: document.documentElement.clientWidth, tall: innerHeight,
                            left: r.left, right: r.right, top: r.top, bottom: r.bottom,
                            strip: [empty, strip.offsetHeight, getComputedStyle(strip).whiteSpace,
                                    strip.textContent]}; })()""")
                self.assertLessEqual(shown['page'], shown['view'], 'sideways scroll')
                self.assertGreaterEqual(shown['left'], 0)
                self.assertLessEqual(shown['right'], shown['view'])
                self.assertLessEqual(shown['bottom'] - shown['top'], shown['tall'])
                could = min(shown['view'], shown['tall'] * 4 / 3)
                self.assertGreaterEqual(shown['right'] - shown['left'], 0.85 * could)
                self.assertEqual(shown['strip'][0], shown['strip'][1])
                self.assertEqual(shown['strip'][2:], ['pre', 'generation 12  cells 40  speed 9'])

    def visit_again_offline(self, folder):
        """A visit that keeps the files, then one with the network off and the worker
        stopped, as the browser stops an idle one, that plays; by what each of the
        page's files came (None where the browser does not say)."""
        server, base = devtools.serve(folder)
        try:
            self.page.open(base + 'index.html')
            self.page.wait_for_text('Do you want this in color?')
            # The worker has kept the page's files once it controls the page.
            self.page.wait_for('navigator.serviceWorker.controller !== null', 60)
        finally:
            server.shutdown()
            server.server_close()
        self.page.open('about:blank')
        self.page.call('ServiceWorker.enable')
        self.page.call('ServiceWorker.stopAllWorkers')
        self.page.open(base + 'index.html')
        self.page.wait_for_text('Do you want this in color?')
        self.page.wait_for_key_wait()
        self.page.key('y')
        self.page.wait_for_text('PCjr')
        return self.page.evaluate('''(() => {
            const entries = performance.getEntriesByType('navigation')
                .concat(performance.getEntriesByType('resource'));
            if (!('workerMatchedSourceType' in entries[0])) return null;
            return Object.fromEntries(entries.map((e) => [e.name.slice(e.name.lastIndexOf('/') + 1),
                                                          e.workerMatchedSourceType]));
        })()''')

    def test_a_second_visit_with_the_network_off_still_plays(self):
        sources = self.visit_again_offline(PAGE)
        # Where the browser routes requests itself, each of the page's files came from
        # the build's cache by the worker's routes, without the worker's script.
        if sources is not None:
            self.assertIn('lifeforms.wasm', sources)
            self.assertEqual({name: 'cache' for name in sources}, sources)

    def test_a_browser_that_refuses_the_routes_keeps_the_files_all_the_same(self):
        work = tempfile.mkdtemp()
        try:
            folder = os.path.join(work, 'page')
            shutil.copytree(PAGE, folder)
            with open(os.path.join(folder, 'sw.js')) as worker:
                text = worker.read()
            self.assertIn("source: {cacheName: kCache}", text)
            with open(os.path.join(folder, 'sw.js'), 'w') as worker:
                worker.write(text.replace("source: {cacheName: kCache}", "source: 'nowhere'"))
            sources = self.visit_again_offline(folder)
            if sources is not None:
                self.assertNotIn('cache', sources.values())
        finally:
            shutil.rmtree(work)

    def test_a_new_build_replaces_the_kept_files(self):
        work = tempfile.mkdtemp()
        try:
            folder = os.path.join(work, 'page')
            shutil.copytree(PAGE, folder)
            server, base = devtools.serve(folder)
            try:
                self.page.open(base + 'index.html')
                self.page.wait_for('navigator.serviceWorker.controller !== null', 60)
                kept = self.page.evaluate('caches.keys()')
                self.assertEqual(len(kept), 1)
                # The next build: a page file changes, and with it the worker's name of the build.
                with open(os.path.join(folder, 'main.js'), 'a') as script:
                    script.write('// the next build\n')
                with open(os.path.join(folder, 'sw.js')) as worker:
                    text = worker.read()
                build = text.split("kBuild = '")[1].split("'")[0]
                with open(os.path.join(folder, 'sw.js'), 'w') as worker:
                    worker.write(text.replace(build, 'next' + build[4:]))
                self.page.open(base + 'index.html')
                self.page.wait_for('caches.keys().then((names) => names.length === 1 && '
                                   '!names.includes(%s))' % json.dumps(kept[0]), 60)
                self.page.open(base + 'index.html')
                self.page.wait_for_text('Do you want this in color?')
                self.assertIn('the next build', self.page.evaluate(
                    'fetch("main.js").then((answer) => answer.text())'))
            finally:
                server.shutdown()
                server.server_close()
        finally:
            shutil.rmtree(work)


if __name__ == '__main__':
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    PAGE, EDITOR, REFERENCE = (os.path.abspath(a) for a in sys.argv[1:4])
    if len(sys.argv) > 4:
        BROWSER = sys.argv[4]
    PageCase.folder, PageCase.binary = PAGE, BROWSER
    # Further arguments choose tests, as unittest takes them.
    if not os.path.exists(os.path.join(PAGE, 'lifeforms.js')) or not os.path.exists(BROWSER):
        print('no browser version built or no browser: skipped')
        sys.exit(77)
    unittest.main(argv=sys.argv[:1] + sys.argv[5:], verbosity=2)
