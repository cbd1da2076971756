#!/usr/bin/env python3
"""Makes the game's sounds and music into content/ (nothing is downloaded, nothing is random).

Every sound is synthesised here: soft sine and triangle tones with short envelopes for the interface,
filtered noise for the pen, a few notes of a major scale for rewards, and two music loops built from
pads, a bass and a plucked pentatonic melody (soft attacks, no harsh partials, so they bear repeating).
Files are WAV, 22050 Hz, mono, 16-bit. Each sound gets a clip asset in assets/audio/. Run it again
after changing it; the outputs are committed.

    tools/audio/generate_audio.py [content-folder]
"""
import json
import math
import os
import struct
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
RATE = 22050
TAU = 2.0 * math.pi


def note(name):
    """Frequency of a note such as 'C4', 'F#3', 'Bb5'."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semitone = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semitone
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


class Track:
    def __init__(self, seconds, wrap=False):
        self.samples = [0.0] * int(seconds * RATE)
        self.wrap = wrap  # a loop: what rings past the end comes in again at the start

    def add(self, start, values):
        n = len(self.samples)
        first = int(start * RATE)
        for i, v in enumerate(values):
            j = first + i
            if self.wrap:
                j %= n
            elif j >= n:
                break
            self.samples[j] += v


def envelope(count, attack, release, curve=1.0):
    """Linear attack then an exponential-ish release to zero at the end, in samples."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(count):
        if i < a:
            e = i / a
        else:
            e = 1.0
        tail = count - i
        if tail < r:
            e *= (tail / r) ** curve
        out.append(e)
    return out


def tone(freq, seconds, volume=0.5, attack=0.005, release=None, shape="sine", glide=1.0, harmonics=(1.0,), curve=2.0):
    """One note; glide multiplies the frequency by the end; harmonics are the partials' weights."""
    count = int(seconds * RATE)
    env = envelope(count, attack, seconds * 0.9 if release is None else release, curve)
    out = []
    phase = [0.0] * len(harmonics)
    for i in range(count):
        f = freq * (glide ** (i / max(1, count - 1)))
        v = 0.0
        for k, weight in enumerate(harmonics):
            phase[k] += TAU * f * (k + 1) / RATE
            p = phase[k]
            if shape == "triangle":
                x = (p / TAU) % 1.0
                v += weight * (4.0 * abs(x - 0.5) - 1.0)
            else:
                v += weight * math.sin(p)
        out.append(v * env[i] * volume)
    return out


def noise(seconds, volume=0.3, seed=1, smooth=0.5, attack=0.002, release=None):
    """Low-passed noise from a fixed linear congruential generator (reproducible)."""
    count = int(seconds * RATE)
    env = envelope(count, attack, seconds * 0.8 if release is None else release)
    state = seed
    last = 0.0
    out = []
    for i in range(count):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        white = state / 0x3FFFFFFF - 1.0
        last = last + (white - last) * smooth
        out.append(last * env[i] * volume)
    return out


def mix(*parts):
    length = max(len(p) for _, p in parts)
    out = [0.0] * length
    for start, p in parts:
        first = int(start * RATE)
        for i, v in enumerate(p):
            if first + i < length:
                out[first + i] += v
            else:
                out.append(v)
    return out


def seq(*parts):
    """(start seconds, samples) pairs into one buffer long enough for all."""
    length = max(int(s * RATE) + len(p) for s, p in parts)
    out = [0.0] * length
    for s, p in parts:
        first = int(s * RATE)
        for i, v in enumerate(p):
            out[first + i] += v
    return out


def write_wav(path, samples, peak=0.8):
    top = max(1e-9, max(abs(v) for v in samples))
    scale = min(1.0, peak / top)
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * scale * 32767))))) for v in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


def write_clip(name, samples, volume=1.0, peak=0.8):
    write_wav(os.path.join(ROOT, "audio", name + ".wav"), samples, peak)
    asset = {"type": "AudioClip", "fields": {"_file": "audio/" + name + ".wav", "_volume": volume}}
    os.makedirs(os.path.join(ROOT, "assets", "audio"), exist_ok=True)
    with open(os.path.join(ROOT, "assets", "audio", name + "Sound.json"), "w") as f:
        json.dump(asset, f, indent=1)
        f.write("\n")


# --- effects ----------------------------------------------------------------------------------

def effects():
    soft = (1.0, 0.25, 0.08)
    write_clip("Tap", tone(note("E6"), 0.06, attack=0.001, harmonics=soft, glide=0.8), 0.6)
    write_clip("OptionChosen", seq((0.0, tone(note("G5"), 0.09, harmonics=soft)),
                                   (0.06, tone(note("D6"), 0.16, harmonics=soft))), 0.7)
    # A bubble: a sine that sweeps up quickly.
    write_clip("BubblePop", tone(note("A4"), 0.09, attack=0.002, glide=2.6, harmonics=(1.0, 0.1)), 0.6)
    # Typing: a loop of four soft key ticks, each a little different, played while a character types.
    typing = Track(0.48, wrap=True)
    for k, (seed, pitch) in enumerate([(7, "C6"), (13, "A5"), (17, "D6"), (19, "B5")]):
        typing.add(k * 0.12, mix((0.0, noise(0.025, smooth=0.9, seed=seed, volume=0.4)),
                                 (0.0, tone(note(pitch), 0.02, volume=0.2))))
    write_clip("Typing", typing.samples, 0.3)
    # The ring: one soft blip; the game raises its pitch with the fill.
    write_clip("RingFill", tone(note("C5"), 0.09, attack=0.004, harmonics=(1.0, 0.3)), 0.45)
    # The pen: a rough scratch of low-passed noise with a wobble.
    scratch = noise(0.22, smooth=0.35, seed=11, volume=0.5, attack=0.02, release=0.08)
    scratch = [v * (0.6 + 0.4 * math.sin(TAU * 18.0 * i / RATE)) for i, v in enumerate(scratch)]
    write_clip("ContractScribble", scratch, 0.5)
    write_clip("Seal", mix((0.0, tone(note("C3"), 0.25, attack=0.002, glide=0.5, harmonics=(1.0, 0.5))),
                           (0.05, tone(note("G5"), 0.6, harmonics=soft)),
                           (0.05, tone(note("C6"), 0.6, volume=0.3, harmonics=soft))), 0.8)
    write_clip("Coin", seq((0.0, tone(note("B5"), 0.07, harmonics=soft)),
                           (0.05, tone(note("E6"), 0.25, harmonics=soft))), 0.6)
    write_clip("EvilMeter", mix((0.0, tone(note("E2"), 0.45, attack=0.03, glide=0.8, shape="triangle")),
                                (0.0, tone(note("Bb2"), 0.45, volume=0.25, attack=0.03, glide=0.8))), 0.7)
    write_clip("PortalOpen", mix((0.0, tone(note("C4"), 1.2, attack=0.3, glide=2.0, harmonics=(1.0, 0.3, 0.1))),
                                 (0.2, tone(note("G4"), 1.0, volume=0.3, attack=0.3, glide=2.0)),
                                 (0.0, noise(1.2, smooth=0.05, seed=3, volume=0.2, attack=0.4))), 0.7)
    write_clip("Sink", mix((0.0, tone(note("G4"), 1.0, attack=0.05, glide=0.25, harmonics=(1.0, 0.4))),
                           (0.0, noise(1.0, smooth=0.08, seed=5, volume=0.25, attack=0.1))), 0.7)
    write_clip("LevelComplete", seq(*[(i * 0.11, tone(note(n), 0.5, harmonics=soft))
                                      for i, n in enumerate(["C5", "E5", "G5", "C6"])]), 0.8)
    win = seq(*[(i * 0.13, tone(note(n), 0.7, harmonics=soft)) for i, n in enumerate(["G4", "C5", "E5", "G5"])])
    win = mix((0.0, win), (0.52, tone(note("C6"), 1.0, harmonics=soft)), (0.52, tone(note("E5"), 1.0, volume=0.3)))
    write_clip("Win", win, 0.8)
    write_clip("Lose", seq(*[(i * 0.22, tone(note(n), 0.5, shape="triangle", harmonics=(1.0,)))
                             for i, n in enumerate(["E4", "D4", "C4", "A3"])]), 0.7)
    write_clip("ShopBuy", seq((0.0, tone(note("E6"), 0.08, harmonics=soft)),
                              (0.07, tone(note("A6"), 0.3, harmonics=soft)),
                              (0.0, noise(0.06, smooth=0.9, seed=9, volume=0.2))), 0.7)
    write_clip("NotEnough", seq((0.0, tone(note("D3"), 0.12, shape="triangle")),
                                (0.16, tone(note("C#3"), 0.2, shape="triangle"))), 0.6)


# --- music ------------------------------------------------------------------------------------

def music(name, chords, bass, melody, beat, pad_volume, pluck_volume, volume):
    """A loop of len(chords) bars of four beats: a pad per chord, a bass note per beat pair, and a
    plucked melody on eighth notes (None rests)."""
    bar = beat * 4
    track = Track(bar * len(chords), wrap=True)
    for b, chord in enumerate(chords):
        for n in chord:
            track.add(b * bar, tone(note(n), bar * 1.1, volume=pad_volume, attack=bar * 0.3, release=bar * 0.5,
                                    harmonics=(1.0, 0.15), curve=1.0))
        for half in range(2):
            track.add(b * bar + half * 2 * beat, tone(note(bass[b]), beat * 1.8, volume=0.22, attack=0.02,
                                                      release=beat * 1.2, shape="triangle"))
    for i, n in enumerate(melody):
        if n is not None:
            track.add(i * beat / 2, tone(note(n), beat * 1.5, volume=pluck_volume, attack=0.004,
                                         release=beat * 1.4, harmonics=(1.0, 0.2, 0.05), curve=3.0))
    write_clip(name, track.samples, volume, peak=0.6)


def musics():
    # The levels: bright and light, 100 beats a minute, C - Am - F - G.
    melody = ["E5", None, "G5", "A5", "G5", None, "E5", None,
              "E5", None, "C5", "D5", "E5", None, None, None,
              "A5", None, "G5", "E5", "D5", None, "C5", None,
              "D5", None, "E5", "G5", "D5", None, None, None]
    music("LevelMusic", [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")],
          ["C2", "A1", "F2", "G2"], melody, 0.6, 0.06, 0.12, 0.5)
    # The dialogues: slower and softer under the chat, Am - F - C - G, sparse notes.
    melody = ["A4", None, None, "C5", None, None, "E5", None,
              "F4", None, None, "A4", None, None, "C5", None,
              "G4", None, None, "C5", None, None, "E5", None,
              "D5", None, None, "B4", None, None, "G4", None]
    music("DialogueMusic", [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C4", "E4", "G4"), ("G3", "B3", "D4")],
          ["A1", "F1", "C2", "G1"], melody, 0.75, 0.07, 0.09, 0.4)


if __name__ == "__main__":
    effects()
    musics()
