// The game's files kept for playing without a network. One cache per build, filled whole before
// this worker takes over, and the caches of other builds deleted once it does: a page never gets
// files of two builds. The build and its files are written in when the page is packed.
"use strict";
const BUILD = "@BUILD@";
const FILES = @FILES@;
const CACHE = "pactum-" + BUILD;
// The page itself is kept under one name, whatever address it was opened with.
const PAGE = "index.html";

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page is checked to be this build's (a newer one may have been put on the server since
    // this worker was fetched); a mismatch fails the install, and the next visit tries again.
    const page = await fetch(PAGE, { cache: "no-cache" });
    if (!page.ok || !(await page.clone().text()).includes('"' + BUILD + '"')) {
      throw new Error("the page on the server is not build " + BUILD);
    }
    // The versioned files are very likely in the browser's HTTP cache from this visit.
    await cache.addAll(FILES.map((name) => name + "?v=" + BUILD));
    await cache.put(PAGE, page);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== CACHE && name.startsWith("pactum-")) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    // The network first, so a new build shows as soon as it is there; the kept page without one.
    event.respondWith(fetch(request).catch(async () => (await caches.open(CACHE)).match(PAGE) || Response.error()));
    return;
  }
  // A file asked for without a build (the manifest's icons) is this build's: the cache holds no other.
  const unversioned = !new URL(request.url).searchParams.has("v");
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(request)) || (unversioned && (await cache.match(request, { ignoreSearch: true }))) ||
      fetch(request);
  })());
});
