// Files that leave the page as downloads, and pattern files picked or dropped onto it.
export function createFiles(page, module) {
  const FS = module.FS;
  // A pattern file picked or dropped goes into a folder of its own, which lasts the
  // visit, where the editor's import finds it by name; the zoo's folder never sees
  // it. A name of one of the programs' files is taken as another.
  function take(file) {
    if (!file) return;
    const path = page.askProgram(module._lifeforms_picked_path, file.name);
    const name = path.slice(path.lastIndexOf('/') + 1);
    file.arrayBuffer().then((buffer) => {
      const folder = path.slice(0, path.lastIndexOf('/'));
      if (!FS.analyzePath(folder).exists) FS.mkdirTree(folder);
      FS.writeFile(path, new Uint8Array(buffer));
      const why = page.askProgram(module._lifeforms_picked_note, file.name);
      page.showMessage((why ? why + ' ' : '') + name +
                       ' is ready: in the editor, choose import and type ' + name + '.');
      page.focusScreen();
    });
  }
  document.getElementById('import').addEventListener('change', (event) => {
    take(event.target.files[0]);
    event.target.value = '';
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => { document.body.classList.remove('dropping'); });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    take(event.dataTransfer.files[0]);
  });

  Object.assign(page, {
    // Offers the bytes to the user as a download under the name: the program's
    // exports, each as it is written.
    download(name, bytes) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes]));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => { URL.revokeObjectURL(link.href); }, 10000);
    },
  });
}
