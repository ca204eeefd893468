// The journeys a person takes through the web app, in headless Chromium with a fake camera.
// Each test has its own server port, context and page.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { button, kPatience, launch, openApp, reachInterstitial, stepFrames, storePageLink, traceLines, waitForConsole, waitForTrace, waitFrames } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Runs a journey on a fresh page; console errors and requests leaving the origin fail it.
function journey(name, body, options) {
  test(name, async () => {
    const app = await openApp(browser, options);
    try {
      await body(app);
      assert.deepEqual(app.errors, [], 'uncaught errors on the page');
      assert.deepEqual(app.console.filter((m) => m.type === 'error').map((m) => m.text), [],
                       'console errors');
      assert.deepEqual(app.foreignRequests, [], 'requests that left the origin');
    } finally {
      await app.close();
    }
  });
}

const named = (app, name) => app.page.locator(`[data-name="${name}"]`);
const durationText = (app) => named(app, 'Duration').innerText();
// The call timer's seconds, and the timer's text for a number of seconds.
const durationSeconds = async (app) => (await durationText(app)).split(':').reduce((m, s) => 60 * m + Number(s), 0);
const clock = (seconds) => [Math.floor(seconds / 60), seconds % 60].map((n) => String(n).padStart(2, '0')).join(':');

// Opens the developer sheet of the menu: the developer panel's tools button (the ` key, or
// #dev, shows it), then the sheet.
async function openDeveloperTools(app) {
  if (!(await button(app, 'Developer tools').isVisible())) await app.page.keyboard.press('`');
  await button(app, 'Developer tools').click();
  await button(app, 'Show banner').waitFor();
}

async function startCall(app) {
  await button(app, 'Start video call').click();
  await named(app, 'Incoming').waitFor();
}

async function answer(app) {
  await startCall(app);
  await button(app, 'Answer').click();
  await named(app, 'CallAnsweredPanel').waitFor();
}

// What a raw image shows: its live video (with the stream's size) or its placeholder.
function rawImageState(app, name) {
  return named(app, name).evaluate((el) => {
    const video = el.querySelector(':scope > .cs-raw > video');
    const img = el.querySelector(':scope > .cs-raw > img');
    const box = el.getBoundingClientRect();
    return {
      video: Boolean(video && video.srcObject && video.srcObject.active),
      videoWidth: video ? video.videoWidth : 0,
      videoHeight: video ? video.videoHeight : 0,
      placeholder: img ? img.getAttribute('src') : null,
      transform: el.style.transform,
      ratio: el.offsetWidth / el.offsetHeight,
      visible: box.width > 0 && box.height > 0,
    };
  });
}

describe('menu', () => {
  journey('loads without errors and asks for the camera only when the call shows it, once', async (app) => {
    await button(app, 'Start video call').waitFor();
    const asks = () => traceLines(app).filter((l) => l.startsWith('call permission.isGranted "android.permission.CAMERA" ')).length;
    const requests = () => traceLines(app).filter((l) => l === 'call permission.request "android.permission.CAMERA"').length;
    await waitFrames(app, 10);
    assert.equal(asks() + requests(), 0, 'the menu asked about the camera');
    await app.page.waitForFunction(() => !CallStageWeb.permission.granted());
    await startCall(app);
    await waitForTrace(app, 'call permission.request "android.permission.CAMERA"');
    await app.page.waitForFunction(() => CallStageWeb.permission.granted());
    // Granted now: the next call asks whether it is, and requests nothing.
    await button(app, 'Decline').click();
    await button(app, 'Start video call').waitFor();
    await startCall(app);
    await waitForConsole(app, () => asks() >= 2, 'the next call asks whether the camera is allowed');
    await waitFrames(app, 10);
    assert.equal(asks(), 2, 'each call asks whether the camera is allowed, the menu never');
    assert.equal(requests(), 1);
  }, { camera: 'prompt' });

  journey('scene buttons are real buttons, reachable and big enough to tap', async (app) => {
    // Every scene button is a real button, reachable with the keyboard and big enough to tap.
    for (const el of await app.page.locator('#cs-scene button').all()) {
      if (!(await el.isVisible())) continue;
      const box = await el.boundingBox();
      assert.ok(box.height >= 44 && box.width >= 44, `${await el.innerText()} is ${box.width}x${box.height}`);
    }
    await app.page.keyboard.press('Tab');
    assert.equal(await app.page.evaluate(() => document.activeElement.tagName), 'BUTTON');
  });

  journey('the hidden developer panel shows the latest trace lines', async (app) => {
    const panel = app.page.locator('#cs-devpanel');
    assert.equal(await panel.isVisible(), false);
    await app.page.keyboard.press('`');
    await panel.waitFor();
    assert.match(await panel.innerText(), /call scene\.load "menu"/);
    await panel.getByRole('button', { name: 'Close' }).click();
    assert.equal(await panel.isVisible(), false);
  });

  journey('the pulsing visuals change while the music plays', async (app) => {
    // The turns, scales and colours of every scene element, sampled once a frame until the
    // music has given a beat and the scene has taken four looks.
    const sample = () => app.page.evaluate(() => [...document.querySelectorAll('#cs-scene .cs-obj')].map(
      (el) => CallStageWeb.dom.drawn(el.dataset.name)));
    const beat = () => traceLines(app).includes('log beat');
    const seen = new Set();
    let samples = 0;
    for (const end = Date.now() + kPatience; (seen.size < 4 || !beat()) && Date.now() < end; samples++) {
      seen.add(JSON.stringify(await sample()));
      await waitFrames(app, 1);
    }
    assert.ok(traceLines(app).includes('call audio.play "music"'));
    assert.ok(beat(), 'no beat was detected in the music');
    assert.ok(seen.size >= 4, `the scene took ${seen.size} looks in ${samples} frames`);
  });

  journey('Share shows the panel with exactly the store link', async (app) => {
    await button(app, 'Share').click();
    const panel = app.page.locator('#cs-share');
    await panel.waitFor();
    assert.equal(await app.page.locator('#cs-share-text').textContent(), storePageLink);
    await button(app, 'Copy').click();
    await button(app, 'Copied').waitFor();
    await button(app, 'Close').click();
    assert.equal(await panel.isVisible(), false);
  });

  journey('Rate us opens the store link in a new tab', async (app) => {
    // The store page is answered here, so nothing leaves the machine.
    await app.context.route(storePageLink, (route) => route.fulfill({ body: 'store page' }));
    const [tab] = await Promise.all([app.context.waitForEvent('page'), button(app, 'Rate us').click()]);
    await tab.waitForLoadState();
    assert.equal(tab.url(), storePageLink);
    assert.equal(await tab.evaluate(() => window.opener), null);
    app.foreignRequests = app.foreignRequests.filter((url) => url !== storePageLink);
  });

  journey('the menu offers what users came for and keeps developer controls out of sight', async (app) => {
    const shown = async () => {
      const names = [];
      for (const el of await app.page.locator('#cs-scene button').all()) {
        if (await el.isVisible()) names.push((await el.innerText()).trim() || await el.getAttribute('data-name'));
      }
      return names.sort();
    };
    await button(app, 'Start video call').waitFor();
    assert.deepEqual(await shown(), ['Music off', 'Rate us', 'Recents', 'Set up the call', 'Share', 'Start video call']);
    // The developer panel brings the developer tools, whose sheet opens and closes.
    await app.page.keyboard.press('`');
    await openDeveloperTools(app);
    assert.deepEqual(await shown(), ['Ad debugger', 'Close', 'Developer tools', 'Hide banner',
                                     'Load a test video', 'Music off', 'Rate us', 'Recents', 'Set up the call', 'Share',
                                     'Show banner', 'Start video call']);
    await button(app, 'Close').first().click();
    await button(app, 'Show banner').waitFor({ state: 'hidden' });
  });

  journey('the banner and the mediation debugger open and close', async (app) => {
    await openDeveloperTools(app);
    const banner = app.page.locator('.cs-ad-banner');
    await button(app, 'Show banner').click();
    await banner.waitFor();
    assert.match(await banner.innerText(), /test ad/i);
    await button(app, 'Hide banner').click();
    await banner.waitFor({ state: 'detached' });

    await waitForTrace(app, 'event ads.initialized');
    await button(app, 'Ad debugger').click();
    const overlay = app.page.locator('.cs-ad-debugger');
    await overlay.waitFor();
    assert.match(await overlay.innerText(), /SDK initialised/);
    assert.match(await overlay.innerText(), /interstitial "3f1c9a7e52b04d68"/);
    await overlay.getByRole('button', { name: 'Close' }).click();
    await overlay.waitFor({ state: 'detached' });
  });

  journey('a rewarded test video shows it is loading, then counts down to its reward', async (app) => {
    await openDeveloperTools(app);
    await button(app, 'Load a test video').click();
    const loading = button(app, 'Loading a test video…');
    await loading.waitFor();
    assert.equal(await loading.getAttribute('aria-busy'), 'true');
    await waitForTrace(app, 'event ads.rewardedLoaded "6b8d0f2a4c6e8091"');
    const watch = button(app, 'Watch a test video');
    await watch.waitFor();
    assert.equal(await watch.getAttribute('aria-busy'), null);
    await stepFrames(app, 1, 0);  // the engine's clock stands still from here on
    await watch.click();
    const ad = app.page.locator('.cs-ad-rewarded');
    await ad.waitFor();
    const countdown = ad.locator('.cs-ad-countdown');
    assert.equal(await countdown.innerText(), 'Reward in 5 s');
    // The countdown runs on the engine's clock, stepped here a second at a time.
    for (const left of [4, 3, 2, 1]) {
      await stepFrames(app, 10, 0.1);
      assert.equal(await countdown.innerText(), `Reward in ${left} s`);
    }
    assert.ok(!traceLines(app).some((l) => l.startsWith('event ads.rewardReceived')), 'rewarded before the end');
    await stepFrames(app, 10, 0.1);
    assert.equal(await countdown.innerText(), 'Reward earned');
    await button(app, 'Close ad').click();
    await ad.waitFor({ state: 'detached' });
    assert.ok(traceLines(app).some((l) => l.startsWith('event ads.rewardReceived')));
  });
});

describe('call', () => {
  journey('Start call opens the incoming call', async (app) => {
    await startCall(app);
    assert.ok(traceLines(app).includes('call scene.load "call"'));
    assert.equal(await named(app, 'CallAnsweredPanel').isVisible(), false);
    await button(app, 'Answer').waitFor();
  });

  journey('Answer shows the caller full screen, the live camera in the self-view, and counts the call', async (app) => {
    await answer(app);
    const caller = await rawImageState(app, 'CallerView');
    assert.equal(caller.video, false);
    assert.equal(caller.placeholder, 'assets/caller.svg');
    for (const view of ['CameraView', 'SelfView']) {
      await app.page.waitForFunction(
        (name) => document.querySelector(`[data-name="${name}"] video`)?.videoWidth > 0, view);
      const state = await rawImageState(app, view);
      assert.ok(state.video && state.visible, `${view} shows no live video`);
      // Browsers deliver upright video: no flip, no turn; the fitter follows the stream's ratio.
      assert.equal(state.transform, '');
      assert.ok(Math.abs(state.ratio - state.videoWidth / state.videoHeight) < 0.02,
                `${view} ratio ${state.ratio} for a ${state.videoWidth}x${state.videoHeight} stream`);
    }
    await stepFrames(app, 0);
    const first = await durationSeconds(app);
    await stepFrames(app, 21, 0.1);
    assert.equal(await durationText(app), clock(first + 2), `from ${clock(first)}, 2.1 s later`);
  });

  journey("the caller's picture drifts on, redrawn only when it has moved a visible step", async (app) => {
    await answer(app);
    // The picture's position and scale as the page draws them, on each of 180 frames of 1/60 s.
    const drawn = await named(app, 'CallerLook').evaluate((el) => {
      const frames = [];
      while (frames.length < 180) {
        CallStageWeb.app.step(1, 1 / 60);
        frames.push(`${el.style.translate} ${el.style.transform}`);
      }
      return frames;
    });
    const redrawn = drawn.filter((placement, i) => i > 0 && placement !== drawn[i - 1]).length;
    assert.ok(redrawn >= 3, `the picture stood still: redrawn on ${redrawn} of 180 frames`);
    // It moves a few hundredths of a pixel per frame: most frames leave it as it is.
    assert.ok(redrawn < 90, `the picture was redrawn on ${redrawn} of 180 frames`);
  });

  journey('the timer line logged on every frame reaches the console once per run, with its length', async (app) => {
    await answer(app);
    // The next whole second runs in 30 frames of 1/30 s; the line after it ends its run.
    await stepFrames(app, 0);
    const now = await durationSeconds(app);
    const second = clock(now + 1);
    await stepFrames(app, 75, 1 / 30);
    await waitForTrace(app, `log ${clock(now + 2)}`);
    const lines = traceLines(app);
    // Other lines may cut a second's run in two; together its runs count every frame.
    const written = lines.filter((l) => l === `log ${second}`);
    const repeats = lines.map((l) => new RegExp(`^log ${second} \\(repeated (\\d+) more times?\\)$`).exec(l)).filter(Boolean);
    const frames = written.length + repeats.reduce((sum, m) => sum + Number(m[1]), 0);
    assert.ok(written.length >= 1 && written.length <= 5, `'log ${second}' written ${written.length} times`);
    assert.ok(Math.abs(frames - 30) <= 1, `the 30 frames of ${second} were counted as ${frames}`);
  });

  journey('asking for the answer shows it two seconds later with its sound', async (app) => {
    await answer(app);
    const reply = named(app, 'Reply');
    assert.equal(await reply.isVisible(), false);
    await stepFrames(app, 0);
    await button(app, 'What news?').click();
    await stepFrames(app, 19, 0.1);
    assert.equal(await reply.isVisible(), false, 'the answer came 1.9 s after the question');
    await stepFrames(app, 2, 0.1);
    assert.equal(await reply.isVisible(), true, 'no answer 2.1 s after the question');
    await waitForTrace(app, 'call audio.playOneShot "answer" 1');
    await app.page.waitForFunction(() => document.documentElement.dataset.lastSound === 'answer');
  });

  journey('Restart begins the answered call again at once, from 00:00', async (app) => {
    await answer(app);
    await stepFrames(app, 11, 0.1);
    assert.notEqual(await durationText(app), '00:00');
    const loads = () => traceLines(app).filter((l) => l === 'call scene.load "call"').length;
    const loadsBefore = loads();
    await button(app, 'Restart').click();
    while (loads() === loadsBefore) await waitFrames(app, 1);
    await waitFrames(app, 2);
    assert.equal(await durationText(app), '00:00');
    assert.equal(await button(app, 'End call').isVisible(), true);
    assert.equal(await button(app, 'Answer').isVisible(), false);
  });

  journey('after a call a test interstitial comes at the next screen; Back closes it and the app stays', async (app) => {
    const ad = await reachInterstitial(app);
    assert.match(await ad.innerText(), /test ad/i);
    const shown = traceLines(app).find((l) => l.startsWith('call ads.showInterstitial'));
    const unit = JSON.parse(shown.split(' ')[2]);
    assert.ok((await ad.innerText()).includes(unit), 'the ad does not name its unit');
    assert.ok(traceLines(app).includes('log Ad pacing: interstitial'));

    const address = app.page.url();
    await app.page.evaluate(() => history.back());
    await ad.waitFor({ state: 'detached' });
    await waitForTrace(app, `event ads.interstitialHidden "${unit}"`);
    // The engine's clock is held (reachInterstitial stepped it): the reload comes as it runs.
    await stepFrames(app, 30, 0.1);
    await waitForTrace(app, `call ads.loadInterstitial "${unit}"`, undefined, `event ads.interstitialHidden "${unit}"`);
    assert.equal(app.page.url(), address, 'Back on the ad left the app');
    await app.page.getByRole('heading', { name: 'Set up the call' }).waitFor();
  });

  journey('ending a call shows no ad, and the menu shows none before a call', async (app) => {
    await waitForTrace(app, 'event ads.interstitialLoaded "3f1c9a7e52b04d68"');
    await button(app, 'Set up the call').click();
    await waitForTrace(app, 'log Ad pacing: no interstitial before the first call has ended');
    await button(app, 'Back').click();
    await button(app, 'Start video call').click();
    await button(app, 'Answer').click();
    await button(app, 'End call').click();
    await button(app, 'Close').click();
    await button(app, 'Set up the call').click();
    await waitForTrace(app, 'log Ad pacing: no interstitial right after a call');
    await app.page.getByRole('heading', { name: 'Set up the call' }).waitFor();
    assert.equal(await app.page.locator('.cs-ad-full').count(), 0, 'a full-screen ad came with the call');
  });

  journey('with the camera denied the call runs on the placeholder picture, the corner unmirrored and the camera shown as off', async (app) => {
    await answer(app);
    const state = await rawImageState(app, 'CameraView');
    assert.equal(state.video, false);
    assert.equal(state.placeholder, 'assets/camera-off.svg');
    await named(app, 'CameraOff').waitFor();
    assert.equal(await named(app, 'SelfView').isVisible(), false, 'the mirrored self-view still shows');
    const corner = await named(app, 'CameraOff').evaluate((el) => {
      const turned = [];
      for (let e = el; e; e = e.parentElement) turned.push(getComputedStyle(e).transform);
      return { placeholder: getComputedStyle(el.querySelector('.cs-fill') || el).backgroundImage, turned };
    });
    assert.ok(!corner.turned.some((t) => /^matrix\(-1/.test(t)), `the placeholder is mirrored: ${corner.turned}`);
    assert.equal(await button(app, 'Camera off').getAttribute('aria-pressed'), 'true');
    await button(app, 'What news?').click();
    await stepFrames(app, 21, 0.1);
    await named(app, 'Reply').waitFor();
    assert.ok(app.console.some((m) => m.type === 'warning' && /camera .* unavailable \(NotAllowedError\)/.test(m.text)));
  }, { camera: 'denied' });
});
