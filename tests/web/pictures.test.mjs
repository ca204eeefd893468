// Pictures that change on every frame, drawn by the picture worker on a canvas: they look as
// the style drew them, the menu's logo and glow show at their place, anything a canvas cannot
// draw goes back to the style, and a browser without OffscreenCanvas keeps the style.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { kPatience, launch, openApp, stepFrames, traceLines, waitFrames } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

async function withApp(options, body) {
  const app = await openApp(browser, options);
  try {
    await body(app);
    assert.deepEqual(app.errors, [], 'uncaught errors on the page');
  } finally {
    await app.close();
  }
}

// The RGBA bytes of a screenshot of `clip` (page pixels), row by row.
async function pixels(app, clip) {
  const png = (await app.page.screenshot({ clip })).toString('base64');
  return app.page.evaluate(async (png) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const g = new OffscreenCanvas(image.width, image.height).getContext('2d');
    g.drawImage(image, 0, 0);
    return [...g.getImageData(0, 0, image.width, image.height).data];
  }, png);
}
// Screenshots of `clip`, one a frame, until `fits(data, previous)` holds or patience runs out;
// resolves to the last one taken.
async function pixelsUntil(app, clip, fits) {
  let previous = null;
  for (const end = Date.now() + kPatience; ;) {
    await waitFrames(app, 1);
    const data = await pixels(app, clip);
    if (fits(data, previous) || Date.now() > end) return data;
    previous = data;
  }
}
const same = (data, previous) => previous !== null && data.every((v, i) => v === previous[i]);
const at = (data, width, x, y) => data.slice(4 * (y * width + x), 4 * (y * width + x) + 3);
const drawn = (app, name) => app.page.evaluate((name) => CallStageWeb.dom.drawn(name), name);

// A probe element over the menu's plain background between its tagline and its buttons
// (360×740), drawn through the page's dom calls as the app draws its elements.
const kProbe = { x: 155, y: 430, w: 50, h: 50 };
const kAround = { x: 100, y: 375, width: 160, height: 160 };
let probes = 9000;
async function probe(app, { classes = '', sprite = '', box = kProbe }) {
  const id = ++probes;
  await app.page.evaluate(({ id, classes, sprite, box }) => {
    const { dom } = CallStageWeb;
    dom.create(id, 0, false, `Probe${id}`);
    dom.box(id, box.x, box.y, box.w, box.h);
    if (classes) dom.classes(id, classes);
    dom.sprite(id, sprite);
  }, { id, classes, sprite, box });
  return id;
}
const resize = (app, id, { x, y, w, h }) => app.page.evaluate(({ id, x, y, w, h }) => CallStageWeb.dom.box(id, x, y, w, h),
                                                             { id, x, y, w, h });
const onCanvas = (app, id) => app.page.waitForFunction((name) => CallStageWeb.dom.drawn(name).canvas, `Probe${id}`);
const removeProbe = (app, id) => app.page.evaluate((id) => CallStageWeb.dom.remove(id), id);
const draw = (app, id, { turn, colour }) => app.page.evaluate(({ id, turn, colour }) => {
  if (turn) CallStageWeb.dom.transform(id, ...turn);
  CallStageWeb.dom.tint(id, ...colour);
}, { id, turn, colour });

// Run in the page before its scripts: keeps every record of a picture sent to the worker.
function countPictureRecords() {
  window.__pictureRecords = [];
  const post = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (message, transfer) {
    if (message && message.frame) window.__pictureRecords.push(...message.frame);
    return post.call(this, message, transfer);
  };
}

describe('pictures drawn by the worker', () => {
  test('look as the style drew them: colours, blur, sprites, turns and scales', () => withApp({}, async (app) => {
    // Each picture drawn once by the style, and by a second probe drawn three times (so on
    // the canvas), some of them first laid out in another box: the same pixels but at the edges
    // of a scaled or turned sprite, which are smoothed differently.
    const cases = [
      { colour: [1, 1, 1, 1] },
      { colour: [0.85, 0.45, 1, 0.75] },
      { colour: [0.3, 1, 0.85, 0] },
      { colour: [0.9, 0.2, 0.3, 0.8], turn: [0, 0, -20, 1.5, 0.75] },
      { colour: [0.2, 0.55, 1, 0.6], turn: [0, 0, 0, 0.5, 0.5], classes: 'glow' },
      { colour: [0.2, 0.55, 1, 0.6], turn: [0, 0, 0, 1, 1], classes: 'glow', from: { x: 170, y: 440, w: 20, h: 30 } },
      { colour: [1, 1, 1, 1], turn: [0, 0, 0, 1.18, 1.18], sprite: 'logo' },
      { colour: [1, 0.5, 0.25, 0.6], turn: [0, 0, 30, 1, 1], sprite: 'logo' },
      { colour: [0.4, 0.9, 1, 1], turn: [0, 0, 0, -1, 1], sprite: 'caller' },
      { colour: [1, 1, 1, 1], turn: [0, 0, 0, 1.1, 1.1], sprite: 'logo', from: { x: 100, y: 400, w: 10, h: 10 } },
    ];
    await app.page.waitForFunction(() => CallStageWeb.stats.frames > 10);
    // The sprites are loaded before the style shows them.
    await app.page.evaluate(() => Promise.all(['logo', 'caller'].map((name) => {
      const image = new Image();
      image.src = `assets/${name}.svg`;
      return image.decode();
    })));
    // The channels' differences between two screenshots, largest first.
    const differences = (style, canvas) => style.map((v, i) => Math.abs(v - canvas[i])).filter((_, i) => i % 4 !== 3)
      .sort((a, b) => b - a);
    const close = (diffs) => diffs.reduce((sum, d) => sum + d, 0) / diffs.length <= 0.5 && diffs[Math.floor(diffs.length / 100)] <= 12;
    for (const c of cases) {
      const reference = await probe(app, c);
      await draw(app, reference, c);
      const style = await pixelsUntil(app, kAround, same);
      await removeProbe(app, reference);
      // First drawn in another colour: the canvas is painted again, in the case's colour.
      const id = await probe(app, { ...c, box: c.from || kProbe });
      const other = { ...c, colour: [1 - c.colour[0], 1 - c.colour[1], 1 - c.colour[2], 1] };
      await draw(app, id, other);
      await draw(app, id, other);
      await onCanvas(app, id);
      if (c.from) await resize(app, id, kProbe);
      await draw(app, id, c);
      // The worker draws the new colour a frame or more later.
      const canvas = await pixelsUntil(app, kAround, (data) => close(differences(style, data)));
      const diffs = differences(style, canvas);
      const mean = diffs.reduce((sum, d) => sum + d, 0) / diffs.length;
      const p99 = diffs[Math.floor(diffs.length / 100)];
      assert.ok(mean <= 0.5 && p99 <= 12, `${JSON.stringify(c)}: mean difference ${mean.toFixed(2)}, 99th percentile ${p99}`);
      await removeProbe(app, id);
    }
  }));

  test('the menu shows the logo and the glow at their place and in their colour', () => withApp({ viewport: { width: 390, height: 844 } }, async (app) => {
    await app.page.waitForFunction(() => ['Logo', 'Glow'].every((name) => CallStageWeb.dom.drawn(name).canvas));
    for (const name of ['Logo', 'Glow']) {
      const box = app.page.locator(`[data-name="${name}"]`);
      assert.equal(await box.locator('.cs-fill').isVisible(), false, `${name}'s fill still shows`);
      assert.equal(await box.evaluate((el) => el.style.transform), '', `${name} still has a transform`);
      assert.equal(await box.locator('canvas').getAttribute('aria-hidden'), 'true');
    }
    // Without music the pulses settle in three seconds; then the test holds the engine's clock,
    // and the pictures hold still for the screenshot.
    await app.page.evaluate(() => CallStageWeb.audio.ctx.suspend());
    await stepFrames(app, 180, 1 / 60);
    await waitFrames(app, 3);
    const logo = await app.page.locator('[data-name="Logo"]').boundingBox();
    const glow = await app.page.locator('[data-name="Glow"]').boundingBox();
    const shown = { logo: await drawn(app, 'Logo'), glow: await drawn(app, 'Glow') };
    const clip = { x: 0, y: 0, width: 390, height: 500 };
    const data = await pixels(app, clip);
    const still = { logo: await drawn(app, 'Logo'), glow: await drawn(app, 'Glow') };
    assert.ok(Math.abs(still.logo.scale[0] - shown.logo.scale[0]) < 1e-3 &&
              still.glow.colour.every((c, i) => Math.abs(c - shown.glow.colour[i]) < 1),
              `the pictures kept changing: ${JSON.stringify(shown)}, then ${JSON.stringify(still)}`);
    const near = (pixel, expected, what) => assert.ok(pixel.every((c, i) => Math.abs(c - expected[i]) <= 12),
                                                      `${what}: ${pixel} where ${expected} was expected`);
    // The logo (logo.svg, 120 units square): the white camera at its centre, the green lens
    // at (50, 60), near its top left corner the gradient from #34d36f to #0ea5e9 a ninth of
    // the way along the diagonal (from 4 to 116 units).
    const s = shown.logo.scale[0];
    const point = (ux, uy) => [Math.round(logo.x + logo.width / 2 + (ux - 60) * s * logo.width / 120),
                               Math.round(logo.y + logo.height / 2 + (uy - 60) * s * logo.height / 120)];
    near(at(data, 390, ...point(60, 60)), [255, 255, 255], 'the logo\'s camera');
    near(at(data, 390, ...point(50, 60)), [0x16, 0xa3, 0x4a], 'the logo\'s lens');
    const t = (16 - 4) / 112;
    near(at(data, 390, ...point(16, 16)), [[0x34, 0x0e], [0xd3, 0xa5], [0x6f, 0xe9]].map(([from, to]) => from + t * (to - from)),
         'the logo\'s top left');
    // The glow: the page's background far outside it; inside its disc beside the logo, the
    // background moved towards the glow's colour.
    const background = at(data, 390, 5, 495);
    near(at(data, 390, Math.round(glow.x - 50), Math.round(glow.y + glow.height / 2)), background, 'outside the glow');
    const inside = at(data, 390, Math.round(glow.x + glow.width / 2 - 75), Math.round(glow.y + glow.height / 2));
    const [r, g, b, a] = shown.glow.colour;
    const expected = background.map((c, i) => c + ([r, g, b][i] - c) * a);
    const towards = inside.map((c, i) => c - background[i]);
    const wanted = expected.map((c, i) => c - background[i]);
    const cosine = towards.reduce((sum, d, i) => sum + d * wanted[i], 0) /
      (Math.hypot(...towards) * Math.hypot(...wanted));
    assert.ok(cosine > 0.98 && Math.hypot(...towards) > 0.5 * Math.hypot(...wanted),
              `the glow beside the logo is ${inside} over ${background}; ${expected} at its middle`);
  }));

  test('are drawn again only when they would look different', () => withApp({ init: countPictureRecords }, async (app) => {
    // The probe's records are told from the menu's by its colour's channels.
    const drawings = (alphas) => app.page.evaluate((alphas) => window.__pictureRecords
      .filter((r) => r.colour[0] === 26 && r.colour[1] === 51 && r.colour[2] === 77 && alphas.includes(r.colour[3])).length, alphas);
    const id = await probe(app, {});
    await draw(app, id, { turn: [0, 0, 10, 1.2, 1.2], colour: [0.1, 0.2, 0.3, 0.5] });
    await draw(app, id, { turn: [0, 0, 10, 1.2, 1.2], colour: [0.1, 0.2, 0.3, 0.5] });
    await onCanvas(app, id);
    const cases = [
      { what: 'the same drawing', colour: [0.1, 0.2, 0.3, 0.5], again: false },
      { what: 'an alpha a thousandth of a step away', colour: [0.1, 0.2, 0.3, 0.5 + 1 / 255000], again: false },
      { what: 'an alpha a step away', colour: [0.1, 0.2, 0.3, 0.5 + 1 / 255], again: true },
      { what: 'a turn', colour: [0.1, 0.2, 0.3, 0.5 + 1 / 255], turn: [0, 0, 12, 1.2, 1.2], again: true },
    ];
    for (const c of cases) {
      const alpha = c.colour[3];
      const before = await drawings([alpha]);
      await draw(app, id, { turn: c.turn || [0, 0, 10, 1.2, 1.2], colour: c.colour });
      await waitFrames(app, 3);
      const after = await drawings([alpha]);
      assert.equal(after - before, c.again ? 1 : 0, `${c.what}: drawn ${after - before} times`);
    }
  }));

  test('follow a new device pixel ratio, as on a window moved to another display', () => withApp({}, async (app) => {
    // Waits for the logo's canvas to have `wanted` pixels per CSS px; a failure gives the last
    // ratio the wait read.
    const ratioBecomes = (wanted, when) => app.page.waitForFunction((wanted) => {
      const canvas = document.querySelector('[data-name="Logo"] canvas');
      window.logoRatio = canvas ? canvas.width / canvas.getBoundingClientRect().width : null;
      return Math.abs(window.logoRatio - wanted) < 0.02;
    }, wanted).catch(async () => assert.fail(
      `${when}: the logo's canvas has ${await app.page.evaluate(() => window.logoRatio)} pixels per CSS px, not ${wanted}`));
    await app.page.waitForFunction(() => CallStageWeb.dom.drawn('Logo').canvas);
    await ratioBecomes(1, 'at first');
    const cdp = await app.context.newCDPSession(app.page);
    await cdp.send('Emulation.setDeviceMetricsOverride', { ...app.page.viewportSize(), deviceScaleFactor: 2, mobile: false });
    await ratioBecomes(2, 'at a device pixel ratio of 2');
  }));

  test('go back to the style for what a canvas cannot draw', () => withApp({}, async (app) => {
    // Each change happens to a picture on the canvas; afterwards the fill shows with its style.
    const changes = [
      ['a child element', (id) => CallStageWeb.dom.create(id + 500, id, false, 'Child')],
      ['a text', (id) => CallStageWeb.controls.text.draw(id, 'Hi', 12)],
      ['a turn about x', (id) => CallStageWeb.dom.transform(id, 30, 0, 0, 1.2, 1.2)],
      ['a new sprite', (id) => CallStageWeb.dom.sprite(id, 'logo')],
    ];
    for (const [what, change] of changes) {
      const id = await probe(app, {});
      await draw(app, id, { turn: [0, 0, 10, 1.2, 1.2], colour: [1, 0, 0, 1] });
      await draw(app, id, { turn: [0, 0, 10, 1.3, 1.3], colour: [0, 1, 0, 1] });
      await onCanvas(app, id);
      await app.page.evaluate(`(${change})(${id})`);
      await draw(app, id, { colour: [0, 0, 1, 1] });
      const state = await app.page.locator(`[data-name="Probe${id}"]`).evaluate((el) => ({
        canvas: el.querySelector(':scope > canvas') !== null,
        fill: el.querySelector(':scope > .cs-fill').checkVisibility(),
        transform: el.style.transform,
        colour: el.querySelector(':scope > .cs-fill').style.backgroundColor,
      }));
      assert.deepEqual({ ...state, drawn: (await drawn(app, `Probe${id}`)).canvas },
                       { canvas: false, fill: true, transform: state.transform, colour: 'rgb(0, 0, 255)', drawn: false }, what);
      assert.match(state.transform, /scale\(1\.[23]/, `${what}: the transform is not on the style again`);
      await removeProbe(app, id);
    }
    // An element that draws around its fill (the caller's avatar: a background, a ring, a
    // round clip) stays on its style: a canvas would scale the fill alone. A plain probe drawn
    // alike beside it shows when the avatar would have moved.
    const id = await probe(app, { classes: 'avatar', sprite: 'caller' });
    const plain = await probe(app, { sprite: 'caller', box: { ...kProbe, y: kProbe.y + 60 } });
    for (const scale of [1.1, 1.2, 1.3]) {
      for (const each of [id, plain]) await draw(app, each, { turn: [0, 0, 0, scale, scale], colour: [1, 1, 1, 1] });
    }
    await onCanvas(app, plain);
    assert.equal((await drawn(app, `Probe${id}`)).canvas, false, 'the avatar moved to a canvas');
    assert.match(await app.page.locator(`[data-name="Probe${id}"]`).evaluate((el) => el.style.transform), /scale\(1\.3/);
  }));
});

test('without OffscreenCanvas the pictures stay on the style, and the log says so once', async () => {
  await withApp({ init: () => { delete window.OffscreenCanvas; } }, async (app) => {
    await app.page.waitForFunction(() => /scale/.test(document.querySelector('[data-name="Logo"]').style.transform));
    await waitFrames(app, 30);
    assert.equal(await app.page.locator('#cs-scene canvas').count(), 0);
    const told = traceLines(app).filter((line) => line.includes('animated pictures are drawn with CSS'));
    assert.equal(told.length, 1, told.join('\n'));
    assert.equal((await drawn(app, 'Logo')).canvas, false);
  });
});
