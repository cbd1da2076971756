#!/usr/bin/env python3
"""Draws the browser game's app icons (app/web/icons/icon-192.png and icon-512.png) with the same
shapes as the game's pictures: the purple soul a won character gives, on the page's night blue,
inside a thin gold ring. Run it again after changing it; the outputs are committed.

    tools/art/generate_icons.py [icon-folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_art as art  # noqa: E402

OUT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                      os.path.join(os.path.dirname(__file__), "..", "..", "app", "web", "icons"))
NIGHT = (0x1C / 255.0, 0x1A / 255.0, 0x33 / 255.0, 1.0)
GOLD = (0.95, 0.78, 0.30, 1.0)


def draw_icon(p, h):
    # Full bleed: launchers cut their own corner shape.
    p.paint(art.rounded_box(h, h, h * 0.02), NIGHT)
    p.paint(art.circle(h * 0.82), (0.47, 0.18, 0.72, 0.22), feather=h * 0.25)
    p.paint(art.ring(h * 0.80, h * 0.76), GOLD, feather=max(1.0, h / 96))
    # The soul, drawn at about two thirds of the icon and raised a little onto the ring's centre.
    soul = art.Picture(p.width, p.height)
    art.draw_soul(soul, h * 0.62)
    shift = int(h * 0.08)
    for j in range(p.height):
        for i in range(p.width):
            src = soul.pixels[min(p.height - 1, j + shift) * p.width + i]
            if src[3] <= 0.0:
                continue
            dst = p.pixels[j * p.width + i]
            a = src[3]
            for k in range(3):
                dst[k] = src[k] * a + dst[k] * (1.0 - a)
            dst[3] = a + dst[3] * (1.0 - a)


def main():
    for size in (192, 512):
        pic = art.Picture(size, size)
        draw_icon(pic, size / 2.0)
        pic.save(os.path.join(OUT, f"icon-{size}.png"))


if __name__ == "__main__":
    main()
