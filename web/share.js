// Share: the link of the zoo life form on the screen, made by the program, given to
// the system's share sheet where there is one, else copied.
export function createShare(page, module) {
  const button = document.getElementById('share');
  const said = document.getElementById('share-said');
  const out = document.getElementById('share-link');
  let shown = 0;

  // The link of a zoo life form, by its number, as the zoo is now (read under the
  // zoo's lock); "" when there is none.
  page.linkOf = (entry) => page.withZoo(() => {
    const base = location.href.split('#')[0];
    return page.askProgram((text) => module._lifeforms_link_of(entry, text), base);
  });
  // The program tells which zoo life form the screen shows; 0 for none.
  page.showZooEntry = (entry) => {
    shown = entry;
    button.disabled = entry <= 0;
  };

  function tell(words) {
    said.textContent = words;
    setTimeout(() => { if (said.textContent === words) said.textContent = ''; }, 4000);
  }
  async function share(link) {
    if (navigator.share) {
      try {
        await navigator.share({title: document.title, url: link});
        return;
      } catch (error) {
        if (error && error.name === 'AbortError') return;
      }
    }
    try {
      await navigator.clipboard.writeText(link);
      out.hidden = true;
      tell('Link copied');
    } catch (error) {
      // No clipboard for the page: the link to copy by hand.
      out.value = link;
      out.hidden = false;
      out.select();
      tell('Copy the link below');
    }
  }
  button.addEventListener('click', async () => {
    let link = '';
    try {
      link = shown > 0 ? await page.linkOf(shown) : '';
    } catch (error) {
      tell('The zoo cannot be read: ' + error.message);
      return;
    }
    if (link) await share(link);
    else tell('There is no life form of the zoo on the screen.');
    if (out.hidden) page.focusScreen();
  });
}
