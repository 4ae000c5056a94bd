#!/usr/bin/python3
# Draws the pictures of the plug-in window. Regenerate them with:
#
#   apt-get install -y python3-pil fonts-dejavu-core
#   /usr/bin/python3 resources/draw_pictures.py resources
#
# (run from the repository root; the output directory defaults to the folder
# holding this script). Every picture is drawn as an alpha mask at SCALE times
# its size, shrunk with LANCZOS and tinted, so the lines come out anti-aliased.
# Coordinates below are in final pixels: a 2 px stroke centred on a whole
# number covers exactly two pixel columns, which keeps straight lines crisp.

import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

SCALE = 8
STROKE = 2.0

WHITE = (0xFF, 0xFF, 0xFF)
GREEN = (0x6B, 0xFE, 0x4B)
DARK_GREY = (0x44, 0x43, 0x43)
LIGHT_GREY = (0xE0, 0xE0, 0xE0)

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
FONT_REGULAR = os.path.join(FONT_DIR, "DejaVuSans.ttf")


# ---------------------------------------------------------------- geometry

def _signed_area(points):
    return 0.5 * sum(x0 * y1 - x1 * y0
                     for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))


def _inset_convex(points, d):
    """Moves every edge of a convex polygon inwards by d."""
    if _signed_area(points) < 0:
        points = points[::-1]
    lines = []
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        length = math.hypot(x1 - x0, y1 - y0)
        if length < 1e-9:
            continue
        nx, ny = -(y1 - y0) / length, (x1 - x0) / length
        lines.append(((x0 + nx * d, y0 + ny * d), (x1 - x0, y1 - y0)))
    result = []
    for (p, r), (q, s) in zip(lines[-1:] + lines[:-1], lines):
        cross = r[0] * s[1] - r[1] * s[0]
        if abs(cross) < 1e-12:
            result.append(q)
            continue
        t = ((q[0] - p[0]) * s[1] - (q[1] - p[1]) * s[0]) / cross
        result.append((p[0] + t * r[0], p[1] + t * r[1]))
    return result


def circle_points(cx, cy, r, a0=0.0, a1=2 * math.pi, steps=None):
    steps = steps or max(24, int(abs(a1 - a0) * r * SCALE / 2))
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / steps),
             cy + r * math.sin(a0 + (a1 - a0) * i / steps)) for i in range(steps + 1)]


def rounded_rect_points(x0, y0, x1, y1, r):
    r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
    if r == 0:
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    pts = []
    for cx, cy, start in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0),
                          (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        pts += circle_points(cx, cy, r, math.radians(start), math.radians(start + 90))
    return pts


def filleted(points, radius, closed):
    """Replaces each corner of a polyline with a tangent arc of the given radius."""
    n = len(points)
    out = []
    for i in range(n):
        b = points[i]
        if not closed and i in (0, n - 1):
            out.append(b)
            continue
        a, c = points[i - 1], points[(i + 1) % n]
        ux, uy = a[0] - b[0], a[1] - b[1]
        vx, vy = c[0] - b[0], c[1] - b[1]
        lu, lv = math.hypot(ux, uy), math.hypot(vx, vy)
        ux, uy, vx, vy = ux / lu, uy / lu, vx / lv, vy / lv
        angle = math.acos(max(-1.0, min(1.0, ux * vx + uy * vy)))
        if radius <= 0 or angle > math.pi - 1e-6:
            out.append(b)
            continue
        t = min(radius / math.tan(angle / 2), lu / 2, lv / 2)
        r = t * math.tan(angle / 2)
        bx, by = ux + vx, uy + vy
        lb = math.hypot(bx, by)
        centre = (b[0] + bx / lb * r / math.sin(angle / 2),
                  b[1] + by / lb * r / math.sin(angle / 2))
        p1 = (b[0] + ux * t, b[1] + uy * t)
        p2 = (b[0] + vx * t, b[1] + vy * t)
        a1 = math.atan2(p1[1] - centre[1], p1[0] - centre[0])
        a2 = math.atan2(p2[1] - centre[1], p2[0] - centre[0])
        sweep = (a2 - a1 + math.pi) % (2 * math.pi) - math.pi
        out += circle_points(centre[0], centre[1], r, a1, a1 + sweep,
                             steps=max(6, int(abs(sweep) * r * SCALE / 2)))
    return out


# ------------------------------------------------------------------ canvas

class Canvas:
    """An alpha mask drawn at SCALE times the picture size."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.mask = Image.new("L", (width * SCALE, height * SCALE), 0)

    def _polygon(self, image, points, value):
        # PIL fills both end pixels of a span, so each shape is pulled in by
        # half a fine pixel to cover exactly the area it describes.
        scaled = [(x * SCALE, y * SCALE) for x, y in points]
        ImageDraw.Draw(image).polygon(_inset_convex(scaled, 0.5), fill=value)

    def fill(self, points):
        self._polygon(self.mask, points, 255)

    def rect(self, x0, y0, x1, y1):
        self.fill([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])

    def disc(self, cx, cy, r):
        self.fill(circle_points(cx, cy, r)[:-1])

    def ring(self, outer, inner):
        """Fills the convex outline `outer` minus the convex outline `inner`."""
        layer = Image.new("L", self.mask.size, 0)
        self._polygon(layer, outer, 255)
        self._polygon(layer, inner, 0)
        self.mask = ImageChops.lighter(self.mask, layer)

    def rounded_rect_outline(self, x0, y0, x1, y1, r, width=STROKE):
        """Outline whose outer edge is the given box."""
        self.ring(rounded_rect_points(x0, y0, x1, y1, r),
                  rounded_rect_points(x0 + width, y0 + width, x1 - width, y1 - width,
                                      max(0.0, r - width)))

    def segment(self, p, q, width=STROKE):
        dx, dy = q[0] - p[0], q[1] - p[1]
        length = math.hypot(dx, dy)
        if length < 1e-9:
            return
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.fill([(p[0] + nx, p[1] + ny), (q[0] + nx, q[1] + ny),
                   (q[0] - nx, q[1] - ny), (p[0] - nx, p[1] - ny)])

    def stroke(self, points, width=STROKE, closed=False, caps="butt", corner=0.0):
        """Strokes a polyline centred on its points, with round joins."""
        pts = filleted(points, corner, closed) if corner > 0 else list(points)
        if closed:
            pts = pts + pts[:1]
        for p, q in zip(pts, pts[1:]):
            self.segment(p, q, width)
        joints = pts[1:-1] if not closed else pts
        for x, y in joints:
            self.disc(x, y, width / 2)
        if not closed and caps == "round":
            self.disc(pts[0][0], pts[0][1], width / 2)
            self.disc(pts[-1][0], pts[-1][1], width / 2)

    def arc(self, cx, cy, r, a0, a1, width=STROKE, caps="butt"):
        """Arc of radius r (stroke centre) between angles in degrees, y down."""
        self.stroke(circle_points(cx, cy, r, math.radians(a0), math.radians(a1)),
                    width, caps=caps)

    def text(self, cx, top, string, font_path, size, tracking=0.0):
        """Draws a line of text centred on cx; `top` is the top of the capitals."""
        font = ImageFont.truetype(font_path, int(round(size * SCALE)))
        advances = [font.getlength(ch) + tracking * SCALE for ch in string]
        total = sum(advances) - tracking * SCALE
        cap_top = font.getbbox("H")[1]
        x = cx * SCALE - total / 2
        draw = ImageDraw.Draw(self.mask)
        for ch, advance in zip(string, advances):
            draw.text((x, top * SCALE - cap_top), ch, font=font, fill=255)
            x += advance

    def image(self, colour):
        alpha = self.mask.resize((self.width, self.height), Image.LANCZOS)
        # LANCZOS spills about 16/255 across a pixel-aligned edge (238 inside,
        # 16 outside); stretching that range back to 0..255 keeps straight
        # strokes crisp while curves and diagonals keep their smoothing.
        alpha = alpha.point(lambda v: max(0, min(255, round((v - 16) * 255 / 222))))
        picture = Image.new("RGBA", (self.width, self.height), colour + (0,))
        picture.putalpha(alpha)
        return picture


# ---------------------------------------------------------------- pictures

def pad_outline(colour, width):
    c = Canvas(192, 192)
    c.rounded_rect_outline(0, 0, 192, 192, 12, width)
    return c.image(colour)


def padlock(width, height, body_left, body_right, body_top, shackle_legs,
            open_shackle, keyhole):
    """Padlock with its body flush to the bottom margin and the shackle on top."""
    c = Canvas(width, height)
    body_bottom = height - 1
    c.rounded_rect_outline(body_left, body_top, body_right, body_bottom, 3.5)
    left_leg, right_leg = shackle_legs
    cx = (left_leg + right_leg) / 2
    radius = (right_leg - left_leg) / 2
    cy = 1 + STROKE / 2 + radius
    overlap = body_top + STROKE / 2
    c.arc(cx, cy, radius, 180, 360)
    c.segment((left_leg, cy), (left_leg, overlap))
    if open_shackle:
        # The free leg stops short of the body, so the lock reads as open.
        c.stroke([(right_leg, cy), (right_leg, cy + 1.5)], caps="round")
    else:
        c.segment((right_leg, cy), (right_leg, overlap))
    kx, ky, kr, slot = keyhole
    c.disc(kx, ky, kr)
    c.fill([(kx - slot / 2, ky), (kx + slot / 2, ky),
            (kx + slot / 2 + 0.5, ky + kr + 3), (kx - slot / 2 - 0.5, ky + kr + 3)])
    return c


def locked():
    return padlock(23, 32, 1, 22, 14, (6, 17), False, (11.5, 21.5, 2.0, 1.6)).image(GREEN)


def unlocked():
    return padlock(24, 32, 1, 23, 14, (6, 18), True, (12, 21.5, 2.0, 2.0)).image(WHITE)


def global_locked():
    return padlock(32, 43, 1, 31, 20, (9, 23), False, (16, 29.5, 2.5, 2.0)).image(WHITE)


def global_unlocked():
    return padlock(32, 42, 1, 31, 19, (9, 23), True, (16, 28.5, 2.5, 2.0)).image(WHITE)


def die():
    c = Canvas(32, 37)
    cx, cy = 16.0, 18.5
    half = 15.0
    r = half / math.cos(math.radians(30))
    top, bottom = (cx, cy - r), (cx, cy + r)
    upper_left, upper_right = (cx - half, cy - r / 2), (cx + half, cy - r / 2)
    lower_left, lower_right = (cx - half, cy + r / 2), (cx + half, cy + r / 2)
    centre = (cx, cy)
    c.stroke([top, upper_right, lower_right, bottom, lower_left, upper_left],
             closed=True, corner=2.5)
    for end in (upper_left, upper_right, bottom):
        c.segment(centre, end)
    c.disc(cx, cy, STROKE / 2)

    def pips(origin, a, b, spots):
        for u, v in spots:
            ring = []
            for i in range(48):
                t = 2 * math.pi * i / 48
                pu, pv = u + 0.12 * math.cos(t), v + 0.12 * math.sin(t)
                ring.append((origin[0] + pu * a[0] + pv * b[0],
                             origin[1] + pu * a[1] + pv * b[1]))
            c.fill(ring)

    def vec(p, q):
        return (q[0] - p[0], q[1] - p[1])

    pips(centre, vec(centre, upper_right), vec(centre, upper_left), [(0.5, 0.5)])
    # Side faces are rhombi with a 120 degree corner at the centre, so their
    # pips run along the long diagonal to stay apart.
    pips(centre, vec(centre, upper_left), vec(centre, bottom),
         [(0.32, 0.68), (0.68, 0.32)])
    pips(centre, vec(centre, upper_right), vec(centre, bottom),
         [(0.28, 0.72), (0.5, 0.5), (0.72, 0.28)])
    return c.image(WHITE)


def draw_folder(c, left, top, right, bottom, tab_width, tab_height, flap):
    """Folder outline; stroke centres on the given coordinates."""
    c.stroke([(left, top), (left + tab_width, top),
              (left + tab_width + tab_height * 0.75, top + tab_height),
              (right, top + tab_height), (right, bottom), (left, bottom)],
             closed=True, corner=2.0)
    c.segment((left, top + tab_height + flap), (right, top + tab_height + flap))


def folder():
    c = Canvas(32, 30)
    draw_folder(c, 2, 3, 30, 27, 10, 4, 5)
    return c.image(WHITE)


def dashed_rounded_rect(c, x0, y0, x1, y1, r, dash, gap):
    """Dashed outline (stroke centre on the box) with a solid dash on each corner."""
    corners = ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0),
               (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180))
    lead = dash / 2
    for cx, cy, start in corners:
        pts = circle_points(cx, cy, r, math.radians(start), math.radians(start + 90))
        first, last = pts[0], pts[-1]
        tangent_in = {-90: (-1, 0), 0: (0, -1), 90: (1, 0), 180: (0, 1)}[start]
        tangent_out = {-90: (0, 1), 0: (-1, 0), 90: (0, -1), 180: (1, 0)}[start]
        pts = ([(first[0] + tangent_in[0] * lead, first[1] + tangent_in[1] * lead)] + pts +
               [(last[0] + tangent_out[0] * lead, last[1] + tangent_out[1] * lead)])
        c.stroke(pts)
    sides = (((x0 + r + lead, y0), (x1 - r - lead, y0)),
             ((x1, y0 + r + lead), (x1, y1 - r - lead)),
             ((x1 - r - lead, y1), (x0 + r + lead, y1)),
             ((x0, y1 - r - lead), (x0, y0 + r + lead)))
    for p, q in sides:
        length = math.hypot(q[0] - p[0], q[1] - p[1])
        count = max(1, round((length - gap) / (dash + gap)))
        spacing = (length - count * dash) / (count + 1)
        ux, uy = (q[0] - p[0]) / length, (q[1] - p[1]) / length
        for i in range(count):
            s = spacing + i * (dash + spacing)
            c.segment((p[0] + ux * s, p[1] + uy * s),
                      (p[0] + ux * (s + dash), p[1] + uy * (s + dash)))


def dragzone():
    c = Canvas(482, 258)
    dashed_rounded_rect(c, 1, 1, 481, 257, 11, 10, 7)
    cx = 241
    draw_folder(c, cx - 20, 78, cx + 20, 110, 14, 5, 6)
    c.text(cx, 138, "DRAG PARENT SAMPLE FOLDER", FONT_BOLD, 19, tracking=1.5)
    c.text(cx, 171, "OR CLICK TO BROWSE", FONT_REGULAR, 14, tracking=1.5)
    return c.image(WHITE)


def trash():
    c = Canvas(21, 24)
    c.segment((1, 5), (20, 5))
    c.stroke([(8, 5), (8, 2), (13, 2), (13, 5)], corner=1.0)
    c.stroke([(4, 5), (4, 22), (17, 22), (17, 5)], corner=2.0)
    c.segment((8, 9), (8, 18.5))
    c.segment((13, 9), (13, 18.5))
    return c.image(WHITE)


def logo():
    # Audio Corvane: a pointed "A" without a crossbar, a dot in its place like
    # a bird's eye, and an open "C".
    c = Canvas(40, 24)
    tip, left, right = (9.5, 1.0), (1.0, 23.0), (18.0, 23.0)
    inner_tip, inner_right, inner_left = _inset_convex([tip, right, left], 2.4)

    def at_baseline(p, q):
        t = (23.0 - p[1]) / (q[1] - p[1])
        return (p[0] + t * (q[0] - p[0]), 23.0)

    c.fill([left, tip, inner_tip, at_baseline(inner_tip, inner_left)])
    c.fill([tip, right, at_baseline(inner_tip, inner_right), inner_tip])
    c.disc(9.5, 16.5, 2.0)
    c.arc(29, 12, 9.75, 42, 318, caps="round")
    return c.image(WHITE)


def floppy(size):
    c = Canvas(size, size)
    if size == 24:
        lo, hi, chamfer = 2, 22, 5
        shutter = (7, 16, 8)
        slot = (12, 3, 14, 6)
        label = (6, 18, 14)
    else:
        lo, hi, chamfer = 2, 30, 7
        shutter = (9, 21, 11)
        slot = (16, 3, 19, 8)
        label = (8, 24, 19)
    c.stroke([(lo, lo), (hi - chamfer, lo), (hi, lo + chamfer), (hi, hi), (lo, hi)],
             closed=True, corner=2.0)
    left, right, bottom = shutter
    c.stroke([(left, lo), (left, bottom), (right, bottom), (right, lo)], corner=1.0)
    c.rect(*slot)
    left, right, top = label
    c.stroke([(left, hi), (left, top), (right, top), (right, hi)], corner=1.0)
    return c.image(WHITE)


def arrow(pointing_left):
    """Back or Forward: a shaft with an open head, in the header's 24 px row."""
    c = Canvas(24, 24)
    tip, tail = (3.5, 12.0), (20.5, 12.0)
    if not pointing_left:
        tip, tail = (24 - tip[0], tip[1]), (24 - tail[0], tail[1])
    head = 7.0 if pointing_left else -7.0
    c.stroke([tail, tip], caps="round")
    c.stroke([(tip[0] + head, tip[1] - 7.0), tip, (tip[0] + head, tip[1] + 7.0)],
             caps="round", corner=1.0)
    return c.image(WHITE)


def role_switch(on):
    """Keep Roles: a switch whose knob sits left when off and right, in the locked
    pads' green, when on."""
    c = Canvas(32, 18)
    c.rounded_rect_outline(0, 0, 32, 18, 9)
    c.disc(23.0 if on else 9.0, 9.0, 5.0)
    return c.image(GREEN if on else WHITE)


PICTURES = {
    "pad.png": lambda: pad_outline(WHITE, 2),
    "pad_change.png": lambda: pad_outline(DARK_GREY, 2),
    "pad_locked.png": lambda: pad_outline(GREEN, 2),
    "pad_locked_hit.png": lambda: pad_outline(GREEN, 4),
    "pad_unlocked_hit.png": lambda: pad_outline(LIGHT_GREY, 4),
    "locked.png": locked,
    "unlocked.png": unlocked,
    "global_locked.png": global_locked,
    "global_unlocked.png": global_unlocked,
    "refresh.png": die,
    "load.png": folder,
    "dragzone.png": dragzone,
    "trash.png": trash,
    "corvanelogo.png": logo,
    "save.png": lambda: floppy(24),
    "savekit.png": lambda: floppy(32),
    "back.png": lambda: arrow(True),
    "forward.png": lambda: arrow(False),
    "keep_roles_off.png": lambda: role_switch(False),
    "keep_roles_on.png": lambda: role_switch(True),
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out_dir, exist_ok=True)
    for name, draw in PICTURES.items():
        draw().save(os.path.join(out_dir, name), optimize=True)
        print(os.path.join(out_dir, name))


if __name__ == "__main__":
    main()
