// What the browser tests watch on the page, put in before the page loads: the page
// calls lifeformsTestHooks(page, module) once its modules are made and before the
// program starts. The page and the module become window.lifeformsPage and
// window.lifeformsModule; the hooks add:
//   page.frame       a copy of the frame's text memory, border, colour signal, cursor
//   page.downloads   every download offered, {name, bytes}
//   page.persists    the stores of the zoo into IndexedDB so far (the file system's
//                    own flushes and the program's persist step alike)
//   page.firstTextAt when the screen's text first came
//   page.copied      every text the page copied (the clipboard is the test's)
//   page.taken       every key the program took, {key, ctrl, alt}
// and window.lifeformsHoldPersist = N holds the N-th store and sets
// window.lifeformsHeld: held, it is a tab closed in the middle of it, until
// window.lifeformsReleaseHeld() lets it go on.
window.lifeformsTestHooks = (page, module) => {
  window.lifeformsPage = page;
  window.lifeformsModule = module;
  page.noteFrame = (heap, page0, border, colourSignal, cursorCell) => {
    page.frame = {page: heap.slice(page0, page0 + 2000), border, colourSignal, cursorCell};
  };
  page.downloads = [];
  const download = page.download;
  page.download = (name, bytes) => {
    page.downloads.push({name, bytes: Array.from(bytes)});
    download(name, bytes);
  };
  const setTextRow = page.setTextRow;
  page.setTextRow = (row, line) => {
    if (page.firstTextAt === undefined) page.firstTextAt = performance.now();
    setTextRow(row, line);
  };
  page.taken = [];
  const takeKey = page.takeKey;
  page.takeKey = () => {
    const key = takeKey();
    if (key) page.taken.push(key);
    return key;
  };
  page.copied = [];
  if (navigator.clipboard) {
    navigator.clipboard.writeText = (text) => {
      page.copied.push(text);
      return Promise.resolve();
    };
  }
  page.persists = 0;
  const idbfs = module.FS.filesystems.IDBFS;
  const store = idbfs.syncfs;
  idbfs.syncfs = function (mount, populate, callback) {
    if (!populate) {
      page.persists++;
      if (window.lifeformsHoldPersist === page.persists) {
        window.lifeformsHeld = true;
        window.lifeformsReleaseHeld = () => store.call(idbfs, mount, populate, callback);
        return;
      }
    }
    return store.apply(this, arguments);
  };
};
