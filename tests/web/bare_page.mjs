// A page of the app in a Chromium that only the DevTools protocol's Performance and evaluation
// drive, as a user's browser runs it: no client listens to its console. (Playwright enables
// the protocol's Runtime domain on every page, which makes each console line capture and send
// a stack trace: a page that logs on every frame would be timed with that cost.)
// Needs node --experimental-websocket (node 20).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromiumFlags, kPatience } from './support.mjs';

// Opens `url` at `viewport`; resolves to { evaluate(expression), send(method, params), close() }.
export async function openBarePage(url, viewport) {
  const profile = mkdtempSync(join(tmpdir(), 'callstage-bare-'));
  const chromium = spawn('/usr/bin/chromium', [
    '--headless', '--no-sandbox', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    `--window-size=${viewport.width},${viewport.height}`, ...chromiumFlags, 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe'], detached: true });  // its own process group
  const browserUrl = await new Promise((resolve, reject) => {
    let text = '';
    chromium.stderr.setEncoding('utf8');
    chromium.stderr.on('data', (chunk) => {
      text += chunk;
      const match = /DevTools listening on ws:\/\/([^/]+)\//.exec(text);
      if (match) resolve(`http://${match[1]}`);
    });
    chromium.on('exit', (code) => reject(new Error(`chromium exited with ${code}: ${text}`)));
  });
  const [target] = (await (await fetch(`${browserUrl}/json/list`)).json()).filter((t) => t.type === 'page');
  const socket = new WebSocket(target.webSocketDebuggerUrl);
  await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
  let nextId = 1;
  const pending = new Map();
  socket.onmessage = (event) => {
    const message = JSON.parse(event.data);
    const call = pending.get(message.id);
    if (!call) return;
    pending.delete(message.id);
    if (message.error) call.reject(new Error(message.error.message));
    else call.resolve(message.result);
  };
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject });
    socket.send(JSON.stringify({ id, method, params }));
  });
  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await send('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  };
  await send('Emulation.setDeviceMetricsOverride',
    { width: viewport.width, height: viewport.height, deviceScaleFactor: 1, mobile: false });
  await send('Page.navigate', { url });
  return {
    // The browser's process group: its processes' CPU time is in /proc (scripts/browser_cpu.mjs).
    group: chromium.pid,
    send,
    evaluate,
    // Resolves once `expression` is true (polled), or fails after `timeout` ms.
    async waitFor(expression, timeout = kPatience) {
      const end = Date.now() + timeout;
      while (!(await evaluate(`Boolean(${expression})`).catch(() => false))) {
        if (Date.now() > end) throw new Error(`not within ${timeout} ms: ${expression}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    },
    close() {
      socket.close();
      // The whole group: Chromium's helper processes write the profile too.
      process.kill(-chromium.pid, 'SIGTERM');
      return new Promise((resolve) => chromium.on('exit', () => {
        rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
        resolve();
      }));
    },
  };
}
