// The page shell as staged: the manifest lets the app turn with the phone (it has landscape
// layouts), and the page carries no deprecated meta tag that makes the browser warn; the
// manifest's screenshots, a phone's and a desktop's, are PNGs of their stated sizes that the
// service worker leaves out of the first visit.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { webDir } from './support.mjs';

test('the manifest allows any orientation and the page has no deprecated meta tag', () => {
  const manifest = JSON.parse(readFileSync(join(webDir, 'manifest.webmanifest'), 'utf8'));
  const page = readFileSync(join(webDir, 'index.html'), 'utf8');
  assert.deepEqual({ orientation: manifest.orientation, appleCapable: page.includes('apple-mobile-web-app-capable') },
                   { orientation: 'any', appleCapable: false });
});

test('the manifest lists a narrow and a wide screenshot, each a PNG of its size, none precached', () => {
  const manifest = JSON.parse(readFileSync(join(webDir, 'manifest.webmanifest'), 'utf8'));
  const worker = readFileSync(join(webDir, 'sw.js'), 'utf8');
  const shots = (manifest.screenshots ?? []).map((shot) => {
    const png = readFileSync(join(webDir, shot.src));
    const signature = png.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
    return {
      form: shot.form_factor,
      type: shot.type,
      stated: shot.sizes,
      actual: signature ? `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}` : 'not a PNG',
      precached: worker.includes(JSON.stringify(shot.src)),
    };
  });
  assert.deepEqual(shots.map((s) => s.form).sort(), ['narrow', 'wide'], JSON.stringify(shots));
  for (const shot of shots) {
    assert.deepEqual({ type: shot.type, size: shot.actual, precached: shot.precached },
                     { type: 'image/png', size: shot.stated, precached: false }, JSON.stringify(shot));
  }
});
