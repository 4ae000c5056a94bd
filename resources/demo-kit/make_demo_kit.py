#!/usr/bin/env python3
"""Synthesizes a small demo drum kit so the plug-in can be tried without samples.

    python3 make_demo_kit.py [OUTPUT_FOLDER]

Writes 16-bit 44.1 kHz mono one-shots into OUTPUT_FOLDER (default: "Zorvik Demo
Kit" in the current directory), one subfolder per instrument family. Standard
library only; every sound uses its own fixed random seed, so the files come out
the same on every run.
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 44100
PEAK = 10 ** (-1.0 / 20)   # -1 dBFS
FADE_IN = 0.0005           # seconds; softens the first sample without dulling the hit
FADE_OUT = 0.010
TWO_PI = 2 * math.pi


# ------------------------------------------------------------------ building blocks

def times(seconds):
    return [i / RATE for i in range(int(seconds * RATE))]


def decay(t, t60):
    """Exponential envelope reaching -60 dB after t60 seconds."""
    return math.exp(-6.908 * t / t60)


def sweep_sine(seconds, start_hz, end_hz, sweep_time, phase=0.0):
    """Sine whose pitch falls exponentially from start_hz towards end_hz."""
    out = []
    for t in times(seconds):
        freq = end_hz + (start_hz - end_hz) * math.exp(-t / sweep_time)
        out.append(math.sin(phase))
        phase += TWO_PI * freq / RATE
    return out


def square(seconds, hz):
    return [1.0 if math.sin(TWO_PI * hz * t) >= 0 else -1.0 for t in times(seconds)]


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def biquad(signal, kind, hz, q=0.707):
    """Second-order filter (the usual audio-cookbook coefficients)."""
    w = TWO_PI * hz / RATE
    alpha = math.sin(w) / (2 * q)
    cos_w = math.cos(w)
    if kind == "lowpass":
        b = [(1 - cos_w) / 2, 1 - cos_w, (1 - cos_w) / 2]
    elif kind == "highpass":
        b = [(1 + cos_w) / 2, -(1 + cos_w), (1 + cos_w) / 2]
    elif kind == "bandpass":
        b = [alpha, 0.0, -alpha]
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * cos_w, 1 - alpha
    b0, b1, b2 = (v / a0 for v in b)
    a1, a2 = a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in signal:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def dc_block(signal, hz=15.0):
    r = math.exp(-TWO_PI * hz / RATE)
    prev_x = prev_y = 0.0
    out = []
    for x in signal:
        prev_y = x - prev_x + r * prev_y
        prev_x = x
        out.append(prev_y)
    return out


def shaped(signal, envelope):
    return [s * e for s, e in zip(signal, envelope)]


def mix(*parts):
    """Sums (gain, signal) pairs; the result is as long as the longest signal."""
    length = max(len(signal) for _, signal in parts)
    out = [0.0] * length
    for gain, signal in parts:
        for i, s in enumerate(signal):
            out[i] += gain * s
    return out


def env(seconds, t60, attack=0.0):
    return [min(1.0, t / attack if attack else 1.0) * decay(t, t60) for t in times(seconds)]


def finish(signal):
    """Removes DC, fades both ends and normalises the peak to -1 dBFS."""
    signal = dc_block(signal)
    fade_in, fade_out = int(FADE_IN * RATE), int(FADE_OUT * RATE)
    for i in range(min(fade_in, len(signal))):
        signal[i] *= i / fade_in
    for i in range(min(fade_out, len(signal))):
        signal[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
    peak = max(abs(s) for s in signal) or 1.0
    return [s * PEAK / peak for s in signal]


# -------------------------------------------------------------------------- voices

def kick(seconds, start_hz, end_hz, sweep, t60, click, drive, rng):
    body = shaped(sweep_sine(seconds, start_hz, end_hz, sweep), env(seconds, t60))
    body = [math.tanh(drive * s) / math.tanh(drive) for s in body]
    tick = shaped(biquad(noise(seconds, rng), "bandpass", 3500, 0.8), env(seconds, 0.012))
    return mix((1.0, body), (click, tick))


def snare(seconds, tone_hz, tone_t60, noise_t60, noise_low, noise_high, tone_gain, rng):
    tone = mix((1.0, sweep_sine(seconds, tone_hz * 1.25, tone_hz, 0.015)),
               (0.5, sweep_sine(seconds, tone_hz * 2.1, tone_hz * 1.72, 0.015)))
    tone = shaped(tone, env(seconds, tone_t60))
    rattle = biquad(biquad(noise(seconds, rng), "highpass", noise_low), "lowpass", noise_high)
    rattle = shaped(rattle, env(seconds, noise_t60))
    return mix((tone_gain, tone), (1.0, rattle))


def metal(seconds, rng, band_hz, t60, noise_gain, attack=0.0):
    """Cymbal-like hiss: detuned square waves plus noise, high-passed."""
    ratios = (1.0, 1.483, 1.802, 2.546, 2.63, 3.897)
    tone = mix(*[(1.0, square(seconds, 205.0 * r * (1 + rng.uniform(-0.004, 0.004))))
                 for r in ratios])
    hiss = noise(seconds, rng)
    sound = mix((0.25, tone), (noise_gain, hiss))
    sound = biquad(biquad(sound, "bandpass", band_hz, 0.9), "highpass", 6500)
    return shaped(sound, env(seconds, t60, attack))


def tom(seconds, hz, t60, rng):
    body = shaped(sweep_sine(seconds, hz * 1.6, hz, 0.04), env(seconds, t60))
    overtone = shaped(sweep_sine(seconds, hz * 2.4, hz * 1.5, 0.04), env(seconds, t60 * 0.4))
    skin = shaped(biquad(noise(seconds, rng), "bandpass", 1800, 0.7), env(seconds, 0.03))
    return mix((1.0, body), (0.25, overtone), (0.2, skin))


# --------------------------------------------------------------------------- sounds

def kick_deep(rng):
    return kick(0.8, 160, 45, 0.035, 0.75, 0.25, 1.2, rng)


def kick_punchy(rng):
    return kick(0.45, 230, 58, 0.022, 0.38, 0.45, 2.0, rng)


def kick_soft(rng):
    sound = kick(0.5, 120, 52, 0.03, 0.45, 0.08, 1.0, rng)
    return biquad(sound, "lowpass", 900)


def snare_tight(rng):
    return snare(0.3, 215, 0.09, 0.18, 1800, 9000, 0.8, rng)


def snare_fat(rng):
    return snare(0.5, 165, 0.16, 0.35, 900, 6000, 0.8, rng)


def snare_bright(rng):
    return snare(0.35, 240, 0.07, 0.25, 3000, 12000, 0.6, rng)


def clap(rng):
    seconds = 0.45
    out = [0.0] * int(seconds * RATE)
    source = noise(seconds, rng)
    for start, t60, gain in ((0.0, 0.02, 0.8), (0.011, 0.02, 0.9),
                             (0.022, 0.02, 0.85), (0.034, 0.3, 1.0)):
        offset = int(start * RATE)
        for i in range(offset, len(out)):
            out[i] += gain * source[i] * decay((i - offset) / RATE, t60)
    return biquad(biquad(out, "bandpass", 1200, 0.9), "highpass", 500)


def rim(rng):
    seconds = 0.15
    knock = mix((1.0, sweep_sine(seconds, 1900, 1700, 0.01)),
                (0.6, sweep_sine(seconds, 520, 480, 0.01)))
    knock = shaped(knock, env(seconds, 0.06))
    crack = shaped(biquad(noise(seconds, rng), "bandpass", 4000, 1.2), env(seconds, 0.02))
    return mix((1.0, knock), (0.7, crack))


def hat_closed(rng):
    return metal(0.15, rng, 10000, 0.07, 0.6)


def hat_pedal(rng):
    return metal(0.2, rng, 8500, 0.1, 0.4, attack=0.004)


def hat_open(rng):
    return metal(0.7, rng, 9500, 0.6, 0.6)


def ride(rng):
    seconds = 1.0
    wash = metal(seconds, rng, 7500, 1.0, 0.3)
    bell = mix((1.0, sweep_sine(seconds, 3020, 3000, 0.01)),
               (0.6, sweep_sine(seconds, 4480, 4470, 0.01)))
    bell = shaped(bell, env(seconds, 0.6))
    return mix((1.0, wash), (0.15, bell))


def crash(rng):
    seconds = 1.0
    return mix((1.0, metal(seconds, rng, 6000, 1.0, 1.0, attack=0.002)),
               (0.4, shaped(biquad(noise(seconds, rng), "highpass", 3000), env(seconds, 0.8))))


def tom_high(rng):
    return tom(0.4, 200, 0.35, rng)


def tom_mid(rng):
    return tom(0.5, 150, 0.45, rng)


def tom_low(rng):
    return tom(0.6, 110, 0.55, rng)


def tom_floor(rng):
    return tom(0.8, 82, 0.7, rng)


def cowbell(rng):
    seconds = 0.45
    tone = mix((1.0, square(seconds, 540)), (1.0, square(seconds, 800)))
    tone = biquad(tone, "bandpass", 900, 1.5)
    envelope = [0.7 * decay(t, 0.05) + 0.3 * decay(t, 0.4) for t in times(seconds)]
    return shaped(tone, envelope)


def shaker(rng):
    seconds = 0.25
    sound = biquad(biquad(noise(seconds, rng), "bandpass", 6500, 1.0), "highpass", 3000)
    return shaped(sound, env(seconds, 0.2, attack=0.03))


def clave(rng):
    seconds = 0.12
    return shaped(sweep_sine(seconds, 2600, 2500, 0.005), env(seconds, 0.08))


def tambourine(rng):
    seconds = 0.4
    jingles = mix(*[(1.0, shaped(sweep_sine(seconds, hz, hz, 1.0, rng.uniform(0, TWO_PI)),
                                 env(seconds, 0.3)))
                    for hz in (5100, 6300, 7450, 8900, 10200)])
    grain = noise(seconds, rng)
    rattle = [g * (0.6 + 0.4 * math.sin(TWO_PI * 45 * t)) for g, t in zip(grain, times(seconds))]
    rattle = shaped(biquad(rattle, "highpass", 5000), env(seconds, 0.3, attack=0.002))
    return mix((0.15, jingles), (1.0, rattle))


def conga(rng):
    seconds = 0.35
    body = shaped(sweep_sine(seconds, 420, 330, 0.012), env(seconds, 0.25))
    slap = shaped(biquad(noise(seconds, rng), "bandpass", 2200, 1.0), env(seconds, 0.015))
    return mix((1.0, body), (0.35, slap))


KIT = {
    "Kicks": {"Kick Deep": kick_deep, "Kick Punchy": kick_punchy, "Kick Soft": kick_soft},
    "Snares": {"Snare Tight": snare_tight, "Snare Fat": snare_fat,
               "Snare Bright": snare_bright, "Clap": clap, "Rim": rim},
    "Hats": {"Hat Closed": hat_closed, "Hat Pedal": hat_pedal, "Hat Open": hat_open,
             "Ride": ride, "Crash": crash},
    "Toms": {"Tom High": tom_high, "Tom Mid": tom_mid, "Tom Low": tom_low,
             "Tom Floor": tom_floor},
    "Percussion": {"Cowbell": cowbell, "Shaker": shaker, "Clave": clave,
                   "Tambourine": tambourine, "Conga": conga},
}


def write_wav(path, signal):
    frames = struct.pack("<%dh" % len(signal),
                         *(max(-32768, min(32767, int(round(s * 32767)))) for s in signal))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", nargs="?", default="Zorvik Demo Kit",
                        help='folder to write into (default: "Zorvik Demo Kit")')
    args = parser.parse_args()
    for family, sounds in KIT.items():
        folder = os.path.join(args.output, family)
        os.makedirs(folder, exist_ok=True)
        for name, voice in sounds.items():
            signal = finish(voice(random.Random("zorvik demo kit: " + name)))
            path = os.path.join(folder, name + ".wav")
            write_wav(path, signal)
            print("%-45s %.2f s" % (path, len(signal) / RATE))


if __name__ == "__main__":
    main()
