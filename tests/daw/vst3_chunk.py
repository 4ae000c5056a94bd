"""The VST3 preset chunk Ardour keeps in a session file for a VST3 plug-in: "VST3", version,
class id, the component state, then a chunk list naming where "Comp" lies."""

import base64
import re
import struct


def unwrap(chunk):
    """(class id, component state) of a preset chunk."""
    if chunk[:4] != b"VST3":
        raise ValueError("not a VST3 preset chunk")
    class_id = chunk[8:40].decode("ascii")
    list_at = struct.unpack("<q", chunk[40:48])[0]
    if chunk[list_at:list_at + 4] != b"List":
        raise ValueError("the preset chunk has no chunk list")
    count = struct.unpack("<i", chunk[list_at + 4:list_at + 8])[0]
    for i in range(count):
        entry = chunk[list_at + 8 + 20 * i:list_at + 28 + 20 * i]
        if entry[:4] == b"Comp":
            offset, size = struct.unpack("<qq", entry[4:])
            return class_id, chunk[offset:offset + size]
    raise ValueError("the preset chunk names no component state")


def wrap(class_id, component_state):
    header_size = 48
    list_at = header_size + len(component_state)
    return (b"VST3" + struct.pack("<i", 1) + class_id.encode("ascii") + struct.pack("<q", list_at)
            + component_state
            + b"List" + struct.pack("<i", 1) + b"Comp" + struct.pack("<qq", header_size, len(component_state)))


def _processor_chunk(session_text, unique_id):
    """The match of the <chunk> text of the processor with the given VST3 unique id."""
    processor = re.search(r'<Processor [^>]*type="vst3" unique-id="%s".*?</Processor>' % re.escape(unique_id),
                          session_text, re.S)
    if not processor:
        raise ValueError("the session has no VST3 processor " + unique_id)
    chunk = re.compile(r"<chunk>([^<]*)</chunk>").search(session_text, processor.start(), processor.end())
    if not chunk:
        raise ValueError("the processor keeps no state chunk")
    return chunk


def read_component_state(session_file, unique_id):
    with open(session_file, encoding="utf-8") as f:
        text = f.read()
    chunk = _processor_chunk(text, unique_id)
    class_id, state = unwrap(base64.b64decode(chunk.group(1)))
    if class_id != unique_id:
        raise ValueError("the chunk's class id is " + class_id)
    return state


def write_component_state(session_file, unique_id, component_state):
    with open(session_file, encoding="utf-8") as f:
        text = f.read()
    chunk = _processor_chunk(text, unique_id)
    encoded = base64.b64encode(wrap(unique_id, component_state)).decode("ascii")
    text = text[:chunk.start(1)] + encoded + text[chunk.end(1):]
    with open(session_file, "w", encoding="utf-8") as f:
        f.write(text)
