// The voice call in the page: chosen in the set-up, it rings, connects and is answered with the
// caller's picture and no camera, its keypad dials, and ending it shows the end-of-call screen.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { join } from 'node:path';
import { artifactDir, button, launch, openApp, settle, stepFrames, traceLines, waitForTrace } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const named = (app, name) => app.page.locator(`[data-name="${name}"]`);
const sizes = [{ width: 390, height: 844 }, { width: 320, height: 568 }, { width: 740, height: 360 }];

async function shoot(app, what) {
  for (const size of sizes) {
    await app.page.setViewportSize(size);
    await settle(app);
    await app.page.screenshot({ path: join(artifactDir, `phone-${size.width}x${size.height}-${what}.png`) });
  }
  await app.page.setViewportSize(sizes[0]);
}

describe('the voice call', () => {
  test('a voice caller rings, is answered without the camera, dials and ends', async () => {
    const app = await openApp(browser, { viewport: sizes[0] });
    try {
      await button(app, 'Set up the call').click();
      await named(app, 'CallType').locator('select').selectOption({ label: 'Voice' });
      await waitForTrace(app, 'event input.choice "Canvas/Form/CallType" 1');
      assert.equal(await named(app, 'PreviewStatus').innerText(), 'Incoming voice call');
      const before = traceLines(app).length;
      await button(app, 'Start call').click();
      await app.page.getByText('Incoming voice call', { exact: true }).waitFor();
      await shoot(app, 'voice-ringing');
      await button(app, 'Answer').click();
      // The call connects first, as the video call does.
      await app.page.getByText('Connecting…', { exact: true }).waitFor();
      assert.equal(await named(app, 'Answered').isVisible(), false, 'the call showed while connecting');
      await shoot(app, 'voice-connecting');
      await stepFrames(app, 16, 0.1);
      await button(app, 'Speaker').click();
      await waitForTrace(app, 'log speaker on');
      await app.page.getByRole('button', { name: 'Speaker', exact: true, pressed: true }).waitFor();
      await shoot(app, 'voice-call');
      const camera = traceLines(app).slice(before).filter((l) => l.includes(' camera.'));
      assert.deepEqual(camera, [], 'the voice call used the camera');

      await button(app, 'Keypad').click();
      await app.page.getByRole('button', { name: 'Keypad', exact: true, pressed: true }).waitFor();
      for (const key of ['5', '5', '#']) await button(app, key).click();
      await named(app, 'Dialled').getByText('55#', { exact: true }).waitFor();
      await shoot(app, 'voice-keypad');
      await button(app, 'Keypad').click();
      await button(app, 'End call').click();
      await button(app, 'Call again in 1 min').waitFor();
      await app.page.getByText('Call ended', { exact: true }).waitFor();
      await shoot(app, 'call-ended');
    } finally {
      await app.close();
    }
  });
});
