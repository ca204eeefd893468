// Keeps the app working offline: every file of the built app is cached on install, and
// requests are answered from the cache first. A new build (a new file list or content)
// changes this file, so the browser installs the new version and drops the old cache.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'callstage-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('callstage-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.match(request, { ignoreSearch: true }).then((cached) => {
    if (cached) return cached;
    return fetch(request).catch(() => (request.mode === 'navigate' ? caches.match('./') : Response.error()));
  }));
});

// A tap on the incoming-call notification shows the app, which is ringing by then.
self.addEventListener('notificationclick', (event) => {
  event.notification.close();
  const url = (event.notification.data && event.notification.data.url) || './';
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((windows) => {
    const open = windows.find((client) => 'focus' in client);
    return open ? open.focus() : self.clients.openWindow(url);
  }));
});
