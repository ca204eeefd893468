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

// Runs in the page: what is wrong with the controls the user reaches under `within` as they
// stand now: each shown button, field, drop-down and file picker is at least 44 px high and
// shows its label and value whole (a one-line value as wide as its box at most, each of a
// drop-down's options inside its padding, a button's caption inside the button).
function controlsCut(within) {
  const out = [];
  const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden' &&
                        el.offsetWidth > 1;
  const name = (el) => el.closest('.cs-obj')?.dataset.name ?? el.tagName;
  const measure = document.createElement('canvas').getContext('2d');
  const textWidth = (el, text) => {
    const s = getComputedStyle(el);
    measure.font = `${s.fontStyle} ${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
    return measure.measureText(text).width;
  };
  // The width a one-line value is drawn in: inside the padding, and left of the browser's own
  // arrow where a drop-down keeps it (at most 20 px; a page's own arrow sits in the padding).
  const inner = (el) => {
    const s = getComputedStyle(el);
    const arrow = el.matches('select') && s.appearance !== 'none' ? 20 : 0;
    return el.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight) - arrow;
  };
  for (const el of document.querySelectorAll(`${within} :is(button, input, select, textarea)`)) {
    // A file input is the invisible cover of its picker, which is measured in its place.
    const target = el.matches('input[type=file]') ? el.closest('.cs-input') : el;
    if (!shown(target)) continue;
    const height = target.getBoundingClientRect().height;
    if (height < 44 - 0.5) out.push(`${name(el)} is ${height.toFixed(1)} px high`);
    // A text box scrolls its value rather than report a width: the value is measured instead.
    if (el.matches('input[type=text]') && textWidth(el, el.value) > inner(el) + 0.5) {
      out.push(`${name(el)}'s value "${el.value}" is cut: ${textWidth(el, el.value).toFixed(1)} px in ${inner(el)}`);
    }
    if (el.matches('textarea') && el.scrollWidth > el.clientWidth) {
      out.push(`${name(el)}'s value "${el.value}" is cut: ${el.scrollWidth} px in ${el.clientWidth}`);
    }
    // Whichever option is chosen shows whole.
    for (const option of el.matches('select') ? el.options : []) {
      const width = textWidth(el, option.text);
      if (width > inner(el) + 0.5) out.push(`${name(el)}'s option "${option.text}" is cut: ${width.toFixed(1)} px in ${inner(el)}`);
    }
    const caption = el.matches('button') && el.querySelector(':scope > .cs-label');
    // A caption drawn outside its button (under a round one) is not held by it.
    if (caption && shown(caption) && getComputedStyle(caption).position !== 'absolute') {
      const range = document.createRange();
      range.selectNodeContents(caption);
      const glyphs = range.getBoundingClientRect(), box = el.getBoundingClientRect();
      if (glyphs.left < box.left - 0.5 || glyphs.right > box.right + 0.5 ||
          glyphs.top < box.top - 0.5 || glyphs.bottom > box.bottom + 0.5) {
        out.push(`${name(el)}'s caption "${caption.textContent}" leaves the button`);
      }
    }
  }
  for (const label of document.querySelectorAll(`${within} .cs-input-label`)) {
    if (shown(label) && label.scrollWidth > label.clientWidth) {
      out.push(`${name(label)}'s label "${label.textContent}" is cut: ${label.scrollWidth} px in ${label.clientWidth}`);
    }
  }
  return out;
}

// Runs in the page: the element focused now, and whether the user sees all of it: inside the
// screen and every area that scrolls around it, drawn over everything else at its centre, with
// no area that does not scroll for the user (the scene, the stage) scrolled to bring it there.
function focusedInView() {
  const el = document.activeElement;
  if (!el || el === document.body) return null;
  const target = el.matches('input[type=file]') ? el.closest('.cs-input') : el;
  const box = target.getBoundingClientRect();
  const problems = [];
  let view = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
  for (let area = target.parentElement; area; area = area.parentElement) {
    const s = getComputedStyle(area);
    if (/auto|scroll/.test(s.overflowY)) {
      const r = area.getBoundingClientRect();
      view = { left: Math.max(view.left, r.left), top: Math.max(view.top, r.top),
               right: Math.min(view.right, r.right), bottom: Math.min(view.bottom, r.bottom) };
    } else if (area.scrollTop || area.scrollLeft) {
      problems.push(`${area.id || area.dataset.name || area.tagName} scrolled by ${area.scrollLeft},${area.scrollTop}`);
    }
  }
  if (box.left < view.left - 0.5 || box.top < view.top - 0.5 || box.right > view.right + 0.5 || box.bottom > view.bottom + 0.5) {
    problems.push(`not all in view: [${Math.round(box.left)},${Math.round(box.top)} – ${Math.round(box.right)},${Math.round(box.bottom)}]`);
  }
  const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
  if (top && !target.contains(top)) problems.push(`under ${top.closest('.cs-obj')?.dataset.name ?? top.tagName}`);
  return { name: target.closest('.cs-obj')?.dataset.name ?? target.tagName, problems };
}

// The faults of a form the user fills in under `within`: its controls' sizes and cut texts as
// it stands, then each control in turn as the keyboard reaches it (Tab, which scrolls it into
// view): every shown control is reached and seen whole, on top. Leaves the focus where it was.
export async function formFaults(page, within = '#cs-scene') {
  const faults = await page.evaluate(controlsCut, within);
  const controls = await page.evaluate((within) => [...document.querySelectorAll(`${within} :is(button, input, select, textarea)`)]
    .filter((el) => (el.matches('input[type=file]') ? el.closest('.cs-input') : el).getClientRects().length > 0 &&
                    getComputedStyle(el).visibility !== 'hidden')
    .map((el) => el.closest('.cs-obj').dataset.name), within);
  const reached = new Set();
  await page.evaluate(() => document.activeElement?.blur());
  for (let step = 0; step < controls.length + 20 && reached.size < controls.length; ++step) {
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(focusedInView);
    if (!focused) continue;
    if (!controls.includes(focused.name)) continue;
    reached.add(focused.name);
    faults.push(...focused.problems.map((p) => `${focused.name} focused: ${p}`));
  }
  for (const name of controls) if (!reached.has(name)) faults.push(`${name} is never reached with Tab`);
  await page.evaluate(() => document.activeElement?.blur());
  return faults;
}
