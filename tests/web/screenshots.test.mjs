// Screenshots of the app's main screens on a phone and a desktop window, saved as test
// artifacts in build/web-screenshots/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { artifactDir, button, launch, openApp, waitForTrace } from './support.mjs';

let browser;
before(async () => {
  browser = await launch();
  mkdirSync(artifactDir, { recursive: true });
});
after(async () => { await browser.close(); });

for (const [label, viewport] of [['phone-360x740', { width: 360, height: 740 }],
                                 ['desktop-1280x800', { width: 1280, height: 800 }]]) {
  test(`screenshots at ${label}`, async () => {
    const app = await openApp(browser, { viewport });
    const shot = (name) => app.page.screenshot({ path: join(artifactDir, `${label}-${name}.png`) });
    try {
      await app.page.waitForTimeout(600);
      await shot('menu');
      await app.page.keyboard.press('`');
      await button(app, 'Developer tools').click();
      await button(app, 'Load a test video').click();
      await shot('developer-tools');
      await app.page.keyboard.press('`');
      await button(app, 'Start video call').click();
      await app.page.waitForFunction(() => document.querySelector('[data-name="CameraView"] video')?.videoWidth > 0);
      await app.page.waitForTimeout(300);
      await shot('incoming-call');
      await button(app, 'Answer').click();
      await button(app, 'What news?').click();
      await app.page.locator('[data-name="Reply"]').waitFor();
      await app.page.waitForTimeout(600);
      await shot('answered-call');
      await waitForTrace(app, 'event ads.interstitialLoaded "3f1c9a7e52b04d68"');
      await button(app, 'End call').click();
      await app.page.locator('.cs-ad-full').waitFor();
      await shot('test-ad');
    } finally {
      await app.close();
    }
  });
}
