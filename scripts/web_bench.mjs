#!/usr/bin/env node
// Speed of the web app in headless Chromium on this machine: the download size of the app
// (wasm + JS + HTML + CSS, gzipped; sounds apart), the time from navigation to the first
// drawn frame, and the C++ plus DOM work of a frame (the engine's frame and the writes to the
// page it makes; the browser's own layout and paint come after and are not counted).
// Usage: node scripts/web_bench.mjs   (build the web app first: make web)
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { button, launch, openApp, webDir } from '../tests/web/support.mjs';

const kSizeBudgetKb = 300;
const kFirstFrameBudgetMs = 1000;
const kFrameBudgetMs = 1;

const appFiles = readdirSync(webDir).filter((f) => /\.(wasm|js|html|css)$/.test(f) && f !== 'sw.js');
const gzipped = appFiles.map((f) => [f, gzipSync(readFileSync(join(webDir, f)), { level: 9 }).length]);
const totalKb = gzipped.reduce((sum, [, size]) => sum + size, 0) / 1024;

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
};
const recentFrames = (app) => app.page.evaluate(() => CallStageWeb.stats.recentMs.splice(0));

const browser = await launch();
try {
  const firstFrames = [];
  for (let i = 0; i < 5; i++) {
    const app = await openApp(browser, { listen: false });
    firstFrames.push(await app.page.evaluate(() => CallStageWeb.stats.firstFrameAt));
    await app.close();
  }

  const app = await openApp(browser, { listen: false });
  await app.page.waitForTimeout(500);
  await recentFrames(app);
  await app.page.waitForTimeout(3000);
  const menu = await recentFrames(app);
  await button(app, 'Start video call').click();
  await button(app, 'Answer').click();
  await app.page.waitForTimeout(500);
  await recentFrames(app);
  await app.page.waitForTimeout(3000);
  const call = await recentFrames(app);
  await app.close();

  // A budget row of the table of make bench (scripts/bench_table.py formats and judges it).
  const row = (label, value, budget, unit) =>
    console.log(['budget', `web: ${label}`, value.toFixed(3), budget, unit].join('\t'));
  console.log('web app (headless Chromium, localhost)');
  for (const [file, size] of gzipped) console.log(`  ${file.padEnd(32)} ${(size / 1024).toFixed(1).padStart(9)} KB gzipped`);
  row('download, gzipped', totalKb, kSizeBudgetKb, 'KB');
  row('first frame after navigation', percentile(firstFrames, 0.5), kFirstFrameBudgetMs, 'ms');
  for (const [label, frames] of [['menu (music, pulses)', menu], ['answered call (camera, timer)', call]]) {
    row(`frame work, ${label}, median`, percentile(frames, 0.5), kFrameBudgetMs, 'ms');
    row(`frame work, ${label}, p95`, percentile(frames, 0.95), kFrameBudgetMs, 'ms');
  }
} finally {
  await browser.close();
}
