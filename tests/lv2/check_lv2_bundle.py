#!/usr/bin/env python3
"""The built Zorvik.lv2 through LV2's and lilv's own tools (Debian lv2-dev with sordi, and
lilv-utils), as LV2 hosts see it: lv2_validate finds its data valid against LV2's vocabulary, lv2ls
lists it under its URI, and lv2info shows an instrument by Audio Corvane, with a mail address and
a description, whose audio ports are exactly two outputs (left and right), with one atom input
for MIDI.

    check_lv2_bundle.py <Zorvik.lv2 bundle> <URI>

Only the bundle (and LV2's own vocabulary, for class names) is on LV2_PATH, so an installed
Zorvik elsewhere cannot answer instead. Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

VOCABULARY = "/usr/lib/lv2"

# What lv2_validate finds in the turtle JUCE 7.0.5's LV2 wrapper writes for every plug-in, with
# why it is the wrapper's and harmless to hosts (lilv and Ardour load the bundle as it is).
FRAMEWORK_FINDINGS = [
    (r"^Subject not in domain <http://usefulinc\.com/ns/doap#Project> \S+ http://usefulinc\.com/ns/doap#(maintainer|release) ",
     "the plug-in carries doap:maintainer and doap:release, whose domain is doap:Project, without "
     "being declared one (LV2's schema does not make an lv2:Plugin a doap:Project)"),
    (r"^Object not in range <http://lv2plug\.in/ns/lv2core#ExtensionData> \S+:UI \S+#extensionData http://lv2plug\.in/ns/extensions/ui#noUserResize$",
     "the UI names ui:noUserResize as extension data; it is a feature"),
    (r"^Object not in range <http://lv2plug\.in/ns/lv2core#Feature> \S+:UI \S+#optionalFeature http://lv2plug\.in/ns/ext/options#interface$",
     "the UI names opts:interface as an optional feature; it is extension data"),
    (r"^Use of undefined property \S+ \S+:Program \S+$",
     "the wrapper's program-change property, declared without a schema"),
    (r"^Property <\S+:Program> has no label \S+ \S+:Program \S+$",
     "the same property, without an rdfs:label"),
]  # Debian lv2-dev: LV2's own bundles, which name the plug-in classes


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
    for tool, package in (("lv2ls", "lilv-utils"), ("lv2info", "lilv-utils"),
                          ("lv2_validate", "lv2-dev"), ("sord_validate", "sordi")):
        if shutil.which(tool) is None:
            print("SKIPPED: %s is missing; install the Debian package %s" % (tool, package))
            return 77
    if not os.path.isfile(os.path.join(bundle, "manifest.ttl")):
        raise AssertionError("no LV2 bundle at " + bundle)

    # lv2_validate names each finding as "error: <what>" followed by the statement's subject,
    # predicate and object. The framework's LV2 wrapper writes a few statements that LV2's
    # schemas do not allow (FRAMEWORK_FINDINGS); anything else fails the test.
    turtle = sorted(os.path.join(bundle, name) for name in os.listdir(bundle) if name.endswith(".ttl"))
    done = subprocess.run(["lv2_validate", *turtle], capture_output=True, text=True, timeout=120)
    output = done.stdout + done.stderr
    findings = [" ".join(block.split()) for block in re.split(r"^error: ", output, flags=re.M)[1:]]
    unexpected = [f for f in findings if not any(re.search(known, f) for known, _ in FRAMEWORK_FINDINGS)]
    summary = re.search(r"Found (\d+) errors?", output)
    if unexpected or not summary or int(summary.group(1)) != len(findings):
        raise AssertionError("lv2_validate on %s (status %d) finds:\n%s\n\nits whole output:\n%s"
                             % (" ".join(turtle), done.returncode, "\n".join(unexpected), output))
    print("lv2_validate: %s valid but for the framework's %d known findings"
          % (", ".join(os.path.basename(t) for t in turtle), len(findings)))

    with tempfile.TemporaryDirectory(prefix="zorvik-lv2-") as folder:
        os.symlink(os.path.abspath(bundle), os.path.join(folder, "Zorvik.lv2"))
        lv2_path = folder + (":" + VOCABULARY if os.path.isdir(os.path.join(VOCABULARY, "core.lv2")) else "")

        listed = run("lv2ls", lv2_path=folder).split()
        if listed != [uri]:
            raise AssertionError("lv2ls lists %s, expected only %s" % (listed, uri))

        info = run("lv2info", uri, lv2_path=lv2_path)
        print(info)
        expect = {"Name": "Zorvik", "Author": "Audio Corvane",
                  "Author Email": "mailto:packages@audiocorvane.example"}
        if VOCABULARY in lv2_path:
            expect["Class"] = "Instrument Plugin"
        for field, value in expect.items():
            found = re.search(r"^\t%s:\s+(.*)$" % field, info, re.M)
            if not found or found.group(1).strip() != value:
                raise AssertionError("%s: %s, expected %s" % (field, found and found.group(1), value))
        with open(os.path.join(bundle, "dsp.ttl"), encoding="utf-8") as dsp:
            description = re.search(r'doap:description\s+"([^"]*)"', dsp.read())
        if not description or description.group(1) in ("", "Zorvik"):
            raise AssertionError("the plug-in's description is %r, not a line about it"
                                 % (description and description.group(1)))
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
