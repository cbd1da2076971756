// The game's page in Debian's Chromium, headless, driven as a person on a phone would: it loads
// and shows a level (the player's colour where the game says the player is), nothing moves while
// the page is hidden, the opening dialogue's options are tapped and its contract signed with a
// finger (the first touch makes the page's audio context, never earlier), a drag on the screen
// (touch or mouse) walks the player that way, walking up to a character vibrates the phone with
// the filling ring's pattern, after a reload the
// saved progress is still there, and the canvas follows the page's size and pixel ratio with the
// game kept portrait.
//
// node tests/web/browser_test.cjs BUILD_FOLDER   (scripts/web test installs puppeteer-core)
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const puppeteer = require("puppeteer-core");

const folder = path.resolve(process.argv[2] || "build/web/app/web");
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
const phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures += 1;
  return ok;
}

// A static server of the build folder on 127.0.0.1 (a free port), nothing outside the folder.
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname).replace(/^\/+/, "");
    const file = path.join(folder, name || "pactum.html");
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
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

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/pactum.html`;
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  });
  try {
    const page = await browser.newPage();
    // The game's log goes to the console; its info lines are left out. An error the game logs (or
    // the page's own saving code) or an uncaught exception fails the run, as errors fail the
    // desktop's automated play; the browser's own messages are only shown.
    page.on("console", (m) => {
      const text = m.text();
      if (m.type() !== "error" || text.startsWith("[info]")) return;
      if (text.startsWith("[error]") || text.startsWith("pactum:")) check(false, "page: " + text);
      else console.log("page: " + text);
    });
    page.on("pageerror", (e) => check(false, "page error: " + (e.stack || e.message)));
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

    const first = await open(page, url);
    check((await audioContexts()).length === 0, "no audio context is made before the player touches the page");
    check(first.x >= 0 && first.x <= phone.width && first.y >= 0 && first.y <= phone.height,
          `the page loads and shows a level with the player on the page (at ${first.x.toFixed(0)}, ${first.y.toFixed(0)})`);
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
    await waitFor("the dialogue", 30, async () => (await look(page)).dialogue);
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

    // A drag on the lower part of the screen walks the player that way, by touch and by mouse alike.
    const drags = [
      { device: "touch", way: "to the right", direction: { x: 1, y: 0 } },
      { device: "mouse", way: "up the screen", direction: { x: 0, y: -1 } },
    ];
    for (const d of drags) {
      const before = await waitFor("the player to be shown", 30, async () => (await look(page)).player);
      const origin = { x: phone.width * 0.5, y: phone.height * 0.65 };
      const reach = phone.width * 0.2;  // a full-speed drag
      const path = [origin];
      for (let i = 1; i <= 36; i += 1) {
        const r = (reach * Math.min(i, 6)) / 6;
        path.push({ x: origin.x + d.direction.x * r, y: origin.y + d.direction.y * r });
      }
      await stroke(page, path, d.device);
      const after = (await look(page)).player;
      const walked = Math.hypot(...after.world.map((v, i) => v - before.world[i]));
      // Both places as seen from where the camera is now.
      const [from, to] = [await pagePointOf(page, before.world), await pagePointOf(page, after.world)];
      const [dx, dy] = [to.x - from.x, to.y - from.y];
      const along = (dx * d.direction.x + dy * d.direction.y) / Math.max(1e-6, Math.hypot(dx, dy));
      check(walked > 0.5 && along > 0.95,
        `a ${d.device} drag ${d.way} walks the player ${d.way} (${walked.toFixed(2)} world units, ` +
          `${dx.toFixed(0)}, ${dy.toFixed(0)} on the page)`);
      check((await hueNear(page, after.x, after.y, after.colour)) < 25,
        `the screenshot shows the player's colour where the player now is (${after.x.toFixed(0)}, ${after.y.toFixed(0)})`);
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

    // The canvas's drawing buffer follows the page's size times its pixel ratio; the game's area
    // in it is the whole of a phone's screen, a capped height on a very tall one, a centred 9:16
    // column on a wide window.
    const layouts = [
      { width: 360, height: 740, dpr: 3, area: { x: 0, y: 0, width: 1080, height: 2220 } },
      { width: 360, height: 900, dpr: 2, area: { x: 0, y: 60, width: 720, height: 1680 } },
      { width: 800, height: 600, dpr: 2, area: { x: 462, y: 0, width: 675, height: 1200 } },
    ];
    for (const l of layouts) {
      await page.setViewport({ ...phone, width: l.width, height: l.height, deviceScaleFactor: l.dpr });
      const buffer = [l.width * l.dpr, l.height * l.dpr];
      const now = await waitFor(`the canvas at ${buffer.join("x")}`, 10, async () => {
        const seen = await look(page);
        const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        return JSON.stringify(seen.buffer) === JSON.stringify(buffer) &&
          JSON.stringify(canvas) === JSON.stringify(buffer) && seen;
      });
      const shown = now.player && now.player.x > 0 && now.player.x < l.width && now.player.y > 0 && now.player.y < l.height;
      const areaIs = Object.keys(l.area).every((k) => now.area[k] === l.area[k]);
      check(areaIs && shown,
        `at ${l.width}x${l.height} CSS pixels and ratio ${l.dpr} the canvas is ${buffer.join("x")} with the game at ` +
          `${now.area.width}x${now.area.height} from (${now.area.x}, ${now.area.y}), the player ${shown ? "on" : "NOT on"} the page`);
    }
  } finally {
    await browser.close();
    server.close();
  }
  const bytes = ["pactum.html", "pactum.js", "pactum.wasm", "pactum.data"]
    .reduce((sum, f) => sum + fs.statSync(path.join(folder, f)).size, 0);
  console.log(`the page downloads ${(bytes / 1048576).toFixed(2)} MB (html + js + wasm + data)`);
  if (failures > 0) {
    console.log(`${failures} check(s) failed`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.log("FAIL " + error.message);
  process.exit(1);
});
