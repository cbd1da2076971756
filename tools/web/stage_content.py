#!/usr/bin/env python3
"""Copies the game's content into the folder the browser build packs as /content, made smaller for
the download without changing what the game reads:

- the writers' notes (*.md) and the schema their editors read are left out (the game never opens
  them);
- JSON is written compactly (same values, same key order, no indentation);
- long sounds (the music loops, over LONG_SOUND seconds) are resampled to 16 kHz with sox: their
  16-bit samples are most of the download, and a phone's speaker gains nothing from the band above
  8 kHz. Short effects keep their rate.

    tools/web/stage_content.py CONTENT_FOLDER OUT_FOLDER
"""
import json
import os
import shutil
import subprocess
import sys
import wave

LONG_SOUND = 4.0
MUSIC_RATE = 16000
LEFT_OUT = ("pactum.schema.json",)


def seconds(path):
    try:
        with wave.open(path) as w:
            return w.getnframes() / float(w.getframerate()), w.getframerate()
    except (wave.Error, EOFError):
        return 0.0, 0  # a format Python's reader does not know: copied as it is


def main(content, out):
    if os.path.isdir(out):
        shutil.rmtree(out)
    saved = 0
    for parent, folders, names in os.walk(content):
        folders.sort()
        for name in sorted(names):
            if name.endswith(".md") or name in LEFT_OUT:
                continue
            source = os.path.join(parent, name)
            target = os.path.join(out, os.path.relpath(source, content))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if name.endswith(".json"):
                with open(source, encoding="utf-8") as f:
                    value = json.load(f)
                with open(target, "w", encoding="utf-8") as f:
                    json.dump(value, f, ensure_ascii=False, separators=(",", ":"))
            elif name.endswith(".wav") and seconds(source)[0] > LONG_SOUND and seconds(source)[1] > MUSIC_RATE:
                subprocess.run(["sox", source, "-r", str(MUSIC_RATE), target], check=True)
            else:
                shutil.copyfile(source, target)
            saved += os.path.getsize(source) - os.path.getsize(target)
    print(f"web: content staged for the page, {saved} bytes smaller")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
