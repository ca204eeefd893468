// What a screen that stands still costs: the page's frame loop sleeps between frames, while
// the engine's clock and timers keep their time; anything the user does wakes it at once; a
// scene that moves keeps every animation frame. The sound is suspended while nothing plays, and
// the camera is off while the call waits.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { button, launch, openApp, stepFrames, waitFrames } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Run in the page before its scripts: the animation frames' clock can be moved on, as if the
// page had gone `__skipMs` without frames.
function clockProbe() {
  window.__skipMs = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => callback(t + window.__skipMs));
}

// A test on a fresh page.
function onPage(name, options, body) {
  test(name, async () => {
    const app = await openApp(browser, options);
    try {
      await body(app);
    } finally {
      await app.close();
    }
  });
}

const named = (app, name) => app.page.locator(`[data-name="${name}"]`);
const asleep = (app) => app.page.evaluate(() => CallStageWeb.frames.asleep());

async function waitOnCountdown(app) {
  await button(app, 'Set up the call').click();
  await named(app, 'Delay').locator('select').selectOption({ label: 'In 1 min' });
  await button(app, 'Start call').click();
  await named(app, 'Countdown').waitFor();
  await app.page.waitForFunction(() => CallStageWeb.frames.asleep());
}

onPage('asleep on the countdown, the loop keeps its clock and rings when the call is due',
  { init: clockProbe }, async (app) => {
    await waitOnCountdown(app);
    const shown = await named(app, 'Countdown').innerText();
    await app.page.waitForFunction((text) =>
      document.querySelector('[data-name="Countdown"]').innerText !== text, shown);
    assert.equal(await asleep(app), true, `asleep while the countdown went on from '${shown}'`);
    await app.page.evaluate(() => { window.__skipMs += 60000; });
    await button(app, 'Answer').waitFor();
  });

// Run in the page before its scripts: counts the camera streams asked for.
function cameraOpenCount() {
  window.__cameraOpens = 0;
  const getUserMedia = navigator.mediaDevices.getUserMedia.bind(navigator.mediaDevices);
  navigator.mediaDevices.getUserMedia = (constraints) => {
    window.__cameraOpens += 1;
    return getUserMedia(constraints);
  };
}

onPage('the countdown shows no camera and keeps it off, and it is on again before the call rings',
  { init: cameraOpenCount }, async (app) => {
    const opens = () => app.page.evaluate(() => window.__cameraOpens);
    const cameraShown = () => Boolean(document.querySelector('[data-name="CameraView"] video')?.srcObject?.active);
    await button(app, 'Set up the call').click();
    await named(app, 'Delay').locator('select').selectOption({ label: 'In 1 min' });
    const before = await opens();
    await button(app, 'Start call').click();
    await named(app, 'Countdown').waitFor();
    await app.page.waitForFunction(() => CallStageWeb.frames.asleep());
    assert.equal(await opens(), before, 'no camera opened for the countdown');
    assert.equal(await app.page.evaluate(cameraShown), false);
    await stepFrames(app, 575, 0.1);
    await app.page.waitForFunction(cameraShown);
    const countdown = await named(app, 'Countdown').innerText();
    assert.equal(await button(app, 'Answer').isVisible(), false, `the camera is on with '${countdown}' still shown`);
    await stepFrames(app, 60, 0.1);
    await button(app, 'Answer').waitFor();
    assert.equal(await app.page.evaluate(cameraShown), true, 'the ringing screen shows the camera');
    assert.equal(await opens(), before + 1);
  });

onPage('a tap wakes the sleeping loop at once', {}, async (app) => {
  await waitOnCountdown(app);
  const awake = await app.page.evaluate(() => {
    [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Black screen').click();
    return !CallStageWeb.frames.asleep();
  });
  assert.equal(awake, true, 'awake right after the tap');
  await named(app, 'Wake').waitFor();
});

onPage('the menu, whose pictures pulse on every frame, never lets the loop sleep', {}, async (app) => {
  await waitFrames(app, 120);
  assert.equal(await asleep(app), false);
});

onPage('the sound runs while something plays and is suspended while nothing does', {}, async (app) => {
  const state = (wanted) => app.page.waitForFunction((w) => CallStageWeb.audio.ctx.state === w, wanted);
  await waitOnCountdown(app);
  await state('suspended');
  await button(app, 'Ring now').click();
  await state('running');  // the ringtone
});
