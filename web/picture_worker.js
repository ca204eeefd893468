// Draws the pictures of the scene elements that change on every frame, on canvases the page
// (web/pictures.js) hands over, so the page's main thread writes no style for them.
//
// Messages from the page:
//   { add, canvas, corners, blur, reach, oversample, sprite, rect }  a new picture: its canvas,
//       the fill's corner radii ([x, y] lengths, each { value, percent }), its blur and how far
//       the blur reaches beyond the fill in CSS px, how many times the device pixel ratio its
//       fill is drawn at (sharp when scaled up), and for a sprite the rasterised bitmap with
//       the rectangle it covers in the element's box
//   { raster, sprite, rect }                      the sprite rasterised again (a new box size)
//   { drop }                                      the picture is gone
//   { frame: [record, ...] }                      what changed this frame, one record per picture
// A record: { serial, w, h, ex, ey, dpr, rz, sx, sy, colour: [r, g, b, a] } — the box size and
// the canvas's half extents in CSS px, the device pixel ratio, the rotation in degrees
// (counter-clockwise), the scale and the colour (channels 0-255, alpha 0-1).
// The page hears { drawn: serial } once a new picture has been drawn for the first time.
'use strict';

const pictures = new Map();
// A blurred picture holds no detail finer than its blur: it is drawn with this many canvas
// pixels per blur radius at most, and the compositor scales it up smoothly. (A large glow
// at the full pixel ratio would cost every frame's commit a copy of a million pixels.)
const kPixelsPerBlur = 9;

// Canvas pixels per CSS px for the picture at the device pixel ratio `dpr`.
const densityOf = (picture, dpr) => (picture.blur ? Math.min(dpr, kPixelsPerBlur / picture.blur) : dpr);
// The same for its scratch: a sharp fill is painted finer, so that it stays sharp when scaled up.
const scratchDensityOf = (picture, dpr) => (picture.blur ? densityOf(picture, dpr) : dpr * picture.oversample);

const length = ({ value, percent }, size) => (percent ? (value / 100) * size : value);

// `canvas` sized for a w × h fill with a margin of m CSS px around it, at k canvas pixels per
// CSS px, and cleared; its context then draws in CSS px from the fill's corner.
function prepare(canvas, g, w, h, m, k) {
  const width = Math.max(1, Math.ceil((w + 2 * m) * k));
  const height = Math.max(1, Math.ceil((h + 2 * m) * k));
  // A canvas given a size gets new pixels, and Chromium without GPU compositing then waits on
  // the page's thread for a GPU context it cannot have: resized only when the size changes.
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  } else {
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.clearRect(0, 0, width, height);
  }
  g.setTransform(k, 0, 0, k, k * m, k * m);
}

const blurFilter = (picture, k) => (picture.blur ? `blur(${picture.blur * k}px)` : 'none');
const roundedBox = (g, picture, w, h) => {
  g.beginPath();
  g.roundRect(0, 0, w, h, picture.corners.map(([x, y]) => ({ x: length(x, w), y: length(y, h) })));
};

// The fill as the page's style drew it, unscaled and blurred, into the picture's scratch
// canvas, with room for its blur around it. A solid fill's scratch is its shape, white within
// the corner radii: the colour is laid on it as it is drawn (a solid colour times a blurred
// shape is the blurred colour), so a new colour costs no new scratch. A sprite's scratch is
// the sprite tinted by the colour (colour times sprite, masked by the sprite's alpha), then
// blurred: its multiply does not commute with the blur. The blur is drawn here, once a size or
// colour, not on every frame: the element's transform scales the blurred fill as the style's
// did.
function paintFill(picture, record) {
  const { w, h, dpr, colour } = record;
  const k = scratchDensityOf(picture, dpr);
  const m = picture.reach;
  const { scratch, paint: g } = picture;
  if (!picture.sprite) {
    prepare(scratch, g, w, h, m, k);
    g.filter = blurFilter(picture, k);
    g.fillStyle = '#fff';
    roundedBox(g, picture, w, h);
    g.fill();
    return;
  }
  const tinted = picture.blur ? picture.tinting : g;
  prepare(tinted.canvas, tinted, w, h, m, k);
  tinted.save();
  roundedBox(tinted, picture, w, h);
  tinted.clip();
  tinted.fillStyle = `rgb(${colour[0]}, ${colour[1]}, ${colour[2]})`;
  const { x, y, w: rw, h: rh } = picture.rect;
  tinted.fillRect(x, y, rw, rh);
  tinted.globalCompositeOperation = 'multiply';
  tinted.drawImage(picture.sprite, x, y, rw, rh);
  tinted.globalCompositeOperation = 'destination-in';
  tinted.drawImage(picture.sprite, x, y, rw, rh);
  tinted.restore();
  if (!picture.blur) return;
  prepare(scratch, g, w, h, m, k);
  g.setTransform(1, 0, 0, 1, 0, 0);
  g.filter = blurFilter(picture, k);
  g.drawImage(tinted.canvas, 0, 0);
}

// The scratch drawn about the canvas's centre, rotated and scaled as the element's CSS
// transform did; a solid fill's colour laid on it.
function draw(picture, record) {
  const { canvas, ctx } = picture;
  const { w, h, ex, ey, dpr, rz, sx, sy, colour } = record;
  const fill = [w, h, dpr, ...(picture.sprite ? colour.slice(0, 3) : [])].join();
  if (fill !== picture.fill) {
    picture.fill = fill;
    paintFill(picture, record);
  }
  const density = densityOf(picture, dpr);
  const width = Math.max(1, Math.round(2 * ex * density));
  const height = Math.max(1, Math.round(2 * ey * density));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, width, height);
  ctx.globalAlpha = picture.sprite ? colour[3] : 1;
  // CSS px to canvas pixels exactly, whatever the rounding of the canvas's size.
  ctx.setTransform(width / (2 * ex), 0, 0, height / (2 * ey), width / 2, height / 2);
  ctx.rotate((-rz * Math.PI) / 180);
  ctx.scale(sx, sy);
  // Bilinear: a smoother filter makes the browser build the scratch's mipmaps on every frame.
  ctx.imageSmoothingQuality = 'low';
  // The scratch's size is rounded up to whole pixels: only the fill and its margin count.
  const k = scratchDensityOf(picture, dpr);
  const m = picture.reach;
  ctx.drawImage(picture.scratch, 0, 0, (w + 2 * m) * k, (h + 2 * m) * k, -w / 2 - m, -h / 2 - m, w + 2 * m, h + 2 * m);
  if (picture.sprite) return;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.globalAlpha = colour[3];
  ctx.globalCompositeOperation = 'source-in';
  ctx.fillStyle = `rgb(${colour[0]}, ${colour[1]}, ${colour[2]})`;
  ctx.fillRect(0, 0, width, height);
  ctx.globalCompositeOperation = 'source-over';
}

onmessage = ({ data }) => {
  if (data.add) {
    const scratch = new OffscreenCanvas(1, 1);
    pictures.set(data.add, {
      canvas: data.canvas,
      ctx: data.canvas.getContext('2d'),
      scratch,
      paint: scratch.getContext('2d'),
      tinting: new OffscreenCanvas(1, 1).getContext('2d'),
      corners: data.corners,
      blur: data.blur,
      reach: data.reach,
      oversample: data.oversample,
      sprite: data.sprite,
      rect: data.rect,
      fill: '',
      drawn: false,
    });
  } else if (data.raster) {
    const picture = pictures.get(data.raster);
    if (!picture) {
      data.sprite.close();
      return;
    }
    picture.sprite.close();
    Object.assign(picture, { sprite: data.sprite, rect: data.rect, fill: '' });
  } else if (data.drop) {
    const picture = pictures.get(data.drop);
    if (picture && picture.sprite) picture.sprite.close();
    pictures.delete(data.drop);
  } else if (data.frame) {
    for (const record of data.frame) {
      const picture = pictures.get(record.serial);
      if (!picture) continue;
      draw(picture, record);
      if (!picture.drawn) {
        picture.drawn = true;
        postMessage({ drawn: record.serial });
      }
    }
  }
};
