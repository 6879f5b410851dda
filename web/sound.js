// The PC speaker's beep through Web Audio, which the browser allows once the user
// has pressed a key.
export function createSound(page) {
  let audio = null;
  Object.assign(page, {
    wakeSound() {
      if (!audio && window.AudioContext) audio = new AudioContext();
      else if (audio && audio.state === 'suspended') audio.resume();
    },
    beep() {
      if (!audio) return;
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = 800;
      gain.gain.value = 0.1;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start();
      oscillator.stop(audio.currentTime + 0.25);
    },
  });
}
