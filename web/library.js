// The program's calls into the page (see src/frontends/web/page.h). The page's
// state lives in Module.page, which page.js sets up before the module starts.
mergeInto(LibraryManager.library, {
  lifeforms_draw: function (rgba, width, height, x, y, w, h) {
    var page = Module.page;
    if (!page.image || page.image.width !== width || page.image.height !== height ||
        page.imageBuffer !== HEAPU8.buffer || page.imagePointer !== rgba) {
      page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                 width, height);
      page.imageBuffer = HEAPU8.buffer;
      page.imagePointer = rgba;
    }
    page.context.putImageData(page.image, 0, 0, x, y, w, h);
    page.drawn();
  },
  lifeforms_note_frame: function (page0, border, colourSignal, cursorCell) {
    Module.page.frame = {page: HEAPU8.slice(page0, page0 + 2000), border: border,
                         colourSignal: colourSignal !== 0, cursorCell: cursorCell};
  },
  lifeforms_set_text_row: function (row, utf8) {
    Module.page.setTextRow(row, UTF8ToString(utf8));
  },
  lifeforms_take_key: function (name, size, modifiers) {
    var keys = Module.page.keys;
    if (keys.length === 0) return 0;
    var key = keys.shift();
    stringToUTF8(key.key, name, size);
    HEAP32[modifiers >> 2] = (key.ctrl ? 1 : 0) | (key.alt ? 2 : 0);
    return 1;
  },
  lifeforms_sleep: function (milliseconds, untilKey) {
    return Asyncify.handleSleep(function (wakeUp) {
      var page = Module.page;
      var timer = 0;
      var done = function () {
        clearTimeout(timer);
        page.wake = null;
        wakeUp();
      };
      if (untilKey) page.wake = done;
      timer = setTimeout(done, milliseconds);
    });
  },
  lifeforms_beep: function () {
    Module.page.beep();
  },
  lifeforms_set_title: function (title) {
    document.title = UTF8ToString(title);
  },
  lifeforms_persist: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.persist(function (failed) { wakeUp(failed ? 1 : 0); });
    });
  },
  lifeforms_download: function (name, bytes, length) {
    Module.page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
  },
  lifeforms_show_status: function (text) {
    Module.page.showStatus(UTF8ToString(text));
  },
  lifeforms_listen_mouse: function (on) {
    Module.page.mouseOn = on !== 0;
    Module.page.mouse = [];
  },
  lifeforms_take_mouse: function (kind, row, column) {
    var events = Module.page.mouse;
    if (events.length === 0) return 0;
    var event = events.shift();
    HEAP32[kind >> 2] = event[0];
    HEAP32[row >> 2] = event[1];
    HEAP32[column >> 2] = event[2];
    return 1;
  },
  lifeforms_mouse_pending: function () {
    return Module.page.mouse.length;
  },
  lifeforms_show_message: function (text) {
    Module.page.showMessage(UTF8ToString(text));
  },
});
