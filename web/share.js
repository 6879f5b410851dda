// The link of a zoo life form, made by the program, for the page's share field.
export function createShare(page, module, constants) {
  const number = document.getElementById('share-number');
  const out = document.getElementById('share-link');
  number.max = constants.zooCapacity;

  // The link of a zoo life form, by its number; "" when there is none.
  page.linkOf = (entry) => {
    const base = location.href.split('#')[0];
    const size = module.lengthBytesUTF8(base) + 1;
    const text = module._malloc(size);
    module.stringToUTF8(base, text, size);
    const link = module.UTF8ToString(module._lifeforms_link_of(entry, text));
    module._free(text);
    return link;
  };
  document.getElementById('share').addEventListener('click', () => {
    const link = page.linkOf(parseInt(number.value, 10));
    out.value = link || 'The zoo has no life form of that number.';
    out.select();
  });
}
