// What the browser tests share: a server of build/web on a fresh port, Chromium with a fake
// camera, and a page of the app whose console and requests are kept.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const webDir = join(root, 'build', 'web');
export const artifactDir = join(root, 'build', 'web-screenshots');
export const storePageLink = JSON.parse(readFileSync(join(root, 'config', 'app.json'), 'utf8')).storePageLink;

// How long a browser test waits for a state before it gives up: a guard against a hang, far
// beyond what a slow or busy machine needs, not a measure of speed.
export const kPatience = 60000;

export const chromiumFlags = [
  '--use-fake-device-for-media-stream',
  '--use-fake-ui-for-media-stream',
  '--autoplay-policy=no-user-gesture-required',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

// Serves `dir` (build/web) on a free port (with scripts/serve's `options`); resolves to { url, stop }.
export function serve(options = [], dir = webDir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [join(root, 'scripts', 'serve'), '--port', '0', ...options, dir], {
      env: { ...process.env, SERVE_QUIET: '1' },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`scripts/serve exited with ${code}`)));
    server.stdout.setEncoding('utf8');
    server.stdout.once('data', (line) => {
      const match = /https?:\/\/[^\s/]+\//.exec(line);
      if (!match) reject(new Error('scripts/serve printed no address: ' + line));
      resolve({ url: match[0], stop: () => server.kill() });
    });
  });
}

// `args`: more Chromium flags (for example a file for the fake camera to show).
export function launch(args = []) {
  return chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: [...chromiumFlags, ...args] });
}

// A fresh context and page on a fresh server, with the app loaded and its first frame drawn.
// `camera`: 'granted' (the fake camera, already allowed), 'prompt' (not asked yet: granted by
// the first getUserMedia) or 'denied' (every camera request fails as if the user said no).
// `listen: false` leaves the console unobserved, as a user's browser runs it (for timings).
// `reducedMotion: 'reduce'` asks for reduced motion, as a user's system setting does.
// `mobile`: a touch screen without a mouse, as on a phone or tablet.
// `init`: a function run in the page before its own scripts (to take a browser feature away).
// `dir`: the staged app to serve (build/web).
export async function openApp(browser, { viewport = { width: 360, height: 740 }, camera = 'granted', listen = true,
                                         reducedMotion = 'no-preference', mobile = false, init = null,
                                         dir = webDir } = {}) {
  const server = await serve([], dir);
  const context = await browser.newContext({ viewport, reducedMotion, isMobile: mobile, hasTouch: mobile });
  try {
    return await loadApp(server, context, { camera, listen, init });
  } catch (error) {
    await context.close();
    server.stop();
    throw error;
  }
}

// openApp's page: the context's scripts, the page and what it records, the app loaded.
async function loadApp(server, context, { camera, listen, init }) {
  if (init) await context.addInitScript(init);
  if (camera !== 'granted') {
    await context.addInitScript((mode) => {
      const status = Object.assign(new EventTarget(), { state: mode });
      const query = navigator.permissions.query.bind(navigator.permissions);
      navigator.permissions.query = (d) => (d.name === 'camera' ? Promise.resolve(status) : query(d));
      const getUserMedia = navigator.mediaDevices.getUserMedia.bind(navigator.mediaDevices);
      navigator.mediaDevices.getUserMedia = async (constraints) => {
        if (status.state === 'denied') throw new DOMException('Permission denied', 'NotAllowedError');
        const stream = await getUserMedia(constraints);
        if (status.state !== 'granted') {
          status.state = 'granted';
          status.dispatchEvent(new Event('change'));
        }
        return stream;
      };
    }, camera);
  }
  context.setDefaultTimeout(kPatience);
  const page = await context.newPage();
  const app = { page, context, server, console: [], errors: [], foreignRequests: [] };
  if (listen) page.on('console', (m) => app.console.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => app.errors.push(e.message));
  context.on('request', (r) => {
    if (!r.url().startsWith(server.url) && !r.url().startsWith('blob:') && !r.url().startsWith('data:')) {
      app.foreignRequests.push(r.url());
    }
  });
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready]', { state: 'attached' });
  app.close = async () => {
    await context.close();
    server.stop();
  };
  return app;
}

// The trace lines written to the console so far (`TIME KIND REST`), without their time.
export const traceLines = (app) => app.console.map((m) => m.text.replace(/^\d+\.\d{3} /, ''));

// Resolves once `holds()` (which reads app.console) is true, checked on every console message.
export function waitForConsole(app, holds, what, timeout = kPatience) {
  if (holds()) return Promise.resolve();
  return new Promise((resolve, reject) => {
    const check = () => {
      if (!holds()) return;
      clearTimeout(timer);
      app.page.off('console', check);
      resolve();
    };
    const timer = setTimeout(() => {
      app.page.off('console', check);
      reject(new Error(`${what}: not seen within ${timeout} ms`));
    }, timeout);
    app.page.on('console', check);
  });
}

// Waits for a trace line (after the line `after`, when given).
export function waitForTrace(app, line, timeout = kPatience, after = null) {
  return waitForConsole(app, () => {
    const lines = traceLines(app);
    return lines.slice(after === null ? 0 : lines.indexOf(after) + 1).includes(line);
  }, `trace line '${line}'${after === null ? '' : ` after '${after}'`}`, timeout);
}

// Waits until the engine has drawn `count` more frames than it had when called.
export async function waitFrames(app, count) {
  const start = await app.page.evaluate(() => CallStageWeb.stats.frames);
  await app.page.waitForFunction((end) => CallStageWeb.stats.frames >= end, start + count);
}

// Waits for two more engine frames and for the page's animations that come to an end (an
// entrance, a transition) to end: the screen as a person sees it once it stops changing.
export async function settle(app) {
  await waitFrames(app, 2);
  await app.page.evaluate(() => Promise.all(document.getAnimations()
    .filter((a) => a.effect.getComputedTiming().iterations !== Infinity).map((a) => a.finished.catch(() => {}))));
}

// Runs `count` engine frames of `seconds` each at once. From then on the page's own frames pass
// no engine time: whatever waits on the engine's clock (a delayed reply, the call timer, a
// ring) comes when the test steps it there, however fast the machine draws.
export const stepFrames = (app, count, seconds = 0.1) =>
  app.page.evaluate(([count, seconds]) => CallStageWeb.app.step(count, seconds), [count, seconds]);

export const button = (app, name) => app.page.getByRole('button', { name, exact: true });

// Brings up the test interstitial where a user meets one: after a call has been answered and
// ended, a few seconds of engine time on the menu (the ads keep clear of the call), then
// "Set up the call". Resolves with the ad's element once it is on screen.
export async function reachInterstitial(app) {
  await button(app, 'Start video call').click();
  await button(app, 'Answer').click();
  await waitForTrace(app, 'event ads.interstitialLoaded "3f1c9a7e52b04d68"');
  await button(app, 'End call').click();
  await button(app, 'Close').click();
  await button(app, 'Set up the call').waitFor();
  await stepFrames(app, 60, 0.1);
  await button(app, 'Set up the call').click();
  const ad = app.page.locator('.cs-ad-full');
  await ad.waitFor();
  return ad;
}

// The scene element of an object, found by the text or label it shows.
export const elementWithText = (app, text) => app.page.locator('.cs-obj', { has: app.page.getByText(text, { exact: true }) }).last();

// A playable WebM (VP8, 320 x 240, 1.5 s of a changing colour), recorded in the page.
export const recordWebm = (app) => app.page.evaluate(async () => {
  const canvas = Object.assign(document.createElement('canvas'), { width: 320, height: 240 });
  const g = canvas.getContext('2d');
  const recorder = new MediaRecorder(canvas.captureStream(30), { mimeType: 'video/webm;codecs=vp8' });
  const chunks = [];
  recorder.ondataavailable = (event) => chunks.push(event.data);
  recorder.start();
  const start = performance.now();
  await new Promise((resolve) => {
    const paint = () => {
      const t = performance.now() - start;
      g.fillStyle = `hsl(${t / 5 % 360}, 70%, 50%)`;
      g.fillRect(0, 0, 320, 240);
      if (t < 1500) requestAnimationFrame(paint);
      else resolve();
    };
    paint();
  });
  const stopped = new Promise((resolve) => { recorder.onstop = resolve; });
  recorder.stop();
  await stopped;
  return Array.from(new Uint8Array(await new Blob(chunks).arrayBuffer()));
}).then((bytes) => Buffer.from(bytes));
