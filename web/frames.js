// CallStageWeb.frames: the loop that runs the engine (CallStageWeb.app.tick), one frame per
// animation frame while the scene moves. Once the scene has stood still for kStillFrames
// frames (nothing changed on the stage, nothing sent to the picture worker, no sound read for
// a spectrum the scene may move to) the loop sleeps
// between frames: it wakes when the engine's next timed work is due (a delayed call, a
// routine's wait), and at least every kStillMs so that a clock on screen keeps time. A frame
// that changes something while it sleeps is followed by one more at once; when that one
// changes something too, the scene moves again and every animation frame runs. Any call of the
// page into the app (a tap, typed text, a camera's change) and a change of the page's size or
// visibility wake it at once. A waiting screen so costs the phone a frame every kStillMs, not
// sixty a second. A hidden page gets no animation frames, asleep or not.
'use strict';

CallStageWeb.frames = (() => {
  const kStillFrames = 30;
  const kStillMs = 250;
  const observer = new MutationObserver(() => {});
  let still = 0;          // frames in a row that changed nothing
  let asleep = false;
  let busy = false;       // this frame did work the stage's elements do not show
  let lastChanged = false;
  let timer = 0;
  let requested = false;  // an animation frame is asked for

  function request() {
    timer = 0;
    if (requested) return;
    requested = true;
    requestAnimationFrame(frame);
  }

  function frame(timestamp) {
    requested = false;
    const dueSeconds = CallStageWeb.app.tick(timestamp);
    const changed = busy || observer.takeRecords().length > 0;
    busy = false;
    if (!asleep) {
      still = changed ? 0 : still + 1;
      asleep = still >= kStillFrames;
    } else if (changed && lastChanged) {
      asleep = false;
      still = 0;
    }
    lastChanged = changed;
    if (!asleep || changed) request();
    else timer = setTimeout(request, Math.min(kStillMs, dueSeconds * 1000));
  }

  function wake() {
    still = 0;
    if (!asleep) return;
    asleep = false;
    if (timer) {
      clearTimeout(timer);
      request();
    }
  }

  return {
    // Starts the loop once the app runs: every call of CallStageWeb.app but the loop's own
    // wakes it.
    start() {
      observer.observe(document.getElementById('cs-stage'),
        { attributes: true, childList: true, characterData: true, subtree: true });
      const app = CallStageWeb.app;
      for (const [name, call] of Object.entries(app)) {
        if (name !== 'tick') app[name] = (...args) => { wake(); return call(...args); };
      }
      window.addEventListener('resize', wake);
      document.addEventListener('visibilitychange', wake);
      request();
    },
    // This frame did work the stage's elements do not show: it drew on the worker's canvases,
    // or read the sound for a spectrum.
    busy() {
      busy = true;
    },
    // Whether the loop sleeps between frames (for the browser tests).
    asleep: () => asleep,
  };
})();
