// The page around the program. Each concern is a module of its own that adds its
// calls to `page`, the one object the program's imports (library.js) call into:
// screen.js (the canvas, its scaling, the text copy, status and message), keys.js
// (keyboard, pointer, waits), buttons.js (the keys the wait takes, as buttons, and
// the text field), sound.js, storage.js (the zoo in IndexedDB), backup.js (keeping
// the zoo: persistent storage, download and restore), files.js (downloads, imports),
// share.js (links) and answers.js (the start's questions).
// offline.js keeps the page's files for a visit without the network.
import createLifeforms from './lifeforms.js';
import {createAnswers} from './answers.js';
import {createBackup} from './backup.js';
import {createButtons} from './buttons.js';
import {createFiles} from './files.js';
import {createKeys} from './keys.js';
import {createScreen} from './screen.js';
import {createShare} from './share.js';
import {createSound} from './sound.js';
import {createStorage, holdZooEarly} from './storage.js';
import {keepOffline} from './offline.js';

const page = {};

// The zoo's lock, and what IndexedDB holds, had while the module loads.
const zooHeld = holdZooEarly(window.lifeformsZooEarly);

// The page stops; a hold of the zoo the program did not take goes back to the other tabs.
function fail(what) {
  zooHeld.letGo();
  const message = document.getElementById('message');
  message.textContent = 'lifeforms stopped: ' + what;
  message.hidden = false;
}

// The compiled module, from the compile index.html began; where that one failed (a
// host that does not name the module's type) or there was none, compiled here.
function compiled() {
  const early = window.lifeformsCompiled || Promise.reject(new Error('no early compile'));
  return early.catch(() => fetch('lifeforms.wasm', {credentials: 'same-origin'})
    .then((answer) => {
      if (!answer.ok) throw new Error('the module did not load (' + answer.status + ')');
      return answer.arrayBuffer();
    })
    .then((bytes) => WebAssembly.compile(bytes)));
}

async function start() {
  const module = await createLifeforms({
    page,
    noInitialRun: true,
    instantiateWasm(imports, receive) {
      compiled()
        .then((wasm) => WebAssembly.instantiate(wasm, imports))
        .then((instance) => receive(instance),
              (error) => fail(error && error.message ? error.message : String(error)));
      return {};
    },
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onAbort: fail,
  });
  // What the page needs to know of the program comes from the program.
  const constants = JSON.parse(module.UTF8ToString(module._lifeforms_page_constants()));
  // The program's answer for a text it is given: `call` takes the C string, gives one.
  page.askProgram = (call, text) => {
    const size = module.lengthBytesUTF8(text) + 1;
    const pointer = module._malloc(size);
    module.stringToUTF8(text, pointer, size);
    try {
      return module.UTF8ToString(call(pointer));
    } finally {
      module._free(pointer);
    }
  };
  createScreen(page, constants);
  createSound(page);
  createKeys(page, constants);
  createButtons(page);
  createStorage(page, module);
  createBackup(page, module);
  createFiles(page, module);
  createShare(page, module);
  createAnswers(page);
  // A test that watches the page asks for it before the page loads.
  if (typeof globalThis.lifeformsTestHooks === 'function') globalThis.lifeformsTestHooks(page, module);
  page.focusScreen();
  await page.openStore(constants.zooFolder, zooHeld);
  // A link pasted into this tab starts the page afresh with its life form.
  window.addEventListener('hashchange', () => {
    if (location.hash.indexOf('#lf=') === 0) location.reload();
  });
  const fragment = location.hash;
  module.callMain([fragment, ...page.startAnswers()]);
  // The program takes the zoo's lock before it first waits: a hold it did not take goes.
  zooHeld.letGo();
  // The life form of a link is on its way: a reload starts the page as usual.
  if (fragment.indexOf('#lf=') === 0) history.replaceState(null, '', location.pathname + location.search);
}

keepOffline();

start().catch((error) => fail(error && error.message ? error.message : String(error)));
