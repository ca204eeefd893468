// The page around the app: offline use, and clear messages when it cannot start.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { button, launch, openApp, serve } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('once loaded, the app opens offline from its service worker', async () => {
  const app = await openApp(browser);
  try {
    await app.page.evaluate(() => navigator.serviceWorker.ready);
    await app.page.reload();  // the worker now controls the page
    await app.page.waitForSelector('html[data-ready]', { state: 'attached' });
    assert.ok(await app.page.evaluate(() => Boolean(navigator.serviceWorker.controller)));
    await app.context.setOffline(true);
    await app.page.reload();
    await app.page.waitForSelector('html[data-ready]', { state: 'attached' });
    await button(app, 'Start video call').click();
    await app.page.locator('[data-name="Incoming"]').waitFor();
  } finally {
    await app.close();
  }
});

// The message the loading screen ends with, on a page changed by `prepare`, and the console's
// errors.
async function failedStart(prepare) {
  const server = await serve();
  const context = await browser.newContext();
  try {
    await prepare(context);
    const page = await context.newPage();
    const errors = [];
    const consoleErrors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
    await page.goto(server.url);
    const message = page.locator('#cs-loader.cs-failed #cs-loader-message');
    await message.waitFor();
    assert.deepEqual(errors, [], 'uncaught errors on the page');
    return { text: await message.innerText(), consoleErrors };
  } finally {
    await context.close();
    server.stop();
  }
}

test('a failed download says so in plain words on the loading screen and names the file in the console', async () => {
  const failures = {
    'not found': (route) => route.fulfill({ status: 404 }),
    'offline': (route) => route.abort('internetdisconnected'),
  };
  for (const file of ['callstage.wasm', 'callstage.js']) {
    for (const [how, answer] of Object.entries(failures)) {
      const { text, consoleErrors } = await failedStart((context) => context.route(`**/${file}`, answer));
      const what = `${file}, ${how}`;
      assert.match(text, /^CallStage could not finish downloading\. Check your internet connection, then try again\.$/, what);
      assert.ok(consoleErrors.some((e) => e.includes(file)), `${what}: the console does not name the file: ${consoleErrors}`);
    }
  }
});

test('a download that failed offers Retry, which starts the app', async () => {
  const server = await serve();
  const context = await browser.newContext();
  try {
    let failures = 1;
    await context.route('**/callstage.wasm', (route) => (failures-- > 0 ? route.abort('internetdisconnected') : route.continue()));
    const page = await context.newPage();
    await page.goto(server.url);
    await page.locator('#cs-loader.cs-failed').waitFor();
    const retry = page.getByRole('button', { name: 'Retry' });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'cs-retry');
    await retry.click();
    await page.waitForSelector('html[data-ready]', { state: 'attached' });
    await page.getByRole('button', { name: 'Start video call' }).waitFor();
  } finally {
    await context.close();
    server.stop();
  }
});

test('the sounds arrive compressed, after the first frame, and play', async () => {
  const app = await openApp(browser);
  try {
    await app.page.waitForFunction(() => performance.getEntriesByType('resource')
      .filter((e) => e.name.includes('/assets/') && /\.(ogg|wav)$/.test(e.name)).length >= 5);
    const sounds = await app.page.evaluate(() => ({
      firstFrame: CallStageWeb.stats.firstFrameAt,
      fetched: performance.getEntriesByType('resource').filter((e) => /\.(ogg|wav)$/.test(e.name))
        .map((e) => ({ file: e.name.replace(/.*\//, ''), start: e.startTime })),
    }));
    assert.deepEqual(sounds.fetched.map((s) => s.file).sort(), ['answer.ogg', 'music.ogg', 'ringtone-chime.ogg', 'ringtone-pulse.ogg', 'ringtone.ogg']);
    for (const { file, start } of sounds.fetched) {
      assert.ok(start >= sounds.firstFrame, `${file} was asked for ${sounds.firstFrame - start} ms before the first frame`);
    }
    await app.page.waitForFunction(() => document.documentElement.dataset.lastSound === 'music');
    assert.deepEqual(app.console.filter((m) => /could not be loaded/.test(m.text)), []);
  } finally {
    await app.close();
  }
});

test('the service worker, which downloads every file again, is registered after the first frame', async () => {
  const app = await openApp(browser, {
    init: () => {
      const register = navigator.serviceWorker.register.bind(navigator.serviceWorker);
      navigator.serviceWorker.register = (...args) => {
        window.workerRegisteredAt = performance.now();
        return register(...args);
      };
    },
  });
  try {
    await app.page.evaluate(() => navigator.serviceWorker.ready);
    const { registered, firstFrame } = await app.page.evaluate(() => ({
      registered: window.workerRegisteredAt, firstFrame: CallStageWeb.stats.firstFrameAt,
    }));
    assert.ok(registered >= firstFrame, `registered at ${registered} ms, the first frame drawn at ${firstFrame} ms`);
  } finally {
    await app.close();
  }
});

test('a browser without WebAssembly is told so', async () => {
  const { text } = await failedStart((context) => context.addInitScript(() => { delete window.WebAssembly; }));
  assert.match(text, /no WebAssembly/);
});

test('every icon the manifest lists is a PNG of its size; maskable ones fill their square', async () => {
  const app = await openApp(browser);
  try {
    const icons = await app.page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const touch = document.querySelector('link[rel=apple-touch-icon]').getAttribute('href');
      const all = [...manifest.icons, { src: touch, sizes: '180x180', purpose: 'maskable' }];
      return Promise.all(all.map(async (icon) => {
        const response = await fetch(icon.src);
        const bitmap = await createImageBitmap(await response.blob());
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const ctx = canvas.getContext('2d');
        ctx.drawImage(bitmap, 0, 0);
        const alpha = (x, y) => ctx.getImageData(x, y, 1, 1).data[3];
        return { ...icon, type: response.headers.get('content-type'), width: bitmap.width,
                 height: bitmap.height, corner: alpha(0, 0), centre: alpha(bitmap.width / 2, bitmap.height / 2) };
      }));
    });
    assert.equal(icons.length, 4);
    for (const icon of icons) {
      assert.equal(icon.type, 'image/png', icon.src);
      assert.equal(`${icon.width}x${icon.height}`, icon.sizes, icon.src);
      assert.equal(icon.centre, 255, `${icon.src} is not opaque in its middle`);
      // A maskable icon is cropped by the system: its corners are painted too.
      assert.equal(icon.corner, icon.purpose === 'maskable' ? 255 : 0, `${icon.src} corner`);
    }
  } finally {
    await app.close();
  }
});

test('over HTTPS the app runs on a certificate made on first use, its files gzipped', async () => {
  const certDir = mkdtempSync(join(tmpdir(), 'callstage-https-'));
  const server = await serve(['--https', '--cert-dir', certDir]);
  const context = await browser.newContext({ ignoreHTTPSErrors: true });
  try {
    assert.ok(server.url.startsWith('https://127.0.0.1:'), server.url);
    assert.ok(existsSync(join(certDir, 'cert.pem')) && existsSync(join(certDir, 'key.pem')));
    const page = await context.newPage();
    // Each response's headers, read while the page is open (a read still pending when the page
    // closes gives no headers).
    const headers = new Map();
    page.on('response', (r) => headers.set(new URL(r.url()).pathname, r.allHeaders().catch(() => ({}))));
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready]', { state: 'attached' });
    assert.equal(await page.evaluate(() => window.isSecureContext), true);
    for (const path of ['/', '/callstage.wasm', '/callstage.js', '/style.css']) {
      assert.equal((await headers.get(path))?.['content-encoding'], 'gzip', path);
    }
  } finally {
    await context.close();
    server.stop();
    rmSync(certDir, { recursive: true, force: true });
  }
});
