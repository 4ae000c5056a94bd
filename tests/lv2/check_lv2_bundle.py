#!/usr/bin/env python3
"""The built Zorvik.lv2 through lilv's own tools (Debian lilv-utils), as LV2 hosts see it: lv2ls
lists it under its URI, and lv2info shows an instrument by Audio Corvane whose audio ports are
exactly two outputs (left and right), with one atom input for MIDI.

    check_lv2_bundle.py <Zorvik.lv2 bundle> <URI>

Only the bundle (and LV2's own vocabulary, for class names) is on LV2_PATH, so an installed
Zorvik elsewhere cannot answer instead. Exit status: 0 passed, 1 failed, 77 skipped (no lilv-utils)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

VOCABULARY = "/usr/lib/lv2"  # Debian lv2-dev: LV2's own bundles, which name the plug-in classes


def run(tool, *args, lv2_path):
    done = subprocess.run([tool, *args], env=dict(os.environ, LV2_PATH=lv2_path),
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise AssertionError("%s failed (%d):\n%s%s" % (tool, done.returncode, done.stdout, done.stderr))
    return done.stdout


def ports(info):
    """{index: {"types": [...], "symbol": ..., "designation": ...}} from lv2info's port blocks."""
    result = {}
    for number, body in re.findall(r"^\tPort (\d+):\n((?:\t\t.*\n?)*)", info, re.M):
        types = re.search(r"Type:\s+(.*?)(?=\n\t\t\S+:|\Z)", body, re.S).group(1).split()
        symbol = re.search(r"Symbol:\s+(\S+)", body).group(1)
        designation = re.search(r"Designation:\s+(\S+)", body)
        result[int(number)] = {"types": types, "symbol": symbol,
                               "designation": designation.group(1) if designation else None}
    return result


def main(bundle, uri):
    if shutil.which("lv2ls") is None or shutil.which("lv2info") is None:
        print("SKIPPED: lv2ls and lv2info are missing; install the Debian package lilv-utils")
        return 77
    if not os.path.isfile(os.path.join(bundle, "manifest.ttl")):
        raise AssertionError("no LV2 bundle at " + bundle)

    with tempfile.TemporaryDirectory(prefix="zorvik-lv2-") as folder:
        os.symlink(os.path.abspath(bundle), os.path.join(folder, "Zorvik.lv2"))
        lv2_path = folder + (":" + VOCABULARY if os.path.isdir(os.path.join(VOCABULARY, "core.lv2")) else "")

        listed = run("lv2ls", lv2_path=folder).split()
        if listed != [uri]:
            raise AssertionError("lv2ls lists %s, expected only %s" % (listed, uri))

        info = run("lv2info", uri, lv2_path=lv2_path)
        print(info)
        expect = {"Name": "Zorvik", "Author": "Audio Corvane"}
        if VOCABULARY in lv2_path:
            expect["Class"] = "Instrument Plugin"
        for field, value in expect.items():
            found = re.search(r"^\t%s:\s+(.*)$" % field, info, re.M)
            if not found or found.group(1).strip() != value:
                raise AssertionError("%s: %s, expected %s" % (field, found and found.group(1), value))
        if "http://lv2plug.in/ns/ext/state#interface" not in info:
            raise AssertionError("the plug-in offers no state interface: hosts could not save its kit")

    audio = "http://lv2plug.in/ns/lv2core#AudioPort"
    atom = "http://lv2plug.in/ns/ext/atom#AtomPort"
    inp, out = "http://lv2plug.in/ns/lv2core#InputPort", "http://lv2plug.in/ns/lv2core#OutputPort"
    found = ports(info)
    audio_ports = {p["symbol"]: p for p in found.values() if audio in p["types"]}
    if sorted(audio_ports) != ["audio_out_1", "audio_out_2"] or any(inp in p["types"] for p in audio_ports.values()):
        raise AssertionError("audio ports: %s, expected two outputs only" % audio_ports)
    sides = sorted(p["designation"].rsplit("#", 1)[-1] for p in audio_ports.values())
    if sides != ["left", "right"]:
        raise AssertionError("the outputs are %s, not left and right" % sides)
    atom_inputs = [p for p in found.values() if atom in p["types"] and inp in p["types"]]
    if len(atom_inputs) != 1:
        raise AssertionError("expected one atom input (MIDI in), found %s" % atom_inputs)
    print("lv2ls and lv2info: %s, an instrument with MIDI in and a stereo output" % uri)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        sys.exit(main(sys.argv[1], sys.argv[2]))
    except AssertionError as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
