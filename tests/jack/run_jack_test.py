#!/usr/bin/env python3
"""The standalone app in a JACK setup, used as a musician uses it, and restarted.

A dummy JACK server (jackd -d dummy, a name of its own) and a virtual display with a window
manager (Xvfb, openbox) stand in for the desktop. Started first with no audio device at all,
the app's title bar says "No audio output: choose a device under Options". Then it starts with
a settings file that chooses JACK and holds a kit, as an earlier session left it:
  1. its output ports appear in JACK (jack_lsp), connected to the system playback ports;
  2. a click on a pad is heard on them (jack_rec): the pad's sample, whole and at its level;
  3. a click on that pad's padlock locks it; the window is closed as a user closes it;
  4. the settings file then holds the JACK choice and the kit with the pad locked;
  5. started again, the app is back in JACK and plays the same pad the same way.

    run_jack_test.py <standalone app> <work directory>

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing)."""

import math
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import wave
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "daw"))
import lv2_state  # noqa: E402  (the framework's base64 text)
import value_tree  # noqa: E402

SKIP = 77
TOOLS = ["jackd", "jack_lsp", "jack_rec", "Xvfb", "openbox", "xdotool", "xprop"]
RATE = 48000
HIT_FRAMES = 4800
HIT_LEVEL = 0.5
PAD_MIX_GAIN = 0.7          # the engine mixes every pad at this gain into its tanh clipper
EDITOR_SIZE = (1088, 800)
PAD0_CENTRE = (256, 192)    # in the window's content (the plug-in's editor)
PAD0_PADLOCK = (324, 128)


class Failure(Exception):
    pass


def wait_for(what, condition, timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    raise Failure("timed out after %.0f s waiting for %s" % (timeout, what))


class Processes:
    """Everything this test starts, stopped in reverse order by its own process id."""

    def __init__(self, work):
        self.work, self.running = work, []

    def start(self, name, command, env, **options):
        log = open(os.path.join(self.work, name + ".log"), "w")
        process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT, **options)
        self.running.append((name, process))
        return process

    @staticmethod
    def stop(process, patience=10):
        """Asks the process to end, and ends it if it has not within patience seconds."""
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(patience)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def stop_all(self):
        for name, process in reversed(self.running):
            self.stop(process)


def write_kit(folder):
    """A folder with one 48 kHz sample of constant level, and the app's state naming it."""
    os.makedirs(folder, exist_ok=True)
    hit = os.path.join(folder, "hit.wav")
    with wave.open(hit, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(3)
        out.setframerate(RATE)
        out.writeframes(round(HIT_LEVEL * (1 << 23)).to_bytes(3, "little", signed=True) * HIT_FRAMES)
    pads = [("PAD", {"locked": False, "samplePath": hit if p == 0 else "", "sampleName": "hit" if p == 0 else ""}, [])
            for p in range(12)]
    return hit, value_tree.encode(("PELLOWICK", {"sampleFolder": folder, "folderLoaded": True}, pads))


def write_settings(path, state):
    """The app's settings file as the framework writes it, with JACK chosen earlier."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n\n<PROPERTIES>\n'
                '  <VALUE name="audioSetup">\n'
                '    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName=""\n'
                '                 audioDeviceRate="%d.0" audioDeviceBufferSize="256"/>\n'
                '  </VALUE>\n'
                '  <VALUE name="filterState" val="%s"/>\n'
                '</PROPERTIES>\n' % (RATE, lv2_state.juce_base64(state)))


def read_settings(path):
    root = ElementTree.parse(path).getroot()
    values = {v.get("name"): v for v in root.findall("VALUE")}
    if "filterState" not in values or "audioSetup" not in values:
        raise Failure("the settings file lacks the kit or the audio setup: %s" % sorted(values))
    state = value_tree.decode(lv2_state.from_juce_base64(values["filterState"].get("val")))
    setup = values["audioSetup"].find("DEVICESETUP")
    return state, setup


def start_display(processes, env):
    read_end, write_end = os.pipe()
    processes.start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                    env, pass_fds=(write_end,))
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        number = pipe.readline().strip()
    if not number:
        raise Failure("Xvfb reported no display number")
    env["DISPLAY"] = ":" + number.decode()
    processes.start("openbox", ["openbox"], env)
    wait_for("the window manager", lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                                          capture_output=True, text=True).stdout.count("window id"))


def jack_ports(env, connections=False):
    done = subprocess.run(["jack_lsp"] + (["-c"] if connections else []), env=env, capture_output=True, text=True)
    return done.stdout if done.returncode == 0 else ""


def app_window(env, title="Zorvik"):
    """The app's window, by its whole title: just "Zorvik" while an audio device is open."""
    found = subprocess.run(["xdotool", "search", "--name", "^%s$" % title], env=env, capture_output=True, text=True)
    ids = found.stdout.split()
    return ids[0] if ids else None


def content_origin(env, window):
    """Where the plug-in's editor starts on the screen: the bottom of the window, inside its border."""
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=env,
                           capture_output=True, text=True, check=True).stdout
    g = dict(line.split("=", 1) for line in shell.split())
    x, y, width, height = (int(g[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    border = (width - EDITOR_SIZE[0]) // 2
    return x + border, y + height - border - EDITOR_SIZE[1]


def click(env, window, point):
    x, y = content_origin(env, window)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + point[0]), str(y + point[1]), "click", "1"],
                   env=env, check=True)


def start_app(processes, app, env, name):
    process = processes.start(name, [app], env)
    wait_for("the app's JACK output ports", lambda: "Zorvik:out_1" in jack_ports(env) and "Zorvik:out_2" in jack_ports(env))
    connections = jack_ports(env, connections=True)
    for side in (1, 2):
        if not re.search(r"^Zorvik:out_%d\n(?:\s+.*\n)*?\s+system:playback_%d$" % (side, side), connections, re.M):
            raise Failure("Zorvik:out_%d is not connected to system:playback_%d:\n%s" % (side, side, connections))
    window = wait_for("the app's window", lambda: app_window(env))
    print("%s: JACK ports Zorvik:out_1 and Zorvik:out_2, connected to the system playback ports" % name)
    return process, window


def recorded_channels(path):
    """Both channels of what jack_rec has written so far: 32-bit frames after the data chunk's
    header, read while it records (the header's sizes are final only once it stops)."""
    try:
        with open(path, "rb") as recorded:
            data = recorded.read()
    except FileNotFoundError:
        return [], []
    start = data.find(b"data")
    if start < 0:
        return [], []
    body = data[start + 8:]
    body = body[:len(body) // 8 * 8]
    values = [int.from_bytes(body[i:i + 4], "little", signed=True) / 2.0 ** 31 for i in range(0, len(body), 4)]
    return values[0::2], values[1::2]


def hit_tail_seen(channels):
    """Both channels have sounded and then stayed silent for a quarter of a second: the hit is
    over, however late the click reached the app."""
    quiet = RATE // 4
    for channel in channels:
        sounding = [i for i, v in enumerate(channel) if v != 0.0]
        if not sounding or len(channel) - sounding[-1] < quiet:
            return False
    return True


def record_click(processes, env, window, work, name):
    """Records the app's outputs with jack_rec while pad 0 is clicked, until the hit's tail has
    been recorded (a generous deadline rather than a fixed length, since a loaded machine may
    deliver the click late); returns both channels."""
    path = os.path.join(work, name + ".wav")
    # Far longer than the deadline: the recorder is stopped once the tail is in. A ring buffer
    # of seconds, so a slow disk thread loses nothing.
    recorder = processes.start(name + "-jack_rec", ["jack_rec", "-f", path, "-d", "600", "-b", "32", "-B", "1048576",
                                                    "Zorvik:out_1", "Zorvik:out_2"], env)
    wait_for("jack_rec to listen", lambda: "jackrec:input2" in jack_ports(env, connections=True)
             and re.search(r"^Zorvik:out_2\n(?:\s+.*\n)*?\s+jackrec:input2$", jack_ports(env, True), re.M))
    click(env, window, PAD0_CENTRE)
    try:
        wait_for("the hit and its tail in the recording", lambda: hit_tail_seen(recorded_channels(path)), timeout=120)
    finally:
        Processes.stop(recorder, patience=30)
    return recorded_channels(path)


def check_hit(channels, label):
    """The whole sample, once, through the clipper (a click plays at full velocity)."""
    expected = math.tanh(PAD_MIX_GAIN * HIT_LEVEL)
    for c, channel in enumerate(channels):
        sounding = [i for i, v in enumerate(channel) if v != 0.0]
        if not sounding:
            raise Failure("%s: channel %d is silent: the click was not heard" % (label, c + 1))
        start, end = sounding[0], sounding[-1] + 1
        run = channel[start:end]
        if end - start != HIT_FRAMES or any(abs(v - expected) > 1e-6 for v in run):
            raise Failure("%s: channel %d sounds for %d frames from %d at %.6f to %.6f; expected %d frames at %.6f"
                          % (label, c + 1, end - start, start, min(run), max(run), HIT_FRAMES, expected))
    print("%s: the pad's %d frames at %.6f on both outputs" % (label, HIT_FRAMES, expected))


def close_window(env, window, process, label):
    subprocess.run(["xdotool", "windowactivate", "--sync", window, "key", "--clearmodifiers", "alt+F4"], env=env)
    try:
        status = process.wait(30)
    except subprocess.TimeoutExpired:
        raise Failure("%s: the app did not quit when its window was closed" % label)
    if status != 0:
        raise Failure("%s: the app exited with status %d" % (label, status))


def main(app, work):
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("SKIPPED: missing %s (Debian packages jackd2, xvfb, openbox, xdotool, x11-utils)" % ", ".join(missing))
        return SKIP
    if not os.access(app, os.X_OK):
        raise Failure("no standalone app at " + app)

    shutil.rmtree(work, ignore_errors=True)
    home = os.path.join(work, "home")
    os.makedirs(home)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               JACK_DEFAULT_SERVER="zorvik-test-%d" % os.getpid(), JACK_NO_START_SERVER="1",
               JACK_NO_AUDIO_RESERVATION="1")
    env.pop("DISPLAY", None)
    settings = os.path.join(home, ".config", "Zorvik.settings")
    hit, state = write_kit(os.path.join(work, "kit"))
    write_settings(settings, state)

    processes = Processes(work)
    started = time.monotonic()
    try:
        start_display(processes, env)

        # No audio device at all (no JACK server yet, ALSA's configuration emptied, a home of
        # its own): the window says so in its title bar, beside the Options button.
        silent_home = os.path.join(work, "home-no-audio")
        os.makedirs(silent_home)
        silent = dict(env, HOME=silent_home, XDG_CONFIG_HOME=os.path.join(silent_home, ".config"),
                      ALSA_CONFIG_PATH=os.devnull)
        silent_app = processes.start("no-audio-device", [app], silent)
        notice = "No audio output: choose a device under Options"
        window = wait_for("the window saying '%s'" % notice, lambda: app_window(silent, ".* " + notice))
        print("no audio device: the window's title says '%s'" % notice)
        close_window(silent, window, silent_app, "no audio device")

        # Synchronous, with a generous client timeout: on a busy machine a late client makes
        # the next period late, rather than missing a period that the recording then lacks.
        processes.start("jackd", ["jackd", "--no-realtime", "--sync", "--timeout", "10000",
                                  "-n", env["JACK_DEFAULT_SERVER"], "-d", "dummy",
                                  "-r", str(RATE), "-p", "256", "-C", "0", "-P", "2"], env)
        wait_for("the JACK server", lambda: "system:playback_2" in jack_ports(env))

        app_process, window = start_app(processes, app, env, "first start")
        check_hit(record_click(processes, env, window, work, "first-start"), "first start, pad 0 clicked")
        click(env, window, PAD0_PADLOCK)
        close_window(env, window, app_process, "first start")

        saved, setup = read_settings(settings)
        pads = saved[2]
        if setup is None or setup.get("deviceType") != "JACK":
            raise Failure("the settings file no longer chooses JACK: %s" % (setup.attrib if setup is not None else None))
        if pads[0][1].get("samplePath") != hit or pads[0][1].get("locked") is not True:
            raise Failure("the saved kit does not hold pad 0 locked with its sample: %s" % (pads[0],))
        if any(p[1].get("locked") for p in pads[1:]):
            raise Failure("the saved kit locks other pads too")
        print("closed: the settings file keeps the JACK choice and the kit, pad 0 now locked")

        app_process, window = start_app(processes, app, env, "second start")
        check_hit(record_click(processes, env, window, work, "second-start"), "second start, pad 0 clicked")
        close_window(env, window, app_process, "second start")
        if read_settings(settings)[0] != saved:
            raise Failure("the kit changed across the second start")
    finally:
        processes.stop_all()

    print("passed in %.1f s" % (time.monotonic() - started))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
    except Failure as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
