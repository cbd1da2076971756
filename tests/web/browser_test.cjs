// The game's page in Debian's Chromium, headless, served by the game's own server
// (tools/web/serve.cjs), driven as a person on a phone would: the first visit's transfer, the
// manifest and Chrome's installability verdict; it loads and shows a level (the player's colour
// where the game says the player is), nothing moves while the page is hidden, the opening
// dialogue's options are tapped and its contract signed with a finger while the screen is kept
// awake (the first touch makes the page's audio context, never earlier), a drag on the screen
// (touch or mouse) walks the player that way, the full-screen button, walking up to a character
// vibrates the phone with the filling ring's pattern, after a reload the saved progress is still
// there, with the server gone the page still starts and plays, a new build's files replace the old
// ones in the worker's cache, the canvas follows the page's size and its capped pixel ratio with
// the game kept portrait, a phone held sideways shows the "turn your phone" screen, the console
// holds no error; and a browser without what the game needs, or whose start fails, is told so in
// words.
//
// node tests/web/browser_test.cjs BUILD_FOLDER   (scripts/web test installs puppeteer-core)
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { serve } = require("../../tools/web/serve.cjs");

const folder = path.resolve(process.argv[2] || "build/web/app/web");
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const shots = path.resolve(process.env.SHOTS || path.join(folder, "..", "..", "..", "web-test", "shots"));
const phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
// The first visit's whole transfer (page, game, data, icons, the worker and what it keeps).
const firstVisitLimit = 1.5 * 1024 * 1024;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures += 1;
  return ok;
}

// One request to the server: status, headers and the body's length as sent.
function fetchRaw(port, target, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: "127.0.0.1", port, path: target, headers }, (response) => {
      let bytes = 0;
      response.on("data", (chunk) => { bytes += chunk.length; });
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, bytes }));
    }).on("error", reject);
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const look = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._PactumWebLook())));
// Where a world point shows on the page now, or null.
const pagePointOf = (page, [x, y, z]) =>
  page.evaluate((x, y, z) => JSON.parse(Module.UTF8ToString(Module._PactumWebPagePointOf(x, y, z))), x, y, z);
// Resolves after the page has shown `count` more animation frames (the game steps in each one).
const frames = (page, count) =>
  page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
        next(count);
      }),
    count);

async function waitFor(what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(200);
  }
}

function hue([r, g, b]) {
  const max = Math.max(r, g, b), min = Math.min(r, g, b), d = max - min;
  if (d < 1e-6) return 0;
  let h = max === r ? ((g - b) / d) % 6 : max === g ? (b - r) / d + 2 : (r - g) / d + 4;
  return (h * 60 + 360) % 360;
}
const hueDistance = (a, b) => Math.min(Math.abs(a - b), 360 - Math.abs(a - b));

// Takes a screenshot of the page and looks in a small square around (x, y) (CSS pixels) for a pixel
// of the given colour's hue (lighting changes brightness, not hue). Returns the nearest hue distance.
async function hueNear(page, x, y, colour) {
  const png = await page.screenshot({ encoding: "base64" });
  const pixels = await page.evaluate(async (data, x, y) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    // The screenshot is in device pixels.
    const scale = image.width / window.innerWidth, cx = x * scale, cy = y * scale;
    const r = 6, x0 = Math.max(0, Math.round(cx) - r), y0 = Math.max(0, Math.round(cy) - r);
    return Array.from(context.getImageData(x0, y0, 2 * r + 1, 2 * r + 1).data);
  }, png, x, y);
  const want = hue(colour);
  let best = 360;
  for (let i = 0; i < pixels.length; i += 4) {
    const p = [pixels[i], pixels[i + 1], pixels[i + 2]];
    if (Math.max(...p) - Math.min(...p) > 30) best = Math.min(best, hueDistance(hue(p), want));
  }
  return best;
}

async function open(page, url) {
  await page.goto(url, { waitUntil: "load" });
  await waitFor("the game to start", 60, () => page.evaluate(() => document.body.dataset.started === "1"));
  return waitFor("the level to show the player", 60, async () => (await look(page)).player);
}

// Hides or shows the page as switching tabs does for the game: the page's visibility and its
// change event (the animation frames keep coming here, so a game that ignored it would go on).
const setHidden = (page, hidden) =>
  page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);

// One finger stroke through page points, one point per animation frame, by touch or with the
// mouse's left button.
async function stroke(page, points, device = "touch") {
  const [down, move, up] = device === "touch"
    ? [(p) => page.touchscreen.touchStart(p.x, p.y), (p) => page.touchscreen.touchMove(p.x, p.y), () => page.touchscreen.touchEnd()]
    : [async (p) => { await page.mouse.move(p.x, p.y); await page.mouse.down(); }, (p) => page.mouse.move(p.x, p.y), () => page.mouse.up()];
  await down(points[0]);
  await frames(page, 1);
  for (const p of points.slice(1)) {
    await move(p);
    await frames(page, 1);
  }
  await up();
  await frames(page, 1);
}

// A signature across the lower half of the contract: two waves left to right.
function signature(contract) {
  const points = [];
  for (let i = 0; i <= 24; i += 1) {
    const t = i / 24;
    points.push({
      x: contract.left + (contract.right - contract.left) * (0.15 + 0.7 * t),
      y: contract.bottom - (contract.bottom - contract.top) * (0.3 + 0.08 * Math.sin(t * 4 * Math.PI)),
    });
  }
  return points;
}

// A drag from the lower middle of the screen, `direction` a unit vector on the page; returns how
// far the player walked (world units) and which way it went on the page.
async function walk(page, device, direction) {
  const before = await waitFor("the player to be shown", 30, async () => (await look(page)).player);
  const viewport = page.viewport();
  const origin = { x: viewport.width * 0.5, y: viewport.height * 0.65 };
  const reach = viewport.width * 0.2;  // a full-speed drag
  const points = [origin];
  for (let i = 1; i <= 36; i += 1) {
    const r = (reach * Math.min(i, 6)) / 6;
    points.push({ x: origin.x + direction.x * r, y: origin.y + direction.y * r });
  }
  await stroke(page, points, device);
  const after = await waitFor("the player after the drag", 10, async () => (await look(page)).player)
    .catch(async (e) => { throw new Error(`${e.message}: ${JSON.stringify(await look(page))}`); });
  const walked = Math.hypot(...after.world.map((v, i) => v - before.world[i]));
  // The way it went as seen from where the camera is now: from one world unit back along the walk
  // (a long walk can leave its start behind the camera) to where it stopped.
  const back = after.world.map((v, i) => v - (v - before.world[i]) * Math.min(1, 1 / Math.max(walked, 1e-6)));
  const [from, to] = [await pagePointOf(page, back), await pagePointOf(page, after.world)];
  const [dx, dy] = [to.x - from.x, to.y - from.y];
  const along = (dx * direction.x + dy * direction.y) / Math.max(1e-6, Math.hypot(dx, dy));
  return { after, walked, dx, dy, along };
}

// Whether the game steps: frames counted over `count` animation frames.
async function stepsOver(page, count) {
  const start = (await look(page)).frames;
  await frames(page, count);
  return (await look(page)).frames - start;
}

// The service worker's caches and, for each, the addresses it holds (paths with their query).
const cachesNow = (page) =>
  page.evaluate(async () => {
    const all = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      all[name] = (await cache.keys()).map((r) => { const u = new URL(r.url); return u.pathname + u.search; }).sort();
    }
    return all;
  });

// What a build's cache must hold: the page, and every file the page loads, asked for with its build.
const cacheOf = (build) => ["/index.html", ...["icons/icon-192.png", "icons/icon-512.png", "manifest.webmanifest",
  "pactum.data", "pactum.js", "pactum.wasm"].map((f) => `/${f}?v=${build}`)].sort();

const buildOf = (where) => JSON.parse(fs.readFileSync(path.join(where, "page.json"), "utf8")).build;

// The server's answers: only the game's files, with their types, cache policy and encodings.
async function checkServer(port) {
  const build = buildOf(folder);
  const plain = (name) => fs.statSync(path.join(folder, name)).size;
  const cases = [
    { what: "/ is the page, revalidated on every use", target: "/", encodings: "br, gzip",
      want: { status: 200, type: "text/html; charset=utf-8", encoding: "br", cache: "no-cache" } },
    { what: "the wasm of this build, brotli, kept a year", target: `/pactum.wasm?v=${build}`, encodings: "gzip, deflate, br",
      want: { status: 200, type: "application/wasm", encoding: "br", cache: "public, max-age=31536000, immutable", vary: "Accept-Encoding" } },
    { what: "the data for a browser without brotli, gzip", target: `/pactum.data?v=${build}`, encodings: "gzip",
      want: { status: 200, type: "application/octet-stream", encoding: "gzip" } },
    { what: "brotli turned down with q=0", target: `/pactum.js?v=${build}`, encodings: "br;q=0, gzip",
      want: { status: 200, type: "text/javascript; charset=utf-8", encoding: "gzip" } },
    { what: "no encoding asked for, the file itself", target: `/pactum.wasm?v=${build}`, encodings: "",
      want: { status: 200, encoding: undefined, length: plain("pactum.wasm") } },
    { what: "the manifest, with its type", target: "/manifest.webmanifest", encodings: "br",
      want: { status: 200, type: "application/manifest+json", encoding: "br" } },
    { what: "an icon (not compressed again)", target: `/icons/icon-512.png?v=${build}`, encodings: "br, gzip",
      want: { status: 200, type: "image/png", encoding: undefined, length: plain("icons/icon-512.png") } },
    { what: "a file of another build", target: "/pactum.data?v=0123456789abcdef", encodings: "br", want: { status: 404 } },
    { what: "the build folder's CMake files", target: "/cmake_install.cmake", encodings: "", want: { status: 404 } },
    { what: "the file list", target: "/page.json", encodings: "", want: { status: 404 } },
    { what: "a compressed copy by its own name", target: "/pactum.wasm.br", encodings: "", want: { status: 404 } },
    { what: "a folder", target: "/icons/", encodings: "", want: { status: 404 } },
    { what: "a path out of the folder", target: "/%2e%2e/CMakeCache.txt", encodings: "", want: { status: 404 } },
  ];
  for (const c of cases) {
    const got = await fetchRaw(port, c.target, c.encodings ? { "Accept-Encoding": c.encodings } : {});
    const seen = { status: got.status, type: got.headers["content-type"], encoding: got.headers["content-encoding"],
                   cache: got.headers["cache-control"], vary: got.headers.vary, length: got.bytes };
    const wrong = Object.keys(c.want).filter((k) => seen[k] !== c.want[k]);
    check(wrong.length === 0, `server: ${c.what} (${c.target}: ${JSON.stringify(seen)})`);
  }
  // An unchanged file is not sent again.
  const first = await fetchRaw(port, `/pactum.wasm?v=${build}`, { "Accept-Encoding": "br" });
  const again = await fetchRaw(port, `/pactum.wasm?v=${build}`, { "Accept-Encoding": "br", "If-None-Match": first.headers.etag });
  check(again.status === 304 && again.bytes === 0, `server: a file the browser has (${first.headers.etag}) is answered 304`);
}

// The manifest as Chrome reads it, and whether Chrome would install the page.
async function checkInstallable(page, cdp) {
  const manifest = await cdp.send("Page.getAppManifest");
  let data = null;
  try { data = JSON.parse(manifest.data); } catch (e) {}
  check(data !== null && manifest.errors.length === 0,
    `the manifest parses with no errors (${JSON.stringify(manifest.errors)})`);
  if (data !== null) {
    const icons = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
      const image = new Image();
      image.src = icon.src;
      try { await image.decode(); } catch (e) { return `${icon.src}: not a picture`; }
      return `${icon.sizes}=${image.naturalWidth}x${image.naturalHeight}`;
    })), data.icons || []);
    const fields = [data.name, data.short_name, data.display, data.orientation, data.theme_color];
    check(Boolean(data.name && data.short_name) && data.display === "standalone" && data.orientation === "portrait" &&
          /^#[0-9a-f]{6}$/i.test(data.theme_color || "") && icons.includes("192x192=192x192") && icons.includes("512x512=512x512"),
      `the manifest names the game, portrait and standalone, a theme colour and icons that are pictures of their size ` +
        `(${fields.join(", ")}; ${icons.join(", ")})`);
  }
  const installability = await cdp.send("Page.getInstallabilityErrors");
  check(installability.installabilityErrors.length === 0,
    `Chrome reports no installability errors (${JSON.stringify(installability.installabilityErrors)})`);
}

// Pages that must not start, each in a fresh profile: what the browser lacks, or what breaks, is
// said in words (and nothing stays at "Loading…").
async function checkFailures(browser, url) {
  const cases = [
    { what: "WebAssembly without tail calls", want: "This browser is too old to run the game.", noGame: true,
      before: () => { WebAssembly.validate = () => false; } },
    { what: "no WebGL 2", want: "This browser cannot draw the game's 3D pictures.", noGame: true,
      before: () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
        };
      } },
    { what: "the game's code failing to compile", want: "This browser cannot run the game.",
      before: () => {
        const fail = () => Promise.reject(new WebAssembly.CompileError("invalid opcode 0x12"));
        WebAssembly.instantiateStreaming = fail;
        WebAssembly.instantiate = fail;
      } },
    { what: "the game's data not arriving", want: "The game could not start.", block: "pactum.data" },
    { what: "the game's code not arriving", want: "The game could not start.", block: "pactum.js", noGame: true },
  ];
  for (const c of cases) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      const asked = [];
      page.on("request", (r) => asked.push(new URL(r.url()).pathname));
      if (c.before) await page.evaluateOnNewDocument(c.before);
      if (c.block) {
        await page.setRequestInterception(true);
        page.on("request", (r) => (new URL(r.url()).pathname === "/" + c.block ? r.abort() : r.continue()));
      }
      await page.goto(url, { waitUntil: "load" });
      let shown = "";
      try {
        shown = await waitFor(`the message for ${c.what}`, 30, () =>
          page.evaluate(() => document.getElementById("status").dataset.failed && document.getElementById("status").innerText));
      } catch (e) {
        shown = await page.evaluate(() => document.getElementById("status").innerText);
      }
      const started = await page.evaluate(() => Boolean(document.body.dataset.started));
      const loadedGame = asked.some((p) => p === "/pactum.wasm");
      check(shown.startsWith(c.want) && shown.length > c.want.length + 20 && !started && !(c.noGame && loadedGame),
        `${c.what}: the page says "${shown.replace(/\s+/g, " ")}"${c.noGame ? ` without loading the game (${loadedGame ? "loaded!" : "not loaded"})` : ""}`);
    } finally {
      await context.close();
    }
  }
}

// A new build on the server: the next visit gets it, and the worker's cache then holds that build's
// files and no other build's.
async function checkNewBuild(page, url, port, oldBuild) {
  const other = fs.mkdtempSync(path.join(os.tmpdir(), "pactum-build-"));
  try {
    fs.cpSync(folder, other, { recursive: true, filter: (f) => !f.includes("CMakeFiles") });
    fs.appendFileSync(path.join(other, "pactum.js"), "\n// another build\n");
    execFileSync("python3", [path.join(__dirname, "..", "..", "tools", "web", "package_page.py"),
      path.join(__dirname, "..", "..", "app", "web"), other], { stdio: "ignore" });
    const newBuild = buildOf(other);
    let server = await serve(other, port);
    try {
      await page.reload({ waitUntil: "load" });
      await open(page, url);
      const pageBuild = await page.evaluate(() => pactumBuild);
      const kept = await waitFor("the new build's cache to replace the old one", 30, async () => {
        const now = await cachesNow(page);
        return JSON.stringify(Object.keys(now)) === JSON.stringify([`pactum-${newBuild}`]) && now;
      }).catch(() => null);
      const held = kept && JSON.stringify(kept[`pactum-${newBuild}`]) === JSON.stringify(cacheOf(newBuild));
      const script = held && await page.evaluate(async (build) =>
        (await (await caches.open("pactum-" + build)).match(`pactum.js?v=${build}`)).text(), newBuild);
      check(pageBuild === newBuild && held && script.endsWith("// another build\n"),
        `a new build (${oldBuild} -> ${newBuild}) is what the page runs and the only cache, holding its files ` +
          `(${kept ? Object.keys(kept).join(", ") : "the old cache stayed"})`);
      // And it is the new build that starts without a network.
      await server.stop();
      server = null;
      await page.reload({ waitUntil: "load" });
      await open(page, url);
      check((await page.evaluate(() => pactumBuild)) === newBuild && (await stepsOver(page, 10)) > 0,
        "offline, the page starts the new build");
    } finally {
      if (server) await server.stop();
    }
  } finally {
    fs.rmSync(other, { recursive: true, force: true });
  }
}

async function main() {
  let server = await serve(folder);
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/`;
  const build = buildOf(folder);
  fs.mkdirSync(shots, { recursive: true });
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  });
  try {
    await checkServer(port);

    const page = await browser.newPage();
    // Every console line the page writes is counted by its level; none may be an error, and the
    // game's log lines must reach the level they were written at.
    const consoleLines = { info: 0, warn: 0, error: 0, misfiled: 0 };
    const levels = { info: "info", warning: "warn", error: "error" };
    page.on("console", (m) => {
      const text = m.text();
      if (m.type() in consoleLines) consoleLines[m.type()] += 1;
      const prefix = /^\[(info|warning|error)\] /.exec(text);
      if (prefix && levels[prefix[1]] !== m.type()) {
        consoleLines.misfiled += 1;
        check(false, `page: a ${prefix[1]} line reached the console as ${m.type()}: ${text}`);
      } else if (m.type() === "error") {
        check(false, "page: console error: " + text);
      } else if (m.type() === "warn") {
        console.log("page: " + text);
      }
    });
    page.on("pageerror", (e) => check(false, "page error: " + (e.stack || e.message)));
    // The screen wake locks the page takes, watched (the browser's own API does the work).
    await browser.defaultBrowserContext().overridePermissions(`http://127.0.0.1:${port}`, ["screen-wake-lock"]).catch(() => {});
    await page.evaluateOnNewDocument(() => {
      window.pactumTestLocks = [];
      if (navigator.wakeLock) {
        const request = navigator.wakeLock.request.bind(navigator.wakeLock);
        navigator.wakeLock.request = (kind) => request(kind).then((lock) => { window.pactumTestLocks.push(lock); return lock; });
      }
    });
    const awake = () => page.evaluate(() => window.pactumTestLocks.some((l) => !l.released));
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    let pageBytes = 0;
    cdp.on("Network.loadingFinished", (e) => { pageBytes += e.encodedDataLength; });
    await page.setViewport(phone);
    // The phone's motor and the sound: navigator.vibrate is a stub that keeps every pattern, and
    // each audio context made is kept with the number of touches and clicks the page had by then.
    await page.evaluateOnNewDocument(() => {
      window.pactumVibrations = [];
      navigator.vibrate = (pattern) => { window.pactumVibrations.push([].concat(pattern)); return true; };
      window.pactumGestures = 0;
      for (const type of ["touchstart", "mousedown"]) {
        window.addEventListener(type, () => { window.pactumGestures += 1; }, true);
      }
      window.pactumAudioContexts = [];
      for (const name of ["AudioContext", "webkitAudioContext"]) {
        const Original = window[name];
        if (!Original) continue;
        window[name] = function (...args) {
          const context = new Original(...args);
          window.pactumAudioContexts.push({ gestures: window.pactumGestures, context });
          return context;
        };
        window[name].prototype = Original.prototype;
      }
    });
    const audioContexts = () => page.evaluate(() => window.pactumAudioContexts.map((c) => c.gestures));

    const sentBefore = server.sentBytes();
    const first = await open(page, url);
    check((await audioContexts()).length === 0, "no audio context is made before the player touches the page");
    check(first.x >= 0 && first.x <= phone.width && first.y >= 0 && first.y <= phone.height,
          `the page loads and shows a level with the player on the page (at ${first.x.toFixed(0)}, ${first.y.toFixed(0)})`);
    // The first visit is over once the worker has kept the game for the next one.
    await waitFor("the service worker to keep the game", 30, async () =>
      JSON.stringify(await cachesNow(page)) === JSON.stringify({ [`pactum-${build}`]: cacheOf(build) }));
    const sent = server.sentBytes() - sentBefore;
    check(sent <= firstVisitLimit && pageBytes <= firstVisitLimit,
      `the first visit transfers ${(sent / 1048576).toFixed(2)} MB from the server, ${(pageBytes / 1048576).toFixed(2)} MB ` +
        `in the page's network events (at most ${(firstVisitLimit / 1048576).toFixed(1)} MB)`);
    await checkInstallable(page, cdp);

    const savedAtStart = (await look(page)).saved;
    check((await hueNear(page, first.x, first.y, first.colour)) < 25, "the screenshot shows the player's colour where the player is");

    // Hidden, the game steps nothing; shown again, it goes on.
    await setHidden(page, true);
    const hiddenAt = (await look(page)).frames;
    await frames(page, 20);
    const whileHidden = (await look(page)).frames - hiddenAt;
    await setHidden(page, false);
    await frames(page, 5);
    const afterShown = (await look(page)).frames - hiddenAt;
    check(whileHidden === 0 && afterShown > 0,
      `the game pauses while the page is hidden (${whileHidden} frames hidden, ${afterShown} after)`);

    // The opening dialogue, played to its end: the first option is tapped each time options are
    // shown, the contract is signed with a finger stroke and its finish button tapped.
    let tapped = 0, signed = 0, signing = false;
    check(!(await awake()), "before the dialogue the screen is not kept awake");
    await waitFor("the dialogue", 30, async () => (await look(page)).dialogue);
    const awakeInDialogue = await waitFor("the screen to be kept awake", 10, awake).catch(() => false);
    const buttonShown = () => page.evaluate(() => getComputedStyle(document.getElementById("fullscreen")).display !== "none");
    check(awakeInDialogue && !(await buttonShown()),
      "during the dialogue the page holds a screen wake lock (and the full-screen button leaves the choices alone)");
    const dialogueEnd = Date.now() + 120000;
    for (let now = await look(page); now.dialogue; now = await look(page)) {
      if (Date.now() > dialogueEnd) throw new Error("the dialogue did not end within 120 s");
      if (now.finish) {
        await page.touchscreen.tap(now.finish.x, now.finish.y);
        signed += 1;
        await waitFor("the contract to go", 10, async () => !(await look(page)).finish);
      } else if (now.contract && !signing) {
        signing = true;
        await stroke(page, signature(now.contract));
      } else if (now.options.length > 0) {
        await page.touchscreen.tap(now.options[0].x, now.options[0].y);
        tapped += 1;
        await waitFor("the tapped options to go", 10, async () => {
          const after = await look(page);
          return after.options.length === 0 || JSON.stringify(after.options) !== JSON.stringify(now.options);
        });
      } else {
        signing = signing && Boolean(now.contract);
        await frames(page, 10);
      }
    }
    check(tapped > 0, `a dialogue choice is tapped (${tapped} tapped until the dialogue ended)`);
    const contexts = await audioContexts();
    check(contexts.length === 1 && contexts[0] >= 1,
      `the page makes its audio context at the first touch (${contexts.length} made, after ${contexts[0]} gesture(s))`);
    check(signed === 1, "the contract is signed with a finger and finished");
    const releasedAfter = await waitFor("the wake lock to be released", 10, async () => !(await awake())).catch(() => false);
    check(releasedAfter, "after the dialogue the wake lock is released");

    // A drag on the lower part of the screen walks the player that way, by touch and by mouse alike.
    const drags = [
      { device: "touch", way: "to the right", direction: { x: 1, y: 0 } },
      { device: "mouse", way: "up the screen", direction: { x: 0, y: -1 } },
    ];
    for (const d of drags) {
      const { after, walked, dx, dy, along } = await walk(page, d.device, d.direction);
      check(walked > 0.5 && along > 0.95,
        `a ${d.device} drag ${d.way} walks the player ${d.way} (${walked.toFixed(2)} world units, ` +
          `${dx.toFixed(0)}, ${dy.toFixed(0)} on the page)`);
      check((await hueNear(page, after.x, after.y, after.colour)) < 25,
        `the screenshot shows the player's colour where the player now is (${after.x.toFixed(0)}, ${after.y.toFixed(0)})`);
    }

    // The full-screen button, tapped, makes the page full screen (and is not a touch on the game).
    const button = await page.$("#fullscreen");
    const box = button && await button.boundingBox();
    if (check(box !== null, "the page shows a full-screen button")) {
      const touchesBefore = (await look(page)).frames;
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      const full = await waitFor("full screen", 10, () => page.evaluate(() => document.fullscreenElement !== null)).catch(() => false);
      check(full && (await look(page)).frames > touchesBefore, "tapping it makes the page full screen, the game going on");
      await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
      await page.setViewport(phone);
    }

    // Walking past a character fills its ring a little: each pulse of the filling ring vibrates the
    // phone with the light, soft pattern (7 ms on, 16 off, 7 on).
    const scene = await look(page);
    if (check(Boolean(scene.character && scene.player),
              `a character stands in the level (${JSON.stringify(scene.character)}, player ${JSON.stringify(scene.player)})`)) {
      const [from, to] = [await pagePointOf(page, scene.player.world), await pagePointOf(page, scene.character.world)];
      const length = Math.max(1e-6, Math.hypot(to.x - from.x, to.y - from.y));
      const way = { x: (to.x - from.x) / length, y: (to.y - from.y) / length };
      const origin = { x: phone.width * 0.5, y: phone.height * 0.65 };
      const reach = phone.width * 0.2;
      const path = [origin];
      for (let i = 1; i <= 240; i += 1) {
        const r = (reach * Math.min(i, 6)) / 6;
        path.push({ x: origin.x + way.x * r, y: origin.y + way.y * r });
      }
      const ringPulses = () => page.evaluate(() => window.pactumVibrations.filter((p) => p.join() === "7,16,7").length);
      await stroke(page, path);
      const pulses = await ringPulses();
      check(pulses > 0, `walking to ${scene.character.name} fills its ring and vibrates [7, 16, 7] (${pulses} pulses)`);
    }

    // Saved progress reaches IndexedDB; a reload reads it back.
    // (A save asks for the write at the end of its frame, so a frame later none is left unasked.)
    const saved = (await look(page)).saved;
    check(saved > savedAtStart, `playing added saved progress (${savedAtStart} -> ${saved} entries)`);
    await frames(page, 1);
    await waitFor("the progress to be written to IndexedDB", 20, () =>
      page.evaluate(() => Module.pactumSyncs > 0 && !Module.pactumSyncing));
    await page.reload({ waitUntil: "load" });
    await open(page, url);
    const reloaded = (await look(page)).saved;
    check(reloaded >= saved, `after a reload the saved progress is still there (${reloaded} entries)`);

    // With the server gone the second visit still starts, from the worker's cache, and plays.
    await server.stop();
    server = null;
    await page.reload({ waitUntil: "load" });
    const offline = await open(page, url).catch((e) => { check(false, "offline: " + e.message); return null; });
    if (offline) {
      // The game opens with its dialogue again: its first choice is taken by a tap.
      const options = await waitFor("the opening dialogue's options", 60, async () => {
        const now = await look(page);
        return now.dialogue && now.options.length > 0 && now.options;
      }).catch(() => []);
      if (options.length > 0) await page.touchscreen.tap(options[0].x, options[0].y);
      const answered = options.length > 0 && await waitFor("the tapped options to go", 10, async () =>
        JSON.stringify((await look(page)).options) !== JSON.stringify(options)).catch(() => false);
      check((await look(page)).saved >= saved && answered,
        `with the network gone the page reloads, keeps the progress and plays (the opening dialogue's choice ${answered ? "taken" : "NOT taken"})`);
    }
    await checkNewBuild(page, url, port, build);
    server = await serve(folder, port);
    await page.reload({ waitUntil: "load" });
    await open(page, url);

    // The canvas's drawing buffer follows the page's size times its pixel ratio, capped at 2 unless
    // the page's address sets another cap (?ratio=3); the game's area in it is the whole of a phone's screen, a
    // capped height on a very tall one, a centred 9:16 column on a wide window.
    const layouts = [
      { width: 360, height: 740, dpr: 3, ratio: 2, area: { x: 0, y: 0, width: 720, height: 1480 } },
      { width: 360, height: 740, dpr: 3, ratio: 3, cap: 3, area: { x: 0, y: 0, width: 1080, height: 2220 } },
      { width: 360, height: 900, dpr: 2, ratio: 2, area: { x: 0, y: 60, width: 720, height: 1680 } },
      { width: 800, height: 600, dpr: 2, ratio: 2, area: { x: 462, y: 0, width: 675, height: 1200 } },
    ];
    let cap = 2;
    for (const l of layouts) {
      if ((l.cap || 2) !== cap) {
        cap = l.cap || 2;
        await open(page, cap === 2 ? url : `${url}?ratio=${cap}`);
      }
      await page.setViewport({ ...phone, width: l.width, height: l.height, deviceScaleFactor: l.dpr });
      const buffer = [l.width * l.ratio, l.height * l.ratio];
      const now = await waitFor(`the canvas at ${buffer.join("x")}`, 10, async () => {
        const seen = await look(page);
        const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        return JSON.stringify(seen.buffer) === JSON.stringify(buffer) &&
          JSON.stringify(canvas) === JSON.stringify(buffer) && seen;
      });
      const shown = now.player && now.player.x > 0 && now.player.x < l.width && now.player.y > 0 && now.player.y < l.height;
      const areaIs = Object.keys(l.area).every((k) => now.area[k] === l.area[k]);
      check(areaIs && shown,
        `at ${l.width}x${l.height} CSS pixels, device ratio ${l.dpr} and cap ${l.cap || 2} the canvas is ${buffer.join("x")} ` +
          `with the game at ${now.area.width}x${now.area.height} from (${now.area.x}, ${now.area.y}), the player ${shown ? "on" : "NOT on"} the page`);
    }
    await open(page, url);

    // Phone and tablet screens: a phone held sideways shows "turn your phone" and the game waits;
    // upright phones, a tablet either way and a desktop window show the game (screenshots kept).
    const screens = [
      { name: "phone-320x568@2", width: 320, height: 568, dpr: 2, turn: false },
      { name: "phone-390x844@3", width: 390, height: 844, dpr: 3, turn: false },
      { name: "phone-430x932@3", width: 430, height: 932, dpr: 3, turn: false },
      { name: "phone-sideways-844x390@3", width: 844, height: 390, dpr: 3, turn: true },
      { name: "phone-sideways-568x320@2", width: 568, height: 320, dpr: 2, turn: true },
      { name: "tablet-768x1024@2", width: 768, height: 1024, dpr: 2, turn: false },
      { name: "tablet-sideways-1024x768@2", width: 1024, height: 768, dpr: 2, turn: false },
      { name: "desktop-1280x800", width: 1280, height: 800, dpr: 1, turn: false, desktop: true },
    ];
    for (const s of screens) {
      const viewport = s.desktop ? { width: s.width, height: s.height, deviceScaleFactor: 1, isMobile: false, hasTouch: false }
                                 : { ...phone, width: s.width, height: s.height, deviceScaleFactor: s.dpr };
      await page.setViewport(viewport);
      if (s.desktop) await open(page, url);  // leaving touch emulation reloads the page
      await frames(page, 3);
      const turnShown = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
      const steps = await stepsOver(page, 10);
      const now = await look(page);
      const portrait = now.area.width * 16 <= now.area.height * 9 + 16;
      await page.screenshot({ path: path.join(shots, s.name + ".png") });
      check(turnShown === s.turn && (s.turn ? steps === 0 : steps > 0 && portrait),
        `${s.name}: ${turnShown ? "\"turn your phone\" shown" : "the game shown"}, ${steps} steps in 10 frames, ` +
          `game area ${now.area.width}x${now.area.height}`);
    }
    check(consoleLines.error === 0 && consoleLines.misfiled === 0 && consoleLines.info > 0,
      `the console holds ${consoleLines.error} errors in a whole play (${consoleLines.info} info, ${consoleLines.warn} warnings)`);

    await checkFailures(browser, url);
  } finally {
    await browser.close();
    if (server) await server.stop();
  }
  if (failures > 0) {
    console.log(`${failures} check(s) failed`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.log("FAIL " + error.message);
  process.exit(1);
});
