// The caller's data in the browser: picked files checked by the one media policy (and a
// photo kept at the size the headless backend keeps for the same file), stored media that is
// damaged or gone, a write the browser refuses, and typed text that is not well-formed.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { artifactDir, button, launch, openApp, recordWebm, root, traceLines, waitForTrace } from './support.mjs';

const kPhone = { width: 390, height: 844 };
// 1600 x 1200 as stored, EXIF orientation 6: a phone's portrait photo.
const portrait = readFileSync(join(root, 'tests', 'scenarios', 'media', 'portrait.jpg'));
const face = readFileSync(join(root, 'tests', 'scenarios', 'media', 'face.png'));

// `file` with its header claiming `width` x `height`: a PNG's IHDR, or a JPEG's frame header.
function claiming(file, width, height) {
  const out = Buffer.from(file);
  if (out[0] === 0x89) {
    out.writeUInt32BE(width, 16);
    out.writeUInt32BE(height, 20);
  } else {
    const frame = out.indexOf(Buffer.from([0xff, 0xc0]));
    out.writeUInt16BE(height, frame + 5);
    out.writeUInt16BE(width, frame + 7);
  }
  return out;
}

// Every readwrite transaction throws as a full quota does while `window.storageFull` is set.
function fillableStorage() {
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, options) {
    if (mode === 'readwrite' && window.storageFull) throw new DOMException('full', 'QuotaExceededError');
    return transaction.call(this, stores, mode, options);
  };
}

const named = (app, name) => app.page.locator(`[data-name="${name}"]`);
const nameInput = (app) => named(app, 'Name').locator('input');
// The stored caller used last.
const stored = (app) => app.page.evaluate(() => {
  const record = JSON.parse(CallStageWeb.storage.read('caller-profile') || 'null');
  return record && record.callers.find((caller) => caller.id === record.last);
});
const pick = (app, picker, name, buffer) =>
  named(app, picker).locator('input[type=file]').setInputFiles({ name, mimeType: 'application/octet-stream', buffer });
// Waits for the set-up status to match `pattern`; returns it.
async function statusMatching(app, pattern) {
  const status = named(app, 'Status');
  await app.page.waitForFunction((p) => new RegExp(p).test(document.querySelector('[data-name="Status"]').innerText),
                                 pattern.source, { timeout: 8000 }).catch(() => {});
  const text = await status.innerText();
  assert.match(text, pattern);
  return text;
}
// Waits for the trace line that starts with `prefix`; returns it.
async function lineStarting(app, prefix) {
  for (const end = Date.now() + 8000; Date.now() < end; await app.page.waitForTimeout(50)) {
    const line = traceLines(app).find((l) => l.startsWith(prefix));
    if (line) return line;
  }
  throw new Error(`no trace line starting '${prefix}' within 8000 ms`);
}
const pickedLine = (app, picker, name) => lineStarting(app, `event input.file "Canvas/Form/${picker}" "${name}"`);

async function openSetup(app) {
  await button(app, 'Set up the call').click();
  await nameInput(app).waitFor();
}
async function reloadApp(app) {
  app.console.length = 0;
  app.errors.length = 0;
  await app.page.reload();
  await app.page.waitForSelector('html[data-ready]', { state: 'attached' });
}

let browser;
before(async () => {
  browser = await launch();
  mkdirSync(artifactDir, { recursive: true });
});
after(async () => { await browser.close(); });

describe('picked files', () => {
  test('photos are checked by the one media policy before they are decoded, and kept upright', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await openSetup(app);
      const pgm = Buffer.concat([Buffer.from('P5\n4 4\n255\n'), Buffer.alloc(16, 0x40)]);
      const cases = [
        ['portrait.jpg', portrait, null],
        ['grey.pgm', pgm, /^This file is not a picture\. Pick a photo\.$/],
        ['bomb.png', claiming(face, 23000, 23000), /^This picture has more than 50 megapixels\. Pick a smaller one\.$/],
        ['square.png', claiming(face, 16384, 16384), /more than 50 megapixels/],
        ['bomb.jpg', claiming(portrait, 20000, 20000), /more than 50 megapixels/],
      ];
      for (const [name, buffer, refusal] of cases) {
        app.console.length = 0;
        await pick(app, 'Photo', name, buffer);
        const line = await pickedLine(app, 'Photo', name);
        if (refusal) {
          assert.match(line, /"" "[^"]+"$/, `${name} was taken: ${line}`);
          await statusMatching(app, refusal);
        } else {
          assert.match(line, /"media-[^"]+" ""$/, `${name} was refused: ${line}`);
        }
      }
      // The same size the headless backend keeps for this file: upright, 1024 px high.
      const { photo } = await stored(app);
      assert.deepEqual([photo.width, photo.height], [768, 1024]);
      const img = named(app, 'PreviewPicture').locator('.cs-raw img[src^="blob:"]');
      await img.waitFor();
      assert.deepEqual(await img.evaluate((i) => [i.naturalWidth, i.naturalHeight]), [768, 1024]);
      await app.page.screenshot({ path: join(artifactDir, 'phone-390x844-store-portrait.png') });
    } finally {
      await app.close();
    }
  });

  test('a file that is not a video, picked after a video, is refused and the video stays', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await openSetup(app);
      await pick(app, 'Video', 'caller.webm', await recordWebm(app));
      await named(app, 'PreviewPicture').locator('video').waitFor();
      const video = (await stored(app)).video.key;
      assert.match(video, /^media-/);
      await pick(app, 'Video', 'face.png', face);
      await statusMatching(app, /^This file is not a video \(MP4 or WebM\); nothing was changed\. Pick a video\.$/);
      assert.equal((await stored(app)).video.key, video);
      assert.equal(await named(app, 'PreviewPicture').locator('video').count(), 1);
    } finally {
      await app.close();
    }
  });
});

describe('stored data', () => {
  test('stored media that is not a Blob, or gone, shows the default picture with one warning; saves go on', async () => {
    for (const damage of ['not a Blob', 'gone']) {
      const app = await openApp(browser, { viewport: kPhone });
      try {
        await openSetup(app);
        await pick(app, 'Photo', 'face.png', face);
        await lineStarting(app, 'call storage.write "caller-profile" ["media-');
        const key = (await stored(app)).photo.key;
        await app.page.evaluate(([key, damage]) => new Promise((resolve, reject) => {
          const request = indexedDB.open('callstage', 1);
          request.onsuccess = () => {
            const tx = request.result.transaction(['media'], 'readwrite');
            if (damage === 'gone') tx.objectStore('media').delete(key);
            else tx.objectStore('media').put('a text, not a picture', key);
            tx.oncomplete = () => { request.result.close(); resolve(); };
            tx.onerror = () => reject(tx.error);
          };
        }), [key, damage]);
        await reloadApp(app);
        await openSetup(app);
        const warning = "The caller's stored photo is missing: the default picture is shown";
        await waitForTrace(app, `warn ${warning}`);
        assert.equal(await named(app, 'PreviewPicture').locator('img[src^="blob:"]').count(), 0, damage);
        await nameInput(app).fill('Sam');
        await statusMatching(app, /^Saved$/);
        assert.equal((await stored(app)).name, 'Sam', damage);
        await button(app, 'Start call').click();
        await button(app, 'Answer').click();
        await named(app, 'CallerView').waitFor();
        // Saved without the photo: the call has nothing missing to warn of.
        assert.equal(app.console.filter((m) => m.text.includes(warning)).length, 1, damage);
        assert.deepEqual(app.errors, [], damage);
      } finally {
        await app.close();
      }
    }
  });

  test('a write the browser refuses keeps the stored caller; the same change entered again is saved', async () => {
    const app = await openApp(browser, { viewport: kPhone, init: fillableStorage });
    try {
      await openSetup(app);
      await nameInput(app).fill('Kim');
      await statusMatching(app, /^Saved$/);
      await app.page.evaluate(() => { window.storageFull = true; });
      await nameInput(app).fill('Sam');
      await statusMatching(app, /^There is no room left to save the caller; the previous one is kept\.$/);
      await app.page.waitForFunction(() => document.querySelector('[data-name="Name"] input').value === 'Kim');
      assert.equal((await stored(app)).name, 'Kim');
      for (const size of [kPhone, { width: 320, height: 568 }, { width: 740, height: 360 }, { width: 1280, height: 800 }]) {
        await app.page.setViewportSize(size);
        await app.page.screenshot({ path: join(artifactDir, `store-refused-${size.width}x${size.height}.png`) });
      }
      await app.page.setViewportSize(kPhone);
      await app.page.evaluate(() => { window.storageFull = false; });
      await nameInput(app).fill('Sam');
      await statusMatching(app, /^Saved$/);
      await reloadApp(app);
      await openSetup(app);
      assert.equal(await nameInput(app).inputValue(), 'Sam');
    } finally {
      await app.close();
    }
  });

  test('a lone surrogate typed becomes U+FFFD, and the characters after it stay', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await openSetup(app);
      await nameInput(app).evaluate((input) => {
        input.value = 'A\uDC00BC';
        input.dispatchEvent(new Event('input'));
      });
      await statusMatching(app, /^Saved$/);
      assert.equal((await stored(app)).name, 'A\uFFFDBC');
    } finally {
      await app.close();
    }
  });
});

describe('a record of the app that kept one caller', () => {
  // IndexedDB as the app left it when it kept one caller: its record, the record's media list
  // and the photo as a Blob.
  const fixture = JSON.parse(readFileSync(join(root, 'tests', 'web', 'fixtures', 'one_caller_indexeddb.json'), 'utf8'));

  test('is read as the first caller with its photo, and written as a list that keeps the photo', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await app.page.evaluate((fixture) => new Promise((resolve, reject) => {
        const request = indexedDB.open('callstage', 1);
        request.onsuccess = () => {
          const tx = request.result.transaction(['records', 'names', 'media'], 'readwrite');
          for (const [store, entries] of Object.entries(fixture)) {
            for (const [key, value] of Object.entries(entries)) {
              const blob = value.base64 && new Blob([Uint8Array.from(atob(value.base64), (c) => c.charCodeAt(0))], { type: value.type });
              tx.objectStore(store).put(blob || value, key);
            }
          }
          tx.oncomplete = () => { request.result.close(); resolve(); };
          tx.onerror = () => reject(tx.error);
        };
        request.onerror = () => reject(request.error);
      }), fixture);
      await reloadApp(app);
      await openSetup(app);
      assert.equal(await nameInput(app).inputValue(), 'Grandma Rosa');
      const [photo] = fixture.names['caller-profile'];
      const img = named(app, 'PreviewPicture').locator('.cs-raw img[src^="blob:"]');
      await img.waitFor();
      assert.deepEqual(await img.evaluate((i) => [i.naturalWidth, i.naturalHeight]), [1024, 768]);
      const warnings = app.console.filter((m) => m.type === 'warning').map((m) => m.text);
      assert.deepEqual(warnings, []);

      await nameInput(app).fill('Nana Rosa');
      await statusMatching(app, /^Saved$/);
      await reloadApp(app);
      await openSetup(app);
      assert.equal(await nameInput(app).inputValue(), 'Nana Rosa');
      const record = await app.page.evaluate(() => JSON.parse(CallStageWeb.storage.read('caller-profile')));
      assert.equal(record.version, 2);
      assert.deepEqual(record.callers.map((c) => [c.id, c.name, c.message, c.photo.key]),
                       [[record.last, 'Nana Rosa', 'Are you coming for dinner?', photo]]);
      assert.equal(await app.page.evaluate((key) => CallStageWeb.storage.hasMedia(key), photo), true);
      await img.waitFor();
    } finally {
      await app.close();
    }
  });
});
