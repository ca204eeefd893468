// Starts the app: checks for WebAssembly, downloads the module with a progress bar, gets
// the page ready (camera list, permission, sounds) and runs the C++ main().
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

  // Downloads a file, moving the progress bar; a failure, also one midway, names the file.
  async function download(url) {
    try {
      const response = await fetch(url);
      if (!response.ok) throw new DownloadError(`Could not load ${url} (HTTP ${response.status})`);
      const total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !total) return new Uint8Array(await response.arrayBuffer());
      const reader = response.body.getReader();
      const chunks = [];
      let received = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        received += value.length;
        bar.value = Math.min(1, received / total);
      }
      const bytes = new Uint8Array(received);
      let offset = 0;
      for (const chunk of chunks) {
        bytes.set(chunk, offset);
        offset += chunk.length;
      }
      return bytes;
    } catch (error) {
      throw error instanceof DownloadError ? error : new DownloadError(`Could not load ${url}: ${error.message}`);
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
  const wasmBytes = download('callstage.wasm');
  wasmBytes.catch(() => {});  // reported when the module asks for it, below

  window.Module = {
    // The module is instantiated from the bytes downloaded above, once the page is ready.
    instantiateWasm(imports, receive) {
      Promise.all([wasmBytes, pageReady])
        .then(([bytes]) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance),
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

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => {
        console.warn('CallStage: offline use unavailable: ' + error.message);
      });
    });
  }
})();
