// Every text of the app's screens is legible over any camera picture: the fake camera shows a
// white and then a black picture (Y4M files written here), the texts are hidden for a
// screenshot, and the pixels behind each text must give WCAG contrast with the text's own
// colour: 4.5:1, or 3:1 for large text (24 px, or 18.66 px bold).
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { button, launch, openApp, settle, stepFrames } from './support.mjs';

const dir = mkdtempSync(join(tmpdir(), 'callstage-camera-'));
after(() => rmSync(dir, { recursive: true, force: true }));

// A still picture of one grey level as a Y4M file (4:2:0, neutral chroma).
function pictureFile(name, luma) {
  const w = 320, h = 240, frames = 2;
  const frame = Buffer.concat([Buffer.from('FRAME\n'), Buffer.alloc(w * h, luma), Buffer.alloc(w * h / 2, 128)]);
  const file = join(dir, `${name}.y4m`);
  writeFileSync(file, Buffer.concat([Buffer.from(`YUV4MPEG2 W${w} H${h} F30:1 Ip A1:1 C420jpeg\n`),
                                     ...Array(frames).fill(frame)]));
  return file;
}

// Runs in the page: every shown text (scene texts and captions, input fields' labels and
// values, the share sheet's texts), with its glyph box (an input field's whole box), colour and
// size; hides them all for the screenshot that follows.
function hideTexts() {
  const nodes = [...document.querySelectorAll('#cs-scene :is(.cs-text, .cs-label, .cs-input-label, .cs-input input[type="text"], .cs-input select, .cs-input textarea), #cs-share:not([hidden]) :is(h2, p, button)')];
  const texts = [], shown = [];
  for (const node of nodes) {
    const field = node.matches('input, select, textarea');
    const shows = node.matches('select') ? node.selectedOptions[0]?.text ?? '' : field ? node.value : node.textContent;
    if (!shows.trim() || node.getClientRects().length === 0 || node.offsetWidth <= 1) continue;
    const range = document.createRange();
    range.selectNodeContents(node);
    const r = field ? node.getBoundingClientRect() : range.getBoundingClientRect();
    if (r.width < 1 || r.height < 1) continue;
    // A text under a sheet drawn over it is not seen.
    const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    if (top && !top.contains(node) && !node.contains(top)) continue;
    const style = getComputedStyle(node);
    const color = style.color.match(/[\d.]+/g).map(Number);
    let opacity = 1;
    for (let el = node; el; el = el.parentElement) opacity *= Number(getComputedStyle(el).opacity);
    texts.push({ text: shows.trim(), box: [r.left, r.top, r.width, r.height],
                 color: [color[0], color[1], color[2], (color[3] ?? 1) * opacity],
                 size: parseFloat(style.fontSize), bold: Number(style.fontWeight) >= 700 });
    shown.push(node);
  }
  // Hidden only once every colour is read.
  for (const node of shown) {
    node.dataset.csShownColor = node.style.color;
    node.style.color = 'transparent';
  }
  return texts;
}
function showTexts() {
  for (const node of document.querySelectorAll('[data-cs-shown-color]')) {
    node.style.color = node.dataset.csShownColor;
    delete node.dataset.csShownColor;
  }
}

// Runs in the app's page (a second page would leave it in the background, drawing a frame a
// second): the worst-but-one-in-twenty contrast of each text against the
// screenshot's pixels inside its box.
async function contrasts({ png, texts }) {
  const image = new Image();
  image.src = 'data:image/png;base64,' + png;
  await image.decode();
  const canvas = new OffscreenCanvas(image.width, image.height);
  const g = canvas.getContext('2d');
  g.drawImage(image, 0, 0);
  const linear = (c) => { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
  const luminance = (r, gr, b) => 0.2126 * linear(r) + 0.7152 * linear(gr) + 0.0722 * linear(b);
  return texts.map(({ box, color }) => {
    const [x, y, w, h] = box.map(Math.round);
    const data = g.getImageData(Math.max(0, x), Math.max(0, y), Math.max(1, w), Math.max(1, h)).data;
    const ratios = [];
    for (let i = 0; i < data.length; i += 4) {
      const [r, gr, b] = [data[i], data[i + 1], data[i + 2]];
      const a = color[3];
      const text = luminance(color[0] * a + r * (1 - a), color[1] * a + gr * (1 - a), color[2] * a + b * (1 - a));
      const back = luminance(r, gr, b);
      ratios.push((Math.max(text, back) + 0.05) / (Math.min(text, back) + 0.05));
    }
    ratios.sort((p, q) => p - q);
    return ratios[Math.floor(ratios.length / 20)];
  });
}

for (const [picture, luma] of [['bright', 255], ['dark', 0]]) {
  describe(`over a ${picture} camera picture`, () => {
    let browser;
    before(async () => { browser = await launch([`--use-file-for-fake-video-capture=${pictureFile(picture, luma)}`]); });
    after(async () => { await browser.close(); });

    test('every text of the menu, share sheet, set-up and waiting screens and call meets its contrast', async () => {
      const app = await openApp(browser, { viewport: { width: 390, height: 844 }, mobile: true });
      const faults = [];
      const check = async (screen) => {
        // Entrance animations (a bubble popping in) run to their end first.
        await settle(app);
        const texts = await app.page.evaluate(hideTexts);
        const png = (await app.page.screenshot({ animations: 'disabled' })).toString('base64');
        await app.page.evaluate(showTexts);
        const ratios = await app.page.evaluate(contrasts, { png, texts });
        texts.forEach((t, i) => {
          const large = t.size >= 24 || (t.bold && t.size >= 18.66);
          const needed = large ? 3 : 4.5;
          if (!(ratios[i] >= needed)) faults.push(`${screen}: "${t.text}" ${ratios[i].toFixed(2)}:1, needs ${needed}:1`);
        });
      };
      try {
        await button(app, 'Start video call').waitFor();
        await check('menu');
        await button(app, 'Share').click();
        await app.page.locator('#cs-share').waitFor();
        await check('share sheet');
        await app.page.locator('#cs-share-close').click();
        await button(app, 'Set up the call').click();
        await app.page.locator('[data-name="Name"] input').waitFor();
        await check('set-up');
        const ring = app.page.locator('[data-name="Delay"] select');
        await ring.selectOption({ label: 'In 30 s' });
        await button(app, 'Start call').click();
        await app.page.locator('[data-name="Countdown"]').waitFor();
        await check('waiting');
        await button(app, 'Cancel').click();
        await button(app, 'Set up the call').click();
        await ring.selectOption({ label: 'Now' });
        await button(app, 'Back').click();
        await button(app, 'Start video call').click();
        await app.page.waitForFunction(() => document.querySelector('[data-name="CameraView"] video')?.videoWidth > 0);
        await check('ringing');
        await button(app, 'Answer').click();
        await button(app, 'What news?').click();
        await stepFrames(app, 21, 0.1);
        await app.page.locator('[data-name="Reply"]').waitFor();
        await check('answered');
      } finally {
        await app.close();
      }
      assert.deepEqual(faults, []);
    });
  });
}
