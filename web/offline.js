// The page's files kept by a service worker (sw.js), so that a second visit loads
// from the browser's cache and plays without the network.
export function keepOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  // After the page's own load, so that the worker's copies do not slow the first one,
  // and once the page is idle: on a later visit the registration is the check for a
  // new build, which need not come before the program's first screen.
  const register = () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('The page will not play offline: ' + error);
    });
  };
  window.addEventListener('load', () => {
    if (window.requestIdleCallback) window.requestIdleCallback(register, {timeout: 1000});
    else setTimeout(register, 0);
  });
}
