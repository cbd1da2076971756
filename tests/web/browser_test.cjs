// The game's page in Debian's Chromium, headless, driven as a person on a phone would: it loads
// and shows a level (the player's colour where the game says the player is), the opening dialogue's
// options are tapped, and after a reload the saved progress is still there.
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

// Takes a screenshot of the page and looks in a small square around (x, y) for a pixel of the
// given colour's hue (lighting changes brightness, not hue). Returns the nearest hue distance.
async function hueNear(page, x, y, colour) {
  const png = await page.screenshot({ encoding: "base64" });
  const pixels = await page.evaluate(async (data, cx, cy) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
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
    // The game's log goes to the console; its info lines are left out.
    page.on("console", (m) => m.type() === "error" && !m.text().startsWith("[info]") && console.log("page: " + m.text()));
    page.on("pageerror", (e) => console.log("page error: " + (e.stack || e.message)));
    await page.setViewport(phone);

    const first = await open(page, url);
    check(true, `the page loads and shows a level (player at ${first.x.toFixed(0)}, ${first.y.toFixed(0)})`);
    const savedAtStart = (await look(page)).saved;
    check((await hueNear(page, first.x, first.y, first.colour)) < 25, "the screenshot shows the player's colour where the player is");

    // The opening dialogue: tap the first option each time options are shown, until the chat goes.
    let tapped = 0;
    await waitFor("the chat", 30, async () => (await look(page)).chat);
    const dialogueEnd = Date.now() + 120000;
    for (let now = await look(page); now.chat; now = await look(page)) {
      if (Date.now() > dialogueEnd) throw new Error("the dialogue did not end within 120 s");
      if (now.options.length === 0) {
        await sleep(250);
        continue;
      }
      await page.touchscreen.tap(now.options[0].x, now.options[0].y);
      tapped += 1;
      await waitFor("the tapped options to go", 10, async () => {
        const after = await look(page);
        return after.options.length === 0 || JSON.stringify(after.options) !== JSON.stringify(now.options);
      });
    }
    check(tapped > 0, `dialogue options are tapped until the dialogue ends (${tapped} tapped)`);

    // Saved progress reaches IndexedDB; a reload reads it back.
    await waitFor("the progress to be written to IndexedDB", 20, () =>
      page.evaluate(() => Module.pactumSyncs > 0 && !Module.pactumSyncing));
    const saved = (await look(page)).saved;
    check(saved > savedAtStart, `playing added saved progress (${savedAtStart} -> ${saved} entries)`);
    await sleep(500);
    await page.reload({ waitUntil: "load" });
    await open(page, url);
    const reloaded = (await look(page)).saved;
    check(reloaded >= saved, `after a reload the saved progress is still there (${reloaded} entries)`);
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
