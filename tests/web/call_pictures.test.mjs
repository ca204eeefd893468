// Every call screen over a bright and a dark camera picture (Y4M files written here), at
// small and large phones, sideways and on a desktop: each is saved in build/web-screenshots/
// for a person to look at, and on each the call's icons (and the camera-off placeholder's)
// meet 3:1 against what is drawn behind them, measured from screenshots with and without them,
// and nothing covers the camera-off placeholder, its words or the drawn caller's eyes.
// The voice call, which shows no camera, has its screens saved and measured once a size.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import { artifactDir, button, launch, openApp, settle, stepFrames } from './support.mjs';

const dir = mkdtempSync(join(tmpdir(), 'callstage-camera-'));
after(() => rmSync(dir, { recursive: true, force: true }));
mkdirSync(artifactDir, { recursive: true });

// A still picture of one grey level as a Y4M file (4:2:0, neutral chroma).
function pictureFile(name, luma) {
  const w = 320, h = 240;
  const frame = Buffer.concat([Buffer.from('FRAME\n'), Buffer.alloc(w * h, luma), Buffer.alloc(w * h / 2, 128)]);
  const file = join(dir, `${name}.y4m`);
  writeFileSync(file, Buffer.concat([Buffer.from(`YUV4MPEG2 W${w} H${h} F30:1 Ip A1:1 C420jpeg\n`), frame, frame]));
  return file;
}

// Runs in the page: the boxes of the shown icons (a round button's, the call's camera
// placeholders'), and what covers a placeholder, the camera-off words or the caller's eyes.
function iconBoxes() {
  const boxes = [], covered = [];
  for (const el of document.querySelectorAll('#cs-scene button.round')) {
    if (!el.checkVisibility()) continue;
    const r = el.getBoundingClientRect(), inset = r.width * 0.22;
    boxes.push({ name: el.dataset.name, box: [r.left + inset, r.top + inset, r.width - 2 * inset, r.height - 2 * inset] });
  }
  // What is drawn on top at the middle of `box`, when it is not part of `own` (the invisible
  // button over the corner view lets the picture show through).
  const cover = (box, own) => {
    const top = document.elementsFromPoint(box[0] + box[2] / 2, box[1] + box[3] / 2)
      .find((e) => !e.matches('button.swap-views, button.swap-views *'));
    return own.contains(top) ? null : top;
  };
  for (const img of document.querySelectorAll('[data-name="CallAnsweredPanel"] .camera .cs-raw img')) {
    if (!img.checkVisibility()) continue;
    // The icon is drawn at its own size where the picture's object-position puts it.
    const r = img.getBoundingClientRect(), style = getComputedStyle(img);
    const w = Math.min(img.naturalWidth || 56, r.width), h = Math.min(img.naturalHeight || 56, r.height);
    const [px, py] = style.objectPosition.split(' ');
    const at = (v, room) => (v.endsWith('%') ? (room * parseFloat(v)) / 100 : parseFloat(v));
    const box = [r.left + at(px, r.width - w), r.top + at(py, r.height - h), w, h];
    const name = img.closest('.cs-obj').dataset.name + ' placeholder';
    const top = cover(box, img.closest('.view-frame'));
    if (top) {
      covered.push(`${name} under ${top.closest('.cs-obj')?.dataset.name}`);
      continue;
    }
    // Under another placeholder of its own frame (the camera-off one over the camera's).
    if (!img.closest('.cs-obj').contains(cover(box, img.closest('.cs-obj')) ?? img)) continue;
    boxes.push({ name, box });
  }
  for (const words of document.querySelectorAll('[data-name="CallAnsweredPanel"] .camera-off .cs-text')) {
    if (!words.checkVisibility()) continue;
    const range = document.createRange();
    range.selectNodeContents(words);
    const r = range.getBoundingClientRect();
    const top = cover([r.left, r.top, r.width, r.height], words.closest('.view-frame'));
    if (top) covered.push(`"${words.innerText}" under ${top.closest('.cs-obj')?.dataset.name}`);
  }
  // The drawn caller's eyes, where the avatar has them.
  for (const view of document.querySelectorAll('[data-name="CallAnsweredPanel"] .caller-view')) {
    if (!view.checkVisibility()) continue;
    const r = view.getBoundingClientRect();
    for (const [x, y] of [[0.445, 0.46], [0.575, 0.46]]) {
      const top = cover([r.left + x * r.width, r.top + y * r.height, 0, 0], view.closest('.view-frame'));
      if (top) covered.push(`the caller's eyes under ${top.closest('.cs-obj')?.dataset.name}`);
    }
  }
  return { boxes, covered };
}
const kHideIcons = 'button.round::before, .camera .cs-raw img { visibility: hidden !important; }';

// Runs in the page: for each box, the median contrast of the pixels the icon changes, between
// the screenshot with the icons (`shown`) and without (`bare`).
async function iconContrasts({ shown, bare, boxes }) {
  const pixels = async (png) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    return g;
  };
  const [a, b] = await Promise.all([pixels(shown), pixels(bare)]);
  const linear = (c) => { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
  const lum = (d, i) => 0.2126 * linear(d[i]) + 0.7152 * linear(d[i + 1]) + 0.0722 * linear(d[i + 2]);
  const scale = devicePixelRatio;
  return boxes.map(({ box }) => {
    const [x, y, w, h] = box.map((v) => Math.round(v * scale));
    const da = a.getImageData(x, y, Math.max(1, w), Math.max(1, h)).data;
    const db = b.getImageData(x, y, Math.max(1, w), Math.max(1, h)).data;
    const ratios = [];
    for (let i = 0; i < da.length; i += 4) {
      const change = Math.abs(da[i] - db[i]) + Math.abs(da[i + 1] - db[i + 1]) + Math.abs(da[i + 2] - db[i + 2]);
      if (change < 24) continue;
      const p = lum(da, i), q = lum(db, i);
      ratios.push((Math.max(p, q) + 0.05) / (Math.min(p, q) + 0.05));
    }
    ratios.sort((p, q) => p - q);
    return ratios.length ? ratios[Math.floor(ratios.length / 2)] : 0;
  });
}

// Saves the screen as PREFIX-SCREEN.png and measures its icons, the engine's clock held
// (nothing moves); what is wrong goes to `faults`.
const looker = (app, prefix, faults) => async (screen) => {
  await stepFrames(app, 1, 0);
  await settle(app);
  const shot = async () => (await app.page.screenshot({ animations: 'disabled' })).toString('base64');
  const shown = await shot();
  writeFileSync(join(artifactDir, `${prefix}-${screen}.png`), Buffer.from(shown, 'base64'));
  const { boxes, covered } = await app.page.evaluate(iconBoxes);
  faults.push(...covered.map((what) => `${screen}: ${what}`));
  // A sheet of the page's own (its policy allows no inline style) hides them.
  await app.page.evaluate((css) => {
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(css);
    document.adoptedStyleSheets = [sheet];
  }, kHideIcons);
  const bare = await shot();
  await app.page.evaluate(() => { document.adoptedStyleSheets = []; });
  const ratios = await app.page.evaluate(iconContrasts, { shown, bare, boxes });
  boxes.forEach(({ name }, i) => {
    if (!(ratios[i] >= 3)) faults.push(`${screen}: ${name} ${ratios[i].toFixed(2)}:1`);
  });
};

const kScreens = [[320, 568, true], [390, 844, true], [568, 320, true], [740, 360, true], [844, 390, true], [1280, 800, false]];
const named = (app, name) => app.page.locator(`[data-name="${name}"]`);

for (const [picture, luma] of [['bright', 235], ['dark', 16]]) {
  describe(`the call screens over a ${picture} camera picture`, () => {
    let browser;
    after(async () => browser?.close());
    for (const [width, height, mobile] of kScreens) {
      test(`at ${width}x${height}: saved, and every icon meets 3:1`, async () => {
        browser ??= await launch([`--use-file-for-fake-video-capture=${pictureFile(picture, luma)}`]);
        const app = await openApp(browser, { viewport: { width, height }, mobile });
        const faults = [];
        const look = looker(app, `call-${picture}-${width}x${height}`, faults);
        try {
          await button(app, 'Set up the call').click();
          await named(app, 'Delay').locator('select').selectOption({ label: 'In 30 s' });
          await button(app, 'Start call').click();
          await named(app, 'Countdown').waitFor();
          await look('countdown');
          await button(app, 'Black screen').click();
          await named(app, 'Standby').waitFor();
          await look('standby');
          await stepFrames(app, 310, 0.1);
          await button(app, 'Answer').waitFor();
          await app.page.waitForFunction(() => document.querySelector('[data-name="CameraView"] video')?.videoWidth > 0);
          await look('ringing');
          await stepFrames(app, 460, 0.1);
          await button(app, 'Call back').waitFor();
          await look('missed-call');
          await button(app, 'Call back').click();
          await named(app, 'Connecting').waitFor();
          await look('connecting');
          await stepFrames(app, 16, 0.1);
          await button(app, 'What news?').click();
          await stepFrames(app, 21, 0.1);
          await named(app, 'Reply').waitFor();
          await look('answered');
          await button(app, 'Swap the views').click();
          await app.page.waitForFunction(() => document.querySelector('[data-name="CallerFrame"]').classList.contains('corner-view'));
          await look('swapped');
          await button(app, 'Camera off').click();
          await named(app, 'CameraOff').waitFor();
          await look('swapped-camera-off');
          await button(app, 'Swap the views').click();
          await app.page.waitForFunction(() => document.querySelector('[data-name="SelfFrame"]').classList.contains('corner-view'));
          await look('camera-off');
        } finally {
          await app.close();
        }
        assert.deepEqual(faults, []);
      });
    }
  });
}

// The voice call shows no camera: its screens once, at every size.
describe('the voice call screens', () => {
  let browser;
  after(async () => browser?.close());
  for (const [width, height, mobile] of kScreens) {
    test(`at ${width}x${height}: saved, and every icon meets 3:1`, async () => {
      browser ??= await launch();
      const app = await openApp(browser, { viewport: { width, height }, mobile });
      const faults = [];
      const look = looker(app, `voice-${width}x${height}`, faults);
      try {
        await button(app, 'Set up the call').click();
        await named(app, 'CallType').locator('select').selectOption({ label: 'Voice' });
        await app.page.getByText('Incoming voice call', { exact: true }).waitFor();
        await button(app, 'Start call').click();
        await button(app, 'Answer').waitFor();
        await look('ringing');
        await stepFrames(app, 460, 0.1);
        await button(app, 'Call back').waitFor();
        await look('missed-call');
        await button(app, 'Call back').click();
        await named(app, 'Connecting').waitFor();
        await look('connecting');
        await stepFrames(app, 16, 0.1);
        await look('answered');
        await button(app, 'What news?').click();
        await stepFrames(app, 21, 0.1);
        await named(app, 'Reply').waitFor();
        await look('reply');
        await button(app, 'Keypad').click();
        await named(app, 'Keys').waitFor();
        await look('keypad');
        await button(app, 'Keypad').click();
        await button(app, 'End call').click();
        await button(app, 'Call again in 1 min').waitFor();
        await look('ended');
      } finally {
        await app.close();
      }
      assert.deepEqual(faults, []);
    });
  }
});
