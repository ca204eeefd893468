// Pictures of scene elements that change on every frame, drawn by a worker
// (picture_worker.js). Any style write costs the main thread a round of Chromium's style,
// paint and layer work in that frame; a canvas drawn by a worker costs it nothing. So a leaf
// element whose fill (a solid colour or a tinted sprite) is turned, scaled or recoloured
// again after its first drawing gets a canvas in place of the fill, and from then on its
// transform and colour go to the worker, one message per frame for all such elements.
// What the canvas cannot draw as the style did keeps an element on its style or puts it back:
// a child element, a text, a 3D rotation, a filter other than a blur, a background, border,
// shadow or clip of the element's own.
'use strict';

const CallStagePictures = (() => {
  const kOversample = 2;   // the fill is drawn at twice the device pixel ratio: sharp when scaled
  const kHeadroom = 1.25;  // a canvas grows this much more than it needs, so it rarely grows again
  const kBlurReach = 3;    // a blur reaches this many of its radii beyond the edge
  const kIdentity = { rx: 0, ry: 0, rz: 0, sx: 1, sy: 1 };
  // An element whose fill the canvas cannot draw: it stays on its style.
  const kRefused = { state: 'refused' };

  const supported = typeof Worker === 'function' && typeof OffscreenCanvas === 'function' &&
    typeof HTMLCanvasElement.prototype.transferControlToOffscreen === 'function';

  // `warn` writes a line to the app's log; `restyle(entry)` writes the element's transform
  // and colour as style again; `spriteUrl(name)` is a sprite's address.
  function create({ warn, restyle, spriteUrl }) {
    let worker = null;
    let failed = !supported;
    let told = false;
    let serials = 0;
    const bySerial = new Map();
    const dirty = new Set();

    function unavailable() {
      if (told) return;
      told = true;
      warn('web: this browser cannot draw pictures on a worker; animated pictures are drawn with CSS');
    }

    function start() {
      if (worker) return worker;
      worker = new Worker('picture_worker.js');
      worker.addEventListener('message', ({ data }) => reveal(bySerial.get(data.drawn)));
      worker.addEventListener('error', (event) => {
        event.preventDefault();
        failed = true;
        unavailable();
        for (const picture of [...bySerial.values()]) leave(picture.entry);
      });
      return worker;
    }

    const turnOf = (entry) => entry.turn || kIdentity;
    const isLeaf = (entry) => !entry.el.querySelector(':scope > .cs-obj');
    const onlyFill = (entry) => Object.keys(entry.parts).every((name) => name === 'fill');
    const drawable = (entry) => {
      const turn = turnOf(entry);
      return Boolean(entry.box && entry.parts.fill) && onlyFill(entry) && !turn.rx && !turn.ry && isLeaf(entry);
    };

    // A computed CSS length: { value, percent }.
    const lengthOf = (text) => ({ value: parseFloat(text) || 0, percent: text.endsWith('%') });
    // Whether the element draws something of its own around its fill (a background, a
    // border, a shadow, a filter, a clip), which its transform would turn and scale too.
    function decorated(el) {
      const style = getComputedStyle(el);
      return style.backgroundColor !== 'rgba(0, 0, 0, 0)' || style.backgroundImage !== 'none' ||
        style.boxShadow !== 'none' || style.filter !== 'none' || style.overflow !== 'visible' ||
        ['Top', 'Right', 'Bottom', 'Left'].some((side) => parseFloat(style[`border${side}Width`]) > 0);
    }
    // The fill's style as the worker needs it, or null when the canvas cannot draw it.
    function fillStyle(entry) {
      if (decorated(entry.el)) return null;
      const style = getComputedStyle(entry.parts.fill);
      const blur = /^blur\(([\d.]+)px\)$/.exec(style.filter);
      if (style.filter !== 'none' && !blur) return null;
      const fit = style.backgroundSize;
      if (entry.sprite && fit !== 'contain' && fit !== 'cover') return null;
      const corners = ['TopLeft', 'TopRight', 'BottomRight', 'BottomLeft'].map((corner) => {
        const [x, y = x] = style[`border${corner}Radius`].split(' ');
        return [lengthOf(x), lengthOf(y)];
      });
      return { corners, blur: blur ? Number(blur[1]) : 0, fit };
    }

    // The sprite drawn at the size it fills in a w × h box (fit: contain or cover, centred),
    // as a bitmap the worker can take.
    async function raster(name, fit, w, h, dpr) {
      const image = new Image();
      image.src = spriteUrl(name);
      await image.decode();
      const ratio = image.naturalWidth / image.naturalHeight || 1;
      const wide = w / h > ratio;
      const byHeight = fit === 'contain' ? wide : !wide;
      const rw = byHeight ? h * ratio : w;
      const rh = byHeight ? h : w / ratio;
      const k = dpr * kOversample;
      const canvas = new OffscreenCanvas(Math.max(1, Math.round(rw * k)), Math.max(1, Math.round(rh * k)));
      canvas.getContext('2d').drawImage(image, 0, 0, canvas.width, canvas.height);
      return { sprite: canvas.transferToImageBitmap(), rect: { x: (w - rw) / 2, y: (h - rh) / 2, w: rw, h: rh } };
    }
    // A new raster of the picture's sprite for its box: first for the hand-over, later after
    // the box has changed size.
    function rasterFor(picture, w, h, dpr) {
      const { entry } = picture;
      picture.rasterKey = [w, h, dpr].join();
      return raster(entry.sprite, picture.fit, w, h, dpr).catch((error) => {
        warn(`web: sprite '${entry.sprite}' could not be drawn on the worker (${error.message})`);
        if (entry.picture === picture) {
          leave(entry);
          entry.picture = kRefused;
        }
        return null;
      });
    }

    // The element's picture starts moving to a canvas; the style keeps drawing it until the
    // worker has drawn it once (reveal).
    function adopt(entry) {
      if (failed) {
        unavailable();
        entry.picture = kRefused;
        return;
      }
      const style = fillStyle(entry);
      if (!style) {
        entry.picture = kRefused;
        return;
      }
      const picture = { entry, state: 'preparing', serial: ++serials, ...style, ex: 0, ey: 0, canvas: null };
      entry.picture = picture;
      bySerial.set(picture.serial, picture);
      const { w, h } = entry.box;
      const dpr = window.devicePixelRatio || 1;
      const ready = entry.sprite ? rasterFor(picture, w, h, dpr) : Promise.resolve({ sprite: null, rect: null });
      ready.then((raster) => {
        if (entry.picture !== picture || !raster) {
          if (raster && raster.sprite) raster.sprite.close();
          return;
        }
        const canvas = document.createElement('canvas');
        canvas.className = 'cs-picture';
        canvas.setAttribute('aria-hidden', 'true');
        canvas.dataset.rank = entry.parts.fill.dataset.rank;
        canvas.style.visibility = 'hidden';
        entry.parts.fill.after(canvas);
        picture.canvas = canvas;
        const offscreen = canvas.transferControlToOffscreen();
        const { corners, blur } = picture;
        start().postMessage({ add: picture.serial, canvas: offscreen, corners, blur, reach: kBlurReach * blur,
                              oversample: kOversample, ...raster },
                            raster.sprite ? [offscreen, raster.sprite] : [offscreen]);
        picture.state = 'pending';
        dirty.add(picture);
      });
    }

    // The worker has drawn the picture: the canvas shows instead of the fill.
    function reveal(picture) {
      if (!picture || picture.state !== 'pending') return;
      picture.state = 'shown';
      picture.canvas.style.visibility = '';
      picture.entry.parts.fill.hidden = true;
      picture.entry.el.style.transform = '';
    }

    // The worker forgets the picture and its canvas goes.
    function forget(entry) {
      const picture = entry.picture;
      entry.picture = null;
      if (!picture || picture === kRefused) return null;
      bySerial.delete(picture.serial);
      dirty.delete(picture);
      if (picture.canvas) {
        picture.canvas.remove();
        worker.postMessage({ drop: picture.serial });
      }
      return picture;
    }
    // Back to the style: the fill and its style come back.
    function leave(entry) {
      const picture = forget(entry);
      if (picture && picture.state === 'shown') {
        entry.parts.fill.hidden = false;
        restyle(entry);
      }
    }

    // The canvas covers the turned, scaled and blurred drawing about the element's centre,
    // with headroom; it is laid out again only when the drawing outgrows it or the box or
    // the pixel ratio changes.
    function fit(picture, w, h, turn, dpr) {
      const cos = Math.abs(Math.cos((turn.rz * Math.PI) / 180));
      const sin = Math.abs(Math.sin((turn.rz * Math.PI) / 180));
      const sx = Math.abs(turn.sx);
      const sy = Math.abs(turn.sy);
      const reach = kBlurReach * picture.blur * Math.max(sx, sy);
      const hx = (cos * sx * w) / 2 + (sin * sy * h) / 2 + reach;
      const hy = (sin * sx * w) / 2 + (cos * sy * h) / 2 + reach;
      const laidFor = [w, h, dpr].join();
      if (picture.laidFor === laidFor && hx <= picture.ex && hy <= picture.ey) return;
      picture.laidFor = laidFor;
      picture.ex = Math.ceil(hx * kHeadroom * dpr) / dpr;
      picture.ey = Math.ceil(hy * kHeadroom * dpr) / dpr;
      Object.assign(picture.canvas.style, {
        left: w / 2 - picture.ex + 'px',
        top: h / 2 - picture.ey + 'px',
        width: 2 * picture.ex + 'px',
        height: 2 * picture.ey + 'px',
      });
      if (picture.entry.sprite && picture.rasterKey !== laidFor) {
        rasterFor(picture, w, h, dpr).then((raster) => {
          if (!raster) return;
          if (bySerial.get(picture.serial) !== picture) {
            raster.sprite.close();
            return;
          }
          worker.postMessage({ raster: picture.serial, ...raster }, [raster.sprite]);
          picture.look = null;  // drawn again from the new raster
          dirty.add(picture);
        });
      }
    }

    function record(picture, dpr) {
      const { entry } = picture;
      const { w, h } = entry.box;
      const turn = turnOf(entry);
      fit(picture, w, h, turn, dpr);
      const { serial, ex, ey } = picture;
      return { serial, w, h, ex, ey, dpr, rz: turn.rz, sx: turn.sx, sy: turn.sy, colour: entry.colour };
    }

    return {
      // The element's transform (entry.turn) or colour (entry.colour) has changed; true when
      // the worker draws it, so that no style is written. The second change of either moves
      // a drawable element to a canvas.
      changed(entry, kind) {
        const picture = entry.picture;
        if (picture === kRefused) return false;
        // Children and other parts put it back on its style as they come (leave); a 3D
        // rotation does here.
        if (picture && (turnOf(entry).rx || turnOf(entry).ry)) {
          leave(entry);
          return false;
        }
        if (picture) {
          if (picture.state !== 'preparing') dirty.add(picture);
          return picture.state === 'shown';
        }
        entry.changes = entry.changes || { turn: 0, colour: 0 };
        entry.changes[kind] += 1;
        if (entry.changes[kind] >= 2 && drawable(entry)) adopt(entry);
        return false;
      },
      // The box has changed: a picture follows it.
      resized(entry) {
        if (entry.picture && entry.picture.state !== 'preparing' && entry.picture !== kRefused) {
          dirty.add(entry.picture);
        }
      },
      // The element gets something a canvas cannot draw (a child, a text): back to style.
      leave,
      // The element is gone.
      forget,
      // A new sprite or new style classes: the element starts over on its style.
      reset(entry) {
        leave(entry);
        entry.changes = null;
      },
      // Every element is gone.
      clear() {
        for (const picture of [...bySerial.values()]) forget(picture.entry);
      },
      // Sends what changed in this frame to the worker, in one message; returns whether
      // anything did. A picture is drawn again only when it would look different: its
      // colour's alpha counts in the 256 steps a screen shows.
      flush() {
        if (dirty.size === 0) return false;
        const dpr = window.devicePixelRatio || 1;
        const frame = [];
        for (const picture of dirty) {
          const drawing = record(picture, dpr);
          const { colour } = drawing;
          const look = [drawing.w, drawing.h, drawing.ex, drawing.ey, dpr, drawing.rz, drawing.sx, drawing.sy,
                        colour[0], colour[1], colour[2], Math.round(colour[3] * 255)].join();
          if (look === picture.look) continue;
          picture.look = look;
          frame.push(drawing);
        }
        dirty.clear();
        if (frame.length === 0) return false;
        worker.postMessage({ frame });
        return true;
      },
      // What the element shows: whether on a canvas, and the rotation, scale and colour last
      // given (to the worker or the style).
      drawn(entry) {
        const turn = turnOf(entry);
        return { canvas: Boolean(entry.picture && entry.picture.state === 'shown'), rotation: turn.rz,
                 scale: [turn.sx, turn.sy], colour: entry.colour };
      },
    };
  }

  return { create };
})();
