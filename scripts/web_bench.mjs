#!/usr/bin/env node
// Speed of the web app in headless Chromium on this machine, served gzipped by scripts/serve.
// Every figure stands beside its floor, measured in the same run, so that it is read as a
// ratio on a shared machine:
//
// - sizes: the app shell (HTML, JS, wasm, CSS, the manifest and the sound list; scenes and
//   configuration are inside the module), gzipped, the module by part (its code, its data and
//   of that the scenes and configuration packed into it, the rest; each gzipped alone, so they
//   add up to a little more than the whole), and everything the first visit downloads
//   (bytes on the wire, sounds and the picture worker's script included), on a fresh browser
//   context;
// - the first frame on a slow phone connection (1.6 Mbit/s, 150 ms latency, by the DevTools
//   protocol's network emulation) and on localhost, from navigation to the first drawn frame,
//   fresh context; floor: a page that downloads an empty module and draws one frame;
// - CPU time (scripts/browser_cpu.mjs: /proc, not wall-clock task durations) over a steady
//   10 s of the menu, of the call ringing and of the answered call, in a browser no client
//   listens to (tests/web/bare_page.mjs), as a user's runs: the page's main thread against a
//   page whose animation-frame loop draws nothing (the floor), per second, and on the menu the
//   main thread and the picture worker per engine frame;
// - CPU time of the whole browser, all its processes, over 60 s of waiting for a delayed call
//   (the countdown, and the black standby), as a share of one core; floor: a blank page.
// Usage: node --experimental-websocket scripts/web_bench.mjs   (build the web app first: make web)
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { openBarePage } from '../tests/web/bare_page.mjs';
import { launch, serve, webDir } from '../tests/web/support.mjs';
import { cpuBetween, threadTimes } from './browser_cpu.mjs';
import { wasmSections } from './wasm_sections.mjs';

const kShellBudgetKb = 120;
const kFirstVisitBudgetKb = 300;
const kSlowFirstFrameBudgetMs = 900;
const kFirstFrameBudgetMs = 1000;
const kMainThreadBudgetRatio = 1.3;  // of the idle loop's
const kMenuFrameBudgetMs = 0.8;      // main thread and picture worker
const kWaitingBudgetPercent = 2;     // of one core
const kSlowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const kSteadySeconds = 10;
const kWaitSeconds = 60;

const shellFiles = readdirSync(webDir).filter((f) => /\.(wasm|js|html|css|webmanifest)$/.test(f) && f !== 'sw.js')
  .concat(['assets/sounds.json']);
const gzipped = shellFiles.map((f) => [f, gzipSync(readFileSync(join(webDir, f)), { level: 9 }).length]);
const shellKb = gzipped.reduce((sum, [, size]) => sum + size, 0) / 1024;

const gzipKb = (bytes) => gzipSync(bytes, { level: 9 }).length / 1024;
const sections = wasmSections(readFileSync(join(webDir, 'callstage.wasm')));
const sectionsKb = (test) => gzipKb(Buffer.concat(sections.filter(test).map((s) => s.body)));
// The packed files as the build minifies them (scripts/pack_text_files.py), one after another.
const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const packed = ['config/app.json', ...readdirSync(join(root, 'scenes')).filter((f) => f.endsWith('.json')).map((f) => `scenes/${f}`)]
  .map((f) => JSON.stringify(JSON.parse(readFileSync(join(root, f), 'utf8')))).join('');
const wasmParts = [['code', sectionsKb((s) => s.id === 10)], ['data', sectionsKb((s) => s.id === 11)],
                   ['  of it, the packed files', gzipKb(Buffer.from(packed))],
                   ['the other sections', sectionsKb((s) => s.id !== 10 && s.id !== 11)]];

// The floors' pages, in a folder of their own: a page that downloads an empty module and draws
// one frame (index.html), a page whose animation-frame loop draws nothing (idle.html), and a
// blank page (blank.html). Each says it is ready as the app does.
const floorDir = mkdtempSync(join(tmpdir(), 'callstage-floors-'));
writeFileSync(join(floorDir, 'empty.wasm'), Uint8Array.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
writeFileSync(join(floorDir, 'floor.js'), `
window.CallStageWeb = { stats: { frames: 0, firstFrameAt: 0 } };
const loop = location.pathname.endsWith('idle.html');
WebAssembly.instantiateStreaming(fetch('empty.wasm')).then(() => requestAnimationFrame(function frame() {
  const stats = CallStageWeb.stats;
  if (stats.frames++ === 0) {
    stats.firstFrameAt = performance.now();
    document.documentElement.dataset.ready = 'true';
  }
  if (loop) requestAnimationFrame(frame);
}));
`);
for (const name of ['index', 'idle']) {
  writeFileSync(join(floorDir, `${name}.html`), '<!doctype html><meta charset="utf-8"><script src="floor.js"></script>');
}
writeFileSync(join(floorDir, 'blank.html'), '<!doctype html><meta charset="utf-8"><script>' +
  'window.CallStageWeb = { stats: { frames: 0 } }; document.documentElement.dataset.ready = "true";</script>');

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
// Chooses the option of that label in the choice named `name`.
async function choose(page, name, label) {
  const select = `document.querySelector('[data-name=${JSON.stringify(name)}] select')`;
  await page.waitFor(select);
  await page.evaluate(`(() => { const s = ${select};
    s.selectedIndex = [...s.options].findIndex((o) => o.text === ${JSON.stringify(label)});
    s.dispatchEvent(new Event('change')); })()`);
}

// A first visit of `url` on a fresh context: ms to the first frame, and the bytes the page
// received until its sounds (`sounds` of them) have arrived. Without the service worker: once it has installed (its own
// downloads are not the page's), it would answer the page's later requests from its cache.
// A worker's script is fetched in the worker, whose arrival the page's protocol session never
// reports: such a request, sent and not seen finishing, is counted by fetching it again as the
// browser does (gzipped) and adding the bytes that arrive.
async function firstVisit(browser, url, network, sounds) {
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
    await page.goto(url);
    await page.waitForSelector('html[data-ready]', { state: 'attached', timeout: 60000 });
    const firstFrameMs = await page.evaluate(() => CallStageWeb.stats.firstFrameAt);
    await page.waitForFunction((count) => performance.getEntriesByType('resource')
      .filter((e) => e.name.endsWith('.ogg') && e.responseEnd > 0).length >= count, sounds, { timeout: 60000 });
    await page.waitForTimeout(500);
    for (const url of new Set(unfinished.values())) bytes += await wireBytes(url);
    return { firstFrameMs, kb: bytes / 1024 };
  } finally {
    await context.close();
  }
}

// The median first frame and download of `runs` first visits of `page` (of `dir`).
async function firstVisits(browser, dir, page, network, sounds, runs) {
  const server = await serve([], dir);
  try {
    const visits = [];
    for (let i = 0; i < runs; i++) visits.push(await firstVisit(browser, server.url + page, network, sounds));
    return { firstFrameMs: percentile(visits.map((v) => v.firstFrameMs), 0.5), kb: percentile(visits.map((v) => v.kb), 0.5) };
  } finally {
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

// The CPU milliseconds per second (cpuBetween's parts) of `seconds` of the page as it is, and
// its engine frames per second.
async function cpuPerSecond(page, seconds) {
  const frames = () => page.evaluate('CallStageWeb.stats.frames');
  const before = { threads: threadTimes(page.group), frames: await frames(), at: performance.now() };
  await sleep(seconds * 1000);
  const after = { threads: threadTimes(page.group), frames: await frames(), at: performance.now() };
  const wall = (after.at - before.at) / 1000;
  const spent = cpuBetween(before.threads, after.threads);
  return {
    browser: spent.browser / wall, main: spent.main / wall, workers: spent.workers / wall,
    frames: (after.frames - before.frames) / wall,
  };
}

// A bare page of `url`, ready and a second on.
async function readyPage(url) {
  const page = await openBarePage(url, { width: 360, height: 740 });
  await page.waitFor("document.documentElement.hasAttribute('data-ready')");
  await sleep(1000);
  return page;
}

async function floorCpu(url, seconds) {
  const page = await readyPage(url);
  try {
    return await cpuPerSecond(page, seconds);
  } finally {
    await page.close();
  }
}

const browser = await launch();
let slow, local, emptySlow, emptyLocal;
try {
  emptySlow = await firstVisits(browser, floorDir, '', kSlowNetwork, 0, 3);
  slow = await firstVisits(browser, webDir, '', kSlowNetwork, 3, 3);
  emptyLocal = await firstVisits(browser, floorDir, '', null, 0, 5);
  local = await firstVisits(browser, webDir, '', null, 3, 5);
} finally {
  await browser.close();
}

const floors = await serve([], floorDir);
let idle, blank;
try {
  idle = await floorCpu(floors.url + 'idle.html', kSteadySeconds);
  blank = await floorCpu(floors.url + 'blank.html', kWaitSeconds);
} finally {
  floors.stop();
  rmSync(floorDir, { recursive: true, force: true });
}

// The app's screens in turn on a fresh page: `visit(page)` measures them.
async function onApp(visit) {
  const server = await serve();
  const page = await readyPage(server.url);
  try {
    return await visit(page);
  } finally {
    await page.close();
    server.stop();
  }
}

const [menu, ringing, call] = await onApp(async (page) => {
  const menu = await cpuPerSecond(page, kSteadySeconds);
  await press(page, 'Start video call');
  await page.waitFor(visibleButton('Answer'));  // the call rings
  await sleep(1000);
  const ringing = await cpuPerSecond(page, kSteadySeconds);
  await press(page, 'Answer');
  await sleep(1000);
  return [menu, ringing, await cpuPerSecond(page, kSteadySeconds)];
});
const [countdown, standby] = await onApp(async (page) => {
  await press(page, 'Set up the call');
  await page.waitFor(visibleButton('Start call'));
  await sleep(1000);  // the set-up form has read the stored caller
  await choose(page, 'Delay', 'In 5 min');
  await sleep(1000);
  await press(page, 'Start call');
  await page.waitFor(visibleButton('Black screen'));
  await sleep(1000);
  const countdown = await cpuPerSecond(page, kWaitSeconds);
  await press(page, 'Black screen');
  await sleep(1000);
  return [countdown, await cpuPerSecond(page, kWaitSeconds)];
});

// A budget row of the table of make bench (scripts/bench_table.py formats and judges it).
const row = (label, value, budget, unit, note) =>
  console.log(['budget', `web: ${label}`, value.toFixed(3), budget, unit, note].join('\t'));
const ms = (value) => `${value.toFixed(1)} ms`;
console.log('web app (headless Chromium, served gzipped on localhost)');
for (const [file, size] of gzipped) {
  console.log(`  ${file.padEnd(32)} ${(size / 1024).toFixed(1).padStart(9)} KB gzipped`);
  if (file !== 'callstage.wasm') continue;
  for (const [part, kb] of wasmParts) console.log(`    ${part.padEnd(30)} ${kb.toFixed(1).padStart(9)} KB gzipped alone`);
}
row('app shell, gzipped', shellKb, kShellBudgetKb, 'KB', '');
row('first visit, all downloads', slow.kb, kFirstVisitBudgetKb, 'KB', '');
row('first frame, 1.6 Mbit/s and 150 ms', slow.firstFrameMs, kSlowFirstFrameBudgetMs, 'ms', `empty module ${ms(emptySlow.firstFrameMs)}`);
row('first frame, localhost', local.firstFrameMs, kFirstFrameBudgetMs, 'ms', `empty module ${ms(emptyLocal.firstFrameMs)}`);
const idleNote = `idle loop ${ms(idle.main)}/s`;
for (const [label, screen] of [['menu (music, pulses)', menu], ['ringing (ringtone, animations)', ringing],
                               ['answered call (camera, timer)', call]]) {
  row(`main-thread CPU vs idle loop, ${label}`, screen.main / idle.main, kMainThreadBudgetRatio, 'x',
      `${ms(screen.main)}/s, ${screen.frames.toFixed(0)} frames/s; ${idleNote}`);
}
row('main thread + picture worker CPU per menu frame', (menu.main + menu.workers) / menu.frames, kMenuFrameBudgetMs, 'ms',
    `main ${(menu.main / menu.frames).toFixed(3)}, worker ${(menu.workers / menu.frames).toFixed(3)}; idle loop ${(idle.main / idle.frames).toFixed(3)} ms/frame`);
for (const [label, screen] of [['countdown', countdown], ['black standby', standby]]) {
  row(`browser CPU waiting ${kWaitSeconds} s, ${label}`, screen.browser / 10, kWaitingBudgetPercent, '%',
      `${screen.frames.toFixed(1)} frames/s; blank page ${(blank.browser / 10).toFixed(2)} %`);
}
