// Serves the packed browser game on 127.0.0.1: only the files page.json lists (so not the build
// folder's CMake files, nor anything else beside them), "/" as index.html, with their types, an
// entity tag, the cache policy below and a precompressed copy where the browser takes one.
//
// Cache policy: a file asked for with the current build (name?v=BUILD, which is how the page asks
// for everything it loads) never changes, so the browser keeps it for a year without asking
// again; the same name with another build is refused (404), so a stale page or worker never gets
// a newer build's file under an old build's name; everything else (the page, the worker, a file
// without a build) is revalidated on every use.
//
//   node tools/web/serve.cjs FOLDER [PORT]     (scripts/web runs it; the browser test require()s it)
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

// Reads page.json again when the packing has rewritten it (a rebuild while serving).
function listing(folder) {
  const file = path.join(folder, "page.json");
  const stamp = fs.statSync(file).mtimeMs;
  if (!listing.cache || listing.cache.file !== file || listing.cache.stamp !== stamp) {
    listing.cache = { file, stamp, page: JSON.parse(fs.readFileSync(file, "utf8")) };
  }
  return listing.cache.page;
}

// The encodings the request accepts, without those it turns down with q=0.
function accepted(header) {
  const taken = new Set();
  for (const part of (header || "").split(",")) {
    const [name, ...options] = part.trim().toLowerCase().split(";");
    const q = options.map((o) => /^\s*q=([0-9.]+)\s*$/.exec(o)).find(Boolean);
    if (name && !(q && Number(q[1]) === 0)) taken.add(name);
  }
  return taken;
}

function handler(folder) {
  return (request, response) => {
    const url = new URL(request.url, "http://x");
    const name = url.pathname === "/" ? "index.html" : decodeURIComponent(url.pathname).replace(/^\/+/, "");
    const page = listing(folder);
    const entry = Object.prototype.hasOwnProperty.call(page.files, name) ? page.files[name] : null;
    const asked = url.searchParams.get("v");
    const headers = { "X-Content-Type-Options": "nosniff" };
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { ...headers, Allow: "GET, HEAD" }).end();
      return;
    }
    if (entry === null || (asked !== null && asked !== page.build)) {
      response.writeHead(404, { ...headers, "Content-Type": "text/plain; charset=utf-8", "Cache-Control": "no-store" })
        .end(request.method === "HEAD" ? undefined : "not a file of this game\n");
      return;
    }
    const taken = accepted(request.headers["accept-encoding"]);
    const encoding = ["br", "gzip"].find((e) => taken.has(e) && entry.encodings[e]);
    const file = encoding ? entry.encodings[encoding].file : name;
    const tag = `"${entry.etag}${encoding ? "-" + encoding : ""}"`;
    Object.assign(headers, {
      "Content-Type": entry.type,
      ETag: tag,
      "Cache-Control": asked === page.build ? "public, max-age=31536000, immutable" : "no-cache",
    });
    if (Object.keys(entry.encodings).length > 0) headers.Vary = "Accept-Encoding";
    if (encoding) headers["Content-Encoding"] = encoding;
    if ((request.headers["if-none-match"] || "").split(/\s*,\s*/).includes(tag)) {
      response.writeHead(304, headers).end();
      return;
    }
    headers["Content-Length"] = encoding ? entry.encodings[encoding].bytes : entry.bytes;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    fs.createReadStream(path.join(folder, file)).pipe(response);
  };
}

// Starts serving `folder` on 127.0.0.1:port (0: a free port). The server counts the bytes it has
// sent, headers included (`sentBytes()`), and `stop()` closes it and every open connection.
function serve(folder, port = 0) {
  folder = path.resolve(folder);
  listing(folder);
  const sockets = new Set();
  let sent = 0;
  const server = http.createServer(handler(folder));
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => {
      sent += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  server.sentBytes = () => [...sockets].reduce((sum, s) => sum + s.bytesWritten, sent);
  server.stop = () => new Promise((resolve) => {
    server.close(() => resolve());
    for (const s of sockets) s.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node tools/web/serve.cjs FOLDER [PORT]");
    process.exit(2);
  }
  serve(folder, Number(port || 8080)).then((server) => {
    console.log(`web: serving ${folder} on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
  }, (error) => {
    console.error(`web: cannot serve on port ${port || 8080}: ${error.message}`);
    process.exit(1);
  });
}
