"""The generated sample folder and the kit state that points at it.

Every file is a block of constant level (one level per channel) and its own length, 24-bit at
the session's rate, so a bounce can be predicted sample by sample: a wrong pad, a late or early
hit, or a shortened sample all show."""

import os
import wave
from dataclasses import dataclass

NUM_PADS = 12
SAMPLE_RATE = 48000
_FULL_SCALE = 1 << 23


@dataclass(frozen=True)
class Sample:
    path: str
    levels: tuple  # one per output channel (a mono file plays on both)
    length: int

    @property
    def name(self):
        return os.path.splitext(os.path.basename(self.path))[0]


def _write_wav(path, channel_levels, length):
    frame = b"".join(round(level * _FULL_SCALE).to_bytes(3, "little", signed=True) for level in channel_levels)
    with wave.open(path, "wb") as out:
        out.setnchannels(len(channel_levels))
        out.setsampwidth(3)
        out.setframerate(SAMPLE_RATE)
        out.writeframes(frame * length)


def _file_levels(index):
    # Levels are exact in 24 bits; two files are stereo with different sides, one is negative.
    if index == 3:
        return (0.25, -0.5)
    if index == 8:
        return (0.125, 0.5625)
    level = (index + 1) / 16
    return (-level,) if index == 5 else (level,)


def make_sample_folder(folder):
    """Writes twelve files (and two spares in a subfolder no pad uses); returns the twelve."""
    os.makedirs(os.path.join(folder, "spare"), exist_ok=True)
    samples = []
    for index in range(NUM_PADS):
        path = os.path.join(folder, "block%02d.wav" % index)
        levels, length = _file_levels(index), 48 + 8 * index
        _write_wav(path, levels, length)
        samples.append(Sample(path, levels if len(levels) == 2 else levels * 2, length))
    for index in range(2):
        _write_wav(os.path.join(folder, "spare", "spare%d.wav" % index), (0.9,), 4000)
    return samples


def pad_samples(samples):
    """The kit: pad p plays file (5 p) mod 12, so pads and files are not in the same order."""
    return [samples[(pad * 5) % NUM_PADS] for pad in range(NUM_PADS)]


def pad_locked(pad):
    return pad % 3 == 0


def kit_state_tree(folder, pads):
    """Zorvik's host state for this kit, as the tree value_tree encodes."""
    children = [("PAD", {"locked": pad_locked(p), "samplePath": sample.path, "sampleName": sample.name}, [])
                for p, sample in enumerate(pads)]
    return ("PELLOWICK", {"sampleFolder": folder, "folderLoaded": True}, children)
