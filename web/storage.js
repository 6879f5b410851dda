// The zoo's folder in the browser's IndexedDB: read before the program starts, and
// stored whenever the program flushes a file or the folder there.
export function createStorage(page, module) {
  const FS = module.FS;
  Object.assign(page, {
    // Mounts the folder and reads what the browser holds of it.
    openStore(folder) {
      FS.mkdir(folder);
      FS.mount(FS.filesystems.IDBFS, {}, folder);
      return new Promise((resolve) => {
        FS.syncfs(true, (error) => {
          if (error) page.showMessage('The browser would not give the zoo: ' + error);
          resolve();
        });
      });
    },
    // Stores the folder; done(failed) once the browser has it.
    persist(done) {
      FS.syncfs(false, (error) => { done(!!error); });
    },
  });
}
