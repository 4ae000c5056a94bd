#!/usr/bin/python3
# Draws Zorvik's application icon in the window's style: four pad tiles outlined in white on
# the window's near-black ground, one of them lit green like a locked pad. Writes zorvik.svg
# and zorvik-<size>.png for the usual hicolor sizes. Regenerate them with:
#
#   apt-get install -y python3-pil
#   /usr/bin/python3 resources/icon/draw_icon.py resources/icon
#
# Every size is laid out in whole pixels of its own, so the small icons stay crisp.

import os
import sys

from PIL import Image, ImageDraw

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SCALE = 8  # drawn at this multiple and shrunk, for anti-aliased curves

GROUND = "#050d04"   # the window's background
EDGE = "#444343"     # the window's dark grey
WHITE = "#ffffff"
GREEN = "#6bfe4b"    # a locked pad
LIT_PAD = 2          # bottom left, counting rows first


def layout(size):
    """Pixel geometry for one icon size: the tile, then the four pads."""
    edge = max(1, round(size / 64))
    corner = size * 0.2
    stroke = max(1, round(size / 24))
    margin = round(size * 0.18)
    gap = max(2, round(size * 0.09))
    pad = (size - 2 * margin - gap) // 2
    margin = (size - 2 * pad - gap) // 2
    pads = []
    for row in range(2):
        for column in range(2):
            x = margin + column * (pad + gap)
            y = margin + row * (pad + gap)
            pads.append((x, y, x + pad, y + pad))
    return edge, corner, stroke, max(1.0, pad * 0.16), pads


def draw_png(size):
    edge, corner, stroke, pad_corner, pads = layout(size)
    big = Image.new("RGBA", (size * SCALE, size * SCALE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(big)
    s = SCALE
    draw.rounded_rectangle((0, 0, size * s - 1, size * s - 1), radius=corner * s,
                           fill=GROUND, outline=EDGE, width=edge * s)
    for index, (x0, y0, x1, y1) in enumerate(pads):
        draw.rounded_rectangle((x0 * s, y0 * s, x1 * s - 1, y1 * s - 1), radius=pad_corner * s,
                               outline=GREEN if index == LIT_PAD else WHITE, width=stroke * s)
    return big.resize((size, size), Image.LANCZOS)


def svg():
    size = 256
    edge, corner, stroke, pad_corner, pads = layout(size)
    half = stroke / 2
    n = lambda v: "%g" % round(v, 2)
    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 {0} {0}">'.format(size),
             '  <rect x="{0}" y="{0}" width="{1}" height="{1}" rx="{2}" fill="{3}" stroke="{4}" stroke-width="{5}"/>'
             .format(n(edge / 2), n(size - edge), n(corner - edge / 2), GROUND, EDGE, n(edge))]
    for index, (x0, y0, x1, y1) in enumerate(pads):
        lines.append('  <rect x="{}" y="{}" width="{}" height="{}" rx="{}" fill="none" stroke="{}" stroke-width="{}"/>'
                     .format(n(x0 + half), n(y0 + half), n(x1 - x0 - stroke), n(y1 - y0 - stroke), n(pad_corner - half),
                             GREEN if index == LIT_PAD else WHITE, n(stroke)))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main(out):
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        draw_png(size).save(os.path.join(out, "zorvik-%d.png" % size), optimize=True)
    with open(os.path.join(out, "zorvik.svg"), "w") as f:
        f.write(svg())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
