// The caller in the browser at phone size: set up a name and a photo, kept across reloads and
// offline; refused files leave the old picture; a video that fails once it plays gives way to
// the photo; a chosen video plays on the answered call; Back ends the call; the caller fills the screen after answering with the
// self-view mirrored in the corner (screenshots saved); Camera off stops the camera.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { deflateSync } from 'node:zlib';
import { artifactDir, button, launch, openApp, recordWebm, settle, traceLines, waitForTrace, waitFrames } from './support.mjs';

const kPhone = { width: 390, height: 844 };

// A PNG of a diagonal gradient, width x height, made here.
function makePng(width, height) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'ascii');
    data.copy(out, 8);
    out.writeUInt32BE(crc(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;  // bit depth
  header[9] = 2;  // RGB
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++) {
    const row = y * (width * 3 + 1);
    for (let x = 0; x < width; x++) {
      rows[row + 1 + x * 3] = (x * 255 / width) | 0;
      rows[row + 2 + x * 3] = (y * 255 / height) | 0;
      rows[row + 3 + x * 3] = 160;
    }
  }
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                        chunk('IHDR', header), chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

// A WebM whose header describes a 64 x 48 VP8 video, whose frames are not VP8: the browser
// reads its size, then fails once it decodes.
function makeUndecodableWebm() {
  const vint = (n) => Buffer.from([0x01, 0, 0, 0, n >>> 24, (n >>> 16) & 0xff, (n >>> 8) & 0xff, n & 0xff]);
  const element = (id, ...body) => {
    const data = Buffer.concat(body);
    return Buffer.concat([Buffer.from(id.toString(16).padStart(2 * Math.ceil(id.toString(16).length / 2), '0'), 'hex'),
                          vint(data.length), data]);
  };
  const uint = (id, v) => element(id, Buffer.from([v >> 8, v & 0xff]));
  const text = (id, s) => element(id, Buffer.from(s, 'ascii'));
  const frame = (time) => element(0xa3, Buffer.from([0x81, 0, time, 0x80]), Buffer.alloc(200, 0x5a));
  return Buffer.concat([
    element(0x1a45dfa3, uint(0x4286, 1), uint(0x42f7, 1), uint(0x42f2, 4), uint(0x42f3, 8), text(0x4282, 'webm'),
            uint(0x4287, 2), uint(0x4285, 2)),
    element(0x18538067,
            element(0x1549a966, element(0x2ad7b1, Buffer.from([0x0f, 0x42, 0x40])), text(0x4d80, 'test'), text(0x5741, 'test')),
            element(0x1654ae6b, element(0xae, uint(0xd7, 1), uint(0x73c5, 1), uint(0x83, 1), text(0x86, 'V_VP8'),
                                        element(0xe0, uint(0xb0, 64), uint(0xba, 48)))),
            element(0x1f43b675, uint(0xe7, 0), frame(0), frame(33), frame(66))),
  ]);
}

let browser;
before(async () => {
  browser = await launch();
  mkdirSync(artifactDir, { recursive: true });
});
after(async () => { await browser.close(); });

const named = (app, name) => app.page.locator(`[data-name="${name}"]`);
const nameInput = (app) => named(app, 'Name').locator('input');
const statusText = (app) => named(app, 'Status').innerText();
const previewSrc = (app) => named(app, 'PreviewPicture').locator('.cs-raw img').getAttribute('src');

async function openSetup(app) {
  await button(app, 'Set up the call').click();
  await nameInput(app).waitFor();
}

async function reloadApp(app) {
  app.console.length = 0;
  await app.page.reload();
  await app.page.waitForSelector('html[data-ready]', { state: 'attached' });
}

// Sets the name and a 1600 x 1200 photo, and waits until both are stored.
async function setNameAndPhoto(app) {
  await openSetup(app);
  await nameInput(app).fill('Sam Rivera');
  await waitForTrace(app, 'event input.text "Canvas/Form/Name" "Sam Rivera"');
  await named(app, 'Photo').locator('input[type=file]').setInputFiles(
    { name: 'face.png', mimeType: 'image/png', buffer: makePng(1600, 1200) });
  await app.page.waitForFunction(() => (document.querySelector('[data-name="PreviewPicture"] .cs-raw img')?.src || '').startsWith('blob:'));
  const picked = traceLines(app).find((l) => l.startsWith('event input.file "Canvas/Form/Photo" "face.png" "media-'));
  assert.ok(picked, 'the photo was not accepted');
}

describe('the caller set-up', () => {
  test('a name and a photo survive a reload and an offline reload; the photo is kept at 1024 px', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await setNameAndPhoto(app);
      assert.equal(await named(app, 'PreviewName').innerText(), 'Sam Rivera');
      const width = await named(app, 'PreviewPicture').locator('.cs-raw img').evaluate((img) => img.naturalWidth);
      assert.equal(width, 1024);
      await app.page.screenshot({ path: join(artifactDir, 'phone-390x844-setup.png') });

      await reloadApp(app);
      await openSetup(app);
      assert.equal(await nameInput(app).inputValue(), 'Sam Rivera');
      assert.match(await previewSrc(app), /^blob:/);

      await app.page.evaluate(() => navigator.serviceWorker.ready);
      await app.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 })
        .catch(async () => reloadApp(app));
      await app.context.setOffline(true);
      await reloadApp(app);
      await openSetup(app);
      assert.equal(await nameInput(app).inputValue(), 'Sam Rivera');
      assert.match(await previewSrc(app), /^blob:/);
      await app.context.setOffline(false);
    } finally {
      await app.close();
    }
  });

  test('a cleared name is an error tied to its field and announced, shows in the preview and blocks Start call', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await openSetup(app);
      const input = nameInput(app);
      await input.fill('');
      await app.page.waitForSelector('[data-name="Name"] input[aria-invalid="true"]');
      const error = await input.evaluate((el) => {
        const said = document.getElementById(el.getAttribute('aria-describedby'));
        return { text: said && said.textContent, role: said && said.getAttribute('role') };
      });
      assert.deepEqual(error, { text: 'Enter the caller\'s name.', role: 'alert' });
      assert.equal(await named(app, 'PreviewName').innerText(), '', 'the preview kept the old name');
      await button(app, 'Start call').click();
      await waitForTrace(app, 'log Start call: Enter the caller\'s name.');
      assert.ok(!traceLines(app).includes('call scene.load "call"'), 'Start call rang with the old name');

      await input.fill('Sam');
      await app.page.waitForSelector('[data-name="Name"] input:not([aria-invalid])');
      assert.equal(await named(app, 'PreviewName').innerText(), 'Sam');
      await button(app, 'Start call').click();
      await named(app, 'Incoming').waitFor();
    } finally {
      await app.close();
    }
  });

  test('a save the browser refuses is told in the app\'s words: a full storage, another reason', async () => {
    const cases = [
      ['QuotaExceededError', 'There is no room left to save the caller; the previous one is kept.'],
      ['UnknownError', 'The caller could not be saved (UnknownError); the previous one is kept.'],
    ];
    // Every write's transaction is refused with `name`.
    const refuseWrites = (name) => {
      const transaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (stores, mode) {
        if (mode === 'readwrite') throw new DOMException('refused', name);
        return transaction.call(this, stores, mode);
      };
    };
    for (const [refusal, text] of cases) {
      const app = await openApp(browser, { viewport: kPhone, init: `(${refuseWrites})(${JSON.stringify(refusal)})` });
      try {
        await openSetup(app);
        await nameInput(app).fill('Sam Rivera');
        await waitForTrace(app, `event storage.failed "caller-profile" "${text}"`);
        assert.equal(await statusText(app), text, refusal);
      } finally {
        await app.close();
      }
    }
  });

  test('a 30 MB photo and a text file named .png are refused with a message; the old picture stays', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await setNameAndPhoto(app);
      const before = await previewSrc(app);
      const picker = named(app, 'Photo').locator('input[type=file]');
      const huge = Buffer.alloc(30 * 1024 * 1024);
      makePng(8, 8).copy(huge);
      const cases = [
        [{ name: 'huge.png', mimeType: 'image/png', buffer: huge }, /larger than 25 MB/],
        [{ name: 'notes.png', mimeType: 'image/png', buffer: Buffer.from('just some text, not a picture\n') }, /not a picture/],
      ];
      for (const [file, message] of cases) {
        await picker.setInputFiles(file);
        await app.page.waitForFunction((m) => new RegExp(m).test(document.querySelector('[data-name="Status"]').innerText), message.source);
        assert.match(await statusText(app), message, file.name);
        assert.equal(await previewSrc(app), before, `${file.name} replaced the picture`);
      }
      await reloadApp(app);
      await openSetup(app);
      assert.match(await previewSrc(app), /^blob:/);
    } finally {
      await app.close();
    }
  });
  test('a video that fails once it plays gives way to the chosen photo, with the message, in the preview and the call', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await setNameAndPhoto(app);
      const photo = await previewSrc(app);
      await named(app, 'Video').locator('input[type=file]').setInputFiles(
        { name: 'caller.webm', mimeType: 'video/webm', buffer: makeUndecodableWebm() });
      await app.page.waitForFunction(() => /cannot be played/.test(document.querySelector('[data-name="Status"]').innerText));
      assert.equal(await statusText(app), "This video cannot be played here; the caller's picture is shown instead.");
      // Taken when picked (the browser read its size); refused only once it played.
      assert.ok(traceLines(app).some((l) => l.startsWith('event input.file "Canvas/Form/Video" "caller.webm" "media-')));
      assert.ok(traceLines(app).some((l) => l.startsWith('event storage.unplayable "media-')));
      await app.page.waitForFunction((src) => document.querySelector('[data-name="PreviewPicture"] .cs-raw img')?.src === src, photo);

      await button(app, 'Start call').click();
      await button(app, 'Answer').click();
      await app.page.waitForFunction((src) => document.querySelector('[data-name="CallerView"] .cs-raw img')?.src === src, photo);
      assert.equal(await named(app, 'CallerView').locator('video').count(), 0);
      assert.ok(app.console.some((m) => m.text.includes("This video cannot be played here; the caller's picture is shown instead.")));
    } finally {
      await app.close();
    }
  });
});

describe('the call with the chosen caller', () => {
  test('a chosen video plays full screen on the answered call, standing still', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await openSetup(app);
      await named(app, 'Video').locator('input[type=file]').setInputFiles(
        { name: 'caller.webm', mimeType: 'video/webm', buffer: await recordWebm(app) });
      await app.page.waitForFunction(() => document.querySelector('[data-name="PreviewPicture"] video')?.videoWidth === 320);
      await button(app, 'Start call').click();
      await button(app, 'Answer').click();
      await app.page.waitForFunction(() => document.querySelector('[data-name="CallerView"] video')?.videoWidth === 320);
      // The video is loaded in the hidden panel before the call is answered: wait for it to show.
      await named(app, 'CallerView').locator('video').waitFor({ state: 'visible' });
      await waitFrames(app, 20);
      assert.deepEqual(await named(app, 'CallerLook').evaluate((el) => [el.style.translate, el.style.transform]), ['', ''],
                       'the video drifts as a still picture does');
    } finally {
      await app.close();
    }
  });

  test('after answering the caller fills the screen and the self-view is mirrored in the corner', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await setNameAndPhoto(app);
      await button(app, 'Start call').click();
      await button(app, 'Answer').waitFor();
      assert.equal(await named(app, 'Incoming').locator('[data-name="CallerName"]').innerText(), 'Sam Rivera');
      await button(app, 'Answer').click();
      await named(app, 'CallerFrame').waitFor();  // the call has connected
      await app.page.waitForFunction(() => document.querySelector('[data-name="SelfView"] video')?.videoWidth > 0);
      const stage = await app.page.locator('#cs-scene').boundingBox();
      const frame = await named(app, 'CallerFrame').boundingBox();
      assert.ok(Math.abs(frame.width - stage.width) < 1 && Math.abs(frame.height - stage.height) < 1, 'the caller does not fill the screen');
      assert.match(await named(app, 'CallerView').locator('.cs-raw img').getAttribute('src'), /^blob:/);
      assert.match(await named(app, 'SelfMirror').evaluate((el) => el.style.transform), /scale\(-1, 1\)/);
      const self = await named(app, 'SelfFrame').boundingBox();
      assert.ok(self.width < stage.width / 2, 'the self-view is not in the corner');
      await settle(app);
      await app.page.screenshot({ path: join(artifactDir, 'phone-390x844-caller-full-screen.png') });

      // A tap on the corner swaps the two.
      await named(app, 'SwapViews').click();
      await app.page.waitForFunction(() => document.querySelector('[data-name="CallerFrame"]').getBoundingClientRect().width < 200);
      await settle(app);
      await app.page.screenshot({ path: join(artifactDir, 'phone-390x844-views-swapped.png') });
    } finally {
      await app.close();
    }
  });

  test('Camera off stops the camera (its track ends) and shows the placeholder; pressed again it starts it', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    // The camera tracks the scene's videos show, by state.
    const liveTracks = () => app.page.evaluate(() => [...document.querySelectorAll('#cs-scene video')]
      .flatMap((v) => (v.srcObject ? v.srcObject.getVideoTracks() : [])).filter((t) => t.readyState === 'live').length);
    try {
      await button(app, 'Start video call').click();
      await button(app, 'Answer').click();
      await app.page.waitForFunction(() => document.querySelector('[data-name="SelfView"] video')?.videoWidth > 0);
      await app.page.evaluate(() => { window.selfTrack = document.querySelector('[data-name="SelfView"] video').srcObject.getVideoTracks()[0]; });

      const toggle = button(app, 'Camera off');
      assert.equal(await toggle.getAttribute('aria-pressed'), 'false');
      await toggle.click();
      await app.page.waitForFunction(() => window.selfTrack.readyState === 'ended');
      await app.page.waitForSelector('[data-name="Camera"][aria-pressed="true"]');
      assert.ok(traceLines(app).some((l) => l.startsWith('call camera.stop ')), 'no camera.stop');
      assert.equal(await liveTracks(), 0);
      assert.ok(await named(app, 'CameraOff').isVisible(), 'the placeholder is not shown');
      assert.ok(!(await named(app, 'SelfView').isVisible()), 'the self-view still shows');

      await toggle.click();
      await app.page.waitForFunction(() => {
        const track = document.querySelector('[data-name="SelfView"] video')?.srcObject?.getVideoTracks()[0];
        return track && track.readyState === 'live' && track !== window.selfTrack;
      });
      assert.ok(await named(app, 'SelfView').isVisible());
      assert.ok(!(await named(app, 'CameraOff').isVisible()));
    } finally {
      await app.close();
    }
  });

  test('Back during the call ends it as End call does', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await button(app, 'Start video call').click();
      await button(app, 'Answer').click();
      await button(app, 'End call').waitFor();  // the call has connected
      await waitForTrace(app, 'call device.captureBack');
      await app.page.goBack();
      await waitForTrace(app, 'event device.back');
      await button(app, 'Call again in 1 min').waitFor();
      assert.ok(app.page.url().startsWith(app.server.url), 'Back left the app');
      // Back again leaves the end-of-call screen for the menu.
      await app.page.goBack();
      await button(app, 'Start video call').waitFor();
      assert.ok(app.page.url().startsWith(app.server.url), 'Back left the app');
    } finally {
      await app.close();
    }
  });

  test('leaving screens that capture Back keeps the app; Back on the menu then leaves it', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      // The set-up screen and the call both capture Back; each scene load releases it.
      await openSetup(app);
      await named(app, 'Delay').locator('select').selectOption({ label: 'In 30 s' });
      await button(app, 'Start call').click();
      await button(app, 'Cancel').click();
      await button(app, 'Start video call').waitFor();
      await settle(app);
      assert.ok(app.page.url().startsWith(app.server.url), 'the app was left');
      assert.ok(await button(app, 'Start video call').isVisible());
      const before = traceLines(app).filter((l) => l === 'event device.back').length;
      await app.page.goBack();
      await app.page.waitForURL((url) => !url.href.startsWith(app.server.url));
      assert.equal(traceLines(app).filter((l) => l === 'event device.back').length, before);
    } finally {
      await app.close();
    }
  });
});
