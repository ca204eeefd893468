// Starts the app: checks for WebAssembly, compiles the module as it downloads (with a progress
// bar), gets the page ready (camera list, permission, sounds) and runs the C++ main().
'use strict';

(() => {
  const bar = document.getElementById('cs-progress');
  const fail = (message) => CallStageWeb.fatal(message);
  // A file that did not arrive: trying again may work. The user reads what happened in plain
  // words; which file and why goes to the console.
  const failedDownload = (detail) => CallStageWeb.fatal(
    'CallStage could not finish downloading. Check your internet connection, then try again.',
    { retry: true, detail });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run CallStage: it has no WebAssembly. Please use a current browser.');
    return;
  }

  class DownloadError extends Error {}

  // Compiles the module while it downloads, moving the progress bar; a failed download, also
  // one midway, names the file.
  async function compileWhileDownloading(url) {
    let response;
    try {
      response = await fetch(url);
    } catch (error) {
      throw new DownloadError(`Could not load ${url}: ${error.message}`);
    }
    if (!response.ok) throw new DownloadError(`Could not load ${url} (HTTP ${response.status})`);
    const total = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    let received = 0;
    let broken = null;
    const counted = new ReadableStream({
      async pull(controller) {
        try {
          const { done, value } = await reader.read();
          if (done) {
            controller.close();
            return;
          }
          received += value.length;
          if (total) bar.value = Math.min(1, received / total);
          controller.enqueue(value);
        } catch (error) {
          broken = new DownloadError(`Could not load ${url}: ${error.message}`);
          controller.error(broken);
        }
      },
    });
    try {
      return await WebAssembly.compileStreaming(
        new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }));
    } catch (error) {
      throw broken || error;
    }
  }

  // Without the list of sounds the app runs silent, and says so.
  const sounds = fetch('assets/sounds.json')
    .then((r) => {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.json();
    })
    .catch((error) => {
      CallStageWeb.failed('loading the list of sounds')(error);
      return [];
    });
  const pageReady = Promise.all([sounds.then((names) => CallStageWeb.init(names)),
                                 CallStageWeb.storage.open()]);
  const compiled = compileWhileDownloading('callstage.wasm');
  compiled.catch(() => {});  // reported when the module asks for it, below

  window.Module = {
    // The module compiled above is instantiated once the page is ready.
    instantiateWasm(imports, receive) {
      Promise.all([compiled, pageReady])
        .then(([module]) => WebAssembly.instantiate(module, imports))
        .then((instance) => receive(instance),
              (error) => (error instanceof DownloadError ? failedDownload : fail)(error.message));
      return {};
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail('CallStage stopped: ' + what),
  };

  const script = document.createElement('script');
  script.src = 'callstage.js';
  script.onerror = () => failedDownload('Could not load callstage.js');
  document.body.appendChild(script);

  // The service worker's install downloads every file again: only after the first frame, so
  // that it does not share the connection with what the first frame needs.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    CallStageWeb.firstFrame.then(() => navigator.serviceWorker.register('sw.js')).catch((error) => {
      console.warn('CallStage: offline use unavailable: ' + error.message);
    });
  }
})();
