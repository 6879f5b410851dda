// The page around the program: the canvas and its scaling, the keyboard, the beep,
// the readable copy of the screen, the zoo in IndexedDB, downloads and imports.
// The program calls in through library.js; its state is Module.page.
var Module = (function () {
  'use strict';
  var canvas = document.getElementById('screen');
  var text = document.getElementById('screen-text');
  var message = document.getElementById('message');
  var status = document.getElementById('status');
  var fit = document.getElementById('fit');
  var rows = [];
  for (var r = 0; r < 25; ++r) rows.push(' '.repeat(40));
  var audio = null;
  var persists = 0;

  var page = {
    context: canvas.getContext('2d'),
    keys: [],
    wake: null,
    frames: 0,
    drawn: function () { page.frames++; },
    setTextRow: function (row, line) {
      if (page.firstTextAt === undefined) page.firstTextAt = performance.now();
      rows[row] = line;
      if (!page.textPending) {
        page.textPending = true;
        // One update of the element for all the rows a frame changes.
        Promise.resolve().then(function () {
          page.textPending = false;
          text.textContent = rows.join('\n');
        });
      }
    },
    beep: function () {
      if (!audio) return;
      var oscillator = audio.createOscillator();
      var gain = audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = 800;
      gain.gain.value = 0.1;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start();
      oscillator.stop(audio.currentTime + 0.25);
    },
    persist: function (done) {
      Module.FS.syncfs(false, function (error) { done(!!error); });
    },
    download: function (name, bytes) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes]));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
      if (window.lifeformsDownloads) window.lifeformsDownloads.push({name: name, bytes: Array.from(bytes)});
    },
    mouseOn: false,
    mouse: [],
    showStatus: function (text) {
      status.textContent = text;
      status.hidden = text === '';
    },
    showMessage: function (text) {
      message.textContent = text;
      message.hidden = text === '';
    },
  };
  // The link of a zoo life form, by its number; "" when there is none.
  page.linkOf = function (entry) {
    var base = location.href.split('#')[0];
    var size = Module.lengthBytesUTF8(base) + 1;
    var text = Module._malloc(size);
    Module.stringToUTF8(base, text, size);
    var link = Module.UTF8ToString(Module._lifeforms_link_of(entry, text));
    Module._free(text);
    return link;
  };
  window.lifeformsPage = page;
  document.getElementById('share').addEventListener('click', function () {
    var link = page.linkOf(parseInt(document.getElementById('share-number').value, 10));
    var out = document.getElementById('share-link');
    out.value = link || 'The zoo has no life form of that number.';
    out.select();
  });

  // The picture at the largest whole multiple that fits, or fitted to the page.
  function scale() {
    var room = Math.min(window.innerWidth / 720, (window.innerHeight - 40) / 540);
    var k = fit.checked ? room : Math.max(1, Math.floor(room));
    if (room < 1) k = room;
    canvas.style.width = Math.floor(720 * k) + 'px';
    canvas.style.height = Math.floor(540 * k) + 'px';
  }
  window.addEventListener('resize', scale);
  fit.addEventListener('change', function () { scale(); canvas.focus(); });
  scale();

  var named = /^(Arrow(Up|Down|Left|Right)|Insert|Delete|Home|End|Page(Up|Down)|Escape|Backspace|Tab|Enter|F([1-9]|10))$/;
  document.addEventListener('keydown', function (event) {
    if (event.target instanceof HTMLInputElement) return;
    if (!audio && window.AudioContext) audio = new AudioContext();
    else if (audio && audio.state === 'suspended') audio.resume();
    if (event.metaKey) return;
    var typed = Array.from(event.key).length === 1;
    if (!named.test(event.key) && !typed) return;
    if (event.ctrlKey && (!typed || event.key.toLowerCase() === 'c')) return;
    if (event.altKey) return;
    event.preventDefault();
    if (page.keys.length < 64) page.keys.push({key: event.key, ctrl: event.ctrlKey, alt: event.altKey});
    if (page.wake) page.wake();
  });

  // A pattern file picked or dropped goes into the zoo's folder, where the editor's
  // import finds it by name.
  function take(file) {
    if (!file) return;
    var name = file.name.replace(/[^A-Za-z0-9._-]/g, '_').slice(0, 24);
    file.arrayBuffer().then(function (buffer) {
      Module.FS.writeFile('/zoo/' + name, new Uint8Array(buffer));
      Module.FS.syncfs(false, function () {});
      page.showMessage(name + ' is ready: in the editor, choose import and type ' + name + '.');
      canvas.focus();
    });
  }
  document.getElementById('import').addEventListener('change', function (event) {
    take(event.target.files[0]);
    event.target.value = '';
  });
  document.addEventListener('dragover', function (event) {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', function () { document.body.classList.remove('dropping'); });
  document.addEventListener('drop', function (event) {
    event.preventDefault();
    document.body.classList.remove('dropping');
    take(event.dataTransfer.files[0]);
  });

  // The mouse in cells of the screen: 640 x 480 of the picture's 720 x 540 units,
  // inside the border.
  var lastCell = null;
  function mouse(kind, event) {
    if (!page.mouseOn) return;
    var x = event.offsetX * 720 / canvas.clientWidth - 40;
    var y = event.offsetY * 540 / canvas.clientHeight - 30;
    var column = Math.min(40, Math.max(1, Math.floor(x / 16) + 1));
    var row = Math.min(25, Math.max(1, Math.floor(y * 25 / 480) + 1));
    var cell = row + ',' + column;
    if (kind === 1 && cell === lastCell) return;
    lastCell = cell;
    if (page.mouse.length < 64) page.mouse.push([kind, row, column]);
    if (page.wake) page.wake();
    event.preventDefault();
  }
  canvas.addEventListener('mousedown', function (event) {
    if (event.button === 0) mouse(0, event);
  });
  canvas.addEventListener('mousemove', function (event) {
    if (event.buttons & 1) mouse(1, event);
  });
  canvas.addEventListener('mouseup', function (event) {
    if (event.button === 0) mouse(2, event);
  });

  // A link pasted into this tab starts the page afresh with its life form.
  window.addEventListener('hashchange', function () {
    if (location.hash.indexOf('#lf=') === 0) location.reload();
  });

  canvas.focus();
  return {
    page: page,
    arguments: [location.hash],
    canvas: canvas,
    preRun: [function () {
      // The zoo's folder is the browser's IndexedDB; the program starts once it is read.
      var FS = Module.FS;
      FS.mkdir('/zoo');
      FS.mount(FS.filesystems.IDBFS, {}, '/zoo');
      // Every store of the folder into IndexedDB comes here: the program's flush of a
      // file or of the folder (the file system's fsync) and its persist step. Tests
      // stop the page in the middle of a change at one of them.
      var idbfs = FS.filesystems.IDBFS;
      var store = idbfs.syncfs;
      idbfs.syncfs = function (mount, populate, callback) {
        if (!populate) {
          persists++;
          page.persists = persists;
          if (window.lifeformsHoldPersist === persists) {
            window.lifeformsHeld = true;
            return;
          }
        }
        return store.apply(this, arguments);
      };
      Module.addRunDependency('zoo');
      FS.syncfs(true, function (error) {
        if (error) page.showMessage('The browser would not give the zoo: ' + error);
        Module.removeRunDependency('zoo');
      });
    }],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    onAbort: function (what) { page.showMessage('lifeforms stopped: ' + what); },
  };
})();
