// The keyboard and the pointer on the screen (a mouse, a finger or a pen), queued for
// the program, and the waits that a key or a pointer event ends sooner.
const kQueued = 64;

export function createKeys(page, constants) {
  const canvas = page.canvas;
  const named = new Set(constants.keys);
  const keys = [];
  let mouseOn = false;
  let mouse = [];
  let wake = null;

  function woken() {
    if (wake) wake();
  }
  // A key for the program, from the keyboard or from one of the page's own keys.
  function queue(key) {
    if (keys.length < kQueued) keys.push(key);
    woken();
  }

  // Keys go to the program unless the user is in one of the page's controls; Tab,
  // which the program gives no meaning, moves the focus as on any page.
  function inControl(target) {
    return target instanceof Element && target !== canvas &&
           target.closest('input, textarea, select, button, summary, a[href], [contenteditable]') !== null;
  }
  document.addEventListener('keydown', (event) => {
    if (inControl(event.target)) return;
    page.wakeSound();
    if (event.metaKey) return;
    const typed = Array.from(event.key).length === 1;
    if (!named.has(event.key) && !typed) return;
    let ctrl = event.ctrlKey, alt = event.altKey;
    // AltGr (Ctrl and Alt on some systems) types a character of its own.
    if (typed && (event.getModifierState('AltGraph') || (ctrl && alt && !/^[a-z]$/i.test(event.key)))) {
      ctrl = alt = false;
    }
    if (ctrl && (!typed || event.key.toLowerCase() === 'c')) return;
    if (alt) return;
    event.preventDefault();
    queue({key: event.key, ctrl, alt});
  });

  // The pointer in cells of the screen: the cells' part of the picture, inside the
  // overscan. A press of the mouse's first button, a finger or a pen holds the pointer
  // until it is lifted, so that a drag that leaves the canvas still ends there.
  const cellsWide = constants.pictureWidth - 2 * constants.overscanWidth;
  const cellsHigh = constants.pictureHeight - 2 * constants.overscanHeight;
  let lastCell = null;
  function pointed(kind, event) {
    if (!mouseOn) return;
    const x = event.offsetX * constants.pictureWidth / canvas.clientWidth - constants.overscanWidth;
    const y = event.offsetY * constants.pictureHeight / canvas.clientHeight -
              constants.overscanHeight;
    const column = Math.min(constants.columns,
                            Math.max(1, Math.floor(x * constants.columns / cellsWide) + 1));
    const row = Math.min(constants.rows, Math.max(1, Math.floor(y * constants.rows / cellsHigh) + 1));
    const cell = row + ',' + column;
    if (kind === 1 && cell === lastCell) return;
    lastCell = cell;
    if (mouse.length < kQueued) mouse.push([kind, row, column]);
    woken();
    event.preventDefault();
  }
  let held = null;
  canvas.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || held !== null || !mouseOn) return;
    held = event.pointerId;
    canvas.setPointerCapture(held);
    pointed(0, event);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerId === held) pointed(1, event);
  });
  const lifted = (event) => {
    if (event.pointerId !== held) return;
    held = null;
    pointed(2, event);
  };
  canvas.addEventListener('pointerup', lifted);
  canvas.addEventListener('pointercancel', lifted);

  Object.assign(page, {
    // The next key pressed, {key, ctrl, alt}, or nothing.
    takeKey() { return keys.shift(); },
    pendingKeys() { return keys.length; },
    listenToMouse(on) {
      mouseOn = on;
      mouse = [];
      held = null;
      // While the screen takes the pointer, a finger on it draws: the page neither
      // scrolls nor zooms.
      canvas.classList.toggle('drawing', on);
    },
    // A key of the page's own (keys under the screen, the text field), taken as if typed.
    pressKey(key) { queue(key); },
    // Ends the program's sleep, for work the page has for it.
    wakeProgram() { woken(); },
    // The next mouse event, [kind, row, column], or nothing.
    takeMouse() { return mouse.shift(); },
    pendingMouse() { return mouse.length; },
    // Gives the browser control for this long, or until a key with `untilKey`.
    sleep(milliseconds, untilKey, wakeUp) {
      let timer = 0;
      const done = () => {
        clearTimeout(timer);
        wake = null;
        wakeUp();
      };
      if (untilKey) {
        wake = done;
        page.sayScreen();
      }
      timer = setTimeout(done, milliseconds);
    },
    // Whether the program waits for a key now.
    waitsForKey() { return wake !== null; },
  });
}
