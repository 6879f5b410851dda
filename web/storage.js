// The zoo's folder in the browser's IndexedDB, shared by every tab of the page. The
// program reads and changes it under one lock of the page's origin (navigator.locks):
// taking the lock makes the folder what IndexedDB holds now, so that a tab builds on
// the other tabs' changes; each durable step of a change stores the folder. Where
// IndexedDB cannot be opened, the page plays on a zoo that lasts the visit. The lock is
// index.html's lifeformsZooLock.

// The browser's words for an error: its name and message ("QuotaExceededError: ...").
function describe(error) {
  if (!error) return 'unknown error';
  if (error.name && error.message) return error.name + ': ' + error.message;
  return String(error.message || error.name || error);
}

// The zoo's lock and what IndexedDB holds of the folder, had while the module loads:
// index.html asks for the lock beside the database's open and reads the whole folder
// under it (`early.held`). The program's first take of the lock, the start's, is then
// this hold, and the folder is made what was read with nothing to wait for. The lock is
// exclusive, so that what was read is still what IndexedDB holds. `value` once settled:
// {give, db, entries, values}, each path's timestamp and its entry as the file system
// stores it, or null where there is no hold (no database, no lock between tabs, a read
// that failed). A hold the program does not take is let go.
export function holdZooEarly(early) {
  let claimed = false;
  const hold = {
    early,
    value: undefined,
    // The hold, for the first to ask.
    claim() {
      if (claimed) return null;
      claimed = true;
      return hold;
    },
    letGo() {
      if (hold.claim()) hold.settled.then((value) => { if (value) value.give(); });
    },
  };
  early.taken = true;
  hold.settled = early.held.then((had) => {
    if (!had) return null;
    const entries = {}, values = {};
    had.keys.forEach((key, index) => {
      values[key] = had.values[index];
      entries[key] = {timestamp: values[key].timestamp};
    });
    return {give: had.give, db: had.db, entries, values};
  }).then((value) => {
    hold.value = value;
    return value;
  });
  return hold;
}

export function createStorage(page, module) {
  const FS = module.FS;
  const IDBFS = FS.filesystems.IDBFS;
  const note = document.getElementById('zoo-note');
  let stored = true;  // false: the zoo lasts the visit
  let release = null;  // gives the program's lock back while it holds it
  // The lock the program gave back, still held until the program next waits: a take
  // before then is the same hold, with nothing another tab could have changed.
  let lingering = null;  // {give, exclusive}
  let heldExclusive = false;
  let told = false;
  let held = null;  // the hold had while the module loaded, until the program takes it
  let mount = null;  // the folder's mount

  function tell(line) {
    note.textContent = line;
    note.hidden = false;
  }

  // The timestamps of the folder's files as this tab last read or stored them: a
  // store puts only what the tab changed since (and removes what it removed), so that
  // it never puts back an old copy of a file another tab stored meanwhile.
  let known = {};
  const stamps = (entries) => {
    const kept = {};
    for (const key of Object.keys(entries)) kept[key] = entries[key].timestamp.getTime();
    return kept;
  };

  // The file system's reconcile, with that rule for a store and its failures told: a
  // transaction that is aborted (a full store) or fails calls back with the
  // browser's error.
  IDBFS.reconcile = (src, dst, callback) => {
    const storing = dst.type === 'remote';
    const differs = (key) => {
      const there = dst.entries[key];
      return !there || src.entries[key].timestamp.getTime() !== there.timestamp.getTime();
    };
    const create = Object.keys(src.entries).filter((key) =>
      differs(key) && (!storing || known[key] !== src.entries[key].timestamp.getTime()));
    const remove = Object.keys(dst.entries).filter((key) =>
      !src.entries[key] && (!storing || key in known));
    const finish = (error) => {
      if (!error) known = stamps(src.entries);
      callback(error);
    };
    if (create.length === 0 && remove.length === 0) {
      finish(null);
      return;
    }
    let failed = false;
    const fail = (error) => {
      if (failed) return;
      failed = true;
      finish(error || new Error('the browser did not say why'));
    };
    if (src.values) {
      // The remote entries were read whole under the lock held since: the folder is
      // made what they are now, with no transaction to wait for.
      const done = (error) => { if (error) fail(error); };
      for (const path of create.sort()) {
        if (!failed) IDBFS.storeLocalEntry(path, src.values[path], done);
      }
      for (const path of remove.sort().reverse()) {
        if (!failed) IDBFS.removeLocalEntry(path, done);
      }
      if (!failed) finish(null);
      return;
    }
    let transaction;
    try {
      const db = src.type === 'remote' ? src.db : dst.db;
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (error) {
      fail(error);
      return;
    }
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    const done = (error) => {
      if (!error) return;
      fail(error);
      try { transaction.abort(); } catch (ignored) { /* already ended */ }
    };
    transaction.onerror = (event) => {
      event.preventDefault();
      fail(transaction.error || event.target.error);
    };
    transaction.onabort = () => fail(transaction.error);
    transaction.oncomplete = () => { if (!failed) finish(null); };
    // Folders before the files in them; files removed before their folders.
    create.sort().forEach((path) => {
      if (dst.type === 'local') {
        IDBFS.loadRemoteEntry(store, path, (error, entry) => {
          if (error) return done(error);
          IDBFS.storeLocalEntry(path, entry, done);
        });
      } else {
        IDBFS.loadLocalEntry(path, (error, entry) => {
          if (error) return done(error);
          IDBFS.storeRemoteEntry(store, path, entry, done);
        });
      }
    });
    remove.sort().reverse().forEach((path) => {
      if (dst.type === 'local') IDBFS.removeLocalEntry(path, done);
      else IDBFS.removeRemoteEntry(store, path, done);
    });
  };

  // The zoo's lock: a promise of the function that gives it back. Without storage
  // there is nothing to share; without the lock API the page says so once.
  function lock(exclusive) {
    if (!stored) return Promise.resolve(() => {});
    if (!navigator.locks) {
      if (!told) {
        told = true;
        tell('This browser has no lock between tabs: keep the page open in one tab only, ' +
             'or a tab may store over the zoo of another.');
      }
      return Promise.resolve(() => {});
    }
    return window.lifeformsZooLock(exclusive);
  }

  // Makes the folder what IndexedDB holds now: read afresh, or as `entries` read under
  // the lock held since.
  function reload(done, read) {
    if (!stored) {
      done(null);
      return;
    }
    const finish = (error) => done(error ? describe(error) : null);
    if (!read) {
      FS.syncfs(true, finish);
      return;
    }
    IDBFS.getLocalSet(mount, (error, local) => {
      if (error) finish(error);
      else IDBFS.reconcile({type: 'remote', db: read.db, entries: read.entries, values: read.values},
                           local, finish);
    });
  }

  // The lock for the program, then the folder made what IndexedDB holds.
  function had(exclusive, read, done) {
    return (give) => {
      release = give;
      heldExclusive = exclusive;
      reload((error) => {
        if (error) page.giveBackLock();
        done(error);
      }, read);
    };
  }

  Object.assign(page, {
    // Mounts the folder; `hold` is the hold of holdZooEarly, its database taken where
    // its names are the file system's (else both let go). Where the browser keeps
    // nothing for the page, the folder lasts the visit and the page says so. What the
    // browser holds of the folder comes into it when the program first takes the zoo's
    // lock, which it does before it reads the zoo: a read here would be read again.
    async openStore(folder, hold) {
      FS.mkdir(folder);
      const early = hold && hold.early;
      let problem = null;
      if (typeof indexedDB === 'undefined') {
        problem = 'this browser has none';
      } else if (early && early.folder === folder && early.version === IDBFS.DB_VERSION &&
                 early.storeName === IDBFS.DB_STORE_NAME) {
        const opened = await early.opened;
        if (opened.db) IDBFS.dbs[folder] = opened.db;
        else problem = describe(opened.error);
        held = hold;
      } else {
        if (hold) hold.letGo();
        if (early) early.opened.then((opened) => { if (opened.db) opened.db.close(); });
        try {
          IDBFS.dbs[folder] =
              await window.lifeformsOpenZoo(folder, IDBFS.DB_VERSION, IDBFS.DB_STORE_NAME);
        } catch (error) {
          problem = describe(error);
        }
      }
      if (problem !== null) {
        stored = false;
        page.storesZoo = false;
        tell('This browser keeps no zoo for the page (IndexedDB: ' + problem +
             '): you play on the starter zoo, and what you keep lasts until the page is closed.');
        if (held) held.letGo();
        return;
      }
      mount = FS.mount(IDBFS, {}, folder).mount;
    },
    // Stores the folder; done(error) once the browser has it (error null).
    persist(done) {
      if (!stored) {
        done(null);
        return;
      }
      FS.syncfs(false, (error) => done(error ? describe(error) : null));
    },
    // Waits for the zoo's lock, then reads IndexedDB; done(error) with the lock held
    // for the program (error null), or given back.
    takeLock(exclusive, done) {
      const kept = lingering;
      lingering = null;
      if (kept && (kept.exclusive || !exclusive)) {
        release = kept.give;
        heldExclusive = kept.exclusive;
        done(null);
        return;
      }
      if (kept) kept.give();
      // The first take is the hold had while the module loaded, where there is one.
      const first = held && held.claim();
      held = null;
      if (first) {
        const take = (read) => {
          if (read) had(true, read, done)(read.give);
          else lock(exclusive).then(had(exclusive, null, done));
        };
        if (first.value !== undefined) take(first.value);
        else first.settled.then(take);
        return;
      }
      lock(exclusive).then(had(exclusive, null, done));
    },
    // The lock goes back to the other tabs once this turn of the program ends: at its
    // next wait (a sleep, a key, a store), as the program's run is one task until then.
    giveBackLock() {
      const give = release;
      release = null;
      if (!give) return;
      const kept = {give, exclusive: heldExclusive};
      lingering = kept;
      queueMicrotask(() => {
        if (lingering !== kept) return;
        lingering = null;
        give();
      });
    },
    // Runs `read` under the zoo's lock, the folder read from IndexedDB: its result.
    async withZoo(read) {
      const give = await lock(true);
      try {
        const error = await new Promise((resolve) => reload(resolve));
        if (error) throw new Error(error);
        return read();
      } finally {
        give();
      }
    },
  });
}
