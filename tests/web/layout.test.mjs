// The app's screens at phone (portrait and landscape), tablet and desktop sizes, with the
// test banner shown and hidden: no control leaves the screen or overlaps another. Each
// screen is saved as a screenshot in build/web-screenshots/ for a person to look at.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { artifactDir, button, launch, openApp, settle, stepFrames, waitForTrace } from './support.mjs';
import { layoutFaults } from './layout_checks.mjs';

let browser;
before(async () => {
  browser = await launch();
  mkdirSync(artifactDir, { recursive: true });
});
after(async () => { await browser.close(); });

// Phones and the tablet are touch screens; the desktop has a mouse.
const kScreens = [
  [320, 568, true], [360, 740, true], [390, 844, true], [412, 915, true],
  [740, 360, true], [844, 390, true], [915, 412, true],
  [768, 1024, true], [1280, 800, false],
];

const named = (app, name) => app.page.locator(`[data-name="${name}"]`);
const setBanner = (app, shown) => app.page.evaluate((on) => CallStageWeb.ads.banner('layout-test', on), shown);

for (const [width, height, mobile] of kScreens) {
  const size = `${width}x${height}`;
  test(`layout at ${size}`, async () => {
    const app = await openApp(browser, { viewport: { width, height }, mobile });
    const faults = [];
    // Checks the screen with the banner hidden and shown, and saves both pictures.
    const check = async (screen) => {
      for (const banner of [false, true]) {
        await setBanner(app, banner);
        await settle(app);  // the resized scene laid out
        const name = `${size}-${screen}${banner ? '-banner' : ''}`;
        await app.page.screenshot({ path: join(artifactDir, `${name}.png`) });
        faults.push(...(await layoutFaults(app.page)).map((f) => `${name}: ${f}`));
      }
      await setBanner(app, false);
    };
    try {
      await button(app, 'Start video call').waitFor();
      await check('menu');
      await button(app, 'Set up the call').click();
      await named(app, 'Name').locator('input').waitFor();
      await check('set-up');
      // A scheduled call waits on its own quiet screen; the caller rings at once again after.
      const ring = named(app, 'Delay').locator('select');
      await ring.selectOption({ label: 'In 30 s' });
      await button(app, 'Start call').click();
      await named(app, 'Countdown').waitFor();
      await check('waiting');
      await button(app, 'Cancel').click();
      await button(app, 'Set up the call').click();
      await ring.selectOption({ label: 'Now' });
      await button(app, 'Back').click();
      await button(app, 'Start video call').waitFor();
      // The developer sheet, opened with the developer panel, over the menu.
      await app.page.keyboard.press('`');
      await button(app, 'Developer tools').click();
      await button(app, 'Load a test video').click();
      await settle(app);
      await app.page.screenshot({ path: join(artifactDir, `${size}-developer-tools.png`) });
      faults.push(...(await layoutFaults(app.page, '[data-name="DeveloperSheet"]')).map((f) => `${size}-developer-tools: ${f}`));
      await named(app, 'DeveloperSheet').locator('[data-name="Close"]').click();
      await app.page.keyboard.press('`');
      await button(app, 'Start video call').click();
      await named(app, 'Incoming').waitFor();
      await app.page.waitForFunction(() => document.querySelector('[data-name="CameraView"] video')?.videoWidth > 0);
      await check('ringing');
      await button(app, 'Answer').click();
      // The test ad loads on the engine's clock, before the test holds it.
      await waitForTrace(app, 'event ads.interstitialLoaded "3f1c9a7e52b04d68"');
      await button(app, 'What news?').click();
      await stepFrames(app, 21, 0.1);
      await named(app, 'Reply').waitFor();
      await check('answered');
      await button(app, 'End call').click();
      await button(app, 'Close').click();
      await button(app, 'Set up the call').waitFor();
      await stepFrames(app, 60, 0.1);
      await button(app, 'Set up the call').click();
      await app.page.locator('.cs-ad-full').waitFor();
      await app.page.screenshot({ path: join(artifactDir, `${size}-test-ad.png`) });
    } finally {
      await app.close();
    }
    assert.deepEqual(faults, []);
  });
}
