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
  // The program's key for a key pressed, or nothing.
  function keyOf(event) {
    if (inControl(event.target)) return null;
    page.wakeSound();
    if (event.metaKey) return null;
    const typed = Array.from(event.key).length === 1;
    if (!named.has(event.key) && !typed) return null;
    let ctrl = event.ctrlKey, alt = event.altKey;
    // AltGr (Ctrl and Alt on some systems) types a character of its own.
    if (typed && (event.getModifierState('AltGraph') || (ctrl && alt && !/^[a-z]$/i.test(event.key)))) {
      ctrl = alt = false;
    }
    if (ctrl && (!typed || event.key.toLowerCase() === 'c')) return null;
    if (alt) return null;
    event.preventDefault();
    return {key: event.key, ctrl, alt};
  }
  // Keys pressed on the first screen's picture, before the program is there, answer that
  // screen: they come to the program as it first waits for a key (a wait's start lets go
  // of the keys typed before it).
  const onPicture = window.lifeformsScreen.takeEarlyKeys().map(keyOf).filter((key) => key);
  document.addEventListener('keydown', (event) => {
    const key = keyOf(event);
    if (!key) return;
    if (window.lifeformsScreen.showsPicture()) onPicture.push(key);
    else queue(key);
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
      if (untilKey && onPicture.length > 0) {
        const pressed = onPicture.splice(0);
        Promise.resolve().then(() => pressed.forEach(queue));
      }
    },
    // Whether the program waits for a key now.
    waitsForKey() { return wake !== null; },
  });
}
