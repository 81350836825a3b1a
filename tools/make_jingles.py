#!/usr/bin/env python3
"""Writes the run's end jingles, the home screens' upgrade sound and the two music loops (home and run) into
content/audio/ as short mono WAV files.

Run from the repository root: python3 tools/make_jingles.py. The win jingle climbs a major arpeggio, the lose jingle
falls in minor; each note is a soft square-ish tone with a quick attack and decay. A music loop is four bars of a
quiet arpeggio whose length is a whole number of notes, so it repeats without a seam.
"""
import math
import os
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "content", "audio")


def note(frequency, seconds, volume=0.35):
    samples = []
    count = int(seconds * RATE)
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / 0.01) * math.exp(-3.0 * t / seconds)
        tone = math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(2 * math.pi * 3 * frequency * t) / 3
        samples.append(volume * envelope * tone)
    return samples


def write(name, notes, volume=0.35):
    samples = []
    for frequency, seconds in notes:
        samples += note(frequency, seconds, volume)
    with wave.open(os.path.join(OUT, name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def main():
    write("win.wav", [(523.25, 0.14), (659.25, 0.14), (783.99, 0.14), (1046.5, 0.5)])
    write("lose.wav", [(392.0, 0.2), (311.13, 0.2), (261.63, 0.6)])
    # The home screens' upgrade and unlock: two short rising notes.
    write("upgrade.wav", [(783.99, 0.08), (1174.66, 0.18)])
    # The music loops: four bars of eighth notes, one chord per bar (home: C, A minor, F, G; run: A minor, F, C, E).
    home = [(261.63, 329.63, 392.0), (220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (196.0, 246.94, 293.66)]
    run = [(220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (261.63, 329.63, 392.0), (164.81, 207.65, 246.94)]
    for name, chords in (("music_home.wav", home), ("music_run.wav", run)):
        notes = []
        for low, middle, high in chords:
            notes += [(low, 0.125), (middle, 0.125), (high, 0.125), (middle * 2, 0.125)] * 2
        write(name, notes, volume=0.2)
    print("wrote the jingles into", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
