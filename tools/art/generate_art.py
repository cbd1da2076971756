#!/usr/bin/env python3
"""Draws the game's pictures and blend-shape meshes into content/ (nothing is downloaded).

Every picture is made of signed distance shapes, antialiased by their distance to the edge, in a
friendly toy style: white shapes that the game tints (panels, bubbles, rings, discs) and a few
coloured icons and faces. Run it again after changing it; the outputs are committed.

    tools/art/generate_art.py [content-folder]
"""
import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))


# --- pictures -------------------------------------------------------------------------------

class Picture:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, distance, color, feather=1.0):
        """Paints colour (r, g, b, a in 0..1) where distance(x, y) < 0, blended over what is there.
        distance takes picture coordinates from the centre, y up, in pixels."""
        cx = self.width / 2.0
        cy = self.height / 2.0
        for j in range(self.height):
            y = cy - (j + 0.5)
            row = j * self.width
            for i in range(self.width):
                d = distance(i + 0.5 - cx, y)
                cover = min(1.0, max(0.0, 0.5 - d / feather))
                if cover <= 0.0:
                    continue
                a = color[3] * cover
                p = self.pixels[row + i]
                out = a + p[3] * (1.0 - a)
                if out > 0.0:
                    for k in range(3):
                        p[k] = (color[k] * a + p[k] * p[3] * (1.0 - a)) / out
                p[3] = out

    def save(self, path):
        raw = bytearray()
        for j in range(self.height):
            raw.append(0)
            for i in range(self.width):
                p = self.pixels[j * self.width + i]
                raw.extend(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in p)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png)


def rounded_box(hw, hh, r, ox=0.0, oy=0.0):
    def d(x, y):
        qx = abs(x - ox) - hw + r
        qy = abs(y - oy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def circle(r, ox=0.0, oy=0.0):
    return lambda x, y: math.hypot(x - ox, y - oy) - r


def ellipse(rx, ry, ox=0.0, oy=0.0):
    # Good enough near the edge for small eccentricities.
    return lambda x, y: (math.hypot((x - ox) / rx, (y - oy) / ry) - 1.0) * min(rx, ry)


def ring(r_outer, r_inner):
    return lambda x, y: max(math.hypot(x, y) - r_outer, r_inner - math.hypot(x, y))


def arc(radius, thickness, start, end, ox=0.0, oy=0.0):
    """A stroke along a circle between two angles (radians, counter-clockwise from +x)."""
    def d(x, y):
        a = math.atan2(y - oy, x - ox)
        mid = (start + end) / 2.0
        half = (end - start) / 2.0
        rel = (a - mid + math.pi) % (2 * math.pi) - math.pi
        if abs(rel) <= half:
            return abs(math.hypot(x - ox, y - oy) - radius) - thickness
        best = 1e9
        for t in (start, end):
            px = ox + radius * math.cos(t)
            py = oy + radius * math.sin(t)
            best = min(best, math.hypot(x - px, y - py) - thickness)
        return best
    return d


def segment(ax, ay, bx, by, thickness):
    def d(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - ax - vx * t, y - ay - vy * t) - thickness
    return d


def star(r_outer, r_inner, points=5):
    def d(x, y):
        a = math.atan2(x, y)
        sector = 2 * math.pi / points
        a = (a % sector) - sector / 2
        radius = math.hypot(x, y)
        px, py = radius * math.cos(a), abs(radius * math.sin(a))
        # Edge from the tip (r_outer, 0) to the valley (r_inner at half a sector).
        vx, vy = r_inner * math.cos(sector / 2) - r_outer, r_inner * math.sin(sector / 2)
        t = max(0.0, min(1.0, ((px - r_outer) * vx + py * vy) / (vx * vx + vy * vy)))
        dist = math.hypot(px - r_outer - vx * t, py - vy * t)
        inside = (px - r_outer) * vy - py * vx < 0
        return -dist if inside else dist
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


WHITE = (1.0, 1.0, 1.0, 1.0)
INK = (0.16, 0.12, 0.20, 1.0)
SHADOW = (0.0, 0.0, 0.0, 0.18)


def sprite_asset(name, image, size, border=None, pixels_per_unit=100, folder=("assets", "art")):
    fields = {"_imagePath": image, "_size": list(size), "_pixelsPerUnit": pixels_per_unit}
    if border:
        fields["_border"] = list(border)
    write_json(os.path.join(ROOT, *folder, name + ".json"), {"type": "Sprite", "fields": fields})


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def picture(name, size, draw, border=None, pixels_per_unit=100, asset=None, height=None):
    """Draws a picture into sprites/<name>.png and its sprite asset: assets/art/<name>Sprite.json,
    or `asset` (a path under assets/, without .json) for sprites other content already names."""
    pic = Picture(size, height or size)
    draw(pic, size / 2.0)
    image = "sprites/" + name + ".png"
    pic.save(os.path.join(ROOT, image))
    if asset is None:
        sprite_asset(name + "Sprite", image, (size, height or size), border, pixels_per_unit)
    else:
        parts = asset.split("/")
        sprite_asset(parts[-1], image, (size, height or size), border, pixels_per_unit, ("assets", *parts[:-1]))


def draw_panel(p, h):
    # A white rounded panel with a soft drop shadow at its foot; tinted by the image's colour.
    p.paint(rounded_box(h - 4, h - 6, 26, 0, -3), SHADOW, feather=4.0)
    p.paint(rounded_box(h - 4, h - 6, 24, 0, 1), WHITE)


def draw_button(p, h):
    # A raised pill: a darker foot under a white face.
    p.paint(rounded_box(h - 4, h - 6, 28, 0, -4), (0.72, 0.72, 0.76, 1.0))
    p.paint(rounded_box(h - 4, h - 10, 26, 0, 2), WHITE)
    p.paint(rounded_box(h - 16, 6, 6, 0, h - 24), (1.0, 1.0, 1.0, 0.5))


def draw_bubble(p, h):
    p.paint(rounded_box(h - 2, h - 2, 30), WHITE)


def draw_circle(p, h):
    p.paint(circle(h - 2), WHITE)


def draw_ring(p, h):
    p.paint(ring(h - 2, h * 0.72), WHITE)


def draw_coin(p, h):
    p.paint(circle(h - 3, 0, -3), (0.62, 0.40, 0.05, 1.0))
    p.paint(circle(h - 4), (1.0, 0.78, 0.18, 1.0))
    p.paint(ring(h * 0.74, h * 0.64), (0.86, 0.58, 0.08, 1.0))
    p.paint(star(h * 0.46, h * 0.2), (0.93, 0.64, 0.10, 1.0))
    p.paint(arc(h * 0.84, 3.0, 1.9, 2.8), (1.0, 0.96, 0.75, 0.9))


def draw_soul(p, h):
    # The reward a won character gives: a purple flame with a bright core.
    flame = union(circle(h * 0.52, 0, -h * 0.2), lambda x, y: max(abs(x) * 1.6 + (y + h * 0.1) * 0.55 - h * 0.62, -y - h * 0.3))
    p.paint(flame, (0.47, 0.18, 0.72, 1.0))
    core = union(circle(h * 0.3, 0, -h * 0.3), lambda x, y: max(abs(x) * 1.7 + (y + h * 0.3) * 0.6 - h * 0.36, -y - h * 0.45))
    p.paint(core, (0.93, 0.55, 1.0, 1.0))
    p.paint(circle(h * 0.08, -h * 0.1, -h * 0.28), WHITE)
    p.paint(circle(h * 0.08, h * 0.1, -h * 0.28), WHITE)


def draw_person(p, h):
    # The character counter's icon: a head and shoulders.
    p.paint(circle(h * 0.36, 0, h * 0.28), WHITE)
    p.paint(lambda x, y: max(rounded_box(h * 0.8, h * 0.5, h * 0.45, 0, -h * 0.62)(x, y), -y - h * 0.95), WHITE)


def draw_glow(p, h):
    # The portal's glow, lying on the ground: a swirl fading out; tinted by the sprite's colour.
    def color_at(x, y):
        r = math.hypot(x, y) / h
        return r
    for arm in range(3):
        a0 = arm * 2 * math.pi / 3
        p.paint(lambda x, y, a0=a0: spiral(x, y, h, a0), (1.0, 1.0, 1.0, 0.55), feather=6.0)
    p.paint(circle(h * 0.95), (1.0, 1.0, 1.0, 0.25), feather=h * 0.5)
    p.paint(circle(h * 0.35), (1.0, 1.0, 1.0, 0.6), feather=h * 0.3)


def spiral(x, y, h, a0):
    r = math.hypot(x, y)
    if r > h * 0.95:
        return r - h * 0.95
    a = math.atan2(y, x) - a0
    target = (r / h) * 4.0
    rel = (a - target + math.pi) % (2 * math.pi) - math.pi
    return abs(rel) * r * 0.5 - (3.0 + r * 0.06)


# Faces: eyes and a mouth on a clear ground, drawn on a face quad in front of a head.
def eyes(p, h, kind):
    for side in (-1, 1):
        ex = side * h * 0.32
        ey = h * 0.12
        if kind == "happy":
            p.paint(arc(h * 0.13, h * 0.045, 0.35, math.pi - 0.35, ex, ey - h * 0.05), INK)
        elif kind == "angry" or kind == "evil":
            p.paint(ellipse(h * 0.1, h * 0.12, ex, ey), INK)
            p.paint(circle(h * 0.035, ex - side * h * 0.03, ey + h * 0.04), WHITE)
            brow = segment(ex - side * h * 0.15, ey + h * 0.14, ex + side * h * 0.14, ey + h * 0.27, h * 0.04)
            p.paint(brow, INK)
            if kind == "evil":
                p.paint(ellipse(h * 0.05, h * 0.07, ex, ey), (0.95, 0.15, 0.15, 1.0))
        elif kind == "sad":
            p.paint(ellipse(h * 0.09, h * 0.11, ex, ey), INK)
            p.paint(circle(h * 0.03, ex + h * 0.02, ey + h * 0.04), WHITE)
            p.paint(segment(ex - side * h * 0.14, ey + h * 0.25, ex + side * h * 0.12, ey + h * 0.15, h * 0.035), INK)
        elif kind == "smirk":
            # Half-lidded: the top of each eye cut flat.
            p.paint(lambda x, y, ex=ex, ey=ey: max(ellipse(h * 0.1, h * 0.12, ex, ey)(x, y), y - (ey + h * 0.02)), INK)
            p.paint(segment(ex - h * 0.12, ey + h * 0.04, ex + h * 0.12, ey + h * 0.04, h * 0.03), INK)
        elif kind == "surprised":
            p.paint(circle(h * 0.13, ex, ey), INK)
            p.paint(circle(h * 0.045, ex + h * 0.03, ey + h * 0.05), WHITE)
        else:
            p.paint(ellipse(h * 0.09, h * 0.12, ex, ey), INK)
            p.paint(circle(h * 0.035, ex + h * 0.025, ey + h * 0.045), WHITE)


def mouth(p, h, kind):
    my = -h * 0.3
    if kind == "happy":
        p.paint(lambda x, y: max(circle(h * 0.24, 0, my + h * 0.1)(x, y), y - (my + h * 0.06)), INK)
        p.paint(lambda x, y: max(circle(h * 0.12, 0, my - h * 0.14)(x, y), circle(h * 0.24, 0, my + h * 0.1)(x, y)), (0.95, 0.45, 0.5, 1.0))
    elif kind == "sad":
        p.paint(arc(h * 0.16, h * 0.04, 0.5, math.pi - 0.5, 0, my - h * 0.16), INK)
    elif kind == "angry":
        p.paint(segment(-h * 0.16, my, h * 0.16, my + h * 0.03, h * 0.045), INK)
    elif kind == "surprised":
        p.paint(ellipse(h * 0.1, h * 0.13, 0, my), INK)
    elif kind == "smirk":
        p.paint(arc(h * 0.2, h * 0.04, math.pi + 0.9, 2 * math.pi - 0.2, h * 0.04, my + h * 0.14), INK)
    elif kind == "evil":
        grin = lambda x, y: max(circle(h * 0.34, 0, my + h * 0.2)(x, y), y - (my + h * 0.04))
        p.paint(grin, INK)
        top = my + h * 0.04
        for tx in (-0.14, 0.14):
            fang = lambda x, y, tx=tx: max(y - top, abs(x - tx * h) - (y - (top - h * 0.12)) * 0.42)
            p.paint(fang, WHITE)
    else:
        p.paint(arc(h * 0.16, h * 0.04, math.pi + 0.6, 2 * math.pi - 0.6, 0, my + h * 0.12), INK)
    if kind in ("happy", "neutral", "evil", "smirk"):
        for side in (-1, 1):
            p.paint(ellipse(h * 0.1, h * 0.06, side * h * 0.55, -h * 0.12), (1.0, 0.45, 0.5, 0.45), feather=3.0)


def face(kind):
    return lambda p, h: (eyes(p, h, kind), mouth(p, h, kind))


# --- meshes ---------------------------------------------------------------------------------

def tube(path_rest, path_full, radii, sides=10):
    """A closed tube along two paths (rest and grown) of equal length; returns vertices, normals,
    triangles and the grown-minus-rest deltas."""
    verts, full, normals, tris = [], [], [], []
    n = len(path_full)
    for k in range(n):
        for which, path in ((0, path_rest), (1, path_full)):
            p = path[k]
            q = path[min(k + 1, n - 1)]
            o = path[max(k - 1, 0)]
            t = [q[i] - o[i] for i in range(3)]
            tl = math.sqrt(sum(c * c for c in t)) or 1.0
            t = [c / tl for c in t]
            # Any vector not along t, then two perpendiculars.
            a = [0.0, 0.0, 1.0] if abs(t[2]) < 0.9 else [1.0, 0.0, 0.0]
            u = cross(t, a)
            ul = math.sqrt(sum(c * c for c in u))
            u = [c / ul for c in u]
            v = cross(t, u)
            for s in range(sides):
                ang = 2 * math.pi * s / sides
                dirv = [u[i] * math.cos(ang) + v[i] * math.sin(ang) for i in range(3)]
                point = [p[i] + dirv[i] * radii[k] * (0.35 if which == 0 else 1.0) for i in range(3)]
                if which == 0:
                    verts.append(point)
                else:
                    full.append(point)
                    normals.append(dirv)
    for k in range(n - 1):
        for s in range(sides):
            a = k * sides + s
            b = k * sides + (s + 1) % sides
            c = a + sides
            d = b + sides
            tris += [a, b, d, a, d, c]
    # Caps: the base and the tip closed with a centre vertex each.
    for k, sign in ((0, -1.0), (n - 1, 1.0)):
        centre = len(verts)
        verts.append(path_rest[k])
        full.append(path_full[k])
        t = [path_full[min(k + 1, n - 1)][i] - path_full[max(k - 1, 0)][i] for i in range(3)]
        tl = math.sqrt(sum(c * c for c in t)) or 1.0
        normals.append([sign * c / tl for c in t])
        for s in range(sides):
            tris += [centre, k * sides + s, k * sides + (s + 1) % sides]
    deltas = [[round(full[i][j] - verts[i][j], 4) for j in range(3)] for i in range(len(verts))]
    return verts, normals, tris, deltas


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def mesh_asset(name, parts):
    verts, normals, tris, deltas = [], [], [], []
    for pv, pn, pt, pd in parts:
        base = len(verts)
        verts += pv
        normals += pn
        tris += [i + base for i in pt]
        deltas += pd
    r = lambda rows: [[round(c, 4) for c in row] for row in rows]
    write_json(os.path.join(ROOT, "assets", "art", name + ".json"), {
        "type": "BlendShapeMesh",
        "fields": {"_vertices": r(verts), "_normals": r(normals), "_triangles": tris,
                   "_blendShapes": [{"name": "Grow", "deltas": deltas}]}})


def horns():
    # Two horns on top of a head of radius 0.5 at the origin, curling outwards and up as they grow.
    parts = []
    for side in (-1.0, 1.0):
        steps = 8
        full, rest, radii = [], [], []
        for k in range(steps + 1):
            t = k / steps
            base = [side * 0.22, 0.42, 0.0]
            grow = [side * (0.22 + 0.3 * t + 0.12 * t * t), 0.42 + 0.6 * t - 0.05 * t * t * t, 0.05 * t]
            full.append(grow)
            rest.append([base[i] + (grow[i] - base[i]) * 0.2 for i in range(3)])
            radii.append(0.1 * (1.0 - t) + 0.012)
        parts.append(tube(rest, full, radii))
    mesh_asset("HornsMesh", parts)


def tail():
    # A tail from the back of a body (towards +z at the base), swinging up in an S as it grows, with
    # a spade at its tip.
    steps = 14
    full, rest, radii = [], [], []
    for k in range(steps + 1):
        t = k / steps
        grow = [0.12 * math.sin(t * 3.0), 0.1 + 0.9 * t * t, 0.05 + 0.7 * t - 0.25 * t * t]
        full.append(grow)
        rest.append([grow[0] * 0.15, 0.1 + (grow[1] - 0.1) * 0.15, 0.05 + (grow[2] - 0.05) * 0.15])
        radii.append(0.06 * (1.0 - t) + 0.02 + (0.09 * math.sin((t - 0.82) / 0.18 * math.pi) if t > 0.82 else 0.0))
    mesh_asset("TailMesh", [tube(rest, full, radii)])


def tinted(draw, color):
    """The same drawing in a colour (for sprites whose colour the content gives by the sprite)."""
    def paint(p, h):
        draw(p, h)
        for px in p.pixels:
            for k in range(3):
                px[k] *= color[k]
    return paint


def hex_color(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5)) + (1.0,)


def draw_paper(p, h):
    p.paint(rounded_box(h - 3, h - 3, 14, 0, -2), SHADOW, feather=3.0)
    p.paint(rounded_box(h - 4, h - 4, 12), hex_color("#F4E9CF"))
    p.paint(lambda x, y: -rounded_box(h - 10, h - 10, 8)(x, y), (0.85, 0.74, 0.55, 0.35), feather=6.0)


def draw_halo(p, h):
    p.paint(lambda x, y: max(ellipse(h * 0.9, h * 0.45)(x, y), -ellipse(h * 0.62, h * 0.26)(x, y)), hex_color("#F5E27A"))
    p.paint(lambda x, y: max(ellipse(h * 0.9, h * 0.45)(x, y), -ellipse(h * 0.8, h * 0.38)(x, y)), (1.0, 0.98, 0.85, 0.6))


def draw_pitchfork(p, h):
    dark = hex_color("#3A3A48")
    p.paint(segment(0, -h * 0.9, 0, h * 0.2, h * 0.07), dark)
    p.paint(arc(h * 0.36, h * 0.06, math.pi + 0.15, 2 * math.pi - 0.15, 0, h * 0.5), dark)
    for x in (-0.36, 0.0, 0.36):
        p.paint(segment(x * h, h * 0.3, x * h, h * 0.82, h * 0.06), dark)
        p.paint(lambda px, py, x=x: max(abs(px - x * h) - (h * 0.95 - py) * 0.5, py - h * 0.95, h * 0.78 - py), dark)


def draw_typing(p, h):
    for x in (-0.55, 0.0, 0.55):
        p.paint(circle(h * 0.18, x * h, 0), hex_color("#9A9AA8"))


def draw_seal(p, h):
    p.paint(circle(h * 0.92), hex_color("#B3202A"))
    p.paint(ring(h * 0.72, h * 0.62), (0.55, 0.05, 0.1, 1.0))
    p.paint(star(h * 0.45, h * 0.2), (0.62, 0.08, 0.12, 1.0))


def main():
    picture("Panel", 128, draw_panel, border=(40, 40, 40, 40))
    picture("Button", 128, draw_button, border=(40, 40, 40, 40))
    picture("Bubble", 128, draw_bubble, border=(36, 36, 36, 36))
    picture("Circle", 128, draw_circle)
    picture("Ring", 256, draw_ring)
    picture("Coin", 128, draw_coin)
    picture("Soul", 128, draw_soul)
    picture("Person", 128, draw_person)
    picture("PortalGlow", 256, draw_glow, pixels_per_unit=128)
    for kind in ("neutral", "happy", "sad", "angry", "surprised", "smirk", "evil"):
        picture("Face" + kind.capitalize(), 128, face(kind), pixels_per_unit=128)
    # The dialogue's pictures, under the sprite names and in the colours its content already uses
    # (the answer red is dark enough for white words on it to read at 5.7:1).
    picture("ChatBubbleRed", 96, tinted(draw_bubble, hex_color("#B83A2A")), border=(30, 30, 30, 30),
            asset="dialogue/sprites/ChatBubbleRed")
    picture("ChatBubbleWhite", 96, draw_bubble, border=(30, 30, 30, 30), asset="dialogue/sprites/ChatBubbleWhite")
    picture("ContractPaper", 128, draw_paper, border=(24, 24, 24, 24), asset="dialogue/sprites/ContractPaper")
    picture("InkDot", 32, tinted(draw_circle, hex_color("#1C1A33")), asset="dialogue/sprites/InkDot")
    picture("EvilIcon", 96, draw_soul, asset="dialogue/sprites/EvilIcon")
    picture("GoodIcon", 96, tinted(lambda p, h: p.paint(star(h * 0.9, h * 0.42), WHITE), hex_color("#F2D15C")),
            asset="dialogue/sprites/GoodIcon")
    picture("Halo", 128, draw_halo, asset="dialogue/sprites/Halo")
    picture("Pitchfork", 128, draw_pitchfork, asset="dialogue/sprites/Pitchfork")
    picture("Seal", 128, draw_seal, asset="dialogue/sprites/Seal")
    picture("Scroll", 128, tinted(draw_panel, hex_color("#D9C497")), border=(40, 40, 40, 40), asset="dialogue/sprites/Scroll")
    picture("TypingDots", 96, draw_typing, asset="dialogue/sprites/TypingDots", height=32)
    horns()
    tail()


if __name__ == "__main__":
    main()
