// The offline copy: every file of the page is kept on the first visit, and served from there before the network,
// so the game starts without one. A new build has a new version name and replaces the whole copy at once.
const VERSION = 'lumivax-@VERSION@';
const FILES = [
  './', 'index.html', 'lumivax.js', 'lumivax.wasm', 'lumivax.data', 'manifest.webmanifest',
  'icon-48.png', 'icon-180.png', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
      caches.keys()
          .then((names) => Promise.all(names.filter((n) => n.startsWith('lumivax-') && n !== VERSION).map((n) => caches.delete(n))))
          .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(VERSION);
    // The page's address may carry options (?events, ?seed): it is still the one page.
    const kept = request.mode === 'navigate' ? await cache.match('index.html') :
                                               await cache.match(request, {ignoreSearch: true});
    if (kept) return kept;
    return fetch(request);
  })());
});
