// The screen: the canvas (fitted to the page's layout by index.html's lifeformsScreen,
// from the page's parse on), the status strip, the screen's text (shown on request, and
// said at key waits where it is text), the page's message and the title.
export function createScreen(page, constants) {
  const canvas = document.getElementById('screen');
  const text = document.getElementById('screen-text');
  const said = document.getElementById('screen-said');
  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const showText = document.getElementById('show-text');
  const context = canvas.getContext('2d');
  // The canvas has been fitted to the layout since the page was parsed (index.html's
  // lifeformsScreen), for the size the page gave it: now for the program's picture.
  window.lifeformsScreen.fit(constants.pictureWidth, constants.pictureHeight);
  const rows = [];
  for (let r = 0; r < constants.rows; ++r) rows.push(' '.repeat(constants.columns));
  let textPending = false;
  let lastSaid = '';
  // Whether a row has changed since the screen was last told.
  let rowsChanged = true;
  // The picture the program draws into, as the canvas sees it: made again when the
  // module's memory grows or moves.
  let image = null, imageBuffer = null, imagePointer = 0;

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
        window.lifeformsScreen.programDraws();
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
