// The caller's own sounds in the browser: a ringtone file picked in the set-up, checked by the
// one media policy (the browser decodes it), kept with the caller across a reload and rung in
// the call through the app's audio; a line recorded on the "Voice and script" screen, played
// before it is kept and said in the call.
// The microphone is stubbed by talk_stubs.mjs (an init script): getUserMedia for audio gives a
// tone whose loudness the test sets (0: silence), or refuses as a user who says no; the
// browser's own MediaRecorder records that tone, and its own decodeAudioData decodes it.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { artifactDir, button, launch, openApp, root, settle, stepFrames, traceLines, waitForConsole, waitForTrace,
         waitFrames } from './support.mjs';
import { talkStub } from './talk_stubs.mjs';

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

describe('recorded lines', () => {
  // Records the line shown for a few engine frames at the stub's `level`; returns the trace line
  // of the result.
  async function recordLine(app, level) {
    await app.page.evaluate((l) => window.talkStub.setLevel(l), level);
    const results = traceLines(app).filter((l) => l.startsWith('event recorder.')).length;
    await button(app, 'Record').click();
    await app.page.waitForFunction(() => document.documentElement.dataset.recording === 'on' ||
                                         document.querySelector('[data-name="Status"]').innerText.includes('not allowed'));
    if (await app.page.evaluate(() => document.documentElement.dataset.recording === 'on')) {
      await waitFrames(app, 20);
      await button(app, 'Stop').click();
    }
    await waitForConsole(app, () => traceLines(app).filter((l) => l.startsWith('event recorder.')).length > results,
                         'the recording\'s result');
    return traceLines(app).filter((l) => l.startsWith('event recorder.')).at(-1);
  }
  async function openScript(app) {
    await button(app, 'Set up the call').click();
    await button(app, 'Voice and script').click();
    await named(app, 'LineText').locator('textarea').waitFor();
  }

  test('a refused microphone and a silent recording keep nothing, and say why', async () => {
    for (const [microphone, level, refusal] of [
      ['denied', 0.5, /^The microphone is not allowed, so nothing was recorded\. Allow it and try again\.$/],
      ['granted', 0, /^Nothing was heard in this recording\. Check the microphone and try again\.$/],
    ]) {
      const app = await openApp(browser, { viewport: kPhone, init: talkStub({ microphone }) });
      try {
        await openScript(app);
        const line = await recordLine(app, level);
        assert.match(line, /^event recorder\.refused /, `${microphone} ${level}: ${line}`);
        await settle(app);
        assert.match(await status(app), refusal);
        assert.equal(await button(app, 'Keep').count(), 0, 'nothing to keep');
        assert.equal(await stored(app), null, 'nothing saved');
      } finally {
        await app.close();
      }
    }
  });

  test('a recorded line plays before it is kept, survives a reload and is said in the call', async () => {
    const app = await openApp(browser, { viewport: kPhone, init: talkStub() });
    try {
      await openScript(app);
      const line = await recordLine(app, 0.5);
      const [, key, ms] = line.match(/^event recorder\.recorded "(media-[^"]+)" (\d+)$/) || [];
      assert.ok(key, `the recording was refused: ${line}`);
      assert.ok(Number(ms) > 0, line);
      await button(app, 'Play').click();
      await app.page.waitForFunction((k) => document.documentElement.dataset.lastSound === k, key);
      await button(app, 'Keep').click();
      await waitForTrace(app, `call storage.write "caller-profile" ["${key}"]`);
      assert.equal((await stored(app)).talk.lines[0].recording.key, key);

      app.console.length = 0;
      await app.page.reload();
      await app.page.waitForSelector('html[data-ready]', { state: 'attached' });
      await openScript(app);
      await button(app, 'Use the voice').waitFor();
      assert.match(await status(app), /^This line plays your recording \(\d+\.\d s\)\.$/);
      for (const size of [kPhone, { width: 320, height: 568 }, { width: 740, height: 360 }, { width: 1280, height: 800 }]) {
        await app.page.setViewportSize(size);
        await settle(app);
        await app.page.screenshot({ path: join(artifactDir, `recorded-line-${size.width}x${size.height}.png`) });
      }
      await app.page.setViewportSize(kPhone);
      await button(app, 'Back').click();
      await button(app, 'Start call').click();
      await button(app, 'Answer').click();
      await stepFrames(app, 30);
      await waitForTrace(app, `call audio.playOneShot "${key}" 1`);
      await app.page.waitForFunction((k) => document.documentElement.dataset.lastSound === k, key);
      assert.deepEqual(await app.page.evaluate(() => window.talkStub.spoken), [], 'the voice says nothing');
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});
