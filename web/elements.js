// CallStageWeb.dom: one element per scene object with a rectangle, ids given by the C++, with
// its parts (fill, raw picture, text, label, input) under its children, which the controls
// draw (controls.js); the element's transform and its image's picture and colour as style, or
// drawn by the picture worker (pictures.js); focus and the live region for assistive
// technology.
'use strict';

CallStageWeb.dom = (() => {
  const $ = (id) => document.getElementById(id);
  const { warn } = CallStageWeb;
  const elements = new Map();
  let focusCheck = true;  // whether the focus may have been left on nothing
  // Parts of an element that are not children objects, kept in this order under them.
  const partRank = { fill: 0, raw: 1, text: 2, label: 3, input: 4, error: 5, list: 6, empty: 7 };
  function part(id, name, tag) {
    const entry = elements.get(id);
    if (entry.parts[name]) return entry.parts[name];
    if (name !== 'fill') pictures.leave(entry);
    const node = document.createElement(tag);
    node.className = 'cs-' + name;
    node.dataset.rank = partRank[name];
    let before = entry.el.firstChild;
    while (before && before.dataset && before.dataset.rank !== undefined &&
           Number(before.dataset.rank) < partRank[name]) {
      before = before.nextSibling;
    }
    entry.el.insertBefore(node, before);
    entry.parts[name] = node;
    return node;
  }
  // A picture of the app's assets. The engine lets only plain names through; the name is
  // escaped all the same, so it stays one path segment and one CSS string.
  const assetUrl = (name) => 'assets/' + encodeURIComponent(name) + '.svg';
  const cssUrl = (url) => 'url("' + CSS.escape(url) + '")';
  const channel = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
  // A single-precision number from the C++ as CSS writes it: 1.18, not 1.1799999475479126.
  const cssNumber = (v) => String(Number(v.toPrecision(7)));

  // Texts that may shrink to fit their element (a smallest size given), measured after the
  // frame that changed them; those not shown yet wait until something is shown.
  const toFit = new Set();
  const unshownFits = new Set();
  // A text wraps at its own size; while it is taller than its element it shrinks a pixel at
  // a time down to its smallest size, where it shows the lines that fit, the last one ending
  // in an ellipsis.
  function fitText(entry) {
    const { node, size, min } = entry.fit;
    const s = node.style;
    s.display = s.webkitBoxOrient = s.webkitLineClamp = s.overflow = s.top = s.bottom = s.height = '';
    const range = document.createRange();
    range.selectNodeContents(node);
    const fits = () => range.getBoundingClientRect().height <= node.getBoundingClientRect().height;
    let px = size;
    s.fontSize = px + 'px';
    while (px > min && !fits()) s.fontSize = --px + 'px';
    if (fits()) return;
    const line = parseFloat(getComputedStyle(node).lineHeight);
    const lines = Math.max(1, Math.floor(node.clientHeight / line));
    // Only as tall as those lines, in the middle of the element.
    Object.assign(s, { display: '-webkit-box', webkitBoxOrient: 'vertical', webkitLineClamp: String(lines),
                       overflow: 'hidden', top: (node.clientHeight - lines * line) / 2 + 'px', bottom: 'auto',
                       height: lines * line + 'px' });
  }
  function fitTexts() {
    for (const entry of toFit) {
      if (!entry.el.isConnected) continue;
      if (entry.fit.node.getClientRects().length === 0) unshownFits.add(entry);
      else fitText(entry);
    }
    toFit.clear();
  }

  // The page's live region: what is written here is read out by screen readers.
  function announce(text) {
    $('cs-live').textContent = text;
  }

  // An element moved or scaled a second time is one the app animates: it gets a compositing
  // layer of its own, so that a move repaints nothing.
  function moved(entry) {
    entry.moves = (entry.moves || 0) + 1;
    if (entry.moves === 2) entry.el.style.willChange = 'transform, translate';
  }

  // The element's transform and colour as style: rotation in degrees about x, y and z
  // (counter-clockwise on screen, as on the phone; CSS turns clockwise) and scale in x and y;
  // a sprite tinted by the colour (the colour's alpha as the sprite's opacity), or the colour.
  function styleTransform(entry) {
    const { rx, ry, rz, sx, sy } = entry.turn;
    const parts = [];
    if (rx) parts.push(`rotateX(${cssNumber(rx)}deg)`);
    if (ry) parts.push(`rotateY(${cssNumber(ry)}deg)`);
    if (rz) parts.push(`rotate(${cssNumber(-rz)}deg)`);
    if (sx !== 1 || sy !== 1) parts.push(`scale(${cssNumber(sx)}, ${cssNumber(sy)})`);
    entry.el.style.transform = parts.join(' ');
  }
  function styleColour(entry) {
    const [r, g, b, a] = entry.colour;
    const s = entry.parts.fill.style;
    if (entry.sprite) {
      s.backgroundColor = `rgb(${r}, ${g}, ${b})`;
      s.opacity = String(a);
    } else {
      s.backgroundColor = `rgba(${r}, ${g}, ${b}, ${a})`;
    }
  }
  // Pictures that change on every frame are drawn by a worker instead (pictures.js).
  const pictures = CallStagePictures.create({
    warn,
    restyle(entry) {
      if (entry.turn) styleTransform(entry);
      if (entry.colour) styleColour(entry);
    },
    spriteUrl: assetUrl,
  });

  // Escape presses the shown screen's button that answers it (aria-keyshortcuts, decided by
  // the app), unless a dialog is open (it closes that). Where none does, as in a call, it
  // does nothing.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || event.defaultPrevented || CallStageWeb.modal.open() || !dom.root) return;
    const cancel = [...dom.root.querySelectorAll('[aria-keyshortcuts="Escape"]')].find((el) => el.checkVisibility());
    if (!cancel) return;
    event.preventDefault();
    cancel.click();
  });

  const dom = {
    root: null,
    part,
    assetUrl,
    // A text the element `id` now shows: read out when the element is live and shown.
    said(id, text) {
      const entry = elements.get(id);
      if (entry.live && !entry.el.hidden) announce(text);
    },
    create(id, parent, button, name) {
      const el = document.createElement(button ? 'button' : 'div');
      if (button) {
        el.type = 'button';
        el.addEventListener('click', () => CallStageWeb.app.press(id));
      }
      el.dataset.name = name;
      el.className = 'cs-obj';
      if (parent) pictures.leave(elements.get(parent));
      (parent ? elements.get(parent).el : dom.root).appendChild(el);
      elements.set(id, { el, parts: {}, classes: '' });
    },
    remove(id) {
      const entry = elements.get(id);
      if (!entry) return;
      pictures.forget(entry);
      toFit.delete(entry);
      unshownFits.delete(entry);
      entry.el.remove();
      elements.delete(id);
    },
    clear() {
      pictures.clear();
      toFit.clear();
      unshownFits.clear();
      dom.root.replaceChildren();
      elements.clear();
      focusCheck = true;
    },
    // After each drawn frame: the pictures' message to the worker, the texts to fit, and a
    // focus left on nothing (a new scene, a hidden panel) moved to the screen's heading,
    // unless a dialog holds it. Returns whether the worker was sent anything.
    frameDone() {
      const sent = pictures.flush();
      fitTexts();
      dom.settleFocus();
      return sent;
    },
    // A dialog closed and the focus has nowhere to go back to.
    refocus() {
      focusCheck = true;
      dom.settleFocus();
    },
    settleFocus() {
      if (!focusCheck) return;
      focusCheck = false;
      const focused = document.activeElement;
      if (CallStageWeb.modal.open() || (focused && focused !== document.body && focused.isConnected &&
                           focused.checkVisibility())) {
        return;
      }
      const heading = [...dom.root.querySelectorAll('[role=heading][aria-level="1"]')]
        .find((el) => el.checkVisibility());
      if (heading) heading.focus({ preventScroll: true });
    },
    visible(id, visible) {
      const entry = elements.get(id);
      entry.el.hidden = !visible;
      if (!visible) focusCheck = true;
      if (visible) {
        for (const waiting of unshownFits) toFit.add(waiting);
        unshownFits.clear();
      }
      if (visible && entry.live) announce(entry.el.textContent);
    },
    // A move without a resize is drawn as a translation from where the element was laid
    // out, which the browser does without laying the page out again (the caller's picture
    // drifts on every frame of the call).
    box(id, x, y, w, h) {
      const entry = elements.get(id);
      const s = entry.el.style;
      const laid = entry.box;
      if (laid && laid.w === w && laid.h === h) {
        s.translate = x === laid.x && y === laid.y ? '' : `${x - laid.x}px ${y - laid.y}px`;
        moved(entry);
        return;
      }
      entry.box = { x, y, w, h };
      pictures.resized(entry);
      if (entry.fit) toFit.add(entry);
      s.translate = '';
      s.left = x + 'px';
      s.top = y + 'px';
      s.width = w + 'px';
      s.height = h + 'px';
    },
    classes(id, classes) {
      const entry = elements.get(id);
      pictures.reset(entry);  // the fill's style may change with them
      entry.el.className = 'cs-obj' + (classes ? ' ' + classes : '');
    },
    // What the app tells assistive technology: a heading's level (0: none; focus lands on
    // the top-level one when the screen changes), busy, live (announced when shown), a
    // toggle's state (-1: not a toggle) and whether Escape presses it.
    accessibility(id, level, busy, live, pressed, escape) {
      const entry = elements.get(id);
      const el = entry.el;
      if (level) {
        el.setAttribute('role', 'heading');
        el.setAttribute('aria-level', String(level));
        el.tabIndex = -1;  // focus lands on the top-level one when the screen changes
      } else if (el.getAttribute('role') === 'heading') {
        el.removeAttribute('role');
        el.removeAttribute('aria-level');
        el.removeAttribute('tabindex');
      }
      el.toggleAttribute('aria-busy', busy);
      if (busy) el.setAttribute('aria-busy', 'true');
      if (pressed < 0) el.removeAttribute('aria-pressed');
      else el.setAttribute('aria-pressed', pressed ? 'true' : 'false');
      if (escape) el.setAttribute('aria-keyshortcuts', 'Escape');
      else el.removeAttribute('aria-keyshortcuts');
      entry.live = live;
    },
    // Rotation in degrees about x, y and z and scale in x and y (styleTransform).
    transform(id, rx, ry, rz, sx, sy) {
      const entry = elements.get(id);
      entry.turn = { rx, ry, rz, sx, sy };
      if (pictures.changed(entry, 'turn')) return;
      styleTransform(entry);
      moved(entry);
    },
    // A text `node` of `size` pixels that keeps inside its element, shrinking down to `min`.
    fit(id, node, size, min) {
      const entry = elements.get(id);
      entry.fit = min > 0 ? { node, size, min } : null;
      node.classList.toggle('cs-fit', min > 0);
      if (entry.fit) toFit.add(entry);
    },
    // A picture of the app's assets, tinted by the element's colour (tint), or none: a
    // solid colour.
    sprite(id, sprite) {
      const entry = elements.get(id);
      const fill = part(id, 'fill', 'i');
      const s = fill.style;
      pictures.reset(entry);
      entry.sprite = sprite;
      entry.colour = null;
      const url = sprite ? cssUrl(assetUrl(sprite)) : '';
      s.backgroundImage = s.webkitMaskImage = s.maskImage = url;
      s.backgroundBlendMode = sprite ? 'multiply' : '';
      s.opacity = '';
    },
    // The image's colour; all four channels apply.
    tint(id, r, g, b, a) {
      const entry = elements.get(id);
      entry.colour = [channel(r), channel(g), channel(b), Math.min(1, Math.max(0, a))];
      if (pictures.changed(entry, 'colour')) return;
      styleColour(entry);
    },
    // What the named element shows (for tests): { canvas, rotation, scale, colour }.
    drawn(name) {
      const entry = [...elements.values()].find((e) => e.el.dataset.name === name);
      return entry ? pictures.drawn(entry) : null;
    },
  };
  return dom;
})();
