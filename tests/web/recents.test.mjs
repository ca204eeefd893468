// Recents in the browser: an answered call and a declined one listed newest first with how
// they went, kept across a reload; "Call again" rings with that caller; "Clear all" empties
// the list (screenshots of the list saved).
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { artifactDir, button, launch, openApp, settle, stepFrames } from './support.mjs';

const rows = (app) => app.page.locator('[data-name="List"] li').evaluateAll((items) =>
  items.map((li) => [...li.querySelectorAll('.cs-list-text, .cs-list-detail')].map((s) => s.textContent).join(' | ')));
// Waits until the list shows `count` rows; returns them.
async function rowsWhen(app, count) {
  await app.page.waitForFunction((n) => document.querySelectorAll('[data-name="List"] li').length === n, count)
    .catch(() => {});
  const shown = await rows(app);
  assert.equal(shown.length, count, `rows: ${JSON.stringify(shown)}`);
  return shown;
}

let browser;
before(async () => {
  browser = await launch();
  mkdirSync(artifactDir, { recursive: true });
});
after(async () => { await browser.close(); });

test('staged calls are listed in recents, called again and cleared', async () => {
  const app = await openApp(browser, { viewport: { width: 390, height: 844 } });
  try {
    await button(app, 'Start video call').click();
    await button(app, 'Answer').click();
    await button(app, 'End call').waitFor();
    await stepFrames(app, 75, 0.1);
    await button(app, 'End call').click();
    await button(app, 'Close').click();
    await button(app, 'Start video call').click();
    await button(app, 'Decline').click();
    await button(app, 'Recents').click();
    const listed = await rowsWhen(app, 2);
    assert.match(listed[0], /^Alex Morgan \| Declined · \d\d:\d\d$/);
    assert.match(listed[1], /^Alex Morgan \| Answered · 0:07 · \d\d:\d\d$/);
    for (const size of [{ width: 390, height: 844 }, { width: 320, height: 568 }, { width: 740, height: 360 }, { width: 1280, height: 800 }]) {
      await app.page.setViewportSize(size);
      await settle(app);
      await app.page.screenshot({ path: join(artifactDir, `phone-${size.width}x${size.height}-recents.png`) });
    }
    await app.page.setViewportSize({ width: 390, height: 844 });

    await app.page.reload();
    await app.page.waitForSelector('html[data-ready]', { state: 'attached' });
    await button(app, 'Recents').click();
    assert.deepEqual(await rowsWhen(app, 2), listed);
    await app.page.getByRole('button', { name: /^Call again: Alex Morgan, Answered/ }).click();
    await button(app, 'Decline').click();
    await button(app, 'Recents').click();
    await rowsWhen(app, 3);
    await button(app, 'Clear all').click();
    await rowsWhen(app, 0);
    await app.page.getByText('No calls yet. The calls you stage show here.').waitFor();
    await settle(app);
    await app.page.screenshot({ path: join(artifactDir, 'phone-390x844-recents-empty.png') });
  } finally {
    await app.close();
  }
});
