// The program's calls into the page (see src/frontends/web/page.h). Each goes to
// the page's object, Module.page, that the page's modules fill before the program
// starts (main.js).
mergeInto(LibraryManager.library, {
  lifeforms_draw: function (rgba, width, height, x, y, w, h) {
    Module.page.draw(HEAPU8.buffer, rgba, width, height, x, y, w, h);
  },
  lifeforms_note_frame: function (page0, border, colourSignal, cursorCell) {
    Module.page.noteFrame(HEAPU8, page0, border, colourSignal !== 0, cursorCell);
  },
  lifeforms_set_text_row: function (row, utf8) {
    Module.page.setTextRow(row, UTF8ToString(utf8));
  },
  lifeforms_take_key: function (name, size, modifiers) {
    var key = Module.page.takeKey();
    if (!key) return 0;
    stringToUTF8(key.key, name, size);
    HEAP32[modifiers >> 2] = (key.ctrl ? 1 : 0) | (key.alt ? 2 : 0);
    return 1;
  },
  lifeforms_sleep: function (milliseconds, untilKey) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.sleep(milliseconds, untilKey !== 0, wakeUp);
    });
  },
  lifeforms_beep: function () {
    Module.page.beep();
  },
  lifeforms_set_title: function (title) {
    Module.page.setTitle(UTF8ToString(title));
  },
  lifeforms_persist: function (problem, size) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.persist(function (error) {
        if (error) stringToUTF8(error, problem, size);
        wakeUp(error ? 1 : 0);
      });
    });
  },
  lifeforms_take_lock: function (exclusive, problem, size) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.takeLock(exclusive !== 0, function (error) {
        if (error) stringToUTF8(error, problem, size);
        wakeUp(error ? 1 : 0);
      });
    });
  },
  lifeforms_give_back_lock: function () {
    Module.page.giveBackLock();
  },
  // A flush of a file or folder stores nothing: the program's flushes of the zoo's
  // folder store it (lifeforms_persist), once at each durable step.
  fd_sync: function (fd) {
    return 0;
  },
  lifeforms_offer_file: function (path) {
    var name = UTF8ToString(path);
    Module.page.download(name.slice(name.lastIndexOf('/') + 1), FS.readFile(name));
  },
  lifeforms_show_status: function (text) {
    Module.page.showStatus(UTF8ToString(text));
  },
  lifeforms_listen_mouse: function (on) {
    Module.page.listenToMouse(on !== 0);
  },
  lifeforms_take_mouse: function (kind, row, column) {
    var event = Module.page.takeMouse();
    if (!event) return 0;
    HEAP32[kind >> 2] = event[0];
    HEAP32[row >> 2] = event[1];
    HEAP32[column >> 2] = event[2];
    return 1;
  },
  lifeforms_mouse_pending: function () {
    return Module.page.pendingMouse();
  },
  lifeforms_expect_input: function (json) {
    Module.page.expectInput(JSON.parse(UTF8ToString(json)));
  },
  lifeforms_restore_size: function () {
    return Module.page.restoreSize();
  },
  lifeforms_take_restore: function (bytes) {
    HEAPU8.set(Module.page.takeRestore(), bytes);
  },
  lifeforms_restored: function (refused) {
    Module.page.restored(UTF8ToString(refused));
  },
  lifeforms_show_message: function (text) {
    Module.page.showMessage(UTF8ToString(text));
  },
  lifeforms_show_zoo_entry: function (entry) {
    Module.page.showZooEntry(entry);
  },
  lifeforms_note_start_answers: function (colour, speed) {
    Module.page.noteStartAnswers(colour, speed);
  },
});
