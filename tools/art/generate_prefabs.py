#!/usr/bin/env python3
"""Writes the visual prefabs of the game's toy look into content/prefabs: the player, three
characters told apart by colour, shape and accessory (each with a face, horns and a tail that grow
with their blend shape, and an outline that the character view switches on), the portal, a coin
and the ring that fills around a character. Game logic is added by the level content around them.

    tools/art/generate_prefabs.py [content-folder]
"""
import json
import os
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))


def obj(name, position=None, scale=None, rotation=None, components=None, children=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if position:
        o["position"] = position
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(kind, color):
    return {"type": "MeshRenderer", "fields": {"_mesh": kind, "_color": color}}


def sprite(name, color="#FFFFFF", order=0):
    return {"type": "SpriteRenderer", "fields": {"_sprite": name, "_color": color, "_sortingOrder": order}}


def skinned(mesh_name, color):
    return {"type": "SkinnedMeshRenderer", "fields": {"_mesh": mesh_name, "_color": color, "_blendShapeWeights": [0]}}


def save(name, root):
    path = os.path.join(ROOT, "prefabs", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"root": root}, f, indent=1)
        f.write("\n")


def head(y, radius, skin, face="FaceNeutralSprite", horns=True, extra=None):
    """A head of the given radius at height y: a face on its front (facing the camera, -z) and
    horns on top, hidden until they grow."""
    children = [obj("Face", position=[0, 0.0, -0.505], scale=[1.0, 1.0, 1], components=[sprite(face)])]
    if horns:
        children.append(obj("Horns", components=[skinned("HornsMesh", "#7A1020")]))
    children += extra or []
    return obj("Head", position=[0, y, 0], scale=[radius * 2] * 3, components=[mesh("Sphere", skin)], children=children)


def character(name, body_color, skin, body_scale, head_y, head_radius, accessory):
    save(name, obj(name, components=[{"type": "Outline", "enabled": False,
                                      "fields": {"outlineColor": [1, 0.95, 0.55, 1], "outlineWidth": 3}}],
                   children=[
                       obj("Shadow", position=[0, 0.03, 0], rotation=[90, 0, 0], scale=[body_scale[0] * 1.3, body_scale[0] * 1.3, 1],
                           components=[sprite("CircleSprite", "#00000040", -10)]),
                       obj("Body", position=[0, body_scale[1], 0], scale=body_scale, components=[mesh("Capsule", body_color)]),
                       head(head_y, head_radius, skin, extra=accessory),
                       obj("Tail", position=[0, body_scale[1] * 0.7, body_scale[2] * 0.45], components=[skinned("TailMesh", "#8A1424")]),
                   ]))


def main():
    # The player: a cream body, a red cap and scarf, a happy face; no horns or tail.
    save("PlayerVisual", obj("PlayerVisual", children=[
        obj("Shadow", position=[0, 0.03, 0], rotation=[90, 0, 0], scale=[0.9, 0.9, 1], components=[sprite("CircleSprite", "#00000040", -10)]),
        obj("Body", position=[0, 0.55, 0], scale=[0.62, 0.42, 0.62], components=[mesh("Capsule", "#F4E3C3")]),
        obj("Scarf", position=[0, 0.98, 0], scale=[0.66, 0.05, 0.66], components=[mesh("Cylinder", "#E2453C")]),
        head(1.32, 0.36, "#FFD9B8", face="FaceHappySprite", horns=False, extra=[
            obj("Cap", position=[0, 0.36, 0], scale=[0.92, 0.22, 0.92], components=[mesh("Sphere", "#E2453C")]),
            obj("Brim", position=[0, 0.3, -0.32], scale=[0.7, 0.04, 0.45], components=[mesh("Cylinder", "#C9352E")]),
        ]),
    ]))
    # Three characters: round and orange with a chef's hat, tall and blue with a pointed hat,
    # wide and green with a leaf.
    character("CharacterVisualRound", "#F08A3C", "#FFE0BD", [0.8, 0.45, 0.8], 1.25, 0.38, [
        obj("Hat", position=[0, 0.52, 0], scale=[0.7, 0.3, 0.7], components=[mesh("Cylinder", "#FFFFFF")]),
        obj("HatTop", position=[0, 0.85, 0], scale=[0.95, 0.5, 0.95], components=[mesh("Sphere", "#FFFFFF")]),
    ])
    character("CharacterVisualTall", "#3C6FD8", "#F1C9A5", [0.5, 0.7, 0.5], 1.72, 0.32, [
        obj("Hat", position=[0, 0.55, 0], scale=[0.5, 0.45, 0.5], components=[mesh("Capsule", "#2A3F8F")]),
        obj("Brim", position=[0, 0.3, 0], scale=[1.15, 0.03, 1.15], components=[mesh("Cylinder", "#2A3F8F")]),
    ])
    character("CharacterVisualWide", "#4FAE5A", "#D8B08A", [0.95, 0.38, 0.75], 1.08, 0.4, [
        obj("Leaf", position=[0.12, 0.55, 0], rotation=[0, 0, -30], scale=[0.2, 0.45, 0.1], components=[mesh("Sphere", "#2F8F3A")]),
        obj("Stem", position=[0, 0.45, 0], scale=[0.05, 0.1, 0.05], components=[mesh("Cylinder", "#6B4A2A")]),
    ])
    # The hell portal that opens under a won character: a dark pit in a glowing red rim.
    save("PortalVisual", obj("PortalVisual", children=[
        obj("Rim", position=[0, 0.02, 0], scale=[2.3, 0.04, 2.3], components=[mesh("Cylinder", "#B0203A")]),
        obj("Pit", position=[0, 0.07, 0], rotation=[90, 0, 0], scale=[2.0, 2.0, 1], components=[mesh("Disc", "#1E0830")]),
        obj("Glow", position=[0, 0.09, 0], rotation=[90, 0, 0], scale=[1.0, 1.0, 1], components=[sprite("PortalGlowSprite", "#FF5A8CCC", 5)]),
    ]))
    # A coin: a gold disc with its face drawn on, standing up to the camera.
    save("CoinVisual", obj("CoinVisual", children=[
        obj("Edge", rotation=[90, 0, 0], scale=[0.5, 0.04, 0.5], components=[mesh("Cylinder", "#D99A16")]),
        obj("Face", position=[0, 0, -0.045], scale=[0.5, 0.5, 1], components=[sprite("CoinSprite")]),
    ]))
    # The ring on the ground around a character: a faint track and the part filled so far.
    ring_image = lambda name, color, filled: obj(name, components=[
        {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0], "_anchoredPosition": [0, 0]}},
        {"type": "Image", "fields": dict({"_sprite": "RingSprite", "_color": color, "_raycastTarget": False},
                                          **({"_type": "Filled", "_fillMethod": "Radial360", "_fillOrigin": 2, "_fillAmount": 0} if filled else {}))}])
    save("RingVisual", obj("RingVisual", position=[0, 0.03, 0], rotation=[90, 0, 0], scale=[0.01, 0.01, 0.01], components=[
        {"type": "RectTransform", "fields": {"_sizeDelta": [300, 300]}},
        {"type": "Canvas", "fields": {"_renderMode": "WorldSpace"}},
    ], children=[ring_image("Track", "#FFFFFF80", False), ring_image("Fill", "#FFD54A", True)]))


if __name__ == "__main__":
    main()
