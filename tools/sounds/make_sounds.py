#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/sounds/.

Every clip is built from sines, filtered noise and envelopes with a random
source seeded per clip, so a run always writes the same bytes. Standard
library only.

    tools/sounds/make_sounds.py            write the clips
    tools/sounds/make_sounds.py --check    compare with the shipped clips
    tools/sounds/make_sounds.py --out DIR  write somewhere else
"""

import argparse
import io
import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 22050
TWO_PI = 2.0 * math.pi


def db(value):
    return 10.0 ** (value / 20.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(out, piece, start_seconds, gain=1.0):
    """Adds piece into out from start_seconds on, growing out when needed."""
    start = int(round(start_seconds * RATE))
    end = start + len(piece)
    if end > len(out):
        out.extend([0.0] * (end - len(out)))
    for i, value in enumerate(piece):
        out[start + i] += gain * value


# --- filters -----------------------------------------------------------------


class Biquad:
    """Direct form I biquad with the usual cookbook coefficients."""

    def __init__(self, kind, freq, q):
        self.kind, self.q = kind, q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(freq)

    def set(self, freq):
        w = TWO_PI * min(freq, RATE * 0.45) / RATE
        cos_w, alpha = math.cos(w), math.sin(w) / (2.0 * self.q)
        if self.kind == "low":
            b0, b1, b2 = (1 - cos_w) / 2, 1 - cos_w, (1 - cos_w) / 2
        elif self.kind == "high":
            b0, b1, b2 = (1 + cos_w) / 2, -(1 + cos_w), (1 + cos_w) / 2
        else:  # band pass, 0 dB peak
            b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cos_w, 1 - alpha
        self.b0, self.b1, self.b2 = b0 / a0, b1 / a0, b2 / a0
        self.a1, self.a2 = a1 / a0, a2 / a0

    def __call__(self, x):
        y = self.b0 * x + self.b1 * self.x1 + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1, self.y2, self.y1 = self.x1, x, self.y1, y
        return y


def filtered(signal, kind, freq, q=0.707):
    f = Biquad(kind, freq, q)
    return [f(x) for x in signal]


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


class Wander:
    """A smooth random value in [0, 1]: new targets at about rate per second,
    followed through a one-pole glide, for turbulence and swells."""

    def __init__(self, rng, rate, glide):
        self.rng, self.rate = rng, rate
        self.value = self.target = rng.random()
        self.k = 1.0 - math.exp(-1.0 / (glide * RATE))

    def __call__(self):
        if self.rng.random() < self.rate / RATE:
            self.target = self.rng.random()
        self.value += (self.target - self.value) * self.k
        return self.value


# --- envelopes and finishing -------------------------------------------------


def fade(signal, fade_in, fade_out):
    """Raised-cosine fades so a clip starts and ends at silence."""
    n_in, n_out = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(n_in, len(signal))):
        signal[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(signal))):
        signal[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return signal


def finish(signal, peak_db, fade_in=0.004, fade_out=0.02):
    """DC removed, fades, then scaled so the loudest sample sits at peak_db."""
    signal = filtered(signal, "high", 25.0)
    fade(signal, fade_in, fade_out)
    peak = max(abs(x) for x in signal) or 1.0
    gain = db(peak_db) / peak
    return [x * gain for x in signal]


# --- voices ------------------------------------------------------------------


def bubble(f0, amplitude, rise, seconds=None):
    """One bubble: a sine whose pitch climbs as it decays (the sound of a
    small air pocket closing under water). rise is the pitch gained per
    decay time constant, as a fraction of f0."""
    radius = 3.0 / f0  # metres, from the bubble's resonance
    damping = 0.13 / radius + 0.0072 * radius ** -1.5
    length = seconds or min(4.5 / damping, 0.2)
    out, phase = [], 0.0
    attack = 0.0015 * RATE
    for i in range(int(length * RATE)):
        t = i / RATE
        freq = f0 * (1.0 + rise * damping * t)
        phase += TWO_PI * freq / RATE
        env = math.exp(-damping * t) * min(1.0, i / attack)
        out.append(amplitude * env * math.sin(phase))
    return fade(out, 0.0, min(0.01, length / 3))


def bubble_cloud(rng, seconds, peak_rate, low, high, shape=lambda t: 1.0, rise=(0.12, 0.45)):
    """Bubbles at random times, peak_rate * shape(t) per second (shape in
    [0, 1] also sizes them), log-uniform pitch between low and high, mostly
    small with now and then a bigger one."""
    out = silence(seconds)
    t = 0.0
    while True:
        t += rng.expovariate(peak_rate)
        if t >= seconds:
            break
        level = shape(t)
        if rng.random() >= level:
            continue  # thinned: fewer bubbles where the shape is low
        f0 = math.exp(rng.uniform(math.log(low), math.log(high)))
        amplitude = level * (0.25 + 0.75 * rng.random() ** 2.5) * (900.0 / f0) ** 0.35
        mix_into(out, bubble(f0, amplitude, rng.uniform(*rise)), t)
    return out  # bubbles that start late ring on past seconds


def tone(freq, seconds, partials, decay, attack=0.004, vibrato=0.0, glide_to=None):
    """A struck or plucked note: partials as (ratio, gain, decay factor);
    each partial decays as exp(-t * decay * factor)."""
    out = []
    n = int(seconds * RATE)
    phases = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / n)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TWO_PI * 5.2 * t) * min(1.0, t / 0.15)
        env_attack = min(1.0, t / attack)
        value = 0.0
        for k, (ratio, gain, factor) in enumerate(partials):
            phases[k] += TWO_PI * f * ratio / RATE
            value += gain * math.exp(-t * decay * factor) * math.sin(phases[k])
        out.append(value * env_attack)
    return fade(out, 0.0, 0.015)


BELL = [(1.0, 1.0, 1.0), (2.0, 0.35, 1.8), (3.01, 0.18, 2.6), (4.17, 0.07, 3.5)]
GLASS = [(1.0, 1.0, 1.0), (2.76, 0.30, 2.2), (5.40, 0.10, 3.5)]
SOFT = [(1.0, 1.0, 1.0), (2.0, 0.22, 1.5), (3.0, 0.08, 2.2)]
WARM = [(1.0, 1.0, 1.0), (3.0, 0.11, 1.6), (5.0, 0.04, 2.4)]


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) - (1 if name[1] == "b" else 0)
    octave = int(name[-1])
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def tick(rng, freq, seconds, decay, noise_gain=0.3):
    """A soft tick: a quickly damped sine with a breath of filtered noise."""
    body = tone(freq, seconds, [(1.0, 1.0, 1.0), (1.5, 0.25, 1.6)], decay, attack=0.0008)
    grit = filtered(noise(rng, seconds), "band", freq * 1.6, 1.2)
    for i in range(len(body)):
        body[i] += noise_gain * grit[i] * math.exp(-i / RATE * decay * 2.5)
    return body


# --- the clips ---------------------------------------------------------------


def envelope(t, seconds, fade_start, attack=0.03):
    """Quick start, steady pour, then a long gentle cosine tail."""
    if t < attack:
        return t / attack
    if t < fade_start:
        return 1.0
    return 0.5 + 0.5 * math.cos(math.pi * min(1.0, (t - fade_start) / (seconds - fade_start)))


def pour_stream(rng, seconds, band_at, fade_start):
    """The body of running water: noise through a soft resonance with the
    top rolled off (no hiss), turbulence in its level, and a low gurgle
    underneath."""
    body = Biquad("band", 900, 1.1)
    top_a, top_b = Biquad("low", 2600, 0.6), Biquad("low", 2600, 0.6)
    gurgle_f, gurgle_lp = Biquad("band", 180, 3.0), Biquad("low", 350, 0.7)
    turbulence, swell, glug = Wander(rng, 16, 0.02), Wander(rng, 3, 0.12), Wander(rng, 7, 0.025)
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        if i % 64 == 0:
            centre, top = band_at(t)
            body.set(centre)
            top_a.set(top)
            top_b.set(top)
            gurgle_f.set(110 + 150 * glug())
        stream = top_b(top_a(body(rng.uniform(-1.0, 1.0)))) * (0.35 + 0.65 * turbulence())
        under = gurgle_lp(gurgle_f(rng.uniform(-1.0, 1.0))) * 2.6 * (0.25 + 0.75 * swell() ** 2)
        out.append(envelope(t, seconds, fade_start) * (0.8 * stream + under))
    return out


def make_pour_water(rng):
    seconds, fade_start = 2.6, 1.5
    level = lambda t: envelope(t, seconds, fade_start, attack=0.05)
    out = pour_stream(rng, seconds, lambda t: (900, 2600), fade_start)
    # a fizz of tiny bubbles gives the stream its wet texture...
    mix_into(out, bubble_cloud(rng, seconds, 160.0, 1400, 3200, level, rise=(0.1, 0.3)), 0.0, 0.25)
    # ...and bigger ones the bloops
    mix_into(out, bubble_cloud(rng, seconds - 0.2, 28.0, 420, 1300, level, rise=(0.2, 0.55)), 0.0, 1.1)
    return finish(out[: int(seconds * RATE)], -3.0, fade_out=0.05)


def make_pour_water_v2(rng):
    # Filling a narrow tube: the air column shortens, so the resonance and
    # the bubbles climb while it pours.
    seconds, fade_start = 2.6, 1.7
    climb = lambda t: min(t / fade_start, 1.0)
    level = lambda t: envelope(t, seconds, fade_start, attack=0.05)
    out = pour_stream(rng, seconds, lambda t: (480 + 520 * climb(t), 2000 + 900 * climb(t)), fade_start)
    mix_into(out, bubble_cloud(rng, seconds, 140.0, 1500, 3400, level, rise=(0.1, 0.3)), 0.0, 0.22)
    pieces = 8
    for piece in range(pieces):
        start = piece * seconds / pieces
        low = 330 + 450 * climb(start)
        chunk = bubble_cloud(rng, seconds / pieces, 24.0, low, low * 2.2, lambda t: level(start + t), rise=(0.2, 0.6))
        mix_into(out, chunk, start, 0.9)
    return finish(out[: int(seconds * RATE)], -3.0, fade_out=0.05)


def make_water_in(rng):
    seconds = 0.55
    out = silence(seconds)
    # the splash: a bright noise burst that dies away fast
    burst = filtered(noise(rng, 0.25), "band", 2200, 0.9)
    for i in range(len(burst)):
        t = i / RATE
        burst[i] *= min(1.0, t / 0.004) * math.exp(-t * 28)
    mix_into(out, burst, 0.0, 0.9)
    # the plop of the body of liquid going in
    mix_into(out, tone(170, 0.16, [(1.0, 1.0, 1.0)], 30, attack=0.003, glide_to=330), 0.005, 0.6)
    mix_into(out, bubble_cloud(rng, seconds - 0.15, 70.0, 500, 1800, lambda t: math.exp(-t * 4.0), rise=(0.2, 0.55)), 0.02)
    return finish(out[: int(seconds * RATE)], -3.0, fade_out=0.06)


def make_complete_tube(rng):
    out = silence(1.2)
    for k, name in enumerate(["G5", "C6", "E6"]):
        mix_into(out, tone(note(name), 1.0, BELL, 4.0 + k * 0.6), 0.085 * k, 0.8 if k < 2 else 1.0)
    sparkle = filtered(noise(rng, 0.5), "high", 6000, 0.7)
    for i in range(len(sparkle)):
        sparkle[i] *= 0.05 * math.exp(-i / RATE * 9)
    mix_into(out, sparkle, 0.17)
    return finish(out[: int(1.2 * RATE)], -3.0)


def make_click(rng):
    return finish(tick(rng, 1900, 0.045, 160), -8.0, fade_in=0.0005, fade_out=0.008)


def make_select(rng):
    # a small bubble-like pop, rising
    out = bubble(650, 1.0, 2.2, seconds=0.08)
    mix_into(out, tick(rng, 2400, 0.03, 200, 0.2), 0.0, 0.25)
    return finish(out, -7.0, fade_in=0.0008, fade_out=0.012)


def make_click_skill(rng):
    out = silence(0.13)
    mix_into(out, tick(rng, 1500, 0.05, 130), 0.0)
    mix_into(out, tick(rng, 2250, 0.06, 120), 0.055, 0.8)
    return finish(out[: int(0.13 * RATE)], -7.0, fade_in=0.0005, fade_out=0.012)


def make_skill(rng):
    seconds = 0.85
    out = silence(seconds)
    for k, name in enumerate(["C6", "D6", "E6", "G6", "A6", "C7"]):
        mix_into(out, tone(note(name), 0.55, GLASS, 8.0), 0.055 * k, 0.55 + 0.06 * k)
    shimmer = filtered(noise(rng, seconds), "band", 5200, 1.3)
    for i in range(len(shimmer)):
        t = i / RATE
        shimmer[i] *= 0.25 * math.sin(math.pi * min(t / 0.7, 1.0)) ** 2
    mix_into(out, shimmer, 0.0)
    return finish(out[: int(seconds * RATE)], -4.0, fade_out=0.06)


def make_buy(rng):
    out = silence(0.7)
    mix_into(out, tone(note("B5"), 0.18, GLASS, 14.0), 0.0, 0.7)
    mix_into(out, tone(note("E6"), 0.6, GLASS, 6.0), 0.075, 1.0)
    jingle = filtered(noise(rng, 0.3), "band", 7000, 2.0)
    for i in range(len(jingle)):
        jingle[i] *= 0.2 * math.exp(-i / RATE * 14)
    mix_into(out, jingle, 0.075)
    return finish(out[: int(0.7 * RATE)], -4.0)


def make_win(rng):
    out = silence(1.6)
    names = ["C5", "E5", "G5", "C6"]
    for k, name in enumerate(names):
        mix_into(out, tone(note(name), 0.35, SOFT, 7.0), 0.105 * k, 0.7)
    for name in names + ["E6"]:
        mix_into(out, tone(note(name), 1.1, SOFT, 2.6), 0.44, 0.42)
    mix_into(out, tone(note("C7"), 0.8, BELL, 5.0), 0.44, 0.12)
    return finish(out[: int(1.6 * RATE)], -3.0, fade_out=0.08)


def make_lose(rng):
    out = silence(1.45)
    phrase = [("G4", 0.0, 0.30, None), ("E4", 0.24, 0.30, None), ("C4", 0.48, 0.95, note("B3"))]
    for name, start, length, glide in phrase:
        mix_into(out, tone(note(name), length, WARM, 3.2, attack=0.02, vibrato=0.004, glide_to=glide), start, 0.8)
    return finish(out[: int(1.45 * RATE)], -4.0, fade_out=0.12)


def make_correct(rng):
    out = silence(0.7)
    mix_into(out, tone(note("E6"), 0.4, BELL, 9.0), 0.0, 0.8)
    mix_into(out, tone(note("A6"), 0.6, BELL, 6.0), 0.09, 1.0)
    return finish(out[: int(0.7 * RATE)], -4.0)


def make_shake(rng):
    # Played looped through the shuffle: four rattles a beat apart, each
    # dying away before the next, and nothing across the loop point.
    beat, count = 0.12, 4
    seconds = beat * count
    out = silence(seconds)
    for hit in range(count):
        start = 0.012 + hit * beat
        for _ in range(rng.randint(3, 5)):
            freq = rng.uniform(1800, 4800)
            ping = tone(freq, 0.07, [(1.0, 1.0, 1.0), (1.93, 0.3, 1.7)], rng.uniform(70, 110), attack=0.0006)
            mix_into(out, ping, start + rng.uniform(0, 0.028), rng.uniform(0.25, 0.6))
        knock = filtered(noise(rng, 0.06), "band", 650, 1.4)
        for i in range(len(knock)):
            knock[i] *= math.exp(-i / RATE * 80)
        mix_into(out, knock, start, 0.8)
    return finish(out[: int(seconds * RATE)], -5.0, fade_in=0.002, fade_out=0.01)


CLIPS = [
    ("pour_water.wav", make_pour_water),
    ("water_in.wav", make_water_in),
    ("pour_water_v2.wav", make_pour_water_v2),
    ("complete_tube.wav", make_complete_tube),
    ("click.wav", make_click),
    ("select.wav", make_select),
    ("skill.wav", make_skill),
    ("click_skill.wav", make_click_skill),
    ("buy.wav", make_buy),
    ("lose.wav", make_lose),
    ("win.wav", make_win),
    ("correct.wav", make_correct),
    ("shake.wav", make_shake),
]


def wav_bytes(samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767))))) for x in samples)

    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    return buffer.getvalue()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "sounds"))
    parser.add_argument("--check", action="store_true", help="report clips that differ from --out, write nothing")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    stale = []
    for index, (name, make) in enumerate(CLIPS):
        data = wav_bytes(make(random.Random(zlib.crc32(name.encode()) + index)))
        path = os.path.join(args.out, name)
        seconds = (len(data) - 44) / 2 / RATE
        if args.check:
            with open(path, "rb") as shipped:
                if shipped.read() != data:
                    stale.append(name)
            continue
        with open(path, "wb") as out:
            out.write(data)
        print(f"{name:20s} {seconds:5.2f} s {len(data) // 1024:4d} KiB")
    if stale:
        print("differ from the generator: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
