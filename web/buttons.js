// The keys the program's wait takes, as buttons under the screen, and a text field
// for a line of text, which brings up a phone's own keyboard. The program says what
// the wait takes (page.expectInput); a tap is a key, as typed. The buttons never take
// the keyboard's focus from the screen.
export function createButtons(page) {
  const area = document.getElementById('keys');
  const row = document.getElementById('key-buttons');
  const field = document.getElementById('typing');
  const fieldLabel = document.getElementById('typing-label');
  // What the text field has passed on since its line began.
  let typed = '';

  function press(button) {
    page.pressKey({key: button.key, ctrl: button.ctrl, alt: false});
  }

  function keyButton(button, any) {
    const element = document.createElement('button');
    element.type = 'button';
    element.tabIndex = -1;
    element.className = 'key';
    element.textContent = button.label;
    element.setAttribute('aria-label', any ? 'Any key (' + button.name + ')' : button.name);
    element.dataset.key = button.key;
    // A press keeps the focus where it is: on the screen, or in the text field.
    element.addEventListener('pointerdown', (event) => event.preventDefault());
    element.addEventListener('mousedown', (event) => event.preventDefault());
    element.addEventListener('click', () => press(button));
    return element;
  }

  // The field's text is what the program has been given, so that a phone's Backspace
  // has a character to take; what changes in it goes to the program as keys.
  field.addEventListener('input', () => {
    const now = field.value;
    let same = 0;
    while (same < typed.length && same < now.length && typed[same] === now[same]) ++same;
    for (let k = typed.length; k > same; --k) page.pressKey({key: 'Backspace', ctrl: false, alt: false});
    for (const c of Array.from(now.slice(same))) page.pressKey({key: c, ctrl: false, alt: false});
    typed = now;
  });
  field.addEventListener('keydown', (event) => {
    const ends = {Enter: 'Enter', Escape: 'Escape'}[event.key];
    if (ends) {
      event.preventDefault();
      page.pressKey({key: ends, ctrl: false, alt: false});
      field.value = typed = '';
    } else if (event.key === 'Backspace' && field.value === '') {
      // Nothing left in the field: the program may still hold what was typed before.
      page.pressKey({key: 'Backspace', ctrl: false, alt: false});
    }
  });

  function showField(expectation) {
    field.hidden = fieldLabel.hidden = false;
    field.maxLength = expectation.longest;
    // As wide as the line it takes, that the keys beside it fit where they can.
    field.style.width = Math.min(Math.max(expectation.longest, 3), 24) + 2 + 'ch';
    const number = expectation.line === 'number';
    field.inputMode = number ? 'numeric' : 'text';
    field.setAttribute('autocapitalize', expectation.line === 'words' ? 'characters' : 'off');
    fieldLabel.textContent = number ? 'Type a number:' : expectation.line === 'file'
      ? 'Type a file name:' : 'Type here:';
  }

  function hideField() {
    const focused = document.activeElement === field;
    field.hidden = fieldLabel.hidden = true;
    field.value = typed = '';
    if (focused) page.focusScreen();
  }

  Object.assign(page, {
    // What the program's wait takes: {kind, line, longest, cells, keys: [{key, ctrl,
    // label, name}]}, as the program's ExpectationJson gives it.
    expectInput(expectation) {
      row.replaceChildren(...(expectation.kind === 'nothing' ? [] : expectation.keys.map(
        (button) => keyButton(button, expectation.kind === 'any'))));
      if (expectation.kind === 'text') {
        showField(expectation);
      } else {
        hideField();
      }
      area.dataset.kind = expectation.kind;
    },
  });
}
