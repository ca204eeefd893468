// Several callers in the browser: one added from a preset, duplicated, chosen and deleted on
// the set-up screen, kept across a reload, and the call rings with the caller shown
// (screenshots of the set-up screen with several callers and of the preset sheet saved).
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { artifactDir, button, launch, openApp, settle } from './support.mjs';

const named = (app, name) => app.page.locator(`[data-name="${name}"]`);
const callerSelect = (app) => named(app, 'List').locator('select');
const callerNames = (app) => callerSelect(app).evaluate((s) => [...s.options].map((o) => o.text));
// Waits for the list of callers to read `names`, with `shown` the one chosen.
async function waitForCallers(app, names, shown) {
  await app.page.waitForFunction(([names, shown]) => {
    const select = document.querySelector('[data-name="List"] select');
    return select && JSON.stringify([...select.options].map((o) => o.text)) === JSON.stringify(names) &&
           select.options[select.selectedIndex].text === shown &&
           document.querySelector('[data-name="Name"] input')?.value === shown;
  }, [names, shown]).catch(() => {});
  assert.deepEqual(await callerNames(app), names);
  assert.equal(await named(app, 'Name').locator('input').inputValue(), shown);
}

let browser;
before(async () => {
  browser = await launch();
  mkdirSync(artifactDir, { recursive: true });
});
after(async () => { await browser.close(); });

test('callers are added from a preset, duplicated, chosen and deleted, and kept', async () => {
  const app = await openApp(browser, { viewport: { width: 390, height: 844 } });
  try {
    await button(app, 'Set up the call').click();
    await waitForCallers(app, ['Alex Morgan'], 'Alex Morgan');
    await button(app, 'Add').click();
    await button(app, 'The boss').waitFor();
    await settle(app);
    await app.page.screenshot({ path: join(artifactDir, 'phone-390x844-callers-presets.png') });
    await button(app, 'The boss').click();
    await waitForCallers(app, ['Alex Morgan', 'The boss'], 'The boss');
    await button(app, 'Duplicate').click();
    await waitForCallers(app, ['Alex Morgan', 'The boss', 'The boss (copy)'], 'The boss (copy)');
    await named(app, 'Name').locator('input').fill('Dr. Patel');
    await waitForCallers(app, ['Alex Morgan', 'The boss', 'Dr. Patel'], 'Dr. Patel');
    await button(app, 'Add').click();
    await button(app, 'Mom').click();
    await waitForCallers(app, ['Alex Morgan', 'The boss', 'Dr. Patel', 'Mom'], 'Mom');
    await callerSelect(app).selectOption({ index: 0 });
    await waitForCallers(app, ['Alex Morgan', 'The boss', 'Dr. Patel', 'Mom'], 'Alex Morgan');
    await button(app, 'Delete').click();
    await named(app, 'Question').getByText('Delete Alex Morgan?').waitFor();
    await settle(app);
    await app.page.screenshot({ path: join(artifactDir, 'phone-390x844-callers-delete.png') });
    await named(app, 'Confirm').click();
    await waitForCallers(app, ['The boss', 'Dr. Patel', 'Mom'], 'The boss');
    await callerSelect(app).selectOption({ index: 1 });
    await waitForCallers(app, ['The boss', 'Dr. Patel', 'Mom'], 'Dr. Patel');
    for (const size of [{ width: 390, height: 844 }, { width: 320, height: 568 }, { width: 740, height: 360 }, { width: 1280, height: 800 }]) {
      await app.page.setViewportSize(size);
      await settle(app);
      await app.page.screenshot({ path: join(artifactDir, `phone-${size.width}x${size.height}-callers-setup.png`) });
    }

    await app.page.reload();
    await app.page.waitForSelector('html[data-ready]', { state: 'attached' });
    await button(app, 'Set up the call').click();
    await waitForCallers(app, ['The boss', 'Dr. Patel', 'Mom'], 'Dr. Patel');
    await button(app, 'Start call').click();
    await named(app, 'Incoming').getByText('Dr. Patel', { exact: true }).waitFor();
  } finally {
    await app.close();
  }
});
