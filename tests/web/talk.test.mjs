// The caller who talks, in the browser: the caller's lines spoken by the page's speech
// synthesis, and shown as captions where no voice can say them.
//
// Speech synthesis and the microphone are stubbed in the page (talk_stubs.mjs: an init script
// replaces speechSynthesis, SpeechSynthesisUtterance and getUserMedia for audio), so a test
// decides when an utterance ends and how loud the user is, and nothing depends on the
// machine's voices or sound devices.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { artifactDir, button, launch, openApp, settle, stepFrames, traceLines, waitForTrace } from './support.mjs';
import { talkStub } from './talk_stubs.mjs';

const kMessage = 'Hey! Can you see me? I have big news…';
const kReply = "I got the job! Let's celebrate tonight!";

describe('a caller who talks', () => {
  let browser;
  before(async () => {
    browser = await launch();
    mkdirSync(artifactDir, { recursive: true });
  });
  after(async () => browser?.close());

  test('the caller says the message, then the reply once "What news?" brings it', async () => {
    const app = await openApp(browser, { viewport: { width: 390, height: 844 }, init: talkStub() });
    try {
      await button(app, 'Start video call').click();
      await button(app, 'Answer').click();
      await waitForTrace(app, `call speech.say ${JSON.stringify(kMessage)} "Test Voice" 1`);
      await waitForTrace(app, 'event speech.start');
      const spoken = await app.page.evaluate(() => window.talkStub.spoken);
      assert.deepEqual(spoken, [{ text: kMessage, voice: 'Test Voice', rate: 1, pitch: 1 }]);
      await app.page.evaluate(() => window.talkStub.end());
      await waitForTrace(app, 'event speech.end');
      await button(app, 'What news?').click();
      await stepFrames(app, 25, 0.1);
      await waitForTrace(app, `call speech.say ${JSON.stringify(kReply)} "Test Voice" 1`);
      assert.equal(await app.page.locator('[data-name="Caption"]').isVisible(), false,
        'a line spoken aloud shows no caption unless the caller asks for captions');
    } finally {
      await app.close();
    }
  });

  for (const viewport of [{ width: 390, height: 844 }, { width: 320, height: 568 }, { width: 740, height: 360 }]) {
    test(`a device with no voice shows the caller's words as captions (${viewport.width}x${viewport.height})`, async () => {
      const app = await openApp(browser, { viewport, init: talkStub({ voices: [] }) });
      try {
        await button(app, 'Start video call').click();
        // The clock held: the caption stays for the engine time a voice would take.
        await stepFrames(app, 1, 0.01);
        await button(app, 'Answer').click();
        await waitForTrace(app, "warn This device has no voices: the caller's words show as captions.");
        const caption = app.page.locator('[data-name="Caption"]');
        await caption.waitFor({ state: 'visible' });
        assert.equal(await caption.innerText(), kMessage);
        assert.equal(traceLines(app).filter((l) => l.startsWith('call speech.say')).length, 0,
          'nothing is said without a voice');
        await settle(app);
        await app.page.screenshot({ path: join(artifactDir, `talk-captions-${viewport.width}x${viewport.height}.png`) });
      } finally {
        await app.close();
      }
    });
  }
});
