// Keeps the whole site in one cache named after its version, so the game starts with the network gone.
// tools/web.sh writes the version (a hash of the site's files) and the file list into this file, so a
// new site is a new worker: it fills its own cache while the old one still serves, takes over at the
// next start, and drops the caches of older versions.
const VERSION = "__VERSION__";
const FILES = __FILES__;
const CACHE = "vornstory-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("vornstory-") && n !== CACHE)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The site's own files come from the cache (ignoring a query string), anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(request)));
});
