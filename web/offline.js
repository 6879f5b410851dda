// The page's files kept by a service worker (sw.js), so that a second visit loads
// from the browser's cache and plays without the network.
export function keepOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  // After the page's own load, so that the worker's copies do not slow the first one.
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('The page will not play offline: ' + error);
    });
  });
}
