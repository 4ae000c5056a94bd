#!/usr/bin/env python3
"""The standalone app's command line, as a user meets it in a terminal:

    check_command_line.py <zorvik binary> <version>

Each case runs the app with a scratch HOME (so nothing it might write lands in the user's) and
no JACK or PulseAudio server to find, and checks its exit status, what it prints where, and
that it touched neither the settings file (which the window writes) nor an audio device (no
JACK client noise). Exit status: 0 passed, 1 failed."""

import os
import struct
import subprocess
import sys
import tempfile
import wave


def write_kick(path):
    """A short falling sine burst, as a 44.1 kHz mono 16-bit WAV."""
    import math
    frames = bytearray()
    for n in range(8820):
        t = n / 44100.0
        frames += struct.pack("<h", int(20000 * math.exp(-t * 30) * math.sin(2 * math.pi * (50 + 100 * math.exp(-t * 40)) * t)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(44100)
        out.writeframes(bytes(frames))


def run(binary, args, env):
    return subprocess.run([binary, *args], env=env, capture_output=True, text=True, timeout=30)


def main(binary, version):
    failures = []
    with tempfile.TemporaryDirectory(prefix="zorvik-cli-") as home:
        base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
                "XDG_CONFIG_HOME": os.path.join(home, ".config"), "LANG": "C.UTF-8"}
        no_display = dict(base)
        library = os.path.join(home, "Library", "Kicks")
        os.makedirs(library)
        kick = os.path.join(library, "Kick 01.wav")
        write_kick(kick)
        notes = os.path.join(library, "notes.wav")
        with open(notes, "w") as text:
            text.write("not audio")
        dead_display = dict(base, DISPLAY=":4097")  # no X server listens there
        # (arguments, environment, exit status, text on stdout, text on stderr)
        cases = [
            (["--help"], no_display, 0, ["Usage: zorvik", "--help", "--version"], []),
            (["--help"], dead_display, 0, ["Usage: zorvik"], []),
            (["--version"], no_display, 0, ["Zorvik " + version], []),
            (["--bogus"], no_display, 2, [], ["unknown option '--bogus'", "Usage: zorvik"]),
            (["-h"], no_display, 2, [], ["unknown option '-h'", "Usage: zorvik"]),
            (["kit.json"], no_display, 2, [], ["unexpected argument 'kit.json'", "Usage: zorvik"]),
            (["--version", "extra"], no_display, 2, [], ["unexpected argument 'extra' after --version"]),
            ([], no_display, 1, [], ["needs a graphical display", "DISPLAY is not set"]),
            (["--roles", os.path.dirname(library)], no_display, 0,
             ["kick\t0.95\tname\t" + kick + "\n", "unknown\t0.00\tunreadable\t" + notes + "\n"], None),
            (["--roles"], no_display, 2, [], ["usage: zorvik --roles"]),
            ([], dead_display, 1, [], ["needs a graphical display", ":4097 cannot be opened"]),
        ]
        for args, env, status, out_has, err_has in cases:
            what = "zorvik %s (DISPLAY=%s)" % (" ".join(args), env.get("DISPLAY", "unset"))
            done = run(binary, args, env)
            problems = []
            if done.returncode != status:
                problems.append("exit status %d, expected %d" % (done.returncode, status))
            problems += ["stdout lacks %r" % t for t in out_has if t not in done.stdout]
            progress_allowed = err_has is None  # --roles may report its progress there
            problems += ["stderr lacks %r" % t for t in (err_has or []) if t not in done.stderr]
            if status == 0 and done.stderr and not progress_allowed:
                problems.append("printed on stderr")
            if "jack" in (done.stdout + done.stderr).lower() or "alsa" in (done.stdout + done.stderr).lower():
                problems.append("talked to an audio system")
            if os.path.exists(os.path.join(home, ".config", "Zorvik.settings")):
                problems.append("wrote the app's settings file")
            if problems:
                failures.append("%s: %s\n--- stdout:\n%s--- stderr:\n%s"
                                % (what, "; ".join(problems), done.stdout, done.stderr))
            else:
                print("%s: exit %d, as expected" % (what, status))
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
