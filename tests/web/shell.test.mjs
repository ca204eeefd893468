// The page shell as staged: the manifest lets the app turn with the phone (it has landscape
// layouts), and the page carries no deprecated meta tag that makes the browser warn.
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
