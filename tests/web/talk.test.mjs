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
const kVoiceMessage = 'Hey! Can you hear me? I have big news…';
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

  test('a voice that never says it has finished holds the caller only so long', async () => {
    const app = await openApp(browser, { viewport: { width: 390, height: 844 }, init: talkStub() });
    try {
      await button(app, 'Start video call').click();
      await button(app, 'Answer').click();
      await waitForTrace(app, `call speech.say ${JSON.stringify(kMessage)} "Test Voice" 1`);
      // Nine words take 3.27 s: the stalled line gives way after twice that and 5 s more.
      await stepFrames(app, 120, 0.1);
      await waitForTrace(app, 'warn The voice did not finish the line: the caller goes on.');
      assert.ok(traceLines(app).includes('call speech.cancel'), 'the stalled utterance is silenced');
    } finally {
      await app.close();
    }
  });

  for (const viewport of [{ width: 390, height: 844 }, { width: 320, height: 568 }, { width: 740, height: 360 }]) {
    test(`a device with no voice shows the caller's words once: in the video call's bubble, as the voice call's caption (${viewport.width}x${viewport.height})`, async () => {
      const app = await openApp(browser, { viewport, init: talkStub({ voices: [] }) });
      const answer = async () => {
        // The clock held: the caption stays for the engine time a voice would take.
        await stepFrames(app, 1, 0.01);
        await button(app, 'Answer').click();
        await stepFrames(app, 16, 0.1);  // the call connects
        await waitForTrace(app, "warn This device has no voices: the caller's words show as text.");
      };
      try {
        await button(app, 'Start video call').click();
        await answer();
        const bubble = app.page.locator('[data-name="Message"]');
        await bubble.getByText(kMessage, { exact: true }).waitFor();
        assert.equal(await app.page.locator('#cs-scene').getByText(kMessage, { exact: true }).filter({ visible: true }).count(), 1,
          'the words show in the bubble alone');
        assert.equal(await app.page.locator('[data-name="Caption"]').isVisible(), false, 'a caption repeats the bubble');
        assert.equal(traceLines(app).filter((l) => l.startsWith('call speech.say')).length, 0,
          'nothing is said without a voice');
        await settle(app);
        await app.page.screenshot({ path: join(artifactDir, `talk-bubble-${viewport.width}x${viewport.height}.png`) });

        await button(app, 'End call').click();
        await button(app, 'Close').click();
        await button(app, 'Set up the call').click();
        await app.page.locator('[data-name="CallType"] select').selectOption({ label: 'Voice' });
        await waitForTrace(app, 'event input.choice "Canvas/Form/CallType" 1');
        await button(app, 'Start call').click();
        await answer();
        const caption = app.page.locator('[data-name="Caption"]');
        await caption.waitFor({ state: 'visible' });
        assert.equal(await caption.innerText(), kVoiceMessage);
        assert.equal(await app.page.locator('#cs-scene').getByText(kVoiceMessage, { exact: true }).filter({ visible: true }).count(), 1,
          'the words show as the caption alone');
        await settle(app);
        await app.page.screenshot({ path: join(artifactDir, `talk-captions-${viewport.width}x${viewport.height}.png`) });
      } finally {
        await app.close();
      }
    });
  }
});

describe('a script that listens', () => {
  let browser;
  before(async () => {
    browser = await launch();
    mkdirSync(artifactDir, { recursive: true });
  });
  after(async () => browser?.close());

  const named = (app, name) => app.page.locator(`[data-name="${name}"]`);
  const opened = (app) => app.page.evaluate(() => window.talkStub.opened);

  for (const viewport of [{ width: 390, height: 844 }, { width: 320, height: 568 }, { width: 740, height: 360 }]) {
    test(`the voice and script screen at ${viewport.width}x${viewport.height}`, async () => {
      const app = await openApp(browser, { viewport, init: talkStub() });
      try {
        await button(app, 'Set up the call').click();
        await button(app, 'Voice and script').click();
        const voice = named(app, 'Voice').locator('select');
        await voice.waitFor();
        assert.deepEqual(await voice.locator('option').allInnerTexts(),
          ["The device's voice (en-US)", 'Test Voice (en-US)', 'Voix de test (fr-FR)']);
        await named(app, 'Ready').locator('select').selectOption({ label: 'Your delivery is here' });
        await app.page.getByText('Saved. The caller will hear when you have spoken.').waitFor();
        await settle(app);
        await app.page.screenshot({ path: join(artifactDir, `talk-script-${viewport.width}x${viewport.height}.png`) });
      } finally {
        await app.close();
      }
    });
  }

  test('voices the browser lists late reach the voice choice', async () => {
    const app = await openApp(browser, { viewport: { width: 390, height: 844 }, init: talkStub({ voices: [] }) });
    try {
      await button(app, 'Set up the call').click();
      await button(app, 'Voice and script').click();
      const options = named(app, 'Voice').locator('select option');
      await app.page.getByText("This device has no voices: the caller's words show as text.").waitFor();
      await app.page.evaluate(() => window.talkStub.addVoice({ name: 'Late Voice', lang: 'en-GB' }));
      await waitForTrace(app, 'event speech.voicesChanged');
      await app.page.waitForFunction(() => document.querySelectorAll('[data-name="Voice"] option').length === 2);
      assert.deepEqual(await options.allInnerTexts(), ["The device's voice (en-US)", 'Late Voice (en-GB)']);
      await app.page.getByText("This device has no voices: the caller's words show as text.").waitFor({ state: 'hidden' });
    } finally {
      await app.close();
    }
  });

  test('the caller speaks with the chosen voice, listens, and goes on once the user has spoken', async () => {
    const app = await openApp(browser, { viewport: { width: 390, height: 844 }, init: talkStub() });
    try {
      await button(app, 'Set up the call').click();
      await button(app, 'Voice and script').click();
      await named(app, 'Voice').locator('select').selectOption({ label: 'Voix de test (fr-FR)' });
      await waitForTrace(app, 'call storage.write "caller-profile" []');
      assert.equal(await opened(app), 0, 'the microphone is not asked for before a line listens');
      await named(app, 'Ready').locator('select').selectOption({ label: 'I need you right now' });
      await waitForTrace(app, 'event microphone.opened');
      await waitForTrace(app, 'call microphone.close');
      assert.equal(await opened(app), 1);
      await button(app, 'Back').click();
      await button(app, 'Back').click();
      await button(app, 'Start video call').click();
      await button(app, 'Answer').click();
      await waitForTrace(app, 'call speech.say "Hey, it\'s me. Are you free? I need you right now." "Voix de test" 1');
      await app.page.evaluate(() => window.talkStub.end());
      await waitForTrace(app, 'event microphone.opened', undefined, 'call microphone.close');
      // The user speaks, then is quiet for a second of engine time.
      await app.page.evaluate(() => window.talkStub.setLevel(0.5));
      await app.page.waitForFunction(() => CallStageWeb.microphone.level() > 0.1);
      await stepFrames(app, 2, 0.1);
      await app.page.evaluate(() => window.talkStub.setLevel(0));
      await app.page.waitForFunction(() => CallStageWeb.microphone.level() < 0.01);
      await stepFrames(app, 12, 0.1);
      await waitForTrace(app, 'log The caller heard you.');
      await waitForTrace(app, 'call speech.say "Something came up and I can\'t handle it on my own." "Voix de test" 1');
    } finally {
      await app.close();
    }
  });
});
