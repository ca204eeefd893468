// The page's start, frames and last word: CallStageWeb.init gets everything the first frame
// needs (the stage, the camera list and permission, the sounds, the panels), frameDone ends
// each engine frame, stats counts them (read by the speed script and the tests), firstFrame
// settles once the first is drawn, and fatal shows an error in place of the app.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const web = CallStageWeb;

  const stats = { frames: 0, firstFrameAt: 0 };
  let drawn;
  const firstFrame = new Promise((settle) => { drawn = settle; });
  function frameDone() {
    if (stats.frames === 0) {
      stats.firstFrameAt = performance.now();
      document.documentElement.dataset.ready = 'true';
      $('cs-loader').hidden = true;
      // The sounds come after what the first frame needs.
      web.audio.fetchAll();
      drawn();
    }
    if (web.dom.frameDone()) web.frames.busy();
    stats.frames += 1;
  }

  // The loading screen's last word; `retry` offers a Retry button (a download that failed
  // may work the next time), which loads the page again; `detail` is for the console only.
  function fatal(message, { retry = false, detail = '' } = {}) {
    const loader = $('cs-loader');
    loader.hidden = false;
    loader.classList.add('cs-failed');
    $('cs-loader-message').textContent = message;
    const again = $('cs-retry');
    again.hidden = !retry;
    if (retry) {
      again.onclick = () => location.reload();
      again.focus();
    }
    console.error('CallStage: ' + message + (detail ? ` (${detail})` : ''));
  }

  async function init(soundNames) {
    web.dom.root = $('cs-scene');
    web.screen.observe(web.dom.root);
    await Promise.all([web.permission.init(), web.camera.init()]);
    web.audio.init(soundNames);
    web.share.init();
    web.initDevPanel();
  }

  Object.assign(web, { init, frameDone, fatal, stats, firstFrame });
})();
