// The caller's own sounds in the browser: a ringtone file picked in the set-up, checked by the
// one media policy (the browser decodes it), kept with the caller across a reload and rung in
// the call through the app's audio.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { artifactDir, button, launch, openApp, root, settle, traceLines, waitForConsole } from './support.mjs';

const kPhone = { width: 390, height: 844 };
const media = (name) => readFileSync(join(root, 'tests', 'scenarios', 'media', name));

const named = (app, name) => app.page.locator(`[data-name="${name}"]`);
// The stored caller used last.
const stored = (app) => app.page.evaluate(() => {
  const record = JSON.parse(CallStageWeb.storage.read('caller-profile') || 'null');
  return record && record.callers.find((caller) => caller.id === record.last);
});
const pick = (app, picker, name, buffer) =>
  named(app, picker).locator('input[type=file]').setInputFiles({ name, mimeType: 'application/octet-stream', buffer });
// The trace line of the pick of `name`, once the page has checked it.
async function picked(app, name) {
  const prefix = `event input.file "Canvas/Form/RingtoneFile" "${name}"`;
  await waitForConsole(app, () => traceLines(app).some((l) => l.startsWith(prefix)), `the pick of ${name}`);
  return traceLines(app).find((l) => l.startsWith(prefix));
}
const status = (app) => named(app, 'Status').innerText();
async function openSetup(app) {
  await button(app, 'Set up the call').click();
  await named(app, 'Name').locator('input').waitFor();
}

let browser;
before(async () => {
  browser = await launch();
  mkdirSync(artifactDir, { recursive: true });
});
after(async () => { await browser.close(); });

describe('own ringtone', () => {
  test('a picked sound is checked, kept with the caller across a reload and rings in the call', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await openSetup(app);
      const refusals = [
        ['notes.png', /^This file is not a sound \(MP3, WAV, Ogg, M4A, WebM or FLAC\); nothing was changed\. Pick a sound\.$/],
        ['broken.wav', /^This sound cannot be played here; nothing was changed\. Pick another\.$/],
        ['long.wav', /^This sound is longer than 60 seconds\. Pick a shorter one\.$/],
      ];
      for (const [name, refusal] of refusals) {
        await pick(app, 'RingtoneFile', name, media(name));
        const line = await picked(app, name);
        assert.match(line, /"" "[^"]+"$/, `${name} was taken: ${line}`);
        await settle(app);
        assert.match(await status(app), refusal, name);
      }
      assert.equal((await stored(app)), null, 'a refused sound saves nothing');
      await pick(app, 'RingtoneFile', 'ring.wav', media('ring.wav'));
      const line = await picked(app, 'ring.wav');
      assert.match(line, /"media-[^"]+" ""$/, `ring.wav was refused: ${line}`);
      await settle(app);
      const { ringtone, sounds } = await stored(app);
      assert.equal(ringtone, 3);
      assert.equal(sounds.ringtone.milliseconds, 1500, 'the length the browser decoded');
      for (const size of [kPhone, { width: 320, height: 568 }, { width: 740, height: 360 }, { width: 1280, height: 800 }]) {
        await app.page.setViewportSize(size);
        await settle(app);
        await app.page.screenshot({ path: join(artifactDir, `own-ringtone-${size.width}x${size.height}.png`) });
      }
      await app.page.setViewportSize(kPhone);

      app.console.length = 0;
      await app.page.reload();
      await app.page.waitForSelector('html[data-ready]', { state: 'attached' });
      await openSetup(app);
      const choice = named(app, 'Ringtone').locator('select');
      await app.page.waitForFunction(() => document.querySelector('[data-name="Ringtone"] select').selectedIndex === 3);
      assert.equal(await choice.evaluate((s) => s.options[s.selectedIndex].text), 'Custom');
      await button(app, 'Start call').click();
      await app.page.waitForFunction((key) => document.documentElement.dataset.lastSound === key,
                                     sounds.ringtone.key);
      assert.ok(traceLines(app).includes('call device.vibrate "400 200 400 2000"'), 'the Classic rhythm');
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});
