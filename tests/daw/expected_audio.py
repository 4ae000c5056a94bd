"""What Zorvik should play for a list of hits (MIDI note n plays pad n mod 12 from the note's
own sample at gain velocity/127; a new hit restarts its pad; the output is tanh(0.7 * sum of
pads)), and reading the float WAV files a bounce writes."""

import math
import struct

DRIVE = 0.7
NUM_PADS = 12


def expected_channels(hits, pads, length):
    """hits: (sample, note, velocity); pads: the Sample each pad plays. Two channels of floats."""
    sums = [[0.0] * length for _ in range(2)]
    playing = {}  # pad -> (start, gain); a later hit on the same pad cuts the earlier one
    starts = sorted(hits)
    for i, (start, note, velocity) in enumerate(starts):
        playing[note % NUM_PADS] = (start, velocity / 127.0)
        until = starts[i + 1][0] if i + 1 < len(starts) else length
        for pad, (pad_start, gain) in playing.items():
            sample = pads[pad]
            end = min(until, pad_start + sample.length, length)
            for c in range(2):
                level = gain * sample.levels[c]
                row = sums[c]
                for t in range(max(start, pad_start), end):
                    row[t] += level
    return [[math.tanh(DRIVE * x) for x in row] for row in sums]


def read_float_wav(path):
    """The samples of a mono 32-bit float WAV file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(path + " is not a WAV file")
    at, fmt, frames = 12, None, None
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size]
        if kind == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif kind == b"data":
            frames = body
        at += 8 + size + (size & 1)
    if fmt is None or frames is None:
        raise ValueError(path + " has no format or no data")
    tag, channels, _, _, _, bits = fmt
    if tag not in (3, 0xfffe) or channels != 1 or bits != 32:
        raise ValueError("%s: expected mono 32-bit float, got format %d, %d channels, %d bits"
                         % (path, tag, channels, bits))
    return list(struct.unpack("<%df" % (len(frames) // 4), frames))


def first_difference(actual, expected, tolerance):
    """(index, actual, expected) of the first sample that differs, or None."""
    if len(actual) != len(expected):
        return (min(len(actual), len(expected)), "length %d" % len(actual), "length %d" % len(expected))
    for i, (a, e) in enumerate(zip(actual, expected)):
        if abs(a - e) > tolerance:
            return (i, a, e)
    return None
