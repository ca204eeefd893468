// Draws the pictures of the scene elements that change on every frame, on canvases the page
// (web/pictures.js) hands over, so the page's main thread writes no style for them.
//
// Messages from the page:
//   { add, canvas, corners, blur, oversample, sprite, rect }  a new picture: its canvas, the
//       fill's corner radii ([x, y] lengths, each { value, percent }), its blur in CSS px, how
//       many times the device pixel ratio its fill is drawn at (sharp when scaled up), and for
//       a sprite the rasterised bitmap with the rectangle it covers in the element's box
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

// The fill as the page's style drew it, unscaled, into the picture's scratch canvas: the
// colour within the corner radii, or the sprite tinted by it (colour times sprite, masked by
// the sprite's alpha). The colour's alpha is applied when the scratch is drawn.
function paintFill(picture, record) {
  const { w, h, dpr, colour } = record;
  const k = scratchDensityOf(picture, dpr);
  const { scratch, paint: g } = picture;
  const width = Math.max(1, Math.ceil(w * k));
  const height = Math.max(1, Math.ceil(h * k));
  // A canvas given a size gets new pixels, and Chromium without GPU compositing then waits on
  // the page's thread for a GPU context it cannot have: resized only when the size changes.
  if (scratch.width !== width || scratch.height !== height) {
    scratch.width = width;
    scratch.height = height;
  } else {
    g.clearRect(0, 0, width, height);
  }
  g.save();
  g.setTransform(k, 0, 0, k, 0, 0);
  g.beginPath();
  g.roundRect(0, 0, w, h, picture.corners.map(([x, y]) => ({ x: length(x, w), y: length(y, h) })));
  g.clip();
  g.fillStyle = `rgb(${colour[0]}, ${colour[1]}, ${colour[2]})`;
  if (picture.sprite) {
    const { x, y, w: rw, h: rh } = picture.rect;
    g.fillRect(x, y, rw, rh);
    g.globalCompositeOperation = 'multiply';
    g.drawImage(picture.sprite, x, y, rw, rh);
    g.globalCompositeOperation = 'destination-in';
    g.drawImage(picture.sprite, x, y, rw, rh);
  } else {
    g.fill();
  }
  g.restore();
}

// The scratch drawn about the canvas's centre, rotated, scaled and blurred as the element's
// CSS transform and filter did.
function draw(picture, record) {
  const { canvas, ctx } = picture;
  const { w, h, ex, ey, dpr, rz, sx, sy, colour } = record;
  const fill = [w, h, dpr, ...colour.slice(0, 3)].join();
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
  ctx.globalAlpha = colour[3];
  // The filter's lengths are in the canvas's pixels, untouched by the transform.
  ctx.filter = picture.blur ? `blur(${picture.blur * density * Math.sqrt(Math.abs(sx * sy))}px)` : 'none';
  // CSS px to canvas pixels exactly, whatever the rounding of the canvas's size.
  ctx.setTransform(width / (2 * ex), 0, 0, height / (2 * ey), width / 2, height / 2);
  ctx.rotate((-rz * Math.PI) / 180);
  ctx.scale(sx, sy);
  ctx.imageSmoothingQuality = 'high';
  // The scratch's size is rounded up to whole pixels: only its w × h part is the fill.
  const k = scratchDensityOf(picture, dpr);
  ctx.drawImage(picture.scratch, 0, 0, w * k, h * k, -w / 2, -h / 2, w, h);
}

onmessage = ({ data }) => {
  if (data.add) {
    const scratch = new OffscreenCanvas(1, 1);
    pictures.set(data.add, {
      canvas: data.canvas,
      ctx: data.canvas.getContext('2d'),
      scratch,
      paint: scratch.getContext('2d'),
      corners: data.corners,
      blur: data.blur,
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
