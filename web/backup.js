// Keeping the zoo: the browser is asked to keep the site's storage at the first store,
// "Download the zoo" gives the zoo and the seed catalog as one tar file (the desktop
// editor's --backup), and "Restore a zoo" puts such a file back as one change.
export function createBackup(page, module) {
  const note = document.getElementById('storage-note');
  const picker = document.getElementById('restore-zoo');

  function say(line) {
    note.textContent = line;
    note.hidden = line === '';
  }

  // The first store asks once a visit; a browser that keeps the storage already is not
  // asked again.
  let asked = false;
  function askToKeep() {
    // A page without storage keeps nothing to ask about.
    if (asked || page.storesZoo === false) return;
    asked = true;
    const storage = navigator.storage;
    if (!storage || !storage.persist) {
      say('This browser cannot be asked to keep the zoo: download it now and then to keep a copy.');
      return;
    }
    storage.persisted().then((kept) => kept || storage.persist()).then((kept) => {
      page.storageKept = kept;
      if (!kept)
        say('The browser did not agree to keep this site\'s storage: it may clear the zoo ' +
            'when it needs room. Download the zoo to keep a copy.');
    }, () => say('The browser would not say whether it keeps the zoo.'));
  }
  const store = page.persist;
  page.persist = (done) => {
    askToKeep();
    store(done);
  };

  const answer = (pointer) => module.UTF8ToString(pointer);

  async function download() {
    // Read under the zoo's lock, as IndexedDB holds it now.
    const size = await page.withZoo(() => module._lifeforms_backup());
    if (size < 0) {
      page.showMessage('The zoo could not be read: ' + answer(module._lifeforms_backup_bytes()));
      return;
    }
    const at = module._lifeforms_backup_bytes();
    const day = new Date().toISOString().slice(0, 10);
    page.download('lifeforms-zoo-' + day + '.tar', module.HEAPU8.slice(at, at + size));
    page.focusScreen();
  }

  // The program takes the file after its next sleep, when it is in no change of its
  // own, restores it as one change, stores it in the browser and says how it went.
  let pending = null, pendingName = '';
  function restore(file) {
    file.arrayBuffer().then((buffer) => {
      if (!window.confirm('Put the zoo and the seed catalog of ' + file.name + ' in place of ' +
                          'the ones in this browser?')) {
        page.focusScreen();
        return;
      }
      pending = new Uint8Array(buffer);
      pendingName = file.name;
      page.wakeProgram();
    });
  }
  Object.assign(page, {
    restoreSize() { return pending ? Math.max(1, pending.length) : 0; },
    takeRestore() {
      const bytes = pending.length ? pending : new Uint8Array(1);
      pending = null;
      return bytes;
    },
    restored(refused) {
      if (!refused) {
        location.reload();
        return;
      }
      page.showMessage(pendingName + ' was not restored: ' + refused + '.');
      page.focusScreen();
    },
  });

  document.getElementById('download-zoo').addEventListener('click', download);
  picker.addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file) restore(file);
  });
}
