"""JUCE's binary ValueTree format (ValueTree::writeToStream), for the properties Zorvik's host
state uses: strings, booleans and integers."""

import struct

_BOOL_TRUE, _BOOL_FALSE, _INT, _STRING = 2, 3, 1, 5


def _compressed_int(value):
    magnitude = abs(value)
    body = b""
    while magnitude:
        body += bytes([magnitude & 0xff])
        magnitude >>= 8
    return bytes([len(body) | (0x80 if value < 0 else 0)]) + body


def _var(value):
    if isinstance(value, bool):
        return _compressed_int(1) + bytes([_BOOL_TRUE if value else _BOOL_FALSE])
    if isinstance(value, int):
        return _compressed_int(5) + bytes([_INT]) + struct.pack("<i", value)
    text = value.encode("utf-8") + b"\0"
    return _compressed_int(len(text) + 1) + bytes([_STRING]) + text


def encode(tree):
    """tree: (type, {name: value}, [children])"""
    kind, properties, children = tree
    out = kind.encode("utf-8") + b"\0" + _compressed_int(len(properties))
    for name, value in properties.items():
        out += name.encode("utf-8") + b"\0" + _var(value)
    out += _compressed_int(len(children))
    for child in children:
        out += encode(child)
    return out


class _Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, count):
        if self.at + count > len(self.data):
            raise ValueError("ValueTree data ends early")
        chunk = self.data[self.at:self.at + count]
        self.at += count
        return chunk

    def string(self):
        end = self.data.index(b"\0", self.at)
        text = self.data[self.at:end].decode("utf-8")
        self.at = end + 1
        return text

    def compressed_int(self):
        size = self.take(1)[0]
        value = int.from_bytes(self.take(size & 0x7f), "little")
        return -value if size & 0x80 else value

    def var(self):
        size = self.compressed_int()
        if size == 0:
            return None
        body = self.take(size)
        marker, payload = body[0], body[1:]
        if marker == _BOOL_TRUE:
            return True
        if marker == _BOOL_FALSE:
            return False
        if marker == _INT:
            return struct.unpack("<i", payload)[0]
        if marker == _STRING:
            return payload.rstrip(b"\0").decode("utf-8")
        return payload

    def tree(self):
        kind = self.string()
        properties = {}
        for _ in range(self.compressed_int()):
            name = self.string()
            properties[name] = self.var()
        children = [self.tree() for _ in range(self.compressed_int())]
        return kind, properties, children


def decode(data):
    """The first tree in data (anything after it, such as the framework's own trailer, is left)."""
    return _Reader(data).tree()
