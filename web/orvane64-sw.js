// Keeps this build's files for playing without a network. The build writes its version and its
// files in here, so a new build is a new worker: it fetches the new files into a cache of its own
// and drops the caches of older builds.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'orvane64-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// This build's copy first, so that a page never mixes the files of two builds; the network for
// anything else.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((response) => response || fetch(event.request)));
});
