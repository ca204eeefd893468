// The app's screens at phone (portrait and landscape), tablet and desktop sizes, with the
// test banner shown and hidden: no control leaves the screen or overlaps another. Each
// screen is saved as a screenshot in build/web-screenshots/ for a person to look at.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { artifactDir, button, launch, openApp, settle, stepFrames, waitForTrace } from './support.mjs';
import { formFaults, layoutFaults } from './layout_checks.mjs';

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

// A long name and messages at the fields' longest, as users write them.
const kLongName = 'Work – Jennifer Blackwood';
const kLongLine = ('Hey, sorry to call out of the blue, but something came up and I really need to talk to you. ').repeat(3).slice(0, 200);

// The forms the user fills in: the set-up, its sheets (a new caller, a deletion asked) and the
// "Voice and script" screen hold long texts whole, every control is at least 44 px high, none overlaps
// another (with the test banner shown and hidden), and the keyboard brings each one into view
// in turn, on the screens above and on the smallest phone held sideways. Each is saved
// scrolled to its top and to its end.
for (const [width, height, mobile] of [...kScreens, [568, 320, true]]) {
  const size = `${width}x${height}`;
  test(`the set-up's forms at ${size}`, async () => {
    const app = await openApp(browser, { viewport: { width, height }, mobile });
    const faults = [];
    const fill = async (field, value) => {
      await named(app, field).locator('input, textarea').fill(value);
      await waitForTrace(app, `event input.text "Canvas/Form/${field}" "${value}"`);
    };
    const scrollForm = (where) => app.page.evaluate((end) => {
      for (const form of document.querySelectorAll('#cs-scene .form')) form.scrollTop = end ? form.scrollHeight : 0;
    }, where === 'end');
    const check = async (screen, within = '#cs-scene') => {
      await settle(app);
      faults.push(...(await formFaults(app.page, within)).map((f) => `${size}-${screen}: ${f}`));
      for (const banner of [false, true]) {
        await setBanner(app, banner);
        for (const where of ['top', 'end']) {
          await scrollForm(where);
          await settle(app);
          const name = `${size}-${screen}-${where}${banner ? '-banner' : ''}`;
          if (!banner) await app.page.screenshot({ path: join(artifactDir, `${name}.png`) });
          faults.push(...(await layoutFaults(app.page, within)).map((f) => `${name}: ${f}`));
        }
      }
      await setBanner(app, false);
    };
    try {
      await button(app, 'Set up the call').click();
      await fill('Name', kLongName);
      await fill('Message', kLongLine);
      await fill('Reply', kLongLine);
      await check('set-up-form');
      await button(app, 'Add').click();
      await check('new-caller', '[data-name="Presets"]');
      await named(app, 'Presets').locator('[data-name="Cancel"]').click();
      await button(app, 'Duplicate').click();
      await button(app, 'Delete').click();
      await check('delete-caller', '[data-name="ConfirmDelete"]');
      await button(app, 'Keep').click();
      await button(app, 'Voice and script').click();
      await fill('LineText', kLongLine);
      await check('voice-and-script');
    } finally {
      await app.close();
    }
    assert.deepEqual(faults, []);
  });
}
