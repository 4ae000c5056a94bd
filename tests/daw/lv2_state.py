"""The LV2 state Ardour keeps for an LV2 plug-in in a session: a folder beside the session file,
plugins/<processor id>/<state-dir>/state.ttl, holding the plug-in's properties. Zorvik keeps one,
<URI:StateString>: its own state bytes in the framework's base64 text (MemoryBlock's
toBase64Encoding: the byte count, a dot, then six bits a character, lowest bits first)."""

import os
import re

_ALPHABET = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"


def juce_base64(data):
    bits = int.from_bytes(data, "little")
    chars = (len(data) * 8 + 5) // 6
    return "%d.%s" % (len(data), "".join(_ALPHABET[(bits >> (6 * i)) & 63] for i in range(chars)))


def from_juce_base64(text):
    size, _, chars = text.partition(".")
    bits = 0
    for i, c in enumerate(chars):
        bits |= _ALPHABET.index(c) << (6 * i)
    return (bits & ((1 << (8 * int(size))) - 1)).to_bytes(int(size), "little")


def _state_file(session_file, unique_id):
    with open(session_file, encoding="utf-8") as f:
        text = f.read()
    processor = re.search(r'<Processor id="(\d+)"[^>]*type="lv2" unique-id="%s".*?</Processor>' % re.escape(unique_id),
                          text, re.S)
    if not processor:
        raise ValueError("the session has no LV2 processor " + unique_id)
    state_dir = re.search(r'<lv2 [^>]*state-dir="([^"]+)"', processor.group(0))
    if not state_dir:
        raise ValueError("the LV2 processor keeps no state folder")
    path = os.path.join(os.path.dirname(session_file), "plugins", processor.group(1), state_dir.group(1), "state.ttl")
    if not os.path.isfile(path):
        raise ValueError("the session names a state file that is not there: " + path)
    return path


def _state_literal(turtle, unique_id):
    literal = re.search(r'<%s:StateString>\s+"([^"]*)"' % re.escape(unique_id), turtle)
    if not literal:
        raise ValueError("the plug-in's state file holds no StateString")
    return literal


def read_component_state(session_file, unique_id):
    with open(_state_file(session_file, unique_id), encoding="utf-8") as f:
        return from_juce_base64(_state_literal(f.read(), unique_id).group(1))


def write_component_state(session_file, unique_id, component_state):
    path = _state_file(session_file, unique_id)
    with open(path, encoding="utf-8") as f:
        turtle = f.read()
    literal = _state_literal(turtle, unique_id)
    turtle = turtle[:literal.start(1)] + juce_base64(component_state) + turtle[literal.end(1):]
    with open(path, "w", encoding="utf-8") as f:
        f.write(turtle)
