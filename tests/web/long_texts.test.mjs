// Real names and messages at the fields' longest: on the ringing, connecting, missed-call and
// answered screens of the video and the voice call at small and large phones, upright and sideways, every text stays inside
// its own element (wrapped, shrunk, at worst cut with an ellipsis) and on the screen, and no
// text or button overlaps another.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { button, launch, openApp, settle, stepFrames, waitForTrace } from './support.mjs';
import { layoutFaults } from './layout_checks.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const named = (app, name) => app.page.locator(`[data-name="${name}"]`);

// Runs in the page: each shown text that spills out of its own element.
function spills() {
  const out = [];
  for (const text of document.querySelectorAll('#cs-scene .cs-text')) {
    // Shown texts only, not those read by screen readers alone (1 px, visually hidden).
    if (!text.checkVisibility() || !text.textContent.trim() || text.parentElement.offsetWidth <= 1) continue;
    const range = document.createRange();
    range.selectNodeContents(text);
    const box = text.parentElement.getBoundingClientRect();
    // A text cut with an ellipsis shows the lines inside its box, at its smallest size.
    if (getComputedStyle(text).webkitLineClamp !== 'none') {
      if (getComputedStyle(text).overflow !== 'hidden') out.push(`${text.parentElement.dataset.name} is cut but not clipped`);
      continue;
    }
    const glyphs = range.getBoundingClientRect();
    if (glyphs.left < box.left - 0.5 || glyphs.right > box.right + 0.5 ||
        glyphs.top < box.top - 0.5 || glyphs.bottom > box.bottom + 0.5) {
      out.push(`${text.parentElement.dataset.name} "${text.textContent.slice(0, 20)}…" spills out of its element`);
    }
  }
  return out;
}

const a = 'Hey, sorry to call out of the blue, but something came up and I really need to talk to you.';
const kTexts = [
  { name: 'Work – Jennifer Blackwood', message: a.slice(0, 96), reply: 'I got the job! Let\'s celebrate tonight!' },
  { name: 'Dr. Maximilian Alexander Featherstonehau', message: (a + ' ' + a + ' ' + a).slice(0, 200),
    reply: (a + ' ' + a + ' ' + a).slice(0, 200) },
];

for (const [width, height] of [[320, 568], [390, 844], [740, 360]]) {
  for (const [texts, call] of kTexts.flatMap((t) => [[t, 'Video'], [t, 'Voice']])) {
    test(`a ${texts.name.length}-character name and ${texts.message.length}-character message fit the ${call.toLowerCase()} call at ${width}x${height}`, async () => {
      const app = await openApp(browser, { viewport: { width, height }, mobile: true });
      const faults = [];
      const check = async (screen) => {
        await settle(app);
        faults.push(...(await layoutFaults(app.page)).map((f) => `${screen}: ${f}`));
        faults.push(...(await app.page.evaluate(spills)).map((f) => `${screen}: ${f}`));
      };
      try {
        await button(app, 'Set up the call').click();
        for (const [field, value] of [['Name', texts.name], ['Message', texts.message], ['Reply', texts.reply]]) {
          await named(app, field).locator('input, textarea').fill(value);
          await waitForTrace(app, `event input.text "Canvas/Form/${field}" "${value}"`);
        }
        if (call === 'Voice') {
          await named(app, 'CallType').locator('select').selectOption({ label: call });
          await waitForTrace(app, 'event input.choice "Canvas/Form/CallType" 1');
        }
        await button(app, 'Start call').click();
        await named(app, 'Incoming').waitFor();
        await check('ringing');
        await stepFrames(app, 460, 0.1);
        await button(app, 'Call back').waitFor();
        await check('missed call');
        await button(app, 'Call back').click();
        await named(app, 'Connecting').waitFor();
        await check('connecting');
        await stepFrames(app, 16, 0.1);
        await button(app, 'What news?').click();
        await stepFrames(app, 21, 0.1);
        await named(app, 'Reply').waitFor();
        await check('answered');
      } finally {
        await app.close();
      }
      assert.deepEqual(faults, []);
    });
  }
}
