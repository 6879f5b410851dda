// The screen: the canvas and its scaling with the page's layout, the status strip,
// the screen's text (shown on request, and said at key waits where it is text), the
// page's message and the title.
const kSideRoom = 240;         // the least width of the controls beside the screen
const kWholeMultiple = 0.9;    // a whole multiple smaller than this share of the room is not used

export function createScreen(page, constants) {
  const canvas = document.getElementById('screen');
  const text = document.getElementById('screen-text');
  const said = document.getElementById('screen-said');
  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const heading = document.getElementById('heading');
  const keys = document.getElementById('keys');
  const zooNote = document.getElementById('zoo-note');
  const showText = document.getElementById('show-text');
  const context = canvas.getContext('2d');
  const width = constants.pictureWidth, height = constants.pictureHeight;
  // A canvas pixel for each pixel of a glyph: two units across, one down. The page shows
  // the canvas at the picture's shape, each pixel twice as wide as it is high.
  canvas.width = width / 2;
  canvas.height = height;
  const rows = [];
  for (let r = 0; r < constants.rows; ++r) rows.push(' '.repeat(constants.columns));
  let textPending = false;
  let lastSaid = '';
  // Whether a row has changed since the screen was last told.
  let rowsChanged = true;
  // The picture the program draws into, as the canvas sees it: made again when the
  // module's memory grows or moves.
  let image = null, imageBuffer = null, imagePointer = 0;

  // The screen as large as the viewport lets it be whole, with its status strip:
  // beside the key buttons and the controls where the viewport is wide, above them
  // where it is not. A
  // whole multiple of the picture where one comes near that, else a fit: crisp where
  // the picture is enlarged, smoothed where it is made smaller (a small screen shows
  // more of each glyph so).
  function scale() {
    const viewWidth = document.documentElement.clientWidth;
    const viewHeight = window.innerHeight;
    // The page's word on its zoo, above the screen when it has one.
    const strip = status.offsetHeight + zooNote.offsetHeight;
    const byHeight = (viewHeight - strip) * width / height;
    const beside = viewWidth >= viewHeight * 1.5 && viewWidth - byHeight >= kSideRoom;
    document.body.classList.toggle('beside', beside);
    const roomWidth = beside ? viewWidth - kSideRoom : viewWidth;
    // Above the controls, the heading and the key buttons stay in view with the screen.
    const roomHeight = viewHeight - strip - (beside ? 0 : heading.offsetHeight + keys.offsetHeight);
    const room = Math.max(1, Math.min(roomWidth, roomHeight * width / height));
    const ratio = window.devicePixelRatio || 1;
    const multiple = Math.floor(room * ratio / width);
    const across = multiple >= 1 && multiple * width >= kWholeMultiple * room * ratio
                       ? multiple * width / ratio : Math.floor(room);
    canvas.style.imageRendering = across * ratio >= width ? 'pixelated' : 'auto';
    canvas.style.width = across + 'px';
    canvas.style.height = across * height / width + 'px';
    status.style.width = across + 'px';
  }
  window.addEventListener('resize', scale);
  new ResizeObserver(scale).observe(keys);
  new ResizeObserver(scale).observe(zooNote);
  scale();

  // What of the screen is text: its rows without the blocks and line drawing, the
  // rows with no letter or digit left out.
  function spoken() {
    return rows.map((row) => row.replace(/[\u2500-\u25ff\u00b7\u2219]/g, ' ').replace(/\s+/g, ' ').trim())
               .filter((row) => /[\p{L}\p{N}]/u.test(row)).join('\n');
  }

  showText.addEventListener('change', () => {
    text.hidden = !showText.checked;
    page.focusScreen();
  });

  Object.assign(page, {
    canvas,
    // Puts the changed rectangle of the program's RGBA picture on the canvas.
    draw(buffer, rgba, pictureWidth, pictureHeight, x, y, w, h) {
      if (!image || image.width !== pictureWidth || image.height !== pictureHeight ||
          imageBuffer !== buffer || imagePointer !== rgba) {
        image = new ImageData(new Uint8ClampedArray(buffer, rgba, pictureWidth * pictureHeight * 4),
                              pictureWidth, pictureHeight);
        imageBuffer = buffer;
        imagePointer = rgba;
      }
      context.putImageData(image, 0, 0, x, y, w, h);
    },
    // The frame's text memory, for whoever looks on (tests); nothing by default.
    noteFrame() {},
    setTextRow(row, line) {
      rows[row] = line;
      rowsChanged = true;
      if (textPending) return;
      textPending = true;
      // One update of the element for all the rows a frame changes.
      Promise.resolve().then(() => {
        textPending = false;
        text.textContent = rows.join('\n');
      });
    },
    // The program waits for a key: a screen reader is told the screen's text, once.
    sayScreen() {
      if (!rowsChanged) return;
      rowsChanged = false;
      const words = spoken();
      if (words === lastSaid) return;
      lastSaid = words;
      said.textContent = words;
    },
    setTitle(title) { document.title = title; },
    showStatus(line) { status.textContent = line; },
    showMessage(line) {
      message.textContent = line;
      message.hidden = line === '';
    },
    focusScreen() { canvas.focus({preventScroll: true}); },
  });
}
