// CallStageWeb, the page side of the web backend (src/platform/web/page_calls.js), opens here:
// one part per job, each in a file named after it. This part is the log: the trace's lines to
// the console and the developer panel, and the page's own warnings, which go to the app's
// trace once the app runs (CallStageWeb.app) so that they read like its other lines.
'use strict';

const CallStageWeb = {
  // The app's ways in, handed over by the module when it starts running.
  app: null,
};
window.CallStageWeb = CallStageWeb;

(() => {
  const $ = (id) => document.getElementById(id);
  const kLogLines = 200;
  const logLines = [];
  const consoleOf = { log: 'log', warn: 'warn', error: 'error', call: 'debug', event: 'debug', state: 'debug' };

  function log(kind, line) {
    console[consoleOf[kind] || 'log'](line);
    logLines.push({ kind, line });
    if (logLines.length > kLogLines) logLines.shift();
    const panel = $('cs-devpanel');
    if (panel && !panel.hidden) renderDevPanel();
  }
  // A line of the page's own, into the app's trace (the log alone before the app runs).
  function warn(text) {
    if (CallStageWeb.app) {
      CallStageWeb.app.warn(text);
    } else {
      log('warn', text);
    }
  }
  // The one way the page reports what the browser refused: `failed(what)` is a handler for a
  // promise's rejection or a caught error, and warns once for each `what`. An AbortError is
  // the page's own doing (a play cut short by a new source or a pause), not a failure.
  const reported = new Set();
  const failed = (what) => (error) => {
    if ((error && error.name) === 'AbortError' || reported.has(what)) return;
    reported.add(what);
    warn(`web: ${what} failed (${(error && error.name) || error})`);
  };

  function renderDevPanel() {
    const list = $('cs-devlog');
    list.replaceChildren(...logLines.map(({ kind, line }) => {
      const row = document.createElement('li');
      row.className = 'cs-log-' + kind;
      row.textContent = line;
      return row;
    }));
    list.scrollTop = list.scrollHeight;
  }
  // The developer panel opens with the scene's developer-only controls, and closes alone
  // (so it covers nothing while they are used) or with them.
  function toggleDevPanel() {
    const panel = $('cs-devpanel');
    panel.hidden = !panel.hidden;
    document.documentElement.classList.toggle('cs-dev', !panel.hidden);
    if (!panel.hidden) renderDevPanel();
  }
  function initDevPanel() {
    $('cs-devpanel-close').addEventListener('click', () => { $('cs-devpanel').hidden = true; });
    window.addEventListener('keydown', (event) => {
      if (event.key === '`') toggleDevPanel();
    });
    if (location.hash === '#dev') toggleDevPanel();
  }

  Object.assign(CallStageWeb, { log, warn, failed, toggleDevPanel, initDevPanel });
})();
