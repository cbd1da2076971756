#!/usr/bin/env python3
"""Packs the browser game's folder after emscripten has linked pactum.js/.wasm/.data into it.

Copies the page, the web app manifest, the icons and the service worker next to them, names the
build by a hash of everything the page loads (written into the page and the worker), writes
brotli and gzip copies of what compresses, and lists the files the server may hand out, with
their types and entity tags, in page.json (read by tools/web/serve.cjs; not served itself).

    tools/web/package_page.py SOURCE_FOLDER OUT_FOLDER
"""
import gzip
import hashlib
import json
import os
import subprocess
import sys

# The files emscripten writes, then the ones copied from the source folder.
LINKED = ["pactum.js", "pactum.wasm", "pactum.data"]
COPIED = ["manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"]
STAMPED = ["index.html", "sw.js"]
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}
# PNGs are compressed already.
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest"}


def digest(data):
    return hashlib.sha256(data).hexdigest()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def brotli(data):
    # Debian's brotli tool, at its best level (the page is packed once, then served many times).
    return subprocess.run(["brotli", "--best", "--stdout", "-"], input=data, stdout=subprocess.PIPE,
                          check=True).stdout


def main(source, out):
    files = {}
    for name in LINKED:
        files[name] = read(os.path.join(out, name))
    for name in COPIED:
        files[name] = read(os.path.join(source, name))
    templates = {name: read(os.path.join(source, name)).decode("utf-8") for name in STAMPED}
    whole = hashlib.sha256()
    for name in sorted(files):
        whole.update(name.encode() + b"\0" + files[name])
    for name in STAMPED:
        whole.update(name.encode() + b"\0" + templates[name].encode())
    build = whole.hexdigest()[:16]
    # What the service worker keeps, besides the page (the worker itself the browser keeps).
    kept = sorted(LINKED + COPIED)
    files["index.html"] = templates["index.html"].replace("@BUILD@", build).encode()
    files["sw.js"] = (templates["sw.js"].replace("@BUILD@", build)
                      .replace("@FILES@", json.dumps(kept)).encode())

    old = {}
    listing = os.path.join(out, "page.json")
    if os.path.exists(listing):
        with open(listing) as f:
            old = json.load(f).get("files", {})
    served = {}
    for name, data in sorted(files.items()):
        path = os.path.join(out, name)
        if name not in LINKED:
            write(path, data)
        tag = digest(data)[:20]
        ext = os.path.splitext(name)[1]
        entry = {"type": TYPES[ext], "etag": tag, "bytes": len(data), "encodings": {}}
        if ext in COMPRESSED:
            for encoding, suffix, pack in (("br", ".br", brotli),
                                           ("gzip", ".gz", lambda d: gzip.compress(d, 9, mtime=0))):
                before = old.get(name, {})
                copy = path + suffix
                # A file unchanged since the last packing keeps its compressed copies (brotli's best
                # level takes seconds on the wasm and the data).
                if before.get("etag") == tag and encoding in before.get("encodings", {}) and os.path.exists(copy):
                    entry["encodings"][encoding] = before["encodings"][encoding]
                    continue
                packed = pack(data)
                if len(packed) < len(data):
                    write(copy, packed)
                    entry["encodings"][encoding] = {"file": name + suffix, "bytes": len(packed)}
                elif os.path.exists(copy):
                    os.remove(copy)
        served[name] = entry
    with open(listing, "w") as f:
        json.dump({"build": build, "files": served}, f, indent=1, sort_keys=True)
    plain = sum(e["bytes"] for e in served.values())
    sent = sum(min([e["bytes"]] + [v["bytes"] for v in e["encodings"].values()]) for e in served.values())
    print(f"web: packed build {build}: {len(served)} files, {plain} bytes, {sent} bytes compressed")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
