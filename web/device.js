// The page side of WebDevice (src/platform/web/web_device.h): vibration, the screen wake
// lock, full screen, the Back button, the user's reduced-motion setting, and the sound paused
// while the page is hidden.
//
// A feature the browser lacks is said once in the log and then left alone.
'use strict';

CallStageWeb.device = (() => {
  const said = new Set();
  const lacking = (feature, what) => {
    if (said.has(feature)) return;
    said.add(feature);
    CallStageWeb.warn(`web: this browser has no ${what}`);
  };

  function vibrate(pattern) {
    if (typeof navigator.vibrate !== 'function') {
      lacking('vibrate', 'vibration; the call rings without it');
      return;
    }
    navigator.vibrate(pattern);
  }

  // The wake lock is held while wanted, and asked for again when the page is shown again
  // (the browser lets it go while the page is hidden).
  let wakeWanted = false;
  let wakeLock = null;
  function acquire() {
    if (!('wakeLock' in navigator)) {
      lacking('wakeLock', 'screen wake lock; the screen may dim during the call');
      return;
    }
    if (wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then((lock) => {
      if (!wakeWanted) {
        lock.release();
        return;
      }
      wakeLock = lock;
      lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
    }, (error) => CallStageWeb.warn(`web: the screen cannot be kept on (${error.name})`));
  }
  function keepScreenOn(on) {
    wakeWanted = on;
    if (on) {
      acquire();
    } else if (wakeLock) {
      const lock = wakeLock;
      wakeLock = null;
      lock.release().catch(CallStageWeb.failed('letting the screen dim'));
    }
  }

  function fullscreen() {
    const root = document.documentElement;
    if (!root.requestFullscreen) {
      lacking('fullscreen', 'full screen mode');
      return;
    }
    if (document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' }).catch((error) => {
      CallStageWeb.warn(`web: full screen refused (${error.name})`);
    });
  }

  // Back: a scene that captures it, or a full-screen ad on screen (which Back closes), puts one
  // history entry of ours on top; Back pops it, the app hears `back` and the entry is put back.
  // A release leaves the entry where it is (going back from it while the next scene pushes its
  // own would race the browser's traversal and could leave the app); Back on it with nothing
  // captured goes on back, out of the app, as the user asked.
  let captured = false;
  let adShown = false;
  let ours = false;
  function hold() {
    if ((captured || adShown) && !ours) {
      history.pushState({ callstage: 'back' }, '');
      ours = true;
    }
  }
  function captureBack(on) {
    captured = on;
    hold();
  }
  function adOnScreen(on) {
    adShown = on;
    hold();
  }
  window.addEventListener('popstate', () => {
    if (!ours) return;
    ours = false;
    if (!captured && !adShown) {
      history.back();
      return;
    }
    // The scene may stay a while (an ad after End call): the next Back is its too.
    hold();
    if (CallStageWeb.app) CallStageWeb.app.back();
  });

  // The app holds pulsing pictures gentle while the user asks for reduced motion; it hears of
  // every change.
  const motion = window.matchMedia('(prefers-reduced-motion: reduce)');
  const reducedMotion = () => motion.matches;
  motion.addEventListener('change', () => {
    if (CallStageWeb.app) CallStageWeb.app.reducedMotion(motion.matches);
  });

  // A link that starts a call (`#call…`) or carries a caller (`#card=…`, docs/links.md) goes
  // to the app, at the start (which takes it) and on every change of the address, and leaves
  // the address at once, so that a reload or a bookmark of the page does not follow it again.
  function takeLink() {
    const link = location.hash.slice(1);
    if (!link.startsWith('call') && !link.startsWith('card=')) return '';
    history.replaceState(history.state, '', location.pathname + location.search);
    return link;
  }
  window.addEventListener('hashchange', () => {
    const link = takeLink();
    if (link && CallStageWeb.app) CallStageWeb.app.link(link);
  });

  // A hidden page is silent: the ringtone pauses and resumes where it was.
  document.addEventListener('visibilitychange', () => {
    const visible = document.visibilityState === 'visible';
    CallStageWeb.audio.hide(!visible);
    if (visible && wakeWanted) acquire();
  });

  return { vibrate, keepScreenOn, fullscreen, captureBack, adOnScreen, reducedMotion, takeLink };
})();
