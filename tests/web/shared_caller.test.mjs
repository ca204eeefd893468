// A caller shared as a link in the page: "Share this caller" on one phone gives a link (the
// copy panel, where there is no share sheet) that carries the caller with their photo made
// small; another phone opens it, rings with the caller keeping nothing, and saves them when
// asked. A malformed card is a message on the menu.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { artifactDir, button, launch, openApp, root, settle, traceLines, waitForTrace } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const kPhone = { width: 390, height: 844 };
const named = (app, name) => app.page.locator(`[data-name="${name}"]`);
const pictureSrc = (app, name) => named(app, name).locator('.cs-raw img').getAttribute('src');

// Opens the page afresh at the part of an address after `#`, as following a link does.
async function openAt(app, fragment) {
  app.console.length = 0;
  await app.page.goto('about:blank');
  await app.page.goto(new URL(fragment, app.server.url).href);
  await app.page.waitForSelector('html[data-ready]', { state: 'attached' });
}

// Sets up a caller with a name and a photo and shares them; the link the panel offers.
async function shareCaller(app, name) {
  await button(app, 'Set up the call').click();
  await named(app, 'Name').locator('input').fill(name);
  await waitForTrace(app, `event input.text "Canvas/Form/Name" "${name}"`);
  await named(app, 'Photo').locator('input[type=file]')
    .setInputFiles(join(root, 'tests', 'scenarios', 'media', 'face.png'));
  await app.page.waitForFunction(() => (document.querySelector('[data-name="PreviewPicture"] .cs-raw img')?.src || '').startsWith('blob:'));
  await button(app, 'Share this caller').click();
  await app.page.locator('#cs-share').waitFor();
  return app.page.locator('#cs-share-text').textContent();
}

describe('a shared caller', () => {
  test('shared from one phone, opened on another: rings without keeping them, then saved', async () => {
    const sender = await openApp(browser, { viewport: kPhone });
    const receiver = await openApp(browser, { viewport: kPhone });
    try {
      const link = await shareCaller(sender, 'Kim Lee');
      const { hash } = new URL(link);
      assert.ok(link.startsWith(`${sender.server.url}#card=v1.`), link.slice(0, 80));
      assert.ok(link.length < 8192, `the link is ${link.length} bytes`);
      assert.ok(traceLines(sender).includes(`call share.link "Kim Lee — a caller for CallStage" "${hash.slice(1)}"`));
      const picture = hash.split('.')[2];
      assert.ok(picture && picture.length > 100, 'the link carries no picture');
      await button(sender, 'Copy').click();
      await button(sender, 'Link copied').waitFor();

      await openAt(receiver, `/${hash}`);
      await named(receiver, 'Name').getByText('Kim Lee', { exact: true }).waitFor();
      await button(receiver, 'Ring me with this caller').waitFor();
      assert.equal(new URL(receiver.page.url()).hash, '', 'the link stayed in the address');
      await receiver.page.waitForFunction(() => (document.querySelector('[data-name="Picture"] .cs-raw img')?.src || '').startsWith('blob:'));
      const shown = await named(receiver, 'Picture').locator('.cs-raw img').evaluate((img) => img.decode().then(() => img.naturalWidth));
      assert.equal(shown, 96, 'the picture is not the link\'s small one');
      for (const size of [{ width: 320, height: 568 }, kPhone, { width: 740, height: 360 }]) {
        await receiver.page.setViewportSize(size);
        await settle(receiver);
        await receiver.page.screenshot({ path: join(artifactDir, `phone-${size.width}x${size.height}-shared-caller.png`) });
      }
      await receiver.page.setViewportSize(kPhone);

      await button(receiver, 'Ring me with this caller').click();
      await button(receiver, 'Answer').waitFor();
      await named(receiver, 'CallerName').getByText('Kim Lee', { exact: true }).first().waitFor();
      const written = () => traceLines(receiver).filter((l) => l.startsWith('call storage.write'));
      assert.deepEqual(written(), [], 'a caller rung from a link was stored');

      await openAt(receiver, `/${hash}`);
      await button(receiver, 'Save caller').click();
      await named(receiver, 'Status').getByText('Kim Lee is saved among your callers.', { exact: true }).waitFor();
      const saved = written().find((l) => l.startsWith('call storage.write "caller-profile" ["media-'));
      assert.ok(saved, `the photo was not stored with the caller: ${written()}`);
      await openAt(receiver, '/');
      await button(receiver, 'Set up the call').click();
      await named(receiver, 'PreviewName').getByText('Kim Lee', { exact: true }).waitFor();
      assert.ok((await pictureSrc(receiver, 'PreviewPicture')).startsWith('blob:'));
      assert.deepEqual([...sender.errors, ...receiver.errors], []);
    } finally {
      await sender.close();
      await receiver.close();
    }
  });

  test('a card whose picture cannot be decoded shows the caller with the placeholder', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      const base64url = (bytes) => Buffer.from(bytes).toString('base64url');
      // A JPEG's start declaring 64 x 64 pixels, then bytes no decoder reads.
      const jpeg = Buffer.concat([Buffer.from('ffd8ffe000104a46494600010100000100010000ffc0001108004000400103011100', 'hex'),
                                  Buffer.alloc(300, 0x5a)]);
      await openAt(app, `/#card=v1.${base64url(JSON.stringify({ name: 'Pat' }))}.${base64url(jpeg)}`);
      await named(app, 'Name').getByText('Pat', { exact: true }).waitFor();
      await waitForTrace(app, `call storage.holdPicture ${jpeg.length}`);
      await app.page.waitForFunction(() => {
        const src = document.querySelector('[data-name="Picture"] .cs-raw img')?.src || '';
        return src !== '' && !src.startsWith('blob:');
      });
      assert.ok(app.console.some((m) => m.text.includes('cannot be shown; the placeholder is shown')));
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });

  test('a malformed card is a message on the menu', async () => {
    const app = await openApp(browser, { viewport: kPhone });
    try {
      await app.page.evaluate(() => { location.hash = '#card=v1.not-a-card!'; });
      const message = 'This caller card cannot be opened: it is damaged (the link was cut or changed).';
      await named(app, 'LinkProblem').getByText(message, { exact: true }).waitFor();
      await waitForTrace(app, `warn ${message}`);
      assert.equal(new URL(app.page.url()).hash, '');
    } finally {
      await app.close();
    }
  });
});
