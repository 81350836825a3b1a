#!/usr/bin/env python3
"""Writes the run world's placeholder sounds into content/audio/ as short mono WAV files.

Run from the repository root: python3 tools/make_world_sounds.py. Each sound is a few sine or noise partials under
an envelope, made from a fixed seed, so running it again writes the same bytes.
"""
import math
import os
import random
import struct
import wave

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "audio")
RATE = 22050


def write(name, samples):
    with wave.open(os.path.join(OUT, name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def tone(seconds, partials, decay):
    """partials: (frequency, amplitude); the sum fades out exponentially at `decay` per second."""
    n = int(seconds * RATE)
    return [sum(a * math.sin(2 * math.pi * f * i / RATE) for f, a in partials) * math.exp(-decay * i / RATE)
            for i in range(n)]


def noise(seconds, decay, seed, smooth):
    """Noise through a one-pole low-pass (`smooth` near 1 is darker), fading out at `decay` per second."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    value, out = 0.0, []
    for i in range(n):
        value = smooth * value + (1 - smooth) * rng.uniform(-1, 1)
        out.append(value * 3 * math.exp(-decay * i / RATE))
    return out


def main():
    # Picking up loot: a bright rising two-note chime.
    chime = tone(0.08, [(1320, 0.4)], 20) + tone(0.14, [(1760, 0.45), (3520, 0.1)], 18)
    write("loot.wav", chime)
    # The laser trap's beep: a short square-ish tone.
    write("laser_beep.wav", tone(0.06, [(2000, 0.35), (6000, 0.1)], 15))
    # The trap's blast: a dark noise burst over a low thump.
    blast = noise(0.6, 6, 7, 0.92)
    thump = tone(0.6, [(55, 0.8), (80, 0.4)], 7)
    write("laser_blast.wav", [a + b for a, b in zip(blast, thump)])
    # A wooden box breaking: a brighter crack of noise.
    write("box_break.wav", noise(0.3, 14, 11, 0.6))


if __name__ == "__main__":
    main()
