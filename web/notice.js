// The page side of the incoming-call notification (WebDevice in src/platform/web/): asking
// whether the app may notify, and ringing through the service worker when a scheduled call
// comes due while the page is hidden.
//
// The deadline is kept on the wall clock. A hidden page's timers are throttled (and nothing
// runs once it is closed), so the notification comes when the browser next lets a timer run;
// the app itself catches up on the time it missed once it is shown again.
'use strict';

CallStageWeb.notice = (() => {
  const supported = () => 'Notification' in window && 'serviceWorker' in navigator;
  let timer = 0;
  let due = null;  // { at, title, vibrate } of the call to come

  function ask() {
    if (!supported()) {
      CallStageWeb.warn('web: this browser has no notifications; a call that comes due while the app is hidden rings when it is shown');
      return;
    }
    if (Notification.permission !== 'default') return;
    Notification.requestPermission().catch(CallStageWeb.failed('asking to show notifications'));
  }

  function show() {
    const call = due;
    due = null;
    if (!call || document.visibilityState === 'visible') return;
    if (!supported() || Notification.permission !== 'granted') {
      CallStageWeb.warn('web: notifications are not allowed; the call rings when the app is shown');
      return;
    }
    navigator.serviceWorker.ready.then((registration) => registration.showNotification(call.title, {
      tag: 'incoming-call', renotify: true, requireInteraction: true, vibrate: call.vibrate,
      icon: 'icons/icon-192.png', data: { url: location.href },
    })).catch((error) => CallStageWeb.warn(`web: the notification could not be shown (${error.message})`));
  }

  // A timer may fire a little before the wall clock reaches the deadline: it is set again.
  function check() {
    if (!due) return;
    const left = due.at - Date.now();
    if (left > 0) {
      clearTimeout(timer);
      timer = setTimeout(check, left);
      return;
    }
    show();
  }

  function incoming(seconds, title, vibrate) {
    cancel();
    due = { at: Date.now() + seconds * 1000, title, vibrate };
    timer = setTimeout(check, seconds * 1000);
  }

  function cancel() {
    clearTimeout(timer);
    due = null;
  }

  // A throttled timer may fire late: a page hidden after the deadline passed is checked too.
  document.addEventListener('visibilitychange', check);

  return { ask, incoming, cancel };
})();
