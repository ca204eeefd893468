// Layout checks on the page as drawn: every visible control (scene buttons with their
// captions, input fields with their labels, scene texts as their glyphs cover the screen, text
// bubbles as a whole) must lie inside the scene, and no two may overlap each other or the test
// banner. Inside an area that scrolls, only the part of a control scrolled into view counts.

// Runs in the page: the controls on screen under `within` (a selector), each { name, box } in
// CSS pixels of the viewport.
function controlsOnScreen(within) {
  const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
  const union = (a, b) => {
    const left = Math.min(a.left, b.left), top = Math.min(a.top, b.top);
    const right = Math.max(a.right, b.right), bottom = Math.max(a.bottom, b.bottom);
    return { left, top, right, bottom };
  };
  const plain = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom });
  // A text cut short (an ellipsis, its element clipping the lines after it) shows only what
  // lies inside its own box.
  const seenGlyphs = (text, r) => {
    if (getComputedStyle(text).overflow !== 'hidden') return plain(r);
    const box = text.getBoundingClientRect();
    return { left: Math.max(r.left, box.left), top: Math.max(r.top, box.top),
             right: Math.min(r.right, box.right), bottom: Math.min(r.bottom, box.bottom) };
  };
  // The part of `box` in view through the areas that scroll around `el`; null when none is.
  const inView = (el, box) => {
    for (let area = el.parentElement; area && area.id !== 'cs-scene'; area = area.parentElement) {
      if (!/auto|scroll/.test(getComputedStyle(area).overflowY)) continue;
      const r = area.getBoundingClientRect();
      box = { left: Math.max(box.left, r.left), top: Math.max(box.top, r.top),
              right: Math.min(box.right, r.right), bottom: Math.min(box.bottom, r.bottom) };
      if (box.right <= box.left || box.bottom <= box.top) return null;
    }
    return box;
  };
  const controls = [];
  const add = (el, control) => {
    const box = inView(el, control.box);
    if (box) controls.push({ ...control, box });
  };
  for (const el of document.querySelectorAll(`${within} .cs-obj`)) {
    // A visually hidden text (1 px and clipped) is for screen readers, not on screen.
    if (!shown(el) || el.classList.contains('visually-hidden')) continue;
    const name = el.dataset.name;
    if (el.tagName === 'BUTTON') {
      let box = plain(el.getBoundingClientRect());
      const label = el.querySelector(':scope > .cs-label');
      // A caption drawn outside the button belongs to it; a visually hidden one (1 px) does not.
      if (label && label.offsetWidth > 1) box = union(box, label.getBoundingClientRect());
      add(el, { name, box });
      continue;
    }
    // A text field, choice or file picker: its label and control.
    const input = el.querySelector(':scope > .cs-input');
    if (input) {
      add(el, { name, box: [...input.children].map((c) => plain(c.getBoundingClientRect())).reduce(union) });
      continue;
    }
    const text = el.querySelector(':scope > .cs-text');
    if (!text || !text.textContent.trim()) continue;
    const painted = getComputedStyle(el).backgroundColor;
    const filled = !/rgba\(.*, 0\)$/.test(painted) && painted !== 'transparent';
    const range = document.createRange();
    range.selectNodeContents(text);
    const glyphs = seenGlyphs(text, range.getBoundingClientRect());
    // A filled bubble counts as a whole, and its text must stay inside it.
    add(el, { name, box: filled ? plain(el.getBoundingClientRect()) : glyphs, spills: filled ? glyphs : null });
  }
  const scene = document.getElementById('cs-scene').getBoundingClientRect();
  // The test banner and the developer log are drawn over the scene.
  const obstacles = [...document.querySelectorAll('.cs-ad-banner, #cs-devpanel:not([hidden])')]
    .map((b) => ({ name: b.id || 'banner', box: plain(b.getBoundingClientRect()) }));
  return { controls, obstacles, scene: plain(scene), viewport: { left: 0, top: 0, right: innerWidth, bottom: innerHeight } };
}

const kSlack = 0.5;  // px: sub-pixel rounding is no overlap
const overlaps = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > kSlack &&
                           Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > kSlack;
const inside = (a, outer) => a.left >= outer.left - kSlack && a.top >= outer.top - kSlack &&
                             a.right <= outer.right + kSlack && a.bottom <= outer.bottom + kSlack;
const show = (box) => `[${Math.round(box.left)},${Math.round(box.top)} – ${Math.round(box.right)},${Math.round(box.bottom)}]`;

// The layout faults of the page as it is now, as readable lines (none when it is sound).
// `within` narrows the controls to those inside an overlay drawn over the others.
export async function layoutFaults(page, within = '#cs-scene') {
  const { controls, obstacles, scene, viewport } = await page.evaluate(controlsOnScreen, within);
  const faults = [];
  const bounds = { left: Math.max(scene.left, viewport.left), top: Math.max(scene.top, viewport.top),
                   right: Math.min(scene.right, viewport.right), bottom: Math.min(scene.bottom, viewport.bottom) };
  for (const c of controls) {
    if (!inside(c.box, bounds)) faults.push(`${c.name} ${show(c.box)} leaves the screen ${show(bounds)}`);
    if (c.spills && !inside(c.spills, c.box)) faults.push(`${c.name}'s text ${show(c.spills)} spills out of it ${show(c.box)}`);
  }
  const all = [...controls, ...obstacles];
  for (let i = 0; i < controls.length; ++i) {
    for (let j = i + 1; j < all.length; ++j) {
      if (overlaps(all[i].box, all[j].box)) {
        faults.push(`${all[i].name} ${show(all[i].box)} overlaps ${all[j].name} ${show(all[j].box)}`);
      }
    }
  }
  return faults;
}
