#!/usr/bin/env node
// Speed of the web app in headless Chromium on this machine, served gzipped by scripts/serve:
//
// - sizes: the app shell (HTML, JS, wasm, CSS, the manifest and the sound list; scenes and
//   configuration are inside the module), gzipped, and everything the first visit downloads
//   (bytes on the wire, sounds and the picture worker's script included), on a fresh browser
//   context;
// - the first frame on a slow phone connection (1.6 Mbit/s, 150 ms latency, by the DevTools
//   protocol's network emulation), from navigation to the first drawn frame, fresh context;
// - the first frame on localhost, unthrottled;
// - main-thread work per frame as Chromium counts it (Performance.getMetrics: TaskDuration,
//   which holds script, style, layout and paint, a wall-clock sum of the main thread's tasks)
//   over a steady 10 s of the menu, of the call ringing and of the answered call, timed in a
//   browser no client listens to (tests/web/bare_page.mjs), as a user's runs.
// Usage: node --experimental-websocket scripts/web_bench.mjs   (build the web app first: make web)
import { readFileSync, readdirSync } from 'node:fs';
import { get } from 'node:http';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { openBarePage } from '../tests/web/bare_page.mjs';
import { launch, serve, webDir } from '../tests/web/support.mjs';

const kShellBudgetKb = 120;
const kFirstVisitBudgetKb = 300;
const kSlowFirstFrameBudgetMs = 900;
const kFirstFrameBudgetMs = 1000;
const kFrameBudgetMs = 1;
const kSlowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const kSteadySeconds = 10;

const shellFiles = readdirSync(webDir).filter((f) => /\.(wasm|js|html|css|webmanifest)$/.test(f) && f !== 'sw.js')
  .concat(['assets/sounds.json']);
const gzipped = shellFiles.map((f) => [f, gzipSync(readFileSync(join(webDir, f)), { level: 9 }).length]);
const shellKb = gzipped.reduce((sum, [, size]) => sum + size, 0) / 1024;

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// The visible button of that name, as an expression for the page; press() presses it.
const visibleButton = (name) => `[...document.querySelectorAll('button')].find((b) => b.checkVisibility() &&
    (b.getAttribute('aria-label') || b.textContent).trim() === ${JSON.stringify(name)})`;
async function press(page, name) {
  await page.waitFor(visibleButton(name));
  await page.evaluate(`${visibleButton(name)}.click()`);
}

// A first visit on a fresh context: ms to the first frame, and the bytes the page received
// until its sounds have arrived. Without the service worker: once it has installed (its own
// downloads are not the page's), it would answer the page's later requests from its cache.
// A worker's script is fetched in the worker, whose arrival the page's protocol session never
// reports: such a request, sent and not seen finishing, is counted by fetching it again as the
// browser does (gzipped) and adding the bytes that arrive.
async function firstVisit(browser, network) {
  const server = await serve();
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (network) await cdp.send('Network.emulateNetworkConditions', network);
    let bytes = 0;
    const unfinished = new Map();  // request id -> URL
    cdp.on('Network.requestWillBeSent', (e) => unfinished.set(e.requestId, e.request.url));
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; unfinished.delete(e.requestId); });
    cdp.on('Network.loadingFailed', (e) => unfinished.delete(e.requestId));
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready]', { state: 'attached', timeout: 60000 });
    const firstFrameMs = await page.evaluate(() => CallStageWeb.stats.firstFrameAt);
    await page.waitForFunction(() => performance.getEntriesByType('resource')
      .filter((e) => e.name.endsWith('.ogg') && e.responseEnd > 0).length >= 3, null, { timeout: 60000 });
    await page.waitForTimeout(500);
    for (const url of new Set(unfinished.values())) bytes += await wireBytes(url);
    return { firstFrameMs, kb: bytes / 1024 };
  } finally {
    await context.close();
    server.stop();
  }
}

// The bytes a gzip-accepting fetch of `url` receives: its headers and its encoded body.
function wireBytes(url) {
  return new Promise((resolve, reject) => {
    get(url, { headers: { 'Accept-Encoding': 'gzip' } }, (response) => {
      let size = response.rawHeaders.reduce((sum, field) => sum + field.length + 2, 0);
      response.on('data', (chunk) => { size += chunk.length; });
      response.on('end', () => resolve(size));
    }).on('error', reject);
  });
}

// Main-thread milliseconds per frame over kSteadySeconds, as Chromium counts them.
async function mainThreadPerFrame(page) {
  await page.send('Performance.enable');
  const sample = async () => {
    const { metrics } = await page.send('Performance.getMetrics');
    const task = metrics.find((m) => m.name === 'TaskDuration').value;
    return { task, frames: await page.evaluate('CallStageWeb.stats.frames') };
  };
  const start = await sample();
  await sleep(kSteadySeconds * 1000);
  const end = await sample();
  await page.send('Performance.disable');
  return ((end.task - start.task) * 1000) / (end.frames - start.frames);
}

const browser = await launch();
try {
  const slow = [];
  for (let i = 0; i < 3; i++) slow.push(await firstVisit(browser, kSlowNetwork));
  const local = [];
  for (let i = 0; i < 5; i++) local.push(await firstVisit(browser, null));

  const server = await serve();
  const page = await openBarePage(server.url, { width: 360, height: 740 });
  await page.waitFor("document.documentElement.hasAttribute('data-ready')");
  await sleep(1000);
  const menuMainThread = await mainThreadPerFrame(page);
  await press(page, 'Start video call');
  await page.waitFor(visibleButton('Answer'));  // the call rings
  await sleep(1000);
  const ringingMainThread = await mainThreadPerFrame(page);
  await press(page, 'Answer');
  await sleep(1000);
  const callMainThread = await mainThreadPerFrame(page);
  await page.close();
  server.stop();

  // A budget row of the table of make bench (scripts/bench_table.py formats and judges it).
  const row = (label, value, budget, unit) =>
    console.log(['budget', `web: ${label}`, value.toFixed(3), budget, unit].join('\t'));
  console.log('web app (headless Chromium, served gzipped on localhost)');
  for (const [file, size] of gzipped) console.log(`  ${file.padEnd(32)} ${(size / 1024).toFixed(1).padStart(9)} KB gzipped`);
  row('app shell, gzipped', shellKb, kShellBudgetKb, 'KB');
  row('first visit, all downloads', percentile(slow.map((v) => v.kb), 0.5), kFirstVisitBudgetKb, 'KB');
  row('first frame, 1.6 Mbit/s and 150 ms', percentile(slow.map((v) => v.firstFrameMs), 0.5), kSlowFirstFrameBudgetMs, 'ms');
  row('first frame, localhost', percentile(local.map((v) => v.firstFrameMs), 0.5), kFirstFrameBudgetMs, 'ms');
  row('main-thread work per frame, menu (music, pulses)', menuMainThread, kFrameBudgetMs, 'ms');
  row('main-thread work per frame, ringing (ringtone, animations)', ringingMainThread, kFrameBudgetMs, 'ms');
  row('main-thread work per frame, answered call (camera, timer)', callMainThread, kFrameBudgetMs, 'ms');
} finally {
  await browser.close();
}
