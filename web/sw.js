// Keeps the game in the browser: every file of one version in one cache, so a later visit
// downloads only the page and the game plays without a network. A new version fills a cache
// of its own whole (or not at all) before it drops the old one, so no page mixes two versions.
const version = '@FOODSTALL_VERSION@';
const cacheName = 'foodstall-' + version;
const pageKey = './';
const files = [@FOODSTALL_CACHED_FILES@];

// The page is kept only if it is this version's (the server may have a newer one by now); a
// cache left half filled is dropped, and the worker of the version before stays.
async function keepThisVersion() {
  const cache = await caches.open(cacheName);
  try {
    await cache.addAll(files);
    const page = await fetch(pageKey, { cache: 'no-store' });
    if (!page.ok || !(await page.clone().text()).includes(`'${version}'`)) throw new Error('the page is of another version');
    await cache.put(pageKey, page);
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepThisVersion());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('foodstall-') && name !== cacheName).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page from the network, so a new version is seen at once; offline, the kept one.
    event.respondWith(fetch(request).catch(() => caches.open(cacheName).then((cache) => cache.match(pageKey))
      .then((page) => page || Response.error())));
    return;
  }
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(request))
    .then((kept) => kept || fetch(request)));
});
