// A delayed call rings on time with the phone put away: the screen is kept on from the
// countdown to the call's end, time the page went without frames still counts, a hidden page
// rings with a notification, the notification permission is asked only when a delay is first
// picked; every way out of ringing stops the vibration; a call nobody answers ends on the
// missed-call screen; the black standby wakes into the ringing screen.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { artifactDir, button, launch, openApp, settle, traceLines, waitForTrace } from './support.mjs';

const kSizes = [
  { width: 320, height: 568 },
  { width: 390, height: 844 },
  { width: 740, height: 360 },
  { width: 1280, height: 800 },
];

// Run in the page before its scripts: the animation frames' clock can be moved on (as if the
// page had gone `__skipMs` without frames), the page can be made to read as hidden, and the
// wake lock, vibration and notification permission requests are recorded.
function phoneProbe() {
  window.__skipMs = 0;
  window.__hidden = false;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => callback(t + window.__skipMs));
  Object.defineProperty(document, 'visibilityState', { get: () => (window.__hidden ? 'hidden' : 'visible') });
  window.__locks = [];
  Object.defineProperty(navigator, 'wakeLock', {
    value: {
      request: async () => {
        const lock = Object.assign(new EventTarget(), { released: false });
        lock.release = async () => {
          lock.released = true;
          lock.dispatchEvent(new Event('release'));
        };
        window.__locks.push(lock);
        return lock;
      },
    },
  });
  window.__vibrations = [];
  navigator.vibrate = (pattern) => {
    window.__vibrations.push(JSON.stringify(pattern));
    return true;
  };
  window.__permissionAsks = 0;
  const ask = Notification.requestPermission.bind(Notification);
  Notification.requestPermission = () => {
    window.__permissionAsks += 1;
    return ask();
  };
}

const named = (app, name) => app.page.locator(`[data-name="${name}"]`);
const heldLocks = (app) => app.page.evaluate(() => window.__locks.filter((l) => !l.released).length);

async function scheduleCall(app, delayLabel) {
  await button(app, 'Set up the call').click();
  await named(app, 'Delay').locator('select').selectOption({ label: delayLabel });
  await waitForTrace(app, 'call device.askNotify');
  await button(app, 'Start call').click();
  await named(app, 'Countdown').waitFor();
}

// The whole seconds the countdown shows.
const countdownSeconds = (app) => named(app, 'Countdown').innerText().then((text) => {
  const [, m, s] = /(\d+):(\d\d)/.exec(text);
  return Number(m) * 60 + Number(s);
});

async function skip(app, seconds) {
  await app.page.evaluate((ms) => { window.__skipMs += ms; }, seconds * 1000);
}

describe('ringing on time', () => {
  let browser;
  before(async () => {
    browser = await launch();
    mkdirSync(artifactDir, { recursive: true });
  });
  after(async () => browser?.close());

  test('the permission is asked at the first delay picked, the screen stays on, and missed time counts', async () => {
    const app = await openApp(browser, { viewport: kSizes[1], init: phoneProbe });
    try {
      assert.equal(await app.page.evaluate(() => window.__permissionAsks), 0, 'asked at launch');
      await scheduleCall(app, 'In 1 min');
      assert.equal(await app.page.evaluate(() => window.__permissionAsks), 1);
      await waitForTrace(app, 'call device.notifyIncoming 60 "Incoming video call — Alex Morgan"');
      await app.page.waitForFunction(() => window.__locks.some((l) => !l.released));
      // 40 s without frames: the countdown reads the wall clock, not the frames drawn.
      await skip(app, 40);
      await app.page.waitForFunction(() => /0:(1\d|20)$/.test(document.querySelector('[data-name="Countdown"]').innerText));
      const left = await countdownSeconds(app);
      assert.ok(left <= 20, `the countdown reads ${left} s after 40 s away`);
      assert.equal(await heldLocks(app), 1, 'the screen is not kept on while waiting');
      await skip(app, 25);
      await button(app, 'Answer').waitFor();
      await button(app, 'Answer').click();
      await button(app, 'End call').waitFor();
      assert.equal(await heldLocks(app), 1, 'the screen is not kept on in the call');
      // Shown again after the browser let the lock go: it is taken again.
      await app.page.evaluate(() => {
        window.__locks.forEach((l) => l.release());
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await app.page.waitForFunction(() => window.__locks.some((l) => !l.released));
      await button(app, 'End call').click();
      await button(app, 'Close').click();
      await button(app, 'Start video call').waitFor();
      await app.page.waitForFunction(() => window.__locks.every((l) => l.released));
    } finally {
      await app.close();
    }
  });

  test('a call that comes due while the page is hidden rings with a notification', async () => {
    const app = await openApp(browser, { viewport: kSizes[1], init: phoneProbe });
    try {
      await app.context.grantPermissions(['notifications'], { origin: app.server.url });
      await app.page.evaluate(() => navigator.serviceWorker.ready);
      // Hidden before the call is scheduled: hidden after, a slow machine could reach the
      // deadline first, and a page shown then rings on screen with no notification.
      await app.page.evaluate(() => {
        window.__hidden = true;
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await scheduleCall(app, 'In 5 s');
      // Each poll asks the service worker and reads the answer the previous poll got.
      const titles = await app.page.waitForFunction(() => {
        navigator.serviceWorker.ready.then((r) => r.getNotifications({ tag: 'incoming-call' })).then((shown) => {
          window.__shown = shown.map((n) => `${n.title} | ${JSON.stringify(n.vibrate)}`);
        });
        return window.__shown?.length > 0 && window.__shown;
      }, null, { timeout: 20000 });
      assert.deepEqual(await titles.jsonValue(), ['Incoming video call — Alex Morgan | [400,200,400]']);
    } finally {
      await app.close();
    }
  });

  test('a browser that refuses to ask about notifications says so in the log', async () => {
    const app = await openApp(browser, { viewport: kSizes[1], init: phoneProbe });
    try {
      await app.page.evaluate(() => {
        Notification.requestPermission = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
      });
      await button(app, 'Set up the call').click();
      await named(app, 'Delay').locator('select').selectOption({ label: 'In 1 min' });
      await waitForTrace(app, 'warn web: asking to show notifications failed (NotAllowedError)');
    } finally {
      await app.close();
    }
  });

  test('Decline and Back stop the vibration', async () => {
    const app = await openApp(browser, { viewport: kSizes[1], init: phoneProbe });
    try {
      for (const leave of ['Decline', 'Back']) {
        await button(app, 'Start video call').click();
        await app.page.waitForFunction(() => window.__vibrations.at(-1) === '[400,200,400,2000]');
        if (leave === 'Back') await app.page.goBack();
        else await button(app, 'Decline').click();
        await button(app, 'Start video call').waitFor();
        await app.page.waitForFunction(() => window.__vibrations.at(-1) === '[]');
      }
    } finally {
      await app.close();
    }
  });

  test('an unanswered call ends on the missed-call screen; it can ring again or be called back', async () => {
    const app = await openApp(browser, { viewport: kSizes[1], init: phoneProbe });
    try {
      await button(app, 'Start video call').click();
      await button(app, 'Answer').waitFor();
      await skip(app, 46);
      await button(app, 'Call back').waitFor();
      await app.page.waitForFunction(() => window.__vibrations.at(-1) === '[]');
      assert.equal(await named(app, 'Missed').getByText('Missed call').isVisible(), true);
      for (const size of kSizes) {
        await app.page.setViewportSize(size);
        await settle(app);
        await app.page.screenshot({ path: join(artifactDir, `ringing-missed-${size.width}x${size.height}.png`) });
      }
      await app.page.setViewportSize(kSizes[1]);
      await button(app, 'Call again in 1 min').click();
      await named(app, 'Countdown').waitFor();
      const left = await countdownSeconds(app);
      assert.ok(left > 55 && left <= 60, `the countdown reads ${left} s`);
      for (const size of kSizes) {
        await app.page.setViewportSize(size);
        await settle(app);
        await app.page.screenshot({ path: join(artifactDir, `ringing-countdown-${size.width}x${size.height}.png`) });
      }
      await button(app, 'Ring now').click();
      await button(app, 'Answer').waitFor();
      await skip(app, 46);
      await button(app, 'Call back').click();
      await button(app, 'End call').waitFor();
    } finally {
      await app.close();
    }
  });

  test('the black standby shows nothing, two taps go back, and the ring wakes it', async () => {
    const app = await openApp(browser, { viewport: kSizes[0], init: phoneProbe });
    try {
      await scheduleCall(app, 'In 30 s');
      await button(app, 'Black screen').click();
      const wake = named(app, 'Wake');
      await wake.waitFor();
      await app.page.screenshot({ path: join(artifactDir, 'ringing-standby-320x568.png') });
      // Black all over: whatever point is touched is the standby, and its label is not seen.
      const look = await app.page.evaluate(() => {
        const standby = document.querySelector('[data-name="Standby"]');
        const points = [[5, 5], [160, 284], [315, 563], [160, 540]];
        return {
          background: getComputedStyle(standby).backgroundColor,
          covered: points.every(([x, y]) => standby.contains(document.elementFromPoint(x, y))),
          label: standby.querySelector('.cs-label').getBoundingClientRect().width,
        };
      });
      assert.deepEqual(look, { background: 'rgb(0, 0, 0)', covered: true, label: 1 });
      await wake.dblclick();
      await button(app, 'Ring now').waitFor();
      await button(app, 'Black screen').click();
      await wake.waitFor();
      await skip(app, 31);
      await button(app, 'Answer').waitFor();
      assert.equal(await wake.isVisible(), false);
    } finally {
      await app.close();
    }
  });
});
