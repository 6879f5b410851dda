// The screen: the canvas and its scaling, the readable copy of the screen's text,
// the status line, the page's message and the title.
export function createScreen(page, constants) {
  const canvas = document.getElementById('screen');
  const text = document.getElementById('screen-text');
  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const fit = document.getElementById('fit');
  const context = canvas.getContext('2d');
  const width = constants.pictureWidth, height = constants.pictureHeight;
  canvas.width = width;
  canvas.height = height;
  const rows = [];
  for (let r = 0; r < constants.rows; ++r) rows.push(' '.repeat(constants.columns));
  let textPending = false;
  // The picture the program draws into, as the canvas sees it: made again when the
  // module's memory grows or moves.
  let image = null, imageBuffer = null, imagePointer = 0;

  // The picture at the largest whole multiple that fits, or fitted to the page.
  function scale() {
    const room = Math.min(window.innerWidth / width, (window.innerHeight - 40) / height);
    let k = fit.checked ? room : Math.max(1, Math.floor(room));
    if (room < 1) k = room;
    canvas.style.width = Math.floor(width * k) + 'px';
    canvas.style.height = Math.floor(height * k) + 'px';
  }
  window.addEventListener('resize', scale);
  fit.addEventListener('change', () => { scale(); canvas.focus(); });
  scale();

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
      if (textPending) return;
      textPending = true;
      // One update of the element for all the rows a frame changes.
      Promise.resolve().then(() => {
        textPending = false;
        text.textContent = rows.join('\n');
      });
    },
    setTitle(title) { document.title = title; },
    showStatus(line) {
      status.textContent = line;
      status.hidden = line === '';
    },
    showMessage(line) {
      message.textContent = line;
      message.hidden = line === '';
    },
    focusScreen() { canvas.focus(); },
  });
}
