// The answered call's screen: the corner view shows its picture as it is, before and after a
// swap (the invisible button over it that swaps the views carries no scrim), and swapped, in
// either orientation, the caller takes the corner while the name, the timer and every button
// stay on top and within reach. Answered, the call connects first; the caller types while
// the reply is on its way, and the reply reads as the caller's, like their message.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { button, launch, openApp, settle, stepFrames } from './support.mjs';

const swappedIn = (app) => app.page.waitForFunction(() => document.querySelector('[data-name="CallerFrame"]').classList.contains('corner-view'));

describe('the call screen', () => {
  let browser;
  before(async () => { browser = await launch(); });
  after(async () => browser?.close());

  test('nothing dims the corner view, swapped or not', async () => {
    const app = await openApp(browser, { viewport: { width: 390, height: 844 } });
    try {
      await button(app, 'Start video call').click();
      await button(app, 'Answer').click();
      const swap = button(app, 'Swap the views');
      const cover = () => swap.evaluate((el) => [getComputedStyle(el).backgroundColor, getComputedStyle(el).opacity]);
      assert.deepEqual(await cover(), ['rgba(0, 0, 0, 0)', '1']);
      await swap.click();
      await swappedIn(app);
      assert.deepEqual(await cover(), ['rgba(0, 0, 0, 0)', '1']);
    } finally {
      await app.close();
    }
  });

  for (const [width, height] of [[390, 844], [320, 568], [568, 320], [740, 360], [844, 390]]) {
    test(`swapped at ${width}x${height}: the caller in the corner, the bars and buttons on top`, async () => {
      const app = await openApp(browser, { viewport: { width, height }, mobile: true });
      try {
        await button(app, 'Start video call').click();
        await button(app, 'Answer').click();
        await button(app, 'Swap the views').click();
        await swappedIn(app);
        // What a tap at the middle of each element reaches.
        const reached = await app.page.evaluate(() => {
          const names = ['CallerName', 'Duration', 'Mute', 'Camera', 'Restart', 'EndCall', 'SwapViews'];
          const out = {};
          for (const name of names) {
            const el = document.querySelector(`[data-name="CallAnsweredPanel"] [data-name="${name}"]`);
            const r = el.getBoundingClientRect();
            const hit = document.elementsFromPoint(r.left + r.width / 2, r.top + r.height / 2)
              .find((e) => e.matches('.cs-obj') && e !== el.closest('[data-name="TopBar"]'));
            out[name] = hit?.closest('.cs-obj')?.dataset.name ?? 'nothing';
          }
          // Under the swap button: the caller's frame, now the corner view.
          const corner = document.querySelector('[data-name="SwapViews"]').getBoundingClientRect();
          out.corner = document.elementsFromPoint(corner.left + corner.width / 2, corner.top + corner.height / 2)
            .map((e) => e.closest('.view-frame')?.dataset.name).find(Boolean) ?? 'nothing';
          return out;
        });
        assert.deepEqual(reached, { CallerName: 'CallerName', Duration: 'Duration', Mute: 'Mute', Camera: 'Camera',
                                    Restart: 'Restart', EndCall: 'EndCall', SwapViews: 'SwapViews', corner: 'CallerFrame' });
      } finally {
        await app.close();
      }
    });
  }

  test('answered, the call connects, then the caller types and replies in their own bubble', async () => {
    const app = await openApp(browser, { viewport: { width: 390, height: 844 }, mobile: true });
    const shown = (name) => app.page.locator(`[data-name="${name}"]`).evaluate((el) => el.checkVisibility());
    try {
      await button(app, 'Start video call').click();
      await button(app, 'Answer').click();
      await app.page.getByText('Connecting…', { exact: true }).waitFor();
      assert.equal(await shown('CallAnsweredPanel'), false, 'the call shows while it connects');
      await button(app, 'What news?').click();
      await stepFrames(app, 1, 0.1);
      assert.deepEqual([await shown('Typing'), await shown('Reply')], [true, false]);
      await stepFrames(app, 20, 0.1);
      await app.page.locator('[data-name="Reply"]').waitFor();
      assert.equal(await shown('Typing'), false, 'still typing with the reply shown');
      await settle(app);  // the reply has popped in
      const look = (name) => app.page.locator(`[data-name="${name}"]`).evaluate((el) =>
        ({ left: el.getBoundingClientRect().left, background: getComputedStyle(el).backgroundColor }));
      assert.deepEqual(await look('Reply'), await look('Message'));
    } finally {
      await app.close();
    }
  });
});
