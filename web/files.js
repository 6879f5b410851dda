// Files that leave the page as downloads, and pattern files picked or dropped onto it.
export function createFiles(page, module, constants) {
  const FS = module.FS;
  // A pattern file picked or dropped goes into the zoo's folder, where the editor's
  // import finds it by name.
  function take(file) {
    if (!file) return;
    const name = file.name.replace(/[^A-Za-z0-9._-]/g, '_').slice(0, 24);
    file.arrayBuffer().then((buffer) => {
      FS.writeFile(constants.zooFolder + '/' + name, new Uint8Array(buffer));
      page.persist(() => {});
      page.showMessage(name + ' is ready: in the editor, choose import and type ' + name + '.');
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
    // Offers the bytes to the user as a download under the name.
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
