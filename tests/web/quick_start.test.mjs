// Links that start a call in the page: the manifest's shortcuts, a link the page opens with and
// one its address changes to, and a malformed link, which is a message on the menu.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { artifactDir, button, launch, openApp, settle, waitForTrace, webDir } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const named = (app, name) => app.page.locator(`[data-name="${name}"]`);
const manifest = JSON.parse(readFileSync(join(webDir, 'manifest.webmanifest'), 'utf8'));

// Opens the page afresh at `address` (relative to the app), as a shortcut or a bookmark does.
async function openAt(app, address) {
  await app.page.goto('about:blank');
  await app.page.goto(new URL(address, app.server.url).href);
  await app.page.waitForSelector('html[data-ready]', { state: 'attached' });
}

describe('quick start', () => {
  test('each shortcut of the manifest starts the call, and leaves the address clean', async () => {
    const app = await openApp(browser, { viewport: { width: 390, height: 844 } });
    try {
      const shortcuts = Object.fromEntries(manifest.shortcuts.map((s) => [s.name, s.url]));
      assert.deepEqual(Object.keys(shortcuts), ['Call me in 10 s', 'Call me now']);
      await openAt(app, shortcuts['Call me in 10 s']);
      await named(app, 'Countdown').getByText('Calling in 0:10', { exact: true }).waitFor();
      assert.equal(new URL(app.page.url()).hash, '', 'the link stayed in the address');
      await button(app, 'Cancel').click();
      await button(app, 'Start video call').waitFor();
      await openAt(app, shortcuts['Call me now']);
      await button(app, 'Answer').waitFor();
      assert.equal(new URL(app.page.url()).hash, '');
    } finally {
      await app.close();
    }
  });

  test('a malformed link is a message on the menu, and a good one opened later starts the call', async () => {
    const app = await openApp(browser, { viewport: { width: 390, height: 844 } });
    try {
      await app.page.evaluate(() => { location.hash = '#call?in=soon'; });
      const message = 'This link cannot start a call: the time must be whole seconds from 0 to 3600.';
      await named(app, 'LinkProblem').getByText(message, { exact: true }).waitFor();
      await waitForTrace(app, `warn ${message}`);
      for (const size of [{ width: 390, height: 844 }, { width: 320, height: 568 }, { width: 740, height: 360 }]) {
        await app.page.setViewportSize(size);
        await settle(app);
        await app.page.screenshot({ path: join(artifactDir, `phone-${size.width}x${size.height}-menu-bad-link.png`) });
      }
      await button(app, 'OK').click();
      await named(app, 'LinkProblem').waitFor({ state: 'hidden' });
      await app.page.evaluate(() => { location.hash = '#call?caller=c1&in=30'; });
      await named(app, 'Countdown').getByText('Calling in 0:30', { exact: true }).waitFor();
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});
