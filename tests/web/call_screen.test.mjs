// The answered call's screen: the corner view shows its picture as it is, before and after a
// swap (the invisible button over it that swaps the views carries no scrim).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { button, launch, openApp } from './support.mjs';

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
      await app.page.waitForFunction(() => document.querySelector('[data-name="CallerFrame"]').classList.contains('corner-view'));
      assert.deepEqual(await cover(), ['rgba(0, 0, 0, 0)', '1']);
    } finally {
      await app.close();
    }
  });
});
