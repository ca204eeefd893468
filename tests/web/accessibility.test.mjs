// Accessibility: axe-core on every screen at a phone's and a desktop's size, one top-level
// heading per screen, dialogs that hold the focus, focus on screen changes, the announced
// reply, and gentle pulses with reduced motion.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { button, launch, openApp, reachInterstitial, settle, stepFrames, traceLines, waitForConsole, waitForTrace, waitFrames } from './support.mjs';

// Run through the DevTools protocol, which the page's script policy does not govern.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const named = (app, name) => app.page.locator(`[data-name="${name}"]`);

// Each screen, reached from a fresh menu.
const screens = {
  menu: async () => {},
  'developer tools': async (app) => {
    await app.page.keyboard.press('`');
    await button(app, 'Developer tools').click();
    await app.page.locator('#cs-devpanel-close').click();  // the log, not the tools
    await button(app, 'Show banner').click();
    await app.page.locator('.cs-ad-banner').waitFor();
  },
  'share sheet': async (app) => {
    await button(app, 'Share').click();
    await app.page.locator('#cs-share').waitFor();
  },
  'mediation debugger': async (app) => {
    await waitForTrace(app, 'event ads.initialized');
    await app.page.keyboard.press('`');
    await button(app, 'Developer tools').click();
    await button(app, 'Ad debugger').click();
    await app.page.locator('.cs-ad-debugger').waitFor();
  },
  'set-up': async (app) => {
    await button(app, 'Set up the call').click();
    await named(app, 'Name').locator('input').waitFor();
  },
  'waiting for a scheduled call': async (app) => {
    await button(app, 'Set up the call').click();
    await named(app, 'Delay').locator('select').selectOption({ label: 'In 30 s' });
    await button(app, 'Start call').click();
    await named(app, 'Countdown').waitFor();
  },
  'incoming call': async (app) => {
    await button(app, 'Start video call').click();
    await button(app, 'Answer').waitFor();
  },
  'answered call': async (app) => {
    await button(app, 'Start video call').click();
    await button(app, 'Answer').click();
    await button(app, 'What news?').click();
    await stepFrames(app, 21, 0.1);
    await named(app, 'Reply').waitFor();
  },
  'test interstitial': async (app) => { await reachInterstitial(app); },
  'developer log': async (app) => {
    await app.page.keyboard.press('`');
    await app.page.locator('#cs-devlog li').first().waitFor();
  },
};

describe('axe-core finds nothing and each screen has one top-level heading', () => {
  for (const [size, viewport] of [['phone', { width: 390, height: 844 }], ['desktop', { width: 1280, height: 800 }]]) {
    test(`at ${size} size`, async () => {
      for (const [screen, reach] of Object.entries(screens)) {
        const app = await openApp(browser, { viewport });
        try {
          await reach(app);
          await settle(app);
          await app.page.evaluate(axeSource);
          const violations = await app.page.evaluate(async () => (await axe.run(document)).violations
            .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
          assert.deepEqual(violations, [], `${screen} at ${size}`);
          // The page's own dialogs have their own titles; the screen behind keeps one.
          const headings = await app.page.evaluate(() => [...document.querySelectorAll('[role=heading][aria-level="1"], h1')]
            .filter((el) => el.checkVisibility()).map((el) => el.textContent));
          assert.equal(headings.length, 1, `${screen} at ${size}: top-level headings ${JSON.stringify(headings)}`);
        } finally {
          await app.close();
        }
      }
    });
  }
});

// The element that has the focus: a scene object's name, else its text.
const focused = (app) => app.page.evaluate(() => {
  const el = document.activeElement;
  return el === document.body ? 'body' : (el.dataset.name || el.textContent.trim());
});

describe('focus', () => {
  test('moves to the new screen\'s heading on every screen change', async () => {
    const app = await openApp(browser);
    try {
      await app.page.waitForFunction(() => document.activeElement.dataset.name === 'Title');
      await button(app, 'Start video call').press('Enter');
      await app.page.waitForFunction(() => document.activeElement.dataset.name === 'CallerName' &&
                                           document.activeElement.closest('[data-name="Incoming"]'));
      await button(app, 'Answer').press('Enter');
      await app.page.waitForFunction(() => document.activeElement.closest('[data-name="TopBar"]'));
      assert.equal(await focused(app), 'CallerName');
      // The keyboard goes on from the heading to the screen's controls.
      await app.page.keyboard.press('Tab');
      assert.equal(await app.page.evaluate(() => document.activeElement.tagName), 'BUTTON');
    } finally {
      await app.close();
    }
  });

  // Each dialog: how it opens, how it closes, and the control that had the focus before.
  const dialogs = [
    { name: 'the share sheet', dialog: '#cs-share', returnsTo: 'Share',
      open: (app) => button(app, 'Share').press('Enter'),
      close: (app) => app.page.keyboard.press('Escape') },
    { name: 'the mediation debugger', dialog: '.cs-ad-debugger', returnsTo: 'AdDebugger',
      open: async (app) => {
        await app.page.keyboard.press('`');
        await button(app, 'Developer tools').click();
        await button(app, 'Ad debugger').click();
      },
      close: (app) => app.page.locator('.cs-ad-debugger').getByRole('button', { name: 'Close' }).click() },
  ];
  for (const { name, dialog, returnsTo, open, close } of dialogs) {
    test(`${name} holds the focus, leaves the rest inert and gives the focus back`, async () => {
      const app = await openApp(browser);
      try {
        await open(app);
        await app.page.locator(dialog).waitFor();
        const inside = () => app.page.evaluate((d) => document.querySelector(d).contains(document.activeElement), dialog);
        assert.ok(await inside(), 'the dialog took the focus');
        for (let i = 0; i < 8; i++) {
          await app.page.keyboard.press(i < 4 ? 'Tab' : 'Shift+Tab');
          assert.ok(await inside(), `Tab ${i + 1} left the dialog for ${await focused(app)}`);
        }
        assert.equal(await app.page.evaluate(() => document.getElementById('cs-scene').inert), true);
        await close(app);
        await app.page.locator(dialog).waitFor({ state: 'hidden' });
        assert.equal(await app.page.evaluate(() => document.getElementById('cs-scene').inert), false);
        assert.equal(await focused(app), returnsTo);
      } finally {
        await app.close();
      }
    });
  }
});

test('the incoming call is announced with the caller\'s name', async () => {
  const app = await openApp(browser);
  try {
    await button(app, 'Start video call').click();
    await app.page.waitForFunction(() => document.getElementById('cs-live').textContent === 'Incoming video call from Alex Morgan')
      .catch(async () => assert.fail(`the page's live region read ${JSON.stringify(await app.page.locator('#cs-live').textContent())}`));
  } finally {
    await app.close();
  }
});

test('the menu\'s tab order goes down the buttons as they are seen', async () => {
  for (const viewport of [{ width: 390, height: 844 }, { width: 740, height: 360 }]) {
    const app = await openApp(browser, { viewport });
    try {
      await app.page.waitForFunction(() => document.activeElement.dataset.name === 'Title');
      const order = [];
      for (let i = 0; i < 4; i++) {
        await app.page.keyboard.press('Tab');
        order.push(await app.page.evaluate(() => {
          const box = document.activeElement.getBoundingClientRect();
          return { name: document.activeElement.textContent.trim(), top: Math.round(box.top), left: Math.round(box.left) };
        }));
      }
      const seen = [...order].sort((a, b) => a.top - b.top || a.left - b.left);
      assert.deepEqual(order.map((o) => o.name), seen.map((o) => o.name),
                       `${viewport.width}x${viewport.height}: tab order ${JSON.stringify(order)}`);
    } finally {
      await app.close();
    }
  }
});

// Each screen Escape closes (what is on screen after it), and those where it must do nothing.
test('Escape closes the set-up, the interstitial and the ad debugger, and never ends a call', async () => {
  const cases = [
    { where: 'the set-up', reach: (app) => button(app, 'Set up the call').click(),
      shown: (app) => named(app, 'Name').locator('input').waitFor(),
      after: (app) => button(app, 'Start video call').waitFor() },
    { where: 'the test interstitial', reach: (app) => reachInterstitial(app), shown: async () => {},
      after: async (app) => {
        await app.page.locator('.cs-ad-full').waitFor({ state: 'detached' });
        await app.page.getByRole('heading', { name: 'Set up the call' }).waitFor();
      } },
    { where: 'the ad debugger',
      reach: async (app) => {
        await waitForTrace(app, 'event ads.initialized');
        await app.page.keyboard.press('`');
        await button(app, 'Developer tools').click();
        await button(app, 'Ad debugger').click();
      },
      shown: (app) => app.page.locator('.cs-ad-debugger').waitFor(),
      after: (app) => app.page.locator('.cs-ad-debugger').waitFor({ state: 'detached' }) },
  ];
  for (const { where, reach, shown, after } of cases) {
    const app = await openApp(browser);
    try {
      await reach(app);
      await shown(app);
      await app.page.keyboard.press('Escape');
      await after(app);
    } finally {
      await app.close();
    }
  }
  const calls = [
    { where: 'ringing', reach: (app) => button(app, 'Start video call').click(), stays: 'Answer' },
    { where: 'in the call', reach: async (app) => {
      await button(app, 'Start video call').click();
      await button(app, 'Answer').click();
    }, stays: 'End call' },
  ];
  for (const { where, reach, stays } of calls) {
    const app = await openApp(browser);
    try {
      await reach(app);
      await button(app, stays).waitFor();
      const loads = traceLines(app).filter((l) => l.startsWith('call scene.load')).length;
      await app.page.keyboard.press('Escape');
      await waitFrames(app, 3);
      assert.equal(traceLines(app).filter((l) => l.startsWith('call scene.load')).length, loads, `Escape left the call (${where})`);
      assert.ok(await button(app, stays).isVisible(), `${where}: ${stays} is gone after Escape`);
    } finally {
      await app.close();
    }
  }
});

test('the reply is announced by the page\'s live region', async () => {
  const app = await openApp(browser);
  try {
    await button(app, 'Start video call').click();
    await button(app, 'Answer').click();
    assert.equal(await app.page.locator('#cs-live').getAttribute('role'), 'status');
    await button(app, 'What news?').click();
    await stepFrames(app, 21, 0.1);
    await named(app, 'Reply').waitFor();
    assert.equal(await app.page.locator('#cs-live').textContent(),
                 await named(app, 'Reply').textContent());
  } finally {
    await app.close();
  }
});

test('with reduced motion the pulses stay within 1.02 times and the glow keeps its colour', async () => {
  for (const asked of ['at the start', 'while the app runs']) await withReducedMotion(asked);
});

async function withReducedMotion(asked) {
  const app = await openApp(browser, { reducedMotion: asked === 'at the start' ? 'reduce' : 'no-preference' });
  try {
    if (asked === 'while the app runs') {
      await waitFrames(app, 30);
      // The page hears of the change before this later listener does.
      await app.page.evaluate(() => {
        window.motionChanged = new Promise((resolve) =>
          matchMedia('(prefers-reduced-motion: reduce)').addEventListener('change', resolve, { once: true }));
      });
      await app.page.emulateMedia({ reducedMotion: 'reduce' });
      await app.page.evaluate(() => window.motionChanged);
      await waitFrames(app, 1);
    }
    // The logo's scale and the glow's colour on every frame from here to ten frames after the
    // music's next beat.
    await app.page.evaluate(() => {
      window.pulses = [];
      const sample = () => {
        if (window.pulses === null) return;
        window.pulses.push({ scale: CallStageWeb.dom.drawn('Logo').scale, colour: CallStageWeb.dom.drawn('Glow').colour.join() });
        requestAnimationFrame(sample);
      };
      requestAnimationFrame(sample);
    });
    const beats = () => app.console.filter((m) => m.text.endsWith('log beat')).length;
    const before = beats();
    await waitForConsole(app, () => beats() > before, 'a beat in the music');
    await waitFrames(app, 10);
    const pulses = await app.page.evaluate(() => {
      const taken = window.pulses;
      window.pulses = null;
      return taken;
    });
    const largest = Math.max(...pulses.flatMap((p) => p.scale));
    const colours = new Set(pulses.map((p) => p.colour));
    assert.ok(largest <= 1.02 + 1e-9, `asked ${asked}: the logo grew to ${largest}`);
    assert.equal(colours.size, 1, `asked ${asked}: the glow flashed through ${[...colours].join(', ')}`);
  } finally {
    await app.close();
  }
}
