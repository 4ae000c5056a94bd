#!/usr/bin/python3
"""Trains the sound classifier behind a sample's role, and measures it.

    /usr/bin/python3 roles/training/train_roles.py [--build DIR] train      writes roles/RoleWeights.h
    /usr/bin/python3 roles/training/train_roles.py [--build DIR] holdout    the held-out-library benchmark
    /usr/bin/python3 roles/training/train_roles.py [--build DIR] names      the name rules on the packages' names

Training data: only the drum sounds of these Debian 12 packages, at exactly these versions,
plus sounds this script synthesises itself. Install them (as root) with

    apt-get install --no-install-recommends hydrogen-data avldrums.lv2-soundfont lmms-common \
        sonic-pi-samples freepats fluid-soundfont-gm

They are needed by this script only, never by the build. Labels come from the packages' own
instrument names, note maps and file names (the tables below), never from Zorvik's name rules.

Features come from the plug-in's own code: the script builds the small tool in roles/training
(target zorvik_role_features, in a configured build directory, build-tests by default) and
sends it the audio; the tool decodes files, finds onsets and computes features exactly as the
plug-in does. The weights it writes are checked against the compiled classifier by the tests
in tests/roles (the synthesised sounds per role).

Everything random has a fixed seed: the same packages give the same weights.
Needs python3 and python3-numpy from Debian.
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib

import numpy as np

PACKAGES = {
    "hydrogen-data": "1.2.0~beta1+dfsg-1",
    "avldrums.lv2-soundfont": "0.5.2-2",
    "lmms-common": "1.2.2+dfsg1-6",
    "sonic-pi-samples": "3.2.2~repack-8",
    "freepats": "20060219-4",
    "fluid-soundfont-gm": "3.1-5.3",
}

ROLES = ["kick", "snare", "rim", "clap", "closed hat", "open hat", "tom", "crash", "ride", "percussion"]
FAMILY = {"kick": "kick", "snare": "snare", "rim": "snare", "clap": "snare", "closed hat": "hat",
          "open hat": "hat", "tom": "tom", "crash": "cymbal", "ride": "cymbal", "percussion": "percussion"}
FAMILIES = ["kick", "snare", "hat", "tom", "cymbal", "percussion"]

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DECODE_SECONDS = 2.6  # onset search, one second, and room for a pitch drop of two semitones
SEED = 20


def gm_role(note):
    """The General MIDI drum map, as the packages that follow it use it."""
    table = {35: "kick", 36: "kick", 37: "rim", 38: "snare", 39: "clap", 40: "snare", 42: "closed hat",
             44: "closed hat", 46: "open hat", 49: "crash", 52: "crash", 55: "crash", 57: "crash",
             51: "ride", 53: "ride", 59: "ride"}
    if note in (41, 43, 45, 47, 48, 50):
        return "tom"
    if note in table:
        return table[note]
    if 54 <= note <= 81 and note not in (58, 71, 72, 78, 79):  # no vibraslap, whistles or cuica
        return "percussion"
    return None


def label_from_words(text, rules):
    """The first (pattern, role) rule whose pattern is found in the lower-case text."""
    low = text.lower()
    for pattern, role in rules:
        if re.search(pattern, low):
            return role
    return None


# ---------------------------------------------------------------- the packages' sounds

class Sound:
    def __init__(self, library, role, name, audio=None, rate=None, path=None):
        self.library, self.role, self.name = library, role, name
        self.audio, self.rate, self.path = audio, rate, path


def check_packages():
    missing = []
    for package, version in PACKAGES.items():
        try:
            got = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True,
                                 text=True, check=True).stdout
        except subprocess.CalledProcessError:
            got = ""
        if got != version:
            missing.append("%s (want %s, have %s)" % (package, version, got or "none"))
    if missing:
        sys.exit("Missing training packages: %s\nInstall: apt-get install --no-install-recommends %s"
                 % ("; ".join(missing), " ".join(PACKAGES)))


HYDROGEN_RULES = [(r"rimshot|stick", "rim"), (r"clap", "clap"), (r"snare", "snare"), (r"kick", "kick"),
                  (r"tom", "tom"), (r"hat (closed|pedal)|(closed|pedal) hat", "closed hat"),
                  (r"hat (open|semi)|open hat", "open hat"), (r"crash|splash|cymbal", "crash"),
                  (r"ride|^bell$", "ride"), (r"cowbell|shaker|conga|clave", "percussion")]


def hydrogen_sounds():
    base = "/usr/share/hydrogen/data/drumkits"
    for kit in ("GMRockKit", "TR808EmulationKit"):
        root = ET.parse(os.path.join(base, kit, "drumkit.xml")).getroot()
        ns = re.match(r"\{.*\}", root.tag)
        ns = ns.group(0) if ns else ""
        for instrument in root.iter(ns + "instrument"):
            name = instrument.find(ns + "name").text
            role = label_from_words(name, HYDROGEN_RULES)
            for f in instrument.iter(ns + "filename"):
                if role:
                    yield Sound("hydrogen " + kit, role, name, path=os.path.join(base, kit, f.text))


LMMS_RULES = [(r"^bassdrum|^kick", "kick"), (r"rim|sidestick", "rim"), (r"^snare", "snare"), (r"^clap", "clap"),
              (r"hihat_(closed|foot)", "closed hat"), (r"hihat_open", "open hat"), (r"^tom", "tom"),
              (r"^crash", "crash"), (r"^ride", "ride"), (r"^shaker|^wood|^clav", "percussion")]


def lmms_sounds():
    folder = "/usr/share/lmms/samples/drums"
    for f in sorted(os.listdir(folder)):
        role = label_from_words(f, LMMS_RULES)
        if role:
            yield Sound("lmms", role, f, path=os.path.join(folder, f))


SONIC_PI_RULES = [(r"^bd_|^drum_bass|_kick", "kick"), (r"^sn_|^drum_snare|_snare", "snare"),
                  (r"^drum_cymbal_(closed|pedal)", "closed hat"), (r"^drum_cymbal_open", "open hat"),
                  (r"^drum_(cymbal_(hard|soft)|splash)|^elec_cymbal", "crash"), (r"^drum_tom|_tom$", "tom"),
                  (r"^drum_cowbell|^elec_triangle|^elec_wood|^tabla_|^perc_bell", "percussion"),
                  (r"^perc_snap", "clap")]


def sonic_pi_sounds():
    folder = "/usr/share/sonic-pi/samples"
    for f in sorted(os.listdir(folder)):
        role = label_from_words(f, SONIC_PI_RULES)
        if role and f.endswith(".flac"):
            yield Sound("sonic-pi", role, f, path=os.path.join(folder, f))


def freepats_sounds():
    folder = "/usr/share/midi/freepats/Drum_000"
    for f in sorted(os.listdir(folder)):
        m = re.match(r"(\d+)_", f)
        if f.endswith(".pat") and m and gm_role(int(m.group(1))):
            audio, rate = read_gus_patch(os.path.join(folder, f))
            if audio is not None:
                yield Sound("freepats", gm_role(int(m.group(1))), f, audio=audio, rate=rate)


def read_gus_patch(path):
    data = open(path, "rb").read()
    if not data.startswith(b"GF1PATCH"):
        return None, None
    at = 129 + 63 + 47  # file, instrument and layer headers
    length, = struct.unpack_from("<I", data, at + 8)
    rate, = struct.unpack_from("<H", data, at + 20)
    modes = data[at + 55]
    raw = data[at + 96: at + 96 + length]
    if modes & 1:
        audio = np.frombuffer(raw[: len(raw) // 2 * 2], dtype="<u2" if modes & 2 else "<i2").astype(np.float64)
        audio = (audio - 32768.0 if modes & 2 else audio) / 32768.0
    else:
        audio = np.frombuffer(raw, dtype=np.uint8 if modes & 2 else np.int8).astype(np.float64)
        audio = (audio - 128.0 if modes & 2 else audio) / 128.0
    return audio.astype(np.float32), float(rate)


def sf2_chunks(path):
    data = open(path, "rb").read()

    def walk(offset, end):
        while offset + 8 <= end:
            cid = data[offset:offset + 4]
            size, = struct.unpack_from("<I", data, offset + 4)
            yield cid, offset + 8, size
            offset += 8 + size + (size & 1)

    found = {}
    for cid, offset, size in walk(12, len(data)):
        if cid == b"LIST":
            for sub, o2, s2 in walk(offset + 4, offset + size):
                found[sub.decode()] = (o2, s2)
    return data, found


def sf2_samples(path, drum_presets):
    """(sample name, notes it plays, audio, rate) for every sample of the chosen presets."""
    data, c = sf2_chunks(path)

    def records(name, fmt):
        offset, size = c[name]
        n = struct.calcsize(fmt)
        return [struct.unpack_from(fmt, data, offset + i * n) for i in range(size // n)]

    phdr, pbag, pgen = records("phdr", "<20sHHHIII"), records("pbag", "<HH"), records("pgen", "<HH")
    inst, ibag, igen = records("inst", "<20sH"), records("ibag", "<HH"), records("igen", "<HH")
    shdr = records("shdr", "<20sIIIIIBbHH")
    smpl_offset, _ = c["smpl"]
    text = lambda b: b.split(b"\0")[0].decode("latin1")
    notes = {}
    for i, p in enumerate(phdr[:-1]):
        if not drum_presets(p[2], p[1]):
            continue
        for b in range(p[3], phdr[i + 1][3]):
            for g in range(pbag[b][0], pbag[b + 1][0]):
                if pgen[g][0] != 41:
                    continue
                ii = pgen[g][1]
                for zone in range(inst[ii][1], inst[ii + 1][1]):
                    key, sample = (0, 127), None
                    for gg in range(ibag[zone][0], ibag[zone + 1][0]):
                        op, amount = igen[gg]
                        if op == 43:
                            key = (amount & 255, amount >> 8)
                        elif op == 53:
                            sample = amount
                    if sample is not None:
                        notes.setdefault(sample, set()).update(range(key[0], key[1] + 1))
    for sample in sorted(notes):
        name, start, end, _, _, rate = [text(shdr[sample][0])] + list(shdr[sample][1:6])
        raw = np.frombuffer(data, dtype="<i2", count=end - start, offset=smpl_offset + 2 * start)
        yield name, notes[sample], raw.astype(np.float32) / 32768.0, float(rate)


AVL_RULES = [(r"kick", "kick"), (r"sidestick", "rim"), (r"snare", "snare"), (r"handclap", "clap"),
             (r"hatcl|hatpe", "closed hat"), (r"hatse", "open hat"), (r"tom", "tom"),
             (r"crash|splash|paiste", "crash"), (r"ride", "ride"), (r"tambourine|cowbell|maraca", "percussion")]


def avl_sounds():
    for kit in ("Black_Pearl_4_LV2", "Red_Zeppelin_4_LV2"):
        for name, _, audio, rate in sf2_samples("/usr/share/sounds/sf2/%s.sf2" % kit, lambda bank, preset: True):
            role = label_from_words(name, AVL_RULES)
            if role and "swis" not in name.lower():
                yield Sound("avldrums " + kit.split("_4")[0].replace("_", " "), role, name, audio=audio, rate=rate)


def fluid_sounds():
    for name, notes, audio, rate in sf2_samples("/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                                lambda bank, preset: bank == 128):
        roles = {gm_role(n) for n in notes}
        if len(roles) == 1 and None not in roles and not name.endswith("(R)"):
            yield Sound("fluid-soundfont-gm", roles.pop(), name, audio=audio, rate=rate)


# ---------------------------------------------------------------- synthesised sounds

def synthesised_sounds(rng, count_per_role=40):
    rate = 44100.0
    t = np.arange(int(rate * 1.6)) / rate

    def env(decay):
        return np.exp(-t / decay)

    def noise():
        return rng.standard_normal(len(t))

    def bandnoise(low, high):
        spectrum = np.fft.rfft(noise())
        freqs = np.fft.rfftfreq(len(t), 1 / rate)
        spectrum[(freqs < low) | (freqs > high)] = 0
        return np.fft.irfft(spectrum, len(t))

    def u(a, b):
        return rng.uniform(a, b)

    makers = {
        "kick": lambda: np.sin(2 * np.pi * np.cumsum(u(40, 70) + u(80, 300) * env(u(0.01, 0.05))) / rate)
        * env(u(0.12, 0.5)) + u(0, 0.3) * bandnoise(1000, 8000) * env(0.004),
        "snare": lambda: u(0.2, 0.6) * np.sin(2 * np.pi * u(160, 250) * t) * env(u(0.03, 0.08))
        + bandnoise(u(800, 2000), u(7000, 11000)) * env(u(0.06, 0.2)),
        "rim": lambda: (np.sin(2 * np.pi * u(400, 900) * t) + 0.6 * bandnoise(1500, 6000)) * env(u(0.008, 0.025)),
        "clap": lambda: bandnoise(u(700, 1200), u(3000, 6000)) * (sum(((t >= d) * np.exp(-(t - d) / 0.006) * (t >= d))
                                                                   for d in np.cumsum(rng.uniform(0.006, 0.014, 3)))
                                                               + env(u(0.05, 0.15)) * (t >= 0.035)),
        "closed hat": lambda: bandnoise(u(6000, 8000), 11000) * env(u(0.01, 0.05)),
        "open hat": lambda: bandnoise(u(5000, 8000), 11000) * env(u(0.2, 0.5)),
        "tom": lambda: np.sin(2 * np.pi * np.cumsum(u(80, 250) * (1 + u(0.1, 0.5) * env(0.05))) / rate)
        * env(u(0.15, 0.45)) + 0.1 * bandnoise(500, 4000) * env(0.02),
        "crash": lambda: bandnoise(u(2500, 4000), 11000) * env(u(0.8, 1.6)),
        "ride": lambda: (bandnoise(u(3000, 5000), 11000) * 0.5
                         + sum(np.sin(2 * np.pi * f * t) for f in rng.uniform(2500, 6000, 6)) * 0.15) * env(u(0.6, 1.2)),
        "percussion": lambda: [
            lambda: bandnoise(u(3000, 6000), 11000) * np.exp(-((t - 0.06) / 0.03) ** 2),  # shaker
            lambda: (np.sin(2 * np.pi * u(500, 900) * t) + np.sin(2 * np.pi * u(800, 1400) * t)) * env(u(0.05, 0.2)),
            lambda: np.sin(2 * np.pi * u(1500, 3000) * t) * env(u(0.01, 0.04)),  # clave, block
            lambda: np.sin(2 * np.pi * u(180, 400) * t) * env(u(0.08, 0.2)) + 0.3 * bandnoise(1000, 5000) * env(0.005),
        ][rng.integers(4)](),
    }
    for role in ROLES:
        for i in range(count_per_role):
            audio = makers[role]()
            yield Sound("synthesised", role, "%s %d" % (role, i), audio=(audio / np.max(np.abs(audio))).astype(np.float32),
                        rate=rate)


# ---------------------------------------------------------------- the feature tool

def build_tool(build_dir):
    subprocess.run(["cmake", "--build", build_dir, "--target", "zorvik_role_features"], check=True,
                   stdout=sys.stderr)
    return os.path.join(build_dir, "roles", "training", "zorvik_role_features")


def decode_files(tool, sounds):
    files = [s for s in sounds if s.audio is None]
    if not files:
        return
    out = subprocess.run([tool, "decode", str(DECODE_SECONDS)], check=True, capture_output=True,
                         input="".join(s.path + "\n" for s in files).encode()).stdout
    at = 0
    for s in files:
        n, rate = struct.unpack_from("<id", out, at)
        at += 12
        if n >= 0:
            s.audio = np.frombuffer(out, dtype=np.float32, count=n, offset=at).copy()
            s.rate = rate
            at += 4 * n


def features(tool, clips):
    """clips: (audio, rate) pairs. Returns (features array, usable mask)."""
    blob = bytearray()
    for audio, rate in clips:
        audio = np.asarray(audio, dtype=np.float32)
        blob += struct.pack("<di", rate, len(audio)) + audio.tobytes()
    out = subprocess.run([tool, "features"], check=True, capture_output=True, input=bytes(blob)).stdout
    record = 4 + 4 * NUM_FEATURES
    rows = [out[i * record:(i + 1) * record] for i in range(len(clips))]
    usable = np.array([struct.unpack_from("<i", r)[0] == 1 for r in rows])
    x = np.array([np.frombuffer(r, dtype=np.float32, offset=4) for r in rows])
    return x, usable


NUM_FEATURES = 52


# ---------------------------------------------------------------- augmentation

def augment(rng, audio, rate):
    """A production-processed version of a sound: some of gain, pitch by up to two semitones,
    a tilt of the spectrum, a short room and background noise."""
    x = audio[: int(rate * DECODE_SECONDS)].astype(np.float64)
    if rng.random() < 0.6:
        factor = 2 ** (rng.uniform(-2, 2) / 12)
        positions = np.arange(0, len(x) - 1, factor)
        x = np.interp(positions, np.arange(len(x)), x)
    if rng.random() < 0.6:
        size = 1 << int(np.ceil(np.log2(len(x))))
        spectrum = np.fft.rfft(x, size)
        freqs = np.fft.rfftfreq(size, 1 / rate)
        tilt = rng.uniform(-4, 4)  # dB per octave around 1 kHz
        spectrum *= 10 ** (tilt * np.log2(np.maximum(freqs, 20) / 1000) / 20)
        x = np.fft.irfft(spectrum, size)[: len(x)]
    if rng.random() < 0.4:
        length = int(rate * rng.uniform(0.05, 0.3))
        ir = rng.standard_normal(length) * np.exp(-np.arange(length) / (length / 5))
        size = 1 << int(np.ceil(np.log2(len(x) + length)))
        wet = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[: len(x)]
        wet *= np.max(np.abs(x)) / (np.max(np.abs(wet)) + 1e-12)
        x = x + rng.uniform(0.1, 0.4) * wet
    if rng.random() < 0.4:
        x = x + np.max(np.abs(x)) * 10 ** (rng.uniform(-60, -30) / 20) * rng.standard_normal(len(x))
    x *= 10 ** (rng.uniform(-24, 0) / 20) / (np.max(np.abs(x)) + 1e-12)
    return x.astype(np.float32)


# ---------------------------------------------------------------- the classifier

HIDDEN = 32


def train(x, y, seed, epochs=600):
    rng = np.random.default_rng(seed)
    mean, scale = x.mean(axis=0), x.std(axis=0) + 1e-3
    z = (x - mean) / scale
    n_out = len(ROLES)
    w1 = rng.standard_normal((HIDDEN, x.shape[1])) * np.sqrt(2 / x.shape[1])
    b1 = np.zeros(HIDDEN)
    w2 = rng.standard_normal((n_out, HIDDEN)) * np.sqrt(1 / HIDDEN)
    b2 = np.zeros(n_out)
    counts = np.bincount(y, minlength=n_out).astype(float)
    weight = (len(y) / (n_out * np.maximum(counts, 1)))[y]
    onehot = np.eye(n_out)[y]
    params = [w1, b1, w2, b2]
    m = [np.zeros_like(p) for p in params]
    v = [np.zeros_like(p) for p in params]
    lr, beta1, beta2, l2 = 0.01, 0.9, 0.999, 1e-3
    batch = 512
    step = 0
    for epoch in range(epochs):
        order = rng.permutation(len(y))
        for start in range(0, len(y), batch):
            idx = order[start:start + batch]
            h_pre = z[idx] @ w1.T + b1
            h = np.maximum(h_pre, 0)
            logits = h @ w2.T + b2
            logits -= logits.max(axis=1, keepdims=True)
            p = np.exp(logits)
            p /= p.sum(axis=1, keepdims=True)
            g_logits = (p - onehot[idx]) * weight[idx, None] / len(idx)
            g_w2 = g_logits.T @ h + l2 * w2
            g_b2 = g_logits.sum(axis=0)
            g_h = g_logits @ w2 * (h_pre > 0)
            g_w1 = g_h.T @ z[idx] + l2 * w1
            g_b1 = g_h.sum(axis=0)
            step += 1
            for i, g in enumerate([g_w1, g_b1, g_w2, g_b2]):
                m[i] = beta1 * m[i] + (1 - beta1) * g
                v[i] = beta2 * v[i] + (1 - beta2) * g * g
                params[i] -= lr * (m[i] / (1 - beta1 ** step)) / (np.sqrt(v[i] / (1 - beta2 ** step)) + 1e-8)
        if epoch == epochs // 2:
            lr *= 0.3
    return {"mean": mean, "scale": scale, "w1": w1, "b1": b1, "w2": w2, "b2": b2}


def predict(model, x):
    z = (x - model["mean"]) / model["scale"]
    h = np.maximum(z @ model["w1"].T + model["b1"], 0)
    logits = h @ model["w2"].T + model["b2"]
    logits -= logits.max(axis=1, keepdims=True)
    p = np.exp(logits)
    return p / p.sum(axis=1, keepdims=True)


def write_header(model, path, summary):
    def row(values):
        return "{ " + ", ".join("%.8ef" % v for v in values) + " }"

    lines = [
        "// Generated by roles/training/train_roles.py: do not edit. Run the script again instead.",
        "// " + summary,
        "#pragma once",
        "",
        "namespace RoleWeights",
        "{",
        "    constexpr int numFeatures = %d, numHidden = %d, numOutputs = %d;" % (NUM_FEATURES, HIDDEN, len(ROLES)),
        "    constexpr float featureMean[numFeatures] = %s;" % row(model["mean"]),
        "    constexpr float featureScale[numFeatures] = %s;" % row(model["scale"]),
        "    constexpr float hiddenWeights[numHidden][numFeatures] = {",
    ]
    lines += ["        %s," % row(r) for r in model["w1"]]
    lines += ["    };",
              "    constexpr float hiddenBias[numHidden] = %s;" % row(model["b1"]),
              "    constexpr float outputWeights[numOutputs][numHidden] = {"]
    lines += ["        %s," % row(r) for r in model["w2"]]
    lines += ["    };", "    constexpr float outputBias[numOutputs] = %s;" % row(model["b2"]), "}", ""]
    # The analysis cache keeps answers per classifier: a new one hears every file again.
    model_id = zlib.crc32("\n".join(lines).encode())
    lines.insert(lines.index("{") + 1, "    constexpr unsigned modelId = 0x%08xu;" % model_id)
    with open(path, "w") as f:
        f.write("\n".join(lines))


# ---------------------------------------------------------------- data set

def load_library_sounds(tool):
    rng = np.random.default_rng(SEED)
    sounds = []
    for source in (hydrogen_sounds, avl_sounds, lmms_sounds, sonic_pi_sounds, freepats_sounds, fluid_sounds):
        sounds += list(source())
    decode_files(tool, sounds)
    sounds = [s for s in sounds if s.audio is not None and len(s.audio) > 0]
    sounds += list(synthesised_sounds(rng))
    return sounds


def training_set(tool, sounds, copies, seed):
    """Features and labels of the sounds and their augmented copies, with each row's sound (its
    index in sounds) and whether the row is the sound as it is (not a copy)."""
    rng = np.random.default_rng(seed)
    clips, labels, origins, as_is = [], [], [], []
    for i, s in enumerate(sounds):
        for copy in range(copies + 1):
            clips.append((s.audio if copy == 0 else augment(rng, s.audio, s.rate), s.rate))
            labels.append(ROLES.index(s.role))
            origins.append(i)
            as_is.append(copy == 0)
    x, usable = features(tool, clips)
    return x[usable], np.array(labels)[usable], np.array(origins)[usable], np.array(as_is)[usable]


def copies_for(sounds):
    """More copies of the small libraries' sounds, so that no library dominates."""
    per_library = {}
    for s in sounds:
        per_library[s.library] = per_library.get(s.library, 0) + 1
    return {lib: max(2, min(8, int(round(600 / n)))) for lib, n in per_library.items()}


def library_sets(tool, sounds, seed):
    """Each library's training clips (its sounds and their augmented copies), as features."""
    copies = copies_for(sounds)
    sets = {}
    for i, lib in enumerate(sorted(copies)):
        sets[lib] = training_set(tool, [s for s in sounds if s.library == lib], copies[lib], seed + i)
        print("features of %s: %d clips" % (lib, len(sets[lib][1])), file=sys.stderr, flush=True)
    return sets


def build_training(sets, leave_out=None, left_out_sounds=None):
    """All libraries' rows but leave_out's, without the rows of the sounds left_out_sounds names
    (library: set of sound indices)."""
    xs, ys = [], []
    for lib in sorted(sets):
        if lib == leave_out:
            continue
        x, y, origins = sets[lib][:3]
        keep = ~np.isin(origins, sorted((left_out_sounds or {}).get(lib, set())))
        xs.append(x[keep])
        ys.append(y[keep])
    return np.concatenate(xs), np.concatenate(ys)


# Libraries share sounds: the avldrums kits have dozens of identical samples, and hydrogen's
# GMRockKit has hats and cymbals of theirs. Such a twin of a held-out sound (features equal to
# within this many standard deviations, as a root mean square) is left out of training too, or
# the held-out library would partly be tested on what the model trained on.
TWIN_DISTANCE = 0.05


def twins_of(sets, held_x, leave_out):
    """The sounds of the other libraries that are twins of a held-out one: library -> indices."""
    scale = np.concatenate([sets[lib][0][sets[lib][3]] for lib in sorted(sets)]).std(axis=0) + 1e-3
    twins = {}
    for lib in sorted(sets):
        if lib == leave_out:
            continue
        x, _, origins, as_is = sets[lib]
        own = x[as_is] / scale
        distance = np.sqrt((((own[:, None, :] - held_x[None, :, :] / scale) ** 2).mean(axis=2)))
        twins[lib] = set(origins[as_is][distance.min(axis=1) < TWIN_DISTANCE].tolist())
    return twins


def command_train(tool, sounds):
    x, y = build_training(library_sets(tool, sounds, SEED))
    model = train(x, y, SEED)
    libraries = sorted({s.library for s in sounds})
    summary = "Trained on %d clips (%d sounds of %s, augmented); seed %d." % (
        len(y), len(sounds), ", ".join(libraries), SEED)
    write_header(model, os.path.join(REPO, "roles", "RoleWeights.h"), summary)
    print(summary)


def command_holdout(tool, sounds):
    """Each library in turn is held out: trained on the others (augmented) without the twins of
    its sounds, tested on its own sounds as they are, with names hidden. The synthesised sounds
    always stay in training."""
    libraries = sorted({s.library for s in sounds} - {"synthesised"})
    confusion = np.zeros((len(ROLES), len(ROLES)), dtype=int)
    unknown_counts = np.zeros(len(ROLES), dtype=int)
    rows = []
    sets = library_sets(tool, sounds, SEED)
    for lib in libraries:
        held = [s for s in sounds if s.library == lib]
        x_test, usable = features(tool, [(s.audio, s.rate) for s in held])
        twins = twins_of(sets, x_test[usable], lib)
        x_train, y_train = build_training(sets, leave_out=lib, left_out_sounds=twins)
        model = train(x_train, y_train, SEED)
        truth = np.array([ROLES.index(s.role) for s in held])[usable]
        p = predict(model, x_test[usable])
        guess = p.argmax(axis=1)
        sure = p.max(axis=1) >= 0.5
        for t, g, k in zip(truth, guess, sure):
            if k:
                confusion[t, g] += 1
            else:
                unknown_counts[t] += 1
        ten = np.mean((guess == truth) & sure)
        six = np.mean([FAMILY[ROLES[g]] == FAMILY[ROLES[t]] for g, t in zip(guess, truth)])
        left_out = sum(len(v) for v in twins.values())
        rows.append((lib, len(truth), six, ten, 1 - sure.mean(), left_out))
        print("held out %-34s %4d sounds  six classes %5.1f %%  ten roles %5.1f %%  unknown %4.1f %%  twins left out %d"
              % (lib, len(truth), 100 * six, 100 * ten, 100 * (1 - sure.mean()), left_out), file=sys.stderr, flush=True)

    print("| held-out library | sounds | six classes | ten roles | unknown | twins left out of training |")
    print("|---|---:|---:|---:|---:|---:|")
    for lib, n, six, ten, unk, left_out in rows:
        print("| %s | %d | %.1f %% | %.1f %% | %.1f %% | %d |" % (lib, n, 100 * six, 100 * ten, 100 * unk, left_out))
    print("| **average per library** | | **%.1f %%** | **%.1f %%** | %.1f %% | |"
          % (100 * np.mean([r[2] for r in rows]), 100 * np.mean([r[3] for r in rows]),
             100 * np.mean([r[4] for r in rows])))
    print()
    print("Confusion (rows: truth, columns: answer; all held-out sounds):")
    print()
    print("| | " + " | ".join(ROLES) + " | unknown |")
    print("|---" * (len(ROLES) + 2) + "|")
    for i, role in enumerate(ROLES):
        print("| %s | " % role + " | ".join(str(v) for v in confusion[i]) + " | %d |" % unknown_counts[i])
    print()
    name_accuracy(tool, sounds)


def name_accuracy(tool, sounds):
    """The name rules on the names the packages give their sounds: file paths below the
    library's folder, or sample names for sound fonts and patches."""
    items = [s for s in sounds if s.library != "synthesised"]
    lines = []
    for s in items:
        if s.path:
            lines.append("%s\t%s" % (s.path, os.path.dirname(os.path.dirname(s.path))))
        else:
            lines.append("/library/%s.wav\t/library" % s.name.replace("/", " "))
    out = subprocess.run([tool, "names"], check=True, capture_output=True, text=True,
                         input="".join(l + "\n" for l in lines)).stdout.splitlines()
    answered = correct = 0
    wrong = []
    for s, line in zip(items, out):
        role, confidence = line.split("\t")
        if role != "unknown" and float(confidence) >= 0.5:
            answered += 1
            correct += role == s.role
            if role != s.role:
                wrong.append("%s: %s, not %s" % (s.name, role, s.role))
    print("Name rules: %d of %d package names hold a role word; %d of those right (%.1f %%)."
          % (answered, len(items), correct, 100.0 * correct / max(answered, 1)))
    for w in sorted(set(wrong))[:20]:
        print("  wrong: " + w)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(REPO, "build-tests"),
                        help="a configured build directory of this repository")
    parser.add_argument("command", choices=["train", "holdout", "names"])
    args = parser.parse_args()
    check_packages()
    tool = build_tool(args.build)
    sounds = load_library_sounds(tool)
    counts = {}
    for s in sounds:
        counts[(s.library, s.role)] = counts.get((s.library, s.role), 0) + 1
    print("%d sounds from %d libraries" % (len(sounds), len({s.library for s in sounds})), file=sys.stderr)
    if args.command == "train":
        command_train(tool, sounds)
    elif args.command == "names":
        name_accuracy(tool, sounds)
    else:
        command_holdout(tool, sounds)


if __name__ == "__main__":
    main()
