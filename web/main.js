// The page around the program. Each concern is a module of its own that adds its
// calls to `page`, the one object the program's imports (library.js) call into:
// screen.js (the canvas, its scaling, the text copy, status and message), keys.js
// (keyboard, mouse, waits), sound.js, storage.js (the zoo in IndexedDB), files.js
// (downloads, imports) and share.js (links).
import createLifeforms from './lifeforms.js';
import {createFiles} from './files.js';
import {createKeys} from './keys.js';
import {createScreen} from './screen.js';
import {createShare} from './share.js';
import {createSound} from './sound.js';
import {createStorage} from './storage.js';

const page = {};

function fail(what) {
  const message = document.getElementById('message');
  message.textContent = 'lifeforms stopped: ' + what;
  message.hidden = false;
}

async function start() {
  const module = await createLifeforms({
    page,
    noInitialRun: true,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onAbort: fail,
  });
  // What the page needs to know of the program comes from the program.
  const constants = JSON.parse(module.UTF8ToString(module._lifeforms_page_constants()));
  createScreen(page, constants);
  createSound(page);
  createKeys(page, constants);
  createStorage(page, module);
  createFiles(page, module, constants);
  createShare(page, module, constants);
  // A test that watches the page asks for it before the page loads.
  if (typeof globalThis.lifeformsTestHooks === 'function') globalThis.lifeformsTestHooks(page, module);
  page.focusScreen();
  await page.openStore(constants.zooFolder);
  // A link pasted into this tab starts the page afresh with its life form.
  window.addEventListener('hashchange', () => {
    if (location.hash.indexOf('#lf=') === 0) location.reload();
  });
  module.callMain([location.hash]);
}

start().catch((error) => fail(error && error.message ? error.message : String(error)));
