// The start's two questions skipped with remembered answers, when the user asks for
// it (off by default): the answers are remembered at each start in this browser.
const kSkip = 'lifeforms.skipQuestions', kAnswers = 'lifeforms.startAnswers';

function stored(name) {
  try {
    return localStorage.getItem(name);
  } catch (error) {
    return null;  // no storage for the page: nothing remembered
  }
}
function store(name, value) {
  try {
    localStorage.setItem(name, value);
  } catch (error) {
    // no storage for the page
  }
}

export function createAnswers(page) {
  const skip = document.getElementById('skip-questions');
  skip.checked = stored(kSkip) === '1';
  skip.addEventListener('change', () => {
    store(kSkip, skip.checked ? '1' : '0');
    page.focusScreen();
  });
  Object.assign(page, {
    // The program's arguments after the fragment: the colour mode and the speed
    // setting to start with, when the user skips the questions and they are known.
    startAnswers() {
      const answers = (stored(kAnswers) || '').split(' ');
      return skip.checked && answers.length === 2 ? answers : [];
    },
    noteStartAnswers(colour, speed) { store(kAnswers, colour + ' ' + speed); },
  });
}
