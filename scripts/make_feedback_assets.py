#!/usr/bin/env python3
"""Synthesises the game's sounds and the on/off switch sprites of the settings window.

Sounds go to content/audio/ as mono 16-bit WAV at 22050 Hz: the interface and play effects, and a short
music bed that loops without a seam (every note's tail wraps around to the start). The switch sprites
go to content/sprites/ui/feedback/, white on transparent so that the image colour tints them.

Everything is computed here from sine waves, noise and envelopes; the output is the same on every run
(the noise has a fixed seed). Run from anywhere: python3 scripts/make_feedback_assets.py
Only the standard library is used.
"""
import math
import os
import random
import struct
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
AUDIO = os.path.join(CONTENT, "audio")
SPRITES = os.path.join(CONTENT, "sprites", "ui", "feedback")

RATE = 22050
TAU = 2.0 * math.pi


def note(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(i, n, attack, release):
    """Linear attack, exponential-ish release to zero at the last sample."""
    t = i / RATE
    length = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    left = length - t
    r = min(1.0, left / release) if release > 0 else 1.0
    return a * r * r


def tone(freq, seconds, volume=0.5, attack=0.005, release=None, harmonics=((1, 1.0),), glide_to=None):
    """A tone made of harmonics; `glide_to` bends the pitch linearly to that frequency."""
    n = int(seconds * RATE)
    release = seconds * 0.8 if release is None else release
    out = []
    phase = 0.0
    for i in range(n):
        f = freq if glide_to is None else freq + (glide_to - freq) * i / n
        phase += TAU * f / RATE
        s = sum(w * math.sin(phase * k) for k, w in harmonics)
        out.append(volume * envelope(i, n, attack, release) * s)
    return out


def noise(seconds, volume, rng, lowpass=0.3, attack=0.002, release=None):
    n = int(seconds * RATE)
    release = seconds if release is None else release
    out, last = [], 0.0
    for i in range(n):
        last += lowpass * (rng.uniform(-1.0, 1.0) - last)
        out.append(volume * envelope(i, n, attack, release) * last)
    return out


def mix(*parts):
    """Adds (offset_seconds, samples) pairs into one buffer."""
    end = max(int(off * RATE) + len(s) for off, s in parts)
    out = [0.0] * end
    for off, s in parts:
        start = int(off * RATE)
        for i, v in enumerate(s):
            out[start + i] += v
    return out


def write_wav(name, samples, peak=0.85):
    top = max(1e-9, max(abs(v) for v in samples))
    scale = min(1.0, peak / top)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * scale)) * 32767)) for v in samples)
    path = os.path.join(AUDIO, name)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    return path, len(frames) + 44


BRIGHT = ((1, 1.0), (2, 0.35), (3, 0.12))
SOFT = ((1, 1.0), (2, 0.15))


def effects(rng):
    e5, a5, c6, e6, g5 = note(7), note(12), note(15), note(19), note(10)
    return {
        # a plug lifted off the board: a quick upward chirp
        "pickup.wav": tone(note(3), 0.09, 0.6, glide_to=note(10), harmonics=SOFT),
        # a plug seated in a socket: a click, then a short bright pair of notes
        "connect.wav": mix((0.0, noise(0.02, 0.7, rng, lowpass=0.6)),
                           (0.01, tone(e5, 0.07, 0.5, harmonics=BRIGHT)),
                           (0.06, tone(a5, 0.12, 0.5, harmonics=BRIGHT))),
        # a plug pulled out: a falling tone after a softer click
        "disconnect.wav": mix((0.0, noise(0.015, 0.4, rng, lowpass=0.5)),
                              (0.0, tone(note(5), 0.16, 0.5, glide_to=note(-4), harmonics=SOFT))),
        # a laser through a cable: a buzzing burst of noise
        "cut.wav": mix((0.0, noise(0.32, 0.8, rng, lowpass=0.45, release=0.25)),
                       (0.0, tone(note(-21), 0.3, 0.35, harmonics=((1, 1.0), (3, 0.5), (5, 0.3))))),
        # a stage won: a rising major arpeggio that rings on
        "success.wav": mix((0.00, tone(note(3), 0.45, 0.4, harmonics=BRIGHT)),
                           (0.09, tone(note(7), 0.45, 0.4, harmonics=BRIGHT)),
                           (0.18, tone(note(10), 0.45, 0.4, harmonics=BRIGHT)),
                           (0.27, tone(note(15), 0.55, 0.45, harmonics=BRIGHT))),
        # a stage lost: two falling minor notes, duller
        "fail.wav": mix((0.0, tone(note(0), 0.25, 0.5, harmonics=SOFT, glide_to=note(-1))),
                        (0.22, tone(note(-4), 0.4, 0.5, harmonics=SOFT, glide_to=note(-6)))),
        # interface taps
        "button.wav": mix((0.0, noise(0.01, 0.3, rng, lowpass=0.7)), (0.0, tone(e6, 0.05, 0.5, harmonics=SOFT))),
        "button_back.wav": tone(g5, 0.07, 0.5, harmonics=SOFT, glide_to=e5),
        "purchase.wav": mix((0.0, tone(e6, 0.08, 0.45, harmonics=BRIGHT)),
                            (0.07, tone(note(24), 0.2, 0.45, harmonics=BRIGHT))),
    }


def music(rng):
    """Four chords, two beats each at 100 beats a minute: 4.8 s that loop. A pad, a plucked arpeggio in
    eighths and a soft kick on every beat; every tail past the end is folded back onto the start."""
    beat = 0.6
    length = int(8 * beat * RATE)
    out = [0.0] * length

    def add(start_seconds, samples):
        start = int(start_seconds * RATE)
        for i, v in enumerate(samples):
            out[(start + i) % length] += v

    # A minor, F major, C major, G major, as semitones from A4
    chords = [(-12, -9, -5), (-16, -12, -9), (-9, -5, -2), (-14, -10, -7)]
    for c, chord in enumerate(chords):
        t0 = c * 2 * beat
        for s in chord:
            add(t0, tone(note(s), 2 * beat + 0.4, 0.10, attack=0.25, release=0.6, harmonics=SOFT))
        add(t0, tone(note(chord[0] - 12), 2 * beat, 0.16, attack=0.02, release=0.5, harmonics=SOFT))
        arpeggio = [chord[0] + 12, chord[1] + 12, chord[2] + 12, chord[1] + 12]
        for k in range(4):
            add(t0 + k * beat / 2, tone(note(arpeggio[k]), 0.28, 0.07, attack=0.003, release=0.25, harmonics=BRIGHT))
    for b in range(8):
        add(b * beat, tone(70.0, 0.16, 0.35, attack=0.002, release=0.15, glide_to=40.0))
        add(b * beat + beat / 2, noise(0.04, 0.05, rng, lowpass=0.9))
    return out


def write_png(path, width, height, pixel):
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row.extend(pixel(x + 0.5, y + 0.5))
        rows.append(b"\x00" + bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    with open(path, "wb") as f:
        f.write(data + chunk(b"IEND", b""))


def coverage(distance):
    """Anti-aliased inside-ness for a signed distance in pixels (negative = inside)."""
    return max(0.0, min(1.0, 0.5 - distance))


def switch_sprite(on):
    """A pill-shaped track with its knob right (on) or left (off); the track is fainter when off."""
    w, h = 200, 100
    r = h / 2 - 4
    knob_r = r - 9
    knob_x = w - 4 - r if on else 4 + r
    track_alpha = 0.55 if on else 0.28

    def pixel(x, y):
        cx = min(max(x, 4 + r), w - 4 - r)
        track = coverage(math.hypot(x - cx, y - h / 2) - r)
        knob = coverage(math.hypot(x - knob_x, y - h / 2) - knob_r)
        alpha = max(track * track_alpha, knob)
        return (255, 255, 255, int(round(alpha * 255)))

    return w, h, pixel


def main():
    os.makedirs(AUDIO, exist_ok=True)
    os.makedirs(SPRITES, exist_ok=True)
    rng = random.Random(20261222)
    total = 0
    for name, samples in effects(rng).items():
        path, size = write_wav(name, samples)
        total += size
        print(f"{os.path.relpath(path, CONTENT)}: {size} bytes")
    path, size = write_wav("music_loop.wav", music(rng), peak=0.6)
    total += size
    print(f"{os.path.relpath(path, CONTENT)}: {size} bytes")
    print(f"audio: {total} bytes in all")
    for on in (True, False):
        w, h, pixel = switch_sprite(on)
        path = os.path.join(SPRITES, "switch_on.png" if on else "switch_off.png")
        write_png(path, w, h, pixel)
        print(os.path.relpath(path, CONTENT))


if __name__ == "__main__":
    main()
