#!/usr/bin/env python3
"""Zorvik in Ardour, headless: a session with a MIDI track playing Zorvik, a kit state pointing
at a generated sample folder, a MIDI region of hits bounced through the instrument and checked
sample by sample, then saved, reloaded, and checked again for the same kit and the same sound.
The same run for either plug-in format: the VST3 installed in ~/.vst3, or the LV2 in ~/.lv2.

Ardour runs with HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME in the work directory, so the user's
own Ardour configuration, plug-ins and plug-in cache are never read or written.

    run_daw_test.py [--format vst3|lv2] <Zorvik.vst3 or Zorvik.lv2 bundle> <work directory>

Exit status: 0 passed, 1 failed, 77 skipped (Ardour cannot run on this machine)."""

import glob
import os
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
import drum_kit  # noqa: E402
import expected_audio  # noqa: E402
import lv2_state  # noqa: E402
import value_tree  # noqa: E402
import vst3_chunk  # noqa: E402

SKIP = 77
LUA_TOOL = "ardour7-lua"
SCANNER = "/usr/lib/ardour7/ardour-vst3-scanner"
ARDOUR_LIBS = "/usr/lib/ardour7"
SESSION_NAME = "zorvik"
LENGTH = 72000
TOLERANCE = 2e-6  # float arithmetic in the plug-in against double here
HERE = os.path.dirname(os.path.abspath(__file__))
SHARED_LUA = os.path.join(HERE, "daw_session.lua")


class Failure(Exception):
    pass


def hits():
    """(sample, note, velocity): every pad once from notes in many octaves, a retrigger while
    the pad still plays, pads overlapping, two pads on one sample, the lowest and highest notes,
    and a hit running over sample 8192, a block boundary for 1024- and 8192-sample blocks alike."""
    velocities = [127, 100, 64, 30, 1, 90, 127, 45, 110, 77, 5, 127]
    result = [(4800 + 4000 * pad, pad + 12 * ((pad * 7) % 9 + 1), velocities[pad]) for pad in range(12)]
    result += [
        (4800 + 4000 * 4 + 25, 4, 127),      # pad 4 again, 25 samples into its own hit
        (4800 + 4000 * 6 + 25, 19, 80),      # pad 7 while pad 6 plays
        (60000, 0, 127), (60000, 9 + 48, 64),  # note 0 (pad 0) and pad 9 together
        (64000, 127, 99),                    # note 127: pad 7
        (8175, 11, 127),                     # runs over sample 8192
    ]
    return sorted(result)


def private_environment(home):
    env = dict(os.environ)
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    return env


def run_lua(env, script, *args, timeout=240):
    command = [LUA_TOOL, os.path.join(HERE, script), SHARED_LUA] + [str(a) for a in args]
    try:
        done = subprocess.run(command, env=env, cwd=env["HOME"], capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired as e:
        raise Failure("%s did not finish in %d s:\n%s" % (script, timeout, e.stdout or ""))
    output = done.stdout + done.stderr
    if done.returncode != 0 or "STAGE DONE" not in done.stdout:
        raise Failure("%s failed (exit status %d):\n%s" % (script, done.returncode, output))
    return done.stdout


def install_vst3(bundle, home, env):
    """Copies the bundle into ~/.vst3 and lists it in Ardour's plug-in cache, the only place
    Ardour looks for VST3 modules. Ardour re-scans a module newer than its cache entry (in
    whole seconds), so the copy is dated back first."""
    target = os.path.join(home, ".vst3", "Zorvik.vst3")
    shutil.copytree(bundle, target, symlinks=True)
    back = int(time.time()) - 120
    for root, dirs, files in os.walk(target):
        for name in dirs + files:
            os.utime(os.path.join(root, name), (back, back), follow_symlinks=False)
    os.utime(target, (back, back))

    env = dict(env, LD_LIBRARY_PATH=ARDOUR_LIBS)
    done = subprocess.run([SCANNER, target], env=env, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise Failure("the VST3 scanner failed on Zorvik.vst3 (status %d):\n%s%s"
                      % (done.returncode, done.stdout, done.stderr))

    cache_dir = os.path.join(env["XDG_CACHE_HOME"], "ardour7", "vst")
    caches = [os.path.join(cache_dir, f) for f in os.listdir(cache_dir)] if os.path.isdir(cache_dir) else []
    if len(caches) != 1:
        raise Failure("expected one VST3 cache file in %s, found %s" % (cache_dir, caches))
    # The binary folder is named after the build's architecture (x86_64-linux, aarch64-linux...).
    modules = glob.glob(os.path.join(target, "Contents", "*-linux", "Zorvik.so"))
    if len(modules) != 1:
        raise Failure("expected one Zorvik.so under %s/Contents, found %s" % (target, modules))
    module = modules[0]
    if int(os.stat(caches[0]).st_mtime) <= int(os.stat(module).st_mtime):
        raise Failure("the plug-in cache is not newer than the module")


SYSTEM_LV2 = "/usr/lib/lv2"


def install_lv2(bundle, home, env):
    """Copies the bundle into ~/.lv2, the first folder in which Ardour (through lilv) finds LV2
    plug-ins when it starts; nothing is cached."""
    if not os.path.isfile(os.path.join(bundle, "manifest.ttl")):
        raise Failure("no LV2 bundle (manifest.ttl) at " + bundle)
    shutil.copytree(bundle, os.path.join(home, ".lv2", "Zorvik.lv2"), symlinks=True)
    # LV2_PATH names only that copy and the system's other bundles (LV2's own vocabulary among
    # them), linked into a folder of the test's own: a Zorvik installed in /usr/lib/lv2, of any
    # version, can never answer for the one just built.
    system = os.path.join(home, "lv2-system")
    os.makedirs(system)
    for name in (os.listdir(SYSTEM_LV2) if os.path.isdir(SYSTEM_LV2) else []):
        if name != "Zorvik.lv2":
            os.symlink(os.path.join(SYSTEM_LV2, name), os.path.join(system, name))
    env["LV2_PATH"] = os.path.join(home, ".lv2") + os.pathsep + system


class Format:
    def __init__(self, lua_type, install, state, plugin_id):
        self.lua_type, self.install, self.state, self.plugin_id = lua_type, install, state, plugin_id


FORMATS = {
    "vst3": Format("VST3", install_vst3, vst3_chunk, r"[0-9A-F]{32}"),
    "lv2": Format("LV2", install_lv2, lv2_state, r"https?://\S+"),
}


def parse_stage(output):
    """(tempo, the bounce's files) a stage printed."""
    tempo = re.search(r"^TEMPO\s+(\S+)\s+(\d+)\s+(\d+)", output, re.M)
    bounces = dict(re.findall(r"^BOUNCE\s+(\d+)\s+(.+)$", output, re.M))
    return ((float(tempo.group(1)), int(tempo.group(2)), int(tempo.group(3))) if tempo else None,
            [bounces[c] for c in sorted(bounces)])


def ticks_at(sample, tempo):
    notes_per_minute, note_type, rate = tempo
    samples_per_tick = rate * 60.0 / (notes_per_minute * 4.0 / note_type) / 1920.0
    ticks = sample / samples_per_tick
    if ticks != int(ticks):
        raise Failure("hit at sample %d is not on a whole tick at this tempo" % sample)
    return int(ticks)


def read_bounce(paths):
    if len(paths) != 2:
        raise Failure("expected a stereo bounce, got files %s" % paths)
    return [expected_audio.read_float_wav(p) for p in paths]


def check_bounce(channels, pads, hit_list, label):
    expected = expected_audio.expected_channels(hit_list, pads, LENGTH)
    for c in range(2):
        difference = expected_audio.first_difference(channels[c], expected[c], TOLERANCE)
        if difference:
            at, actual, wanted = difference
            raise Failure("%s, channel %d, sample %s: %s, expected %s" % (label, c, at, actual, wanted))
    print("%s: all %d samples of both channels as expected" % (label, LENGTH))
    for start, note, velocity in hit_list:
        print("  hit at %6d: note %3d -> pad %2d, velocity %3d: %+.6f %+.6f (before: %+.6f %+.6f)"
              % (start, note, note % 12, velocity, channels[0][start], channels[1][start],
                 channels[0][start - 1], channels[1][start - 1]))


def check_state(plugin_format, session_file, plugin_uid, written, label):
    tree = value_tree.decode(plugin_format.state.read_component_state(session_file, plugin_uid))
    if tree != written:
        raise Failure("%s: the saved plug-in state differs from the kit's.\nsaved:   %s\nwritten: %s"
                      % (label, tree, written))
    print("%s: the plug-in's saved state names the same folder, pads, paths, names and locks" % label)


def main(plugin_format, bundle, work):
    if shutil.which(LUA_TOOL) is None or not os.access(SCANNER, os.X_OK):
        print("SKIPPED: Ardour 7 is not installed (no %s or %s); install the Debian package 'ardour'"
              % (LUA_TOOL, SCANNER))
        return SKIP
    if not os.path.isdir(bundle):
        raise Failure("no built plug-in at " + bundle)

    shutil.rmtree(work, ignore_errors=True)
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, ".vst3"))
    os.makedirs(os.path.join(home, ".lv2"))
    env = private_environment(home)
    started = time.monotonic()

    try:
        run_lua(env, "probe_engine.lua", os.path.join(work, "probe"))
    except Failure as e:
        print("SKIPPED: Ardour cannot run here (dummy backend and an empty session):\n%s" % e)
        return SKIP

    plugin_format.install(bundle, home, env)

    session_dir = os.path.join(work, "session")
    session_file = os.path.join(session_dir, SESSION_NAME + ".ardour")
    created = run_lua(env, "create_session.lua", session_dir, SESSION_NAME, drum_kit.SAMPLE_RATE,
                      plugin_format.lua_type)
    tempo, _ = parse_stage(created)
    plugin = re.search(r"^PLUGIN\s+(%s)$" % plugin_format.plugin_id, created, re.M)
    if plugin is None:
        raise Failure("create_session.lua named no plug-in id:\n" + created)
    plugin_uid = plugin.group(1)
    if tempo is None or tempo[2] != drum_kit.SAMPLE_RATE:
        raise Failure("the session runs at %s, not %d Hz" % (tempo, drum_kit.SAMPLE_RATE))

    folder = os.path.join(work, "Zorvik kit")
    pads = drum_kit.pad_samples(drum_kit.make_sample_folder(folder))
    kit = drum_kit.kit_state_tree(folder, pads)
    plugin_format.state.write_component_state(session_file, plugin_uid, value_tree.encode(kit))

    hit_list = hits()
    notes = ["%d:%d:%d" % (ticks_at(s, tempo), n, v) for s, n, v in hit_list]
    _, first_files = parse_stage(run_lua(env, "write_notes_and_bounce.lua", session_dir, SESSION_NAME, LENGTH, *notes))
    first = read_bounce(first_files)
    check_bounce(first, pads, hit_list, "first bounce")
    check_state(plugin_format, session_file, plugin_uid, kit, "after the first save")

    _, again_files = parse_stage(run_lua(env, "bounce_again.lua", session_dir, SESSION_NAME, LENGTH))
    again = read_bounce(again_files)
    if again != first:
        check_bounce(again, pads, hit_list, "bounce after reloading")
        raise Failure("the bounce after reloading differs from the first one")
    print("bounce after reloading: identical to the first, sample for sample")
    check_state(plugin_format, session_file, plugin_uid, kit, "after reloading and saving again")

    print("passed in %.1f s (work directory %s)" % (time.monotonic() - started, work))
    return 0


if __name__ == "__main__":
    arguments = sys.argv[1:]
    chosen = "vst3"
    if arguments[:1] == ["--format"] and len(arguments) > 1:
        chosen, arguments = arguments[1], arguments[2:]
    if len(arguments) != 2 or chosen not in FORMATS:
        sys.exit(__doc__)
    try:
        sys.exit(main(FORMATS[chosen], os.path.abspath(arguments[0]), os.path.abspath(arguments[1])))
    except Failure as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
