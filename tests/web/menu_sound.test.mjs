// The menu's music toggle mutes what is heard through the output gain (the pulses reading the
// music's analysis keep moving: the menu_music_off scenario dumps them); the choice is kept on
// the device and comes back after a reload.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { button, launch, openApp, waitForTrace } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const pressed = (app) => button(app, 'Music off').getAttribute('aria-pressed');

test('Music off mutes the output and the choice survives a reload', async () => {
  const app = await openApp(browser, { viewport: { width: 390, height: 844 } });
  try {
    await button(app, 'Music off').waitFor();
    assert.equal(await pressed(app), 'false');
    await button(app, 'Music off').click();
    await waitForTrace(app, 'call audio.outputGain 0');
    await app.page.locator('button[aria-pressed="true"]', { hasText: 'Music off' }).or(
      app.page.locator('button[aria-pressed="true"][aria-label="Music off"]')).waitFor();

    app.console.length = 0;
    await app.page.reload();
    await app.page.waitForSelector('html[data-ready]', { state: 'attached' });
    await waitForTrace(app, 'call audio.outputGain 0');
    await app.page.locator('button[aria-pressed="true"]', { hasText: 'Music off' }).or(
      app.page.locator('button[aria-pressed="true"][aria-label="Music off"]')).waitFor();
  } finally {
    await app.close();
  }
});
