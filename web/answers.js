// The start's two questions skipped with remembered answers, when the user asks for
// it (off by default): the answers are remembered at each start in this browser. The
// page read them as it was parsed (index.html's lifeformsAnswers), for its first screen.
const {names} = window.lifeformsAnswers;

function store(name, value) {
  try {
    localStorage.setItem(name, value);
  } catch (error) {
    // no storage for the page
  }
}

export function createAnswers(page) {
  const skip = document.getElementById('skip-questions');
  skip.checked = window.lifeformsAnswers.asked;
  skip.addEventListener('change', () => {
    store(names.skip, skip.checked ? '1' : '0');
    page.focusScreen();
  });
  Object.assign(page, {
    // The program's arguments after the fragment: the colour mode and the speed
    // setting to start with, when the user skips the questions and they are known.
    startAnswers() { return skip.checked ? window.lifeformsAnswers.last : []; },
    noteStartAnswers(colour, speed) { store(names.answers, colour + ' ' + speed); },
  });
}
