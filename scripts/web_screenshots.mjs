// Takes the manifest's screenshots from the staged app: serves the build folder, opens it in
// Chromium with the fake camera, drives it to each screen and saves the PNG where the
// manifest says.
// Usage: node web_screenshots.mjs OUT SHOTS_JSON
// SHOTS_JSON: [{ "src", "width", "height", "screen" }], screen "ringing" or "call".
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { button, launch, openApp, settle } from '../tests/web/support.mjs';

// What each screen takes from the menu.
const kScreens = {
  ringing: async (app) => {
    await button(app, 'Start video call').click();
    await button(app, 'Answer').waitFor();
  },
  call: async (app) => {
    await kScreens.ringing(app);
    await button(app, 'Answer').click();
    await button(app, 'End call').waitFor();
  },
};

const [out, shotsJson] = process.argv.slice(2);
const shots = JSON.parse(shotsJson);
const browser = await launch();
try {
  for (const shot of shots) {
    const drive = kScreens[shot.screen];
    if (!drive) throw new Error(`web_screenshots: no screen named '${shot.screen}' (${Object.keys(kScreens).join(', ')})`);
    const app = await openApp(browser, { viewport: { width: shot.width, height: shot.height }, mobile: shot.width < 800, dir: out });
    try {
      await drive(app);
      await settle(app);
      const path = join(out, shot.src);
      mkdirSync(dirname(path), { recursive: true });
      await app.page.screenshot({ path, animations: 'disabled' });
    } finally {
      await app.close();
    }
  }
} finally {
  await browser.close();
}
