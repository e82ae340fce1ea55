#!/usr/bin/env python3
"""Makes the notification sounds of the station as 16-bit mono wave files at the
speech engine's rate (22,050 Hz), so that the same audio output plays them:
  buzz   - a low, rough tone: a drive needs attention
  bling  - two bright rising tones: a drive is complete
  beep1  - one short beep: a copy ended while others of the project still run
  beep2  - two short beeps: the last copy of the project ended
and the three sounds a drive panel plays when its state changes:
  hand        - two falling tones: a copy failed or found differences
  exclamation - three quick high beeps: the drive has the wrong file system
  asterisk    - one soft chime: a copy is complete
Run it from anywhere; it writes the files beside itself."""
import math
import os
import struct
import wave

RATE = 22050


def tone(frequency, seconds, volume=0.5, harmonics=1):
    count = int(RATE * seconds)
    fade = int(RATE * 0.01)
    samples = []
    for i in range(count):
        t = i / RATE
        value = sum(math.sin(2 * math.pi * frequency * k * t) / k for k in range(1, harmonics + 1))
        envelope = min(1.0, i / fade, (count - i) / fade)
        samples.append(volume * envelope * value / harmonics)
    return samples


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def write(name, samples):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000))
                                 for s in samples))


write("buzz", tone(140, 0.45, 0.6, harmonics=7))
write("bling", tone(1320, 0.12) + tone(1760, 0.25, 0.4))
write("beep1", tone(880, 0.15))
write("beep2", tone(660, 0.12) + silence(0.08) + tone(990, 0.12))
write("hand", tone(520, 0.18, 0.5, harmonics=3) + tone(350, 0.3, 0.5, harmonics=3))
write("exclamation", (tone(1175, 0.07) + silence(0.05)) * 2 + tone(1175, 0.07))
write("asterisk", tone(1047, 0.35, 0.35))
