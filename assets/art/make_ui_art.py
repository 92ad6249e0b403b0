#!/usr/bin/env python3
"""Draws the screen shell's vector art: icons, buttons, panels, bars and the
age-stage pictures.

Run it after changing any shape or colour below:

    python3 assets/art/make_ui_art.py

It rewrites every SVG under assets/art/icons/ and assets/art/ages/ and the
shell pieces under assets/art/ui/ (the tutorial hand there belongs to
make_art.py and is left alone).

Conventions:
- Glyph icons are pure white on transparent, 128 x 128; the game tints them.
  A few icons are full colour (coin, gem, hearts, gift, coin pile and the
  four hint-skill pictures at 160 x 160).
- Buttons, bars and panels keep everything that is not a plain vertical
  band within 60 units of the left and right edges, so they can be
  stretched sideways as nine-slice sprites.
- Only what the game's SVG rasteriser understands is used: paths, rects,
  circles, ellipses, linear and radial gradients, opacity, group
  transforms. No filters, masks, clip paths, text or style sheets. Strokes
  belong to the drawing, so they scale with it.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

ICON = 128
SKILL = 160
AGE = 256


# --------------------------------------------------------------------------
# SVG writing

def num(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def num3(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return s or "0"


def stop(offset, color, alpha=1.0):
    a = "" if alpha >= 1 else f' stop-opacity="{num3(alpha)}"'
    return f'<stop offset="{num3(offset)}" stop-color="{color}"{a}/>'


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def gid(self):
        self._ids += 1
        return f"p{self._ids}"

    def linear(self, x1, y1, x2, y2, stops):
        i = self.gid()
        s = "".join(stop(*st) for st in stops)
        self.defs.append(f'<linearGradient id="{i}" gradientUnits="userSpaceOnUse" x1="{num(x1)}" y1="{num(y1)}" '
                         f'x2="{num(x2)}" y2="{num(y2)}">{s}</linearGradient>')
        return f"url(#{i})"

    def vertical(self, y1, y2, stops):
        return self.linear(0, y1, 0, y2, stops)

    def radial(self, cx, cy, r, stops):
        i = self.gid()
        s = "".join(stop(*st) for st in stops)
        self.defs.append(f'<radialGradient id="{i}" gradientUnits="userSpaceOnUse" cx="{num(cx)}" cy="{num(cy)}" '
                         f'r="{num(r)}">{s}</radialGradient>')
        return f"url(#{i})"

    def _paint(self, fill, opacity, stroke, sw, sop, cap, join, dash=None):
        a = [f' fill="{fill}"']
        if opacity is not None and fill != "none" and opacity < 1:
            a.append(f' fill-opacity="{num3(opacity)}"')
        if stroke:
            a.append(f' stroke="{stroke}" stroke-width="{num(sw)}"')
            if join:
                a.append(f' stroke-linejoin="{join}"')
            if cap:
                a.append(f' stroke-linecap="{cap}"')
            if sop is not None and sop < 1:
                a.append(f' stroke-opacity="{num3(sop)}"')
            if dash:
                a.append(f' stroke-dasharray="{" ".join(num(d) for d in dash)}"')
        return "".join(a)

    def path(self, d, fill="none", opacity=None, stroke=None, sw=None, sop=None, evenodd=False, cap="round",
             join="round", dash=None):
        rule = ' fill-rule="evenodd"' if evenodd else ""
        self.body.append(f'<path d="{d}"{rule}{self._paint(fill, opacity, stroke, sw, sop, cap, join, dash)}/>')

    def line(self, d, color="#ffffff", sw=12, op=None, cap="round"):
        self.path(d, stroke=color, sw=sw, sop=op, cap=cap)

    def rect(self, x, y, w, h, fill, rx=0, opacity=None, stroke=None, sw=None, sop=None, dash=None):
        r = f' rx="{num(rx)}"' if rx else ""
        self.body.append(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{r}'
                         f'{self._paint(fill, opacity, stroke, sw, sop, None, "round" if stroke else None, dash)}/>')

    def circle(self, cx, cy, r, fill, opacity=None, stroke=None, sw=None, sop=None):
        self.body.append(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"'
                         f'{self._paint(fill, opacity, stroke, sw, sop, None, None)}/>')

    def ellipse(self, cx, cy, rx, ry, fill, opacity=None, stroke=None, sw=None, sop=None, rot=None):
        t = f' transform="rotate({num(rot)} {num(cx)} {num(cy)})"' if rot else ""
        self.body.append(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"{t}'
                         f'{self._paint(fill, opacity, stroke, sw, sop, None, None)}/>')

    def group(self, transform):
        self.body.append(f'<g transform="{transform}">')

    def end(self):
        self.body.append("</g>")

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.w)}" height="{num(self.h)}" '
                f'viewBox="0 0 {num(self.w)} {num(self.h)}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"


WRITTEN = []


def write(rel, svg):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(svg.text())
    WRITTEN.append(rel)


# --------------------------------------------------------------------------
# Geometry

def P(x, y):
    return f"{num(x)} {num(y)}"


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def poly(pts, closed=True):
    d = "M" + "L".join(P(*p) for p in pts)
    return d + ("Z" if closed else "")


def rpoly(pts, r):
    """A closed polygon with its corners rounded by circular arcs. r is one
    radius or one per corner; concave corners are rounded too."""
    n = len(pts)
    radii = r if isinstance(r, (list, tuple)) else [r] * n
    out = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        u1, u2 = (v1[0] / l1, v1[1] / l1), (v2[0] / l2, v2[1] / l2)
        cosang = max(-1.0, min(1.0, u1[0] * u2[0] + u1[1] * u2[1]))
        ang = math.acos(cosang)
        rr = radii[i]
        if rr <= 0 or ang < 1e-3 or abs(ang - math.pi) < 1e-3:
            seg = f"L{P(*p1)}" if out else f"M{P(*p1)}"
            out.append(seg)
            continue
        d = rr / math.tan(ang / 2)
        d = min(d, l1 / 2, l2 / 2)
        rr = d * math.tan(ang / 2)
        t1 = (p1[0] + u1[0] * d, p1[1] + u1[1] * d)
        t2 = (p1[0] + u2[0] * d, p1[1] + u2[1] * d)
        turn = (p1[0] - p0[0]) * (p2[1] - p1[1]) - (p1[1] - p0[1]) * (p2[0] - p1[0])
        sweep = 1 if turn > 0 else 0
        out.append(("L" if out else "M") + P(*t1) + f"A{num(rr)} {num(rr)} 0 0 {sweep} {P(*t2)}")
    return "".join(out) + "Z"


def circle_d(cx, cy, r, reverse=False):
    s = 1 if reverse else 0
    return (f"M{P(cx - r, cy)}A{num(r)} {num(r)} 0 1 {s} {P(cx + r, cy)}"
            f"A{num(r)} {num(r)} 0 1 {s} {P(cx - r, cy)}Z")


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{P(x + r, y)}H{num(x + w - r)}A{num(r)} {num(r)} 0 0 1 {P(x + w, y + r)}V{num(y + h - r)}"
            f"A{num(r)} {num(r)} 0 0 1 {P(x + w - r, y + h)}H{num(x + r)}A{num(r)} {num(r)} 0 0 1 {P(x, y + h - r)}"
            f"V{num(y + r)}A{num(r)} {num(r)} 0 0 1 {P(x + r, y)}Z")


def arc_d(cx, cy, r, a0, a1, move=True):
    """An arc from angle a0 to a1 (degrees, clockwise on screen when a1 > a0)."""
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 1 if a1 > a0 else 0
    head = f"M{P(x0, y0)}" if move else f"L{P(x0, y0)}"
    return head + f"A{num(r)} {num(r)} 0 {large} {sweep} {P(x1, y1)}"


def arrow_head(tip, direction, length, half):
    """Triangle with its tip at tip, pointing along direction (degrees)."""
    a = math.radians(direction)
    dx, dy = math.cos(a), math.sin(a)
    bx, by = tip[0] - dx * length, tip[1] - dy * length
    return [tip, (bx - dy * half, by + dx * half), (bx + dy * half, by - dx * half)]


def star_pts(cx, cy, r, inner=0.47, n=5, rot=-90):
    out = []
    for k in range(2 * n):
        rr = r if k % 2 == 0 else r * inner
        out.append(polar(cx, cy, rr, rot + k * 180 / n))
    return out


def heart_d(cx, top, w, h):
    """A heart w wide and h tall, its top (the lobes) at top."""
    sx, sy = w / 104, h / 94
    def q(x, y):
        return P(cx + x * sx, top + y * sy)
    return (f"M{q(0, 94)}C{q(-34, 70)} {q(-52, 50)} {q(-52, 30)}C{q(-52, 12)} {q(-38, 0)} {q(-22, 0)}"
            f"C{q(-12, 0)} {q(-4, 6)} {q(0, 14)}C{q(4, 6)} {q(12, 0)} {q(22, 0)}"
            f"C{q(38, 0)} {q(52, 12)} {q(52, 30)}C{q(52, 50)} {q(34, 70)} {q(0, 94)}Z")


def drop_d(cx, top, r, bottom):
    """A droplet: its point at (cx, top) and a round belly of radius r whose
    lowest point is at bottom."""
    cy = bottom - r
    h = cy - top
    return (f"M{P(cx, top)}C{P(cx + r * 0.3, top + h * 0.3)} {P(cx + r, cy - r * 0.6)} {P(cx + r, cy)}"
            f"A{num(r)} {num(r)} 0 0 1 {P(cx - r, cy)}"
            f"C{P(cx - r, cy - r * 0.6)} {P(cx - r * 0.3, top + h * 0.3)} {P(cx, top)}Z")


# ==========================================================================
# Glyph icons: white on transparent, 128 x 128.

W = "#ffffff"
SW = 13  # the stroke weight shared by all glyphs


def glyph():
    return Svg(ICON, ICON)


def g_undo(mirror=False):
    s = glyph()
    if mirror:
        s.group(f"matrix(-1 0 0 1 {ICON} 0)")
    s.line(f"M{P(46, 42)}H{num(72)}A{num(28)} {num(28)} 0 0 1 {P(72, 98)}H{num(50)}", sw=SW + 1)
    s.path(rpoly([(14, 42), (50, 16), (50, 68)], 5), fill=W)
    if mirror:
        s.end()
    return s


def g_restart():
    s = glyph()
    cx, cy, r = 64, 66, 38
    a0, a1 = -22, 260  # clockwise from the right, round the bottom, to the top
    s.line(arc_d(cx, cy, r, a0, a1), sw=SW + 1)
    # the head at the top end, pointing on clockwise into the gap
    base = polar(cx, cy, r, a1)
    tangent = a1 + 90
    tip = (base[0] + 20 * math.cos(math.radians(tangent)), base[1] + 20 * math.sin(math.radians(tangent)))
    s.path(rpoly(arrow_head(tip, tangent, 32, 22), 4), fill=W)
    return s


def g_add_tube():
    s = glyph()
    # the tube, open at the top, with a lip and liquid in its lower half
    x0, x1, top, bot = 24, 62, 22, 94
    r = (x1 - x0) / 2
    s.line(f"M{P(x0, top)}V{num(bot - r)}A{num(r)} {num(r)} 0 0 0 {P(x1, bot - r)}V{num(top)}", sw=11)
    s.line(f"M{P(x0 - 8, top)}H{num(x1 + 8)}", sw=11)
    inset = 11
    liq = 56
    s.path(f"M{P(x0 + inset, liq)}H{num(x1 - inset)}V{num(bot - r)}"
           f"A{num(r - inset)} {num(r - inset)} 0 0 1 {P(x0 + inset, bot - r)}Z", fill=W)
    # the plus, as a round badge with the cross cut out
    cx, cy, br = 94, 88, 27
    arm, half = 15, 5.5
    cross = rpoly([(cx - half, cy - arm), (cx + half, cy - arm), (cx + half, cy - half), (cx + arm, cy - half),
                   (cx + arm, cy + half), (cx + half, cy + half), (cx + half, cy + arm), (cx - half, cy + arm),
                   (cx - half, cy + half), (cx - arm, cy + half), (cx - arm, cy - half), (cx - half, cy - half)], 2.5)
    s.path(circle_d(cx, cy, br) + cross, fill=W, evenodd=True)
    return s


def g_hint():
    s = glyph()
    cx, cy, r = 64, 56, 30
    a = 52  # where the neck leaves the globe, measured from straight down
    lx, ly = polar(cx, cy, r, 90 + a)
    rx_, ry_ = polar(cx, cy, r, 90 - a)
    neck_y, neck_hw = 92, 15
    d = (f"M{P(lx, ly)}A{num(r)} {num(r)} 0 1 1 {P(rx_, ry_)}"
         f"C{P(rx_ - 4, ry_ + 8)} {P(cx + neck_hw, neck_y - 12)} {P(cx + neck_hw, neck_y)}"
         f"H{num(cx - neck_hw)}C{P(cx - neck_hw, neck_y - 12)} {P(lx + 4, ly + 8)} {P(lx, ly)}Z")
    # a shine cut out of the glass
    shine = arc_d(cx, cy, r - 9, 200, 250) + arc_d(cx, cy, r - 16, 250, 200, move=False) + "Z"
    s.path(d + shine, fill=W, evenodd=True)
    s.rect(cx - 17, 97, 34, 8, W, rx=4)
    s.rect(cx - 14, 108, 28, 7, W, rx=3.5)
    s.path(f"M{P(cx - 8, 117)}H{num(cx + 8)}A8 5 0 0 1 {P(cx - 8, 117)}Z", fill=W)
    for ang in (-90, -140, -40, 180, 0):
        p0 = polar(cx, cy, r + 9, ang)
        p1 = polar(cx, cy, r + 18 if ang in (180, 0) else r + 19, ang)
        s.line(f"M{P(*p0)}L{P(*p1)}", sw=8)
    return s


def gear_d(cx, cy, teeth, r_out, r_root, top_frac=0.42, root_frac=0.5, corner=3.5):
    pts = []
    step = 360 / teeth
    for k in range(teeth):
        a = -90 + k * step
        ht = step * top_frac / 2
        hr = step * root_frac / 2
        pts.append(polar(cx, cy, r_root, a - hr))
        pts.append(polar(cx, cy, r_out, a - ht))
        pts.append(polar(cx, cy, r_out, a + ht))
        pts.append(polar(cx, cy, r_root, a + hr))
    return rpoly(pts, corner)


def g_settings():
    s = glyph()
    s.path(gear_d(64, 64, 8, 54, 41) + circle_d(64, 64, 17), fill=W, evenodd=True)
    return s


def g_pause():
    s = glyph()
    s.rect(30, 20, 26, 88, W, rx=8)
    s.rect(72, 20, 26, 88, W, rx=8)
    return s


def g_play():
    s = glyph()
    s.path(rpoly([(34, 14), (114, 64), (34, 114)], 10), fill=W)
    return s


def g_home():
    s = glyph()
    s.path(rpoly([(30, 48), (64, 18), (98, 48), (98, 108), (76, 108), (76, 82), (52, 82), (52, 108), (30, 108)],
                 [0, 0, 0, 7, 3, 5, 5, 3, 7]), fill=W)
    s.line(f"M{P(14, 62)}L{P(64, 18)}L{P(114, 62)}", sw=SW + 1)
    s.rect(80, 24, 13, 26, W, rx=3)
    return s


def g_next(left=False):
    s = glyph()
    if left:
        s.group(f"matrix(-1 0 0 1 {ICON} 0)")
    s.path(rpoly([(18, 53), (66, 53), (66, 22), (112, 64), (66, 106), (66, 75), (18, 75)],
                 [7, 2, 6, 7, 6, 2, 7]), fill=W)
    if left:
        s.end()
    return s


def g_close():
    s = glyph()
    s.line(f"M{P(32, 32)}L{P(96, 96)}M{P(96, 32)}L{P(32, 96)}", sw=19)
    return s


def g_shop():
    s = glyph()
    body = rpoly([(26, 44), (102, 44), (110, 112), (18, 112)], 9)
    holes = circle_d(45, 60, 5.5) + circle_d(83, 60, 5.5)
    s.path(body + holes, fill=W, evenodd=True)
    s.line(f"M{P(45, 44)}V{num(38)}A19 19 0 0 1 {P(83, 38)}V{num(44)}", sw=10)
    # a fold near the top of the bag
    return s


def g_infinity():
    s = glyph()
    s.line("M64 64C78 44 108 38 108 64C108 90 78 84 64 64C50 44 20 38 20 64C20 90 50 84 64 64Z", sw=SW + 1)
    return s


def keyhole_d(cx, cy, r, bottom, half):
    a = math.degrees(math.acos(half / r))
    x0, y0 = polar(cx, cy, r, 90 + a)
    x1, y1 = polar(cx, cy, r, 90 - a)
    return (f"M{P(x1, y1)}A{num(r)} {num(r)} 0 1 0 {P(x0, y0)}"
            f"L{P(cx - half - 2, bottom)}H{num(cx + half + 2)}Z")


def lock_glyph(small):
    s = glyph()
    if small:
        body = (20, 58, 88, 58, 14)
        s.line(f"M{P(40, 60)}V{num(46)}A24 24 0 0 1 {P(88, 46)}V{num(60)}", sw=16)
        hole = keyhole_d(64, 80, 10, 100, 4.5)
    else:
        body = (26, 58, 76, 54, 12)
        s.line(f"M{P(43, 60)}V{num(42)}A21 21 0 0 1 {P(85, 42)}V{num(60)}", sw=SW)
        hole = keyhole_d(64, 80, 8.5, 98, 3.5)
    x, y, w, h, r = body
    s.path(rrect_d(x, y, w, h, r) + hole, fill=W, evenodd=True)
    return s


def g_shuffle():
    s = glyph()
    sw = 11
    s.line(f"M{P(14, 38)}H{num(30)}C{P(58, 38)} {P(62, 90)} {P(90, 90)}H{num(96)}", sw=sw)
    s.line(f"M{P(14, 90)}H{num(30)}C{P(42, 90)} {P(48, 82)} {P(53, 73)}", sw=sw)
    s.line(f"M{P(71, 48)}C{P(76, 41)} {P(82, 38)} {P(90, 38)}H{num(96)}", sw=sw)
    s.path(rpoly(arrow_head((118, 38), 0, 26, 19), 3.5), fill=W)
    s.path(rpoly(arrow_head((118, 90), 0, 26, 19), 3.5), fill=W)
    return s


def g_freeze():
    s = glyph()
    cx, cy = 64, 64
    d = []
    for k in range(6):
        a = -90 + 60 * k
        e = polar(cx, cy, 52, a)
        d.append(f"M{P(cx, cy)}L{P(*e)}")
        for t, ln in ((0.5, 15), (0.78, 9)):
            b = polar(cx, cy, 52 * t, a)
            for side in (-1, 1):
                tip = polar(b[0], b[1], ln, a + side * 50)
                d.append(f"M{P(*b)}L{P(*tip)}")
    s.line("".join(d), sw=8)
    s.path(rpoly([polar(cx, cy, 12, 30 + 60 * k) for k in range(6)], 2), fill=W)
    return s


def g_clock():
    s = glyph()
    cx, cy, r = 64, 70, 40
    s.circle(cx, cy, r, "none", stroke=W, sw=SW)
    s.rect(cx - 13, 10, 26, 12, W, rx=5)
    s.rect(cx - 5, 18, 10, 14, W)
    b = polar(cx, cy, r + 9, -45)
    s.group(f"rotate(45 {num(b[0])} {num(b[1])})")
    s.rect(b[0] - 7, b[1] - 6, 14, 12, W, rx=3)
    s.end()
    s.line(f"M{P(cx, cy)}L{P(cx, cy - 24)}M{P(cx, cy)}L{P(cx + 16, cy + 9)}", sw=9)
    s.circle(cx, cy, 7, W)
    return s


def footprint(s, cx, cy, ang, flip=False, k=1.25):
    """A bare footprint: the sole as a bean with the toes in an arc above
    it; flip makes a left foot of a right one."""
    m = -1 if flip else 1
    s.group(f"translate({num(cx)} {num(cy)}) rotate({num(ang)}) scale({num(k * m)} {num(k)})")
    s.path("M-2 -14C12 -16 15 -4 12 8C9 20 10 30 1 32C-8 34 -11 26 -10 16C-9 8 -14 2 -13 -6C-12 -12 -8 -14 -2 -14Z",
           fill=W)
    for dx, dy, r in ((-8, -24, 6), (3, -27, 5), (12, -24, 4.3), (18, -17, 3.7), (21, -9, 3.2)):
        s.circle(dx, dy, r, W)
    s.end()


def g_steps():
    s = glyph()
    footprint(s, 38, 76, -12, flip=True)
    footprint(s, 90, 52, 12)
    return s


def speaker(s, x=0):
    s.path(rpoly([(16 + x, 48), (36 + x, 48), (62 + x, 24), (62 + x, 104), (36 + x, 80), (16 + x, 80)],
                 [6, 2, 5, 5, 2, 6]), fill=W)


def g_sound(on):
    s = glyph()
    speaker(s)
    if on:
        s.line(arc_d(62, 64, 22, -42, 42), sw=10)
        s.line(arc_d(62, 64, 42, -42, 42), sw=10)
    else:
        s.line(f"M{P(80, 49)}L{P(110, 79)}M{P(110, 49)}L{P(80, 79)}", sw=11)
    return s


def phone(s, cx):
    s.path(rrect_d(cx - 24, 16, 48, 96, 12) + rrect_d(cx - 15, 28, 30, 60, 3) + circle_d(cx, 100, 4.5), fill=W,
           evenodd=True)


def g_vibrate(on):
    s = glyph()
    if on:
        phone(s, 64)
        for side in (-1, 1):
            x = 64 + side * 36
            s.line(f"M{P(x, 44)}L{P(x + side * 6, 52)}L{P(x - side * 6, 62)}L{P(x + side * 6, 72)}L{P(x, 80)}",
                   sw=7)
            x2 = 64 + side * 52
            s.line(f"M{P(x2, 52)}L{P(x2 + side * 5, 58)}L{P(x2 - side * 5, 66)}L{P(x2, 74)}", sw=7)
    else:
        phone(s, 48)
        s.line(f"M{P(84, 48)}L{P(112, 78)}M{P(112, 48)}L{P(84, 78)}", sw=11)
    return s


def g_star():
    s = glyph()
    s.path(rpoly(star_pts(64, 68, 58, 0.48), 7), fill=W)
    return s


def g_trophy():
    s = glyph()
    cup = (f"M{P(30, 18)}H{num(98)}V{num(40)}C{P(98, 64)} {P(84, 80)} {P(64, 80)}"
           f"C{P(44, 80)} {P(30, 64)} {P(30, 40)}Z")
    hole = rpoly(star_pts(64, 46, 17, 0.46), 2)
    s.path(cup + hole, fill=W, evenodd=True)
    s.line(f"M{P(30, 28)}H{num(24)}A12 14 0 0 0 {P(34, 58)}", sw=8)
    s.line(f"M{P(98, 28)}H{num(104)}A12 14 0 0 1 {P(94, 58)}", sw=8)
    s.path(rpoly([(57, 78), (71, 78), (74, 96), (54, 96)], 2), fill=W)
    s.rect(38, 96, 52, 16, W, rx=6)
    return s


def g_video():
    s = glyph()
    s.path(rrect_d(12, 24, 104, 80, 20) + rrect_d(24, 36, 80, 56, 10), fill=W, evenodd=True)
    s.path(rpoly([(52, 46), (84, 64), (52, 82)], 5), fill=W)
    return s


def g_check():
    s = glyph()
    s.line(f"M{P(24, 66)}L{P(52, 94)}L{P(104, 36)}", sw=18)
    return s


def g_plus():
    s = glyph()
    s.line(f"M{P(64, 22)}V{num(106)}M{P(22, 64)}H{num(106)}", sw=20)
    return s


def g_minus():
    s = glyph()
    s.line(f"M{P(22, 64)}H{num(106)}", sw=20)
    return s


def g_mail():
    s = glyph()
    env = rrect_d(14, 28, 100, 72, 12)
    flap = poly([(26, 40), (64, 68), (102, 40), (102, 48), (64, 77), (26, 48)])
    s.path(env + flap, fill=W, evenodd=True)
    return s


def g_levels():
    s = glyph()
    for row in range(3):
        for col in range(3):
            s.rect(18 + col * 34, 18 + row * 34, 24, 24, W, rx=6)
    return s


def g_quit():
    s = glyph()
    # a door frame open on the right with an arrow leaving through it
    s.line(f"M{P(70, 36)}V{num(22)}H{num(26)}V{num(106)}H{num(70)}V{num(92)}", sw=12)
    s.line(f"M{P(46, 64)}H{num(96)}", sw=12)
    s.path(rpoly(arrow_head((118, 64), 0, 26, 20), 3.5), fill=W)
    return s


def g_ball():
    s = glyph()
    shine = arc_d(64, 64, 36, 195, 255) + arc_d(64, 64, 27, 255, 195, move=False) + "Z"
    s.path(circle_d(64, 64, 48) + shine, fill=W, evenodd=True)
    return s


def g_tube():
    s = glyph()
    x0, x1, top, bot = 44, 84, 16, 112
    r = (x1 - x0) / 2
    s.line(f"M{P(x0, top)}V{num(bot - r)}A{num(r)} {num(r)} 0 0 0 {P(x1, bot - r)}V{num(top)}", sw=11)
    s.line(f"M{P(x0 - 9, top)}H{num(x1 + 9)}", sw=11)
    inset = 11
    s.path(f"M{P(x0 + inset, 60)}H{num(x1 - inset)}V{num(bot - r)}"
           f"A{num(r - inset)} {num(r - inset)} 0 0 1 {P(x0 + inset, bot - r)}Z", fill=W)
    return s


def g_theme():
    s = glyph()
    # a framed picture: hills and a sun
    frame = rrect_d(12, 20, 104, 88, 14) + rrect_d(24, 32, 80, 64, 6)
    s.path(frame, fill=W, evenodd=True)
    s.path(f"M{P(24, 96)}L{P(52, 62)}L{P(72, 84)}L{P(82, 74)}L{P(104, 96)}Z", fill=W)
    s.circle(84, 50, 8, W)
    return s


def g_symbols(on):
    """Four of the liquids' symbols: circle, triangle, square and star."""
    s = glyph()
    op = None if on else 0.45
    s.circle(38, 38, 22, W, opacity=op)
    s.path(rpoly([(90, 14), (114, 58), (66, 58)], 4), fill=W, opacity=op)
    s.rect(18, 70, 40, 40, W, rx=4, opacity=op)
    s.path(rpoly(star_pts(90, 92, 26, 0.47), 2), fill=W, opacity=op)
    if not on:
        s.line(f"M{P(16, 16)}L{P(112, 112)}", sw=12)
    return s


def g_ad_off():
    s = g_video()
    s.line(f"M{P(20, 20)}L{P(108, 108)}", sw=11)
    return s


def g_reduced_motion(on):
    """A ball with the short, faded streaks of a calm motion."""
    s = glyph()
    op = None if on else 0.45
    s.circle(80, 64, 26, W, opacity=op)
    for y, x0 in ((44, 26), (64, 14), (84, 26)):
        s.line(f"M{P(x0, y)}L{P(x0 + 16, y)}", sw=9, op=op)
    if not on:
        s.line(f"M{P(16, 16)}L{P(112, 112)}", sw=12)
    return s


def g_pour_speed():
    """A speed gauge: its dial, its marks and the needle turned up."""
    s = glyph()
    # Angles run clockwise from the right: the dial opens downwards.
    s.line(arc_d(64, 74, 48, 150, 390), sw=11)
    for deg in (190, 230, 270, 310, 350):
        a, b = polar(64, 74, 28, deg), polar(64, 74, 35, deg)
        s.line(f"M{P(*a)}L{P(*b)}", sw=6)
    tip = polar(64, 74, 36, 320)
    s.line(f"M{P(64, 74)}L{P(*tip)}", sw=9)
    s.circle(64, 74, 10, W)
    return s


GLYPHS = {
    "undo": g_undo,
    "redo": lambda: g_undo(mirror=True),
    "restart": g_restart,
    "add_tube": g_add_tube,
    "hint": g_hint,
    "settings": g_settings,
    "pause": g_pause,
    "play": g_play,
    "home": g_home,
    "next": g_next,
    "back": lambda: g_next(left=True),
    "close": g_close,
    "shop": g_shop,
    "infinity": g_infinity,
    "lock": lambda: lock_glyph(False),
    "lock_small": lambda: lock_glyph(True),
    "shuffle": g_shuffle,
    "freeze": g_freeze,
    "clock": g_clock,
    "steps": g_steps,
    "sound_on": lambda: g_sound(True),
    "sound_off": lambda: g_sound(False),
    "vibrate_on": lambda: g_vibrate(True),
    "vibrate_off": lambda: g_vibrate(False),
    "symbols_on": lambda: g_symbols(True),
    "symbols_off": lambda: g_symbols(False),
    "reduced_motion_on": lambda: g_reduced_motion(True),
    "reduced_motion_off": lambda: g_reduced_motion(False),
    "pour_speed": g_pour_speed,
    "star": g_star,
    "trophy": g_trophy,
    "video": g_video,
    "check": g_check,
    "plus": g_plus,
    "minus": g_minus,
    "mail": g_mail,
    "levels": g_levels,
    "quit": g_quit,
    "ball": g_ball,
    "tube": g_tube,
    "theme": g_theme,
}


# ==========================================================================
# Full-colour icons. Dark outlines, gradients lit from the top left and a
# white shine, like the seals and balls of the play field.

def sparkle(s, x, y, r, op=1.0, color="#ffffff"):
    d = (f"M{P(x, y - r)}Q{P(x + r * 0.16, y - r * 0.16)} {P(x + r, y)}Q{P(x + r * 0.16, y + r * 0.16)} {P(x, y + r)}"
         f"Q{P(x - r * 0.16, y + r * 0.16)} {P(x - r, y)}Q{P(x - r * 0.16, y - r * 0.16)} {P(x, y - r)}Z")
    s.path(d, fill=color, opacity=op)


def draw_coin(s, cx, cy, r, emblem=True):
    """A gold coin of radius r with its edge showing below it."""
    k = r / 54
    s.circle(cx, cy + 6 * k, r, s.vertical(cy, cy + r + 6 * k, [(0, "#c57f12"), (1, "#8f5508")]),
             stroke="#6b3d04", sw=4 * k)
    face = s.vertical(cy - r, cy + r, [(0, "#fff0a0"), (0.35, "#ffd23f"), (0.8, "#f0a71c"), (1, "#d98a12")])
    s.circle(cx, cy, r, face, stroke="#6b3d04", sw=4 * k)
    inner = s.radial(cx - 12 * k, cy - 14 * k, 52 * k, [(0, "#ffcc33"), (0.6, "#f6bb2c"), (1, "#e39a18")])
    s.circle(cx, cy, r * 0.76, inner, stroke="#b8740f", sw=3.5 * k)
    s.path(arc_d(cx, cy, r * 0.76 + 2.6 * k, 110, 340), stroke="#fff4c0", sw=2.2 * k, sop=0.8)
    if emblem:
        top, bot = cy - 26 * k, cy + 24 * k
        s.path(drop_d(cx, top, 17 * k, bot), fill="#e79a17", stroke="#a8650c", sw=3 * k)
        s.path(drop_d(cx, top + 4 * k, 12 * k, bot - 3 * k), fill="#ffd04a", opacity=0.55)
        s.ellipse(cx - 6 * k, cy + 8 * k, 4 * k, 6.5 * k, "#fff6c8", opacity=0.8, rot=20)
    s.ellipse(cx - 22 * k, cy - 30 * k, 15 * k, 7 * k, "#ffffff", opacity=0.6, rot=-38)
    sparkle(s, cx + 30 * k, cy - 30 * k, 9 * k, 0.9)


def c_coin():
    s = Svg(ICON, ICON)
    draw_coin(s, 64, 60, 54)
    return s


def c_coin_pile():
    s = Svg(ICON, ICON)
    s.ellipse(64, 116, 52, 8, "#000000", opacity=0.18)
    # a stack of coins seen from a little above, and two coins in front
    for i in range(4):
        y = 98 - i * 13
        s.path(f"M{P(16, y)}V{num(y + 9)}A34 11 0 0 0 {P(84, y + 9)}V{num(y)}Z",
               fill=s.linear(16, 0, 84, 0, [(0, "#b06c0c"), (0.4, "#e9a21c"), (1, "#9a5a08")]),
               stroke="#6b3d04", sw=3)
        s.ellipse(50, y, 34, 11, s.vertical(y - 11, y + 11, [(0, "#fff0a0"), (1, "#f0a71c")]),
                  stroke="#6b3d04", sw=3)
        s.ellipse(50, y, 24, 7, "none", stroke="#c27e12", sw=2.5)
    draw_coin(s, 88, 78, 32)
    return s


def gem_shape(s, cx, top, w, h, dark, mid, light, outline, sw):
    """A cut gem: a table, a crown of facets and a pointed pavilion."""
    hw = w / 2
    tw = hw * 0.5
    gy = top + h * 0.32
    bot = top + h
    L, R = cx - hw, cx + hw
    TL, TR = cx - tw, cx + tw
    ml, mr = cx - hw * 0.32, cx + hw * 0.32
    outline_pts = [(TL, top), (TR, top), (R, gy), (cx, bot), (L, gy)]
    s.path(rpoly(outline_pts, 3), fill=mid, stroke=outline, sw=sw)
    faces = [
        ([(TL, top), (TR, top), (mr, gy), (ml, gy)], light),
        ([(L, gy), (TL, top), (ml, gy)], mid),
        ([(R, gy), (TR, top), (mr, gy)], dark),
        ([(L, gy), (ml, gy), (cx, bot)], light),
        ([(ml, gy), (mr, gy), (cx, bot)], mid),
        ([(mr, gy), (R, gy), (cx, bot)], dark),
    ]
    for pts, color in faces:
        s.path(poly(pts), fill=color)
    s.path(poly([(TL, top), (ml, gy), (cx, bot), (mr, gy), (TR, top)], closed=False), stroke="#ffffff", sw=sw * 0.5,
           sop=0.45)
    s.path(f"M{P(L, gy)}H{num(R)}", stroke="#ffffff", sw=sw * 0.5, sop=0.45)
    s.path(rpoly(outline_pts, 3), stroke=outline, sw=sw)


def c_gem():
    s = Svg(ICON, ICON)
    s.ellipse(64, 116, 40, 6, "#000000", opacity=0.15)
    light = s.linear(30, 20, 90, 50, [(0, "#e8fbff"), (1, "#9fe7ff")])
    mid = s.linear(0, 20, 0, 110, [(0, "#6fd6ff"), (1, "#2f8fe8")])
    dark = s.linear(0, 20, 0, 110, [(0, "#3aa4f0"), (1, "#1c5fc4")])
    gem_shape(s, 64, 18, 108, 94, dark, mid, light, "#163f86", 4)
    sparkle(s, 46, 30, 10, 0.95)
    sparkle(s, 98, 66, 6, 0.8)
    return s


def c_heart(empty=False):
    s = Svg(ICON, ICON)
    d = heart_d(64, 16, 112, 100)
    if empty:
        fill = s.vertical(16, 116, [(0, "#d9dee8"), (1, "#9aa4b6")])
        s.path(d, fill=fill, stroke="#5b6478", sw=4)
        s.path(heart_d(64, 30, 80, 72), fill="#7d879b", opacity=0.35)
        s.ellipse(38, 38, 12, 7, "#ffffff", opacity=0.55, rot=-35)
        return s
    fill = s.radial(44, 36, 96, [(0, "#ff8fa0"), (0.45, "#f2334f"), (1, "#a80f2b")])
    s.path(d, fill=fill, stroke="#6e0a1c", sw=4)
    s.path(heart_d(64, 24, 96, 84), fill="none", stroke="#ffb3c0", sw=2.5, sop=0.5)
    s.ellipse(38, 40, 14, 8, "#ffffff", opacity=0.75, rot=-38)
    s.circle(26, 58, 4, "#ffffff", opacity=0.6)
    return s


def c_gift():
    s = Svg(ICON, ICON)
    ol = "#6e1233"
    s.ellipse(64, 118, 48, 6, "#000000", opacity=0.16)
    body = s.linear(20, 0, 108, 0, [(0, "#ff8db0"), (0.45, "#f0527f"), (1, "#c12c58")])
    s.rect(22, 62, 84, 52, body, rx=8, stroke=ol, sw=4)
    s.rect(22, 62, 84, 12, "#8e1c42", opacity=0.25)
    lid = s.vertical(44, 68, [(0, "#ffb0c8"), (1, "#f0527f")])
    s.rect(14, 46, 100, 22, lid, rx=7, stroke=ol, sw=4)
    gold = s.linear(0, 40, 0, 116, [(0, "#fff2a0"), (0.5, "#ffc93a"), (1, "#e39a18")])
    s.rect(55, 68, 18, 46, gold, stroke="#8a5208", sw=3)
    s.rect(53, 46, 22, 22, gold, stroke="#8a5208", sw=3)
    # the bow
    bow = s.vertical(10, 48, [(0, "#fff2a0"), (1, "#f0a71c")])
    s.path(f"M{P(64, 44)}C{P(52, 22)} {P(26, 14)} {P(28, 32)}C{P(29, 42)} {P(46, 46)} {P(64, 44)}Z", fill=bow,
           stroke="#8a5208", sw=3.5)
    s.path(f"M{P(64, 44)}C{P(76, 22)} {P(102, 14)} {P(100, 32)}C{P(99, 42)} {P(82, 46)} {P(64, 44)}Z", fill=bow,
           stroke="#8a5208", sw=3.5)
    s.path(f"M{P(60, 42)}C{P(52, 32)} {P(42, 28)} {P(38, 32)}", stroke="#c27e12", sw=2.5, sop=0.8)
    s.path(f"M{P(68, 42)}C{P(76, 32)} {P(86, 28)} {P(90, 32)}", stroke="#c27e12", sw=2.5, sop=0.8)
    s.rect(56, 36, 16, 14, gold, rx=5, stroke="#8a5208", sw=3)
    # shine
    s.rect(20, 50, 30, 5, "#ffffff", rx=2.5, opacity=0.6)
    s.rect(28, 78, 6, 26, "#ffffff", rx=3, opacity=0.35)
    sparkle(s, 104, 22, 8, 0.9)
    return s


def c_video_badge():
    s = Svg(ICON, ICON)
    fill = s.vertical(16, 112, [(0, "#ffd166"), (0.5, "#ff9f1c"), (1, "#f07010")])
    s.rect(10, 24, 108, 84, "#a8460a", rx=22)
    s.rect(10, 18, 108, 84, fill, rx=22, stroke="#7a3206", sw=4)
    s.rect(20, 26, 88, 18, "#ffffff", rx=9, opacity=0.35)
    s.path(rpoly([(52, 40), (86, 60), (52, 80)], 6), fill="#ffffff", stroke="#7a3206", sw=4)
    return s


COLOUR_ICONS = {
    "coin": c_coin,
    "coin_pile": c_coin_pile,
    "gem": c_gem,
    "heart": c_heart,
    "heart_empty": lambda: c_heart(empty=True),
    "gift": c_gift,
    "video_badge": c_video_badge,
}


# --------------------------------------------------------------------------
# Hint-skill pictures, 160 x 160: the glyph's idea as a glossy object on a
# soft halo of its colour.

def halo(s, color, op=0.5):
    s.circle(80, 80, 76, s.radial(80, 80, 76, [(0, color, op), (0.7, color, op * 0.5), (1, color, 0)]))


def two_pass(s, strokes, heads, outline, fill, width, rim=4):
    """Strokes and arrow heads drawn as one outlined shape: first all of it
    in the outline colour and grown by rim, then all of it in fill."""
    for d in strokes:
        s.path(d, stroke=outline, sw=width + 2 * rim)
    for pts in heads:
        s.path(rpoly(pts, 5), fill=outline, stroke=outline, sw=2 * rim)
    for d in strokes:
        s.path(d, stroke=fill, sw=width)
    for pts in heads:
        s.path(rpoly(pts, 5), fill=fill)


def skill_undo():
    s = Svg(SKILL, SKILL)
    halo(s, "#ffb84a")
    fill = s.vertical(24, 134, [(0, "#ffe08a"), (0.5, "#ffa52a"), (1, "#e96f0c")])
    shaft = f"M{P(60, 54)}H{num(92)}A34 34 0 0 1 {P(92, 122)}H{num(64)}"
    head = [(20, 54), (64, 22), (64, 86)]
    two_pass(s, [shaft], [head], "#7a3206", fill, 22)
    s.path(f"M{P(66, 48)}H{num(92)}", stroke="#ffffff", sw=5, sop=0.6)
    s.path(f"M{P(34, 50)}L{P(58, 33)}", stroke="#ffffff", sw=5, sop=0.6)
    sparkle(s, 122, 40, 9)
    return s


def skill_restart():
    s = Svg(SKILL, SKILL)
    halo(s, "#59b8ff")
    fill = s.vertical(24, 136, [(0, "#a6e4ff"), (0.5, "#3aa0f0"), (1, "#1f66cc")])
    cx, cy, r = 80, 84, 44
    a0, a1 = -18, 264
    arc = arc_d(cx, cy, r, a0, a1)
    base = polar(cx, cy, r, a1)
    t = a1 + 90
    tip = (base[0] + 24 * math.cos(math.radians(t)), base[1] + 24 * math.sin(math.radians(t)))
    two_pass(s, [arc], [arrow_head(tip, t, 40, 27)], "#123f7a", fill, 22)
    s.path(arc_d(cx, cy, r + 5, 150, 230), stroke="#ffffff", sw=5, sop=0.55)
    sparkle(s, 126, 128, 8)
    return s


def skill_hint():
    s = Svg(SKILL, SKILL)
    halo(s, "#ffe14a", 0.6)
    cx, cy, r = 80, 70, 38
    for ang in (-90, -135, -45, 180, 0):
        p0 = polar(cx, cy, r + 11, ang)
        p1 = polar(cx, cy, r + 21, ang)
        s.path(f"M{P(*p0)}L{P(*p1)}", stroke="#8a5a00", sw=14)
        s.path(f"M{P(*p0)}L{P(*p1)}", stroke="#ffd23f", sw=7)
    a = 50
    lx, ly = polar(cx, cy, r, 90 + a)
    rx_, ry_ = polar(cx, cy, r, 90 - a)
    ny, nh = cy + 44, 19
    bulb = (f"M{P(lx, ly)}A{num(r)} {num(r)} 0 1 1 {P(rx_, ry_)}"
            f"C{P(rx_ - 5, ry_ + 10)} {P(cx + nh, ny - 14)} {P(cx + nh, ny)}"
            f"H{num(cx - nh)}C{P(cx - nh, ny - 14)} {P(lx + 5, ly + 10)} {P(lx, ly)}Z")
    glass = s.radial(cx - 8, cy - 10, 58, [(0, "#fffbe0"), (0.45, "#ffe45c"), (1, "#f3a30f")])
    s.path(bulb, fill=glass, stroke="#8a5a00", sw=4)
    # the filament
    s.path(f"M{P(cx - 9, ny)}V{num(cy + 16)}L{P(cx - 4, cy + 8)}L{P(cx, cy + 16)}L{P(cx + 4, cy + 8)}"
           f"L{P(cx + 9, cy + 16)}V{num(ny)}", stroke="#c77d00", sw=3.5)
    s.path(arc_d(cx, cy, r - 9, 195, 255), stroke="#ffffff", sw=7, sop=0.85)
    s.circle(cx - 26, cy + 8, 3.5, "#ffffff", opacity=0.7)
    metal = s.linear(cx - 20, 0, cx + 20, 0, [(0, "#7d8aa3"), (0.4, "#e6ecf5"), (1, "#6a7791")])
    for w, y in ((42, ny), (38, ny + 11), (34, ny + 22)):
        s.rect(cx - w / 2, y, w, 11, metal, rx=5, stroke="#3a4660", sw=3)
    s.path(f"M{P(cx - 10, ny + 34)}H{num(cx + 10)}A10 6 0 0 1 {P(cx - 10, ny + 34)}Z", fill="#3a4660")
    return s


def skill_add_tube():
    s = Svg(SKILL, SKILL)
    halo(s, "#5ee07a")
    x0, x1, top, bot = 34, 82, 20, 140
    r = (x1 - x0) / 2
    outline = f"M{P(x0, top)}V{num(bot - r)}A{num(r)} {num(r)} 0 0 0 {P(x1, bot - r)}V{num(top)}Z"
    glass = s.linear(x0, 0, x1, 0, [(0, "#ffffff", 0.55), (0.35, "#ffffff", 0.25), (1, "#dbe8f5", 0.6)])
    s.path(outline, fill=glass)
    liq_top = 70
    liquid = s.linear(x0, 0, x1, 0, [(0, "#2fd0c0"), (0.5, "#5fe8d6"), (1, "#1a9fb0")])
    ins = 5
    s.path(f"M{P(x0 + ins, liq_top)}H{num(x1 - ins)}V{num(bot - r)}"
           f"A{num(r - ins)} {num(r - ins)} 0 0 1 {P(x0 + ins, bot - r)}Z", fill=liquid)
    s.ellipse((x0 + x1) / 2, liq_top, r - ins, 5, "#a6fff2", opacity=0.9)
    for bx, by, br in ((50, 112, 4), (62, 96, 3), (54, 84, 2.2)):
        s.circle(bx, by, br, "#ffffff", opacity=0.6)
    s.path(outline, stroke="#35506f", sw=4)
    s.rect(x0 - 9, top - 6, x1 - x0 + 18, 12, s.vertical(top - 6, top + 6, [(0, "#ffffff"), (1, "#b9cbe0")]),
           rx=6, stroke="#35506f", sw=4)
    s.rect(x0 + 7, top + 14, 6, 76, "#ffffff", rx=3, opacity=0.75)
    # the plus badge
    cx, cy, br = 114, 110, 32
    s.circle(cx, cy + 4, br, "#1f7320")
    s.circle(cx, cy, br, s.vertical(cy - br, cy + br, [(0, "#aef57e"), (0.5, "#4fc93a"), (1, "#2f9e2a")]),
             stroke="#165a19", sw=4)
    s.ellipse(cx - 8, cy - 18, 16, 7, "#ffffff", opacity=0.45, rot=-15)
    plus = f"M{P(cx, cy - 17)}V{num(cy + 17)}M{P(cx - 17, cy)}H{num(cx + 17)}"
    s.path(plus, stroke="#165a19", sw=16)
    s.path(plus, stroke="#ffffff", sw=9)
    return s


SKILL_ICONS = {
    "skill_undo": skill_undo,
    "skill_hint": skill_hint,
    "skill_add_tube": skill_add_tube,
    "skill_restart": skill_restart,
}



# ==========================================================================
# Booster and skill tiles, 160 x 160: a raised round face in the booster's
# colour with its white glyph; the "_off" form (an empty stock) is grey with
# a faded glyph.

def booster_tile(glyph_fn, colours, off=False):
    s = Svg(160, 160)
    top, mid, low, lipc, line = BUTTON_COLOURS["grey"] if off else colours
    cx, r = 80, 70
    s.circle(cx, 88, r, lipc, stroke=line, sw=4)
    s.circle(cx, 78, r, s.vertical(8, 148, [(0, top), (0.5, mid), (1, low)]), stroke=line, sw=4)
    s.ellipse(cx, 40, 46, 24, s.vertical(16, 64, [(0, "#ffffff", 0.7), (1, "#ffffff", 0.05)]))
    g = glyph_fn()
    # The glyph's gradients get their own ids inside the tile.
    rename = lambda text: text.replace('id="p', 'id="g').replace("url(#p", "url(#g")
    s.defs.extend(rename(d) for d in g.defs)
    fade = ' opacity="0.6"' if off else ""
    s.body.append(f'<g transform="translate(24 20) scale(0.875)"{fade}>')
    s.body.extend(rename(b) for b in g.body)
    s.body.append("</g>")
    return s


def ice_box():
    """The frost over the level clock while it is frozen."""
    s = Svg(400, 100)
    s.rect(4, 4, 392, 92, s.vertical(4, 96, [(0, "#e8fbff", 0.92), (0.5, "#9fe3f7", 0.8), (1, "#5cc3e8", 0.85)]),
           rx=30, stroke="#ffffff", sw=4)
    for x, y, r in ((40, 30, 10), (360, 70, 12), (320, 26, 7), (80, 74, 6)):
        s.path(f"M{P(x - r, y)}H{num(x + r)}M{P(x, y - r)}V{num(y + r)}"
               f"M{P(x - r * 0.7, y - r * 0.7)}L{P(x + r * 0.7, y + r * 0.7)}"
               f"M{P(x - r * 0.7, y + r * 0.7)}L{P(x + r * 0.7, y - r * 0.7)}", stroke="#ffffff", sw=3, sop=0.9)
    s.rect(24, 12, 352, 10, "#ffffff", rx=5, opacity=0.7)
    return s


BOOSTER_TILES = {
    "booster_add_tube": ("add_tube", "green"),
    "booster_clock": ("clock", "blue"),
    "booster_step": ("steps", "orange"),
    "skill_shuffle": ("shuffle", "purple"),
    "skill_freeze": ("freeze", "blue"),
    "skill_undo_play": ("undo", "purple"),
}


def build_boosters():
    for name, (glyph_name, colour) in BOOSTER_TILES.items():
        write(f"icons/{name}.svg", booster_tile(GLYPHS[glyph_name], BUTTON_COLOURS[colour]))
        write(f"icons/{name}_off.svg", booster_tile(GLYPHS[glyph_name], BUTTON_COLOURS[colour], off=True))
    # Locked tiles: grey, with the lock (a pre-level booster's larger).
    write("icons/booster_lock.svg", booster_tile(GLYPHS["lock"], BUTTON_COLOURS["grey"]))
    write("icons/skill_lock.svg", booster_tile(GLYPHS["lock_small"], BUTTON_COLOURS["grey"]))
    write("ui/ice_box.svg", ice_box())

# ==========================================================================
# Buttons, bars and panels. Everything that is not a plain vertical band
# stays within EDGE units of the left and right edges.

EDGE = 60

# top, middle, bottom of the face; the lip below it; the outline
BUTTON_COLOURS = {
    "green": ("#a6f27a", "#5ccf3e", "#37a52c", "#237a1f", "#17561a"),
    "blue": ("#8fd8ff", "#42a6f2", "#2578d4", "#1a57a3", "#113d78"),
    "orange": ("#ffd98a", "#ffad33", "#f08712", "#b8600a", "#823f05"),
    "red": ("#ff9a94", "#f55a52", "#d8333a", "#9e1f2a", "#70131e"),
    "purple": ("#dcb4ff", "#ab6ff2", "#8446d6", "#5d2aa6", "#41197a"),
    "grey": ("#dce1e9", "#aab3c2", "#858fa1", "#5f6878", "#434b5a"),
}


def pill(s, x, y, w, h, colours, lip=14, rim=4):
    """A raised button face w x h at (x, y) (lip included): outline, a darker
    lip below, the face with a top-to-bottom gradient and a soft highlight."""
    top, mid, low, lipc, line = colours
    r = min(EDGE - x - rim, (h - lip) / 2)
    face_h = h - lip
    s.rect(x, y + lip, w, face_h, lipc, rx=r, stroke=line, sw=rim)
    face = s.vertical(y, y + face_h, [(0, top), (0.5, mid), (1, low)])
    s.rect(x, y, w, face_h, face, rx=r, stroke=line, sw=rim)
    hl = s.vertical(y + 6, y + face_h * 0.5, [(0, "#ffffff", 0.7), (1, "#ffffff", 0.08)])
    hi_r = min(r * 0.55, face_h * 0.2)
    s.rect(x + r * 0.42, y + 7, w - r * 0.84, face_h * 0.38, hl, rx=hi_r)
    s.rect(x + r * 0.5, y + face_h - 14, w - r, 7, "#000000", rx=3.5, opacity=0.12)


def ui_button(colours):
    s = Svg(400, 140)
    pill(s, 2, 2, 396, 136, colours)
    return s


def ui_round_button(colours):
    s = Svg(140, 140)
    top, mid, low, lipc, line = colours
    cx, r = 70, 60
    s.circle(cx, 78, r, lipc, stroke=line, sw=4)
    face = s.vertical(8, 128, [(0, top), (0.5, mid), (1, low)])
    s.circle(cx, 68, r, face, stroke=line, sw=4)
    hl = s.vertical(14, 62, [(0, "#ffffff", 0.7), (1, "#ffffff", 0.05)])
    s.ellipse(cx, 36, 40, 22, hl)
    return s


def ui_panel(night=False):
    s = Svg(900, 1100)
    if night:
        shade, frame, frame_line, inner_top, inner_low, inner_line = (
            "#0c1022", "#3b4775", "#141a33", "#2a335a", "#1d2444", "#4f5d92")
    else:
        shade, frame, frame_line, inner_top, inner_low, inner_line = (
            "#6f84aa", "#c6d4ec", "#5d74a0", "#ffffff", "#edf2fa", "#adbedb")
    s.rect(2, 16, 896, 1082, shade, rx=56, opacity=0.55)
    s.rect(2, 2, 896, 1080, frame, rx=56, stroke=frame_line, sw=4)
    s.rect(18, 18, 864, 1048, s.vertical(18, 1066, [(0, inner_top), (1, inner_low)]), rx=42,
           stroke=inner_line, sw=2.5)
    s.rect(30, 26, 840, 4, "#ffffff", rx=2, opacity=0.18 if night else 0.8)
    return s


RIBBON_ENDS = 120  # the tails reach this far in from either end


def ui_ribbon(colours):
    top, mid, low, dark, line = colours
    s = Svg(800, 160)
    tail = s.vertical(44, 154, [(0, low), (1, dark)])
    band_x = 66
    for side in (-1, 1):
        def x(d):
            return 400 + side * (400 - d)
        pts = [(x(RIBBON_ENDS), 46), (x(2), 46), (x(34), 98), (x(2), 150), (x(RIBBON_ENDS), 150)]
        s.path(rpoly(pts, [2, 5, 3, 5, 2]), fill=tail, stroke=line, sw=4)
        s.path(f"M{P(x(30), 56)}L{P(x(52), 98)}L{P(x(30), 140)}", stroke="#ffffff", sw=3, sop=0.25)
        # the fold where the band turns under
        fold = [(x(band_x), 122), (x(RIBBON_ENDS), 150), (x(RIBBON_ENDS), 122)]
        s.path(poly(fold), fill=dark, stroke=line, sw=4)
    band = s.vertical(8, 126, [(0, top), (0.45, mid), (1, low)])
    s.rect(band_x, 8, 800 - 2 * band_x, 118, band, rx=14, stroke=line, sw=4)
    s.rect(band_x + 12, 17, 800 - 2 * band_x - 24, 36,
           s.vertical(17, 53, [(0, "#ffffff", 0.55), (1, "#ffffff", 0.05)]), rx=12)
    # stitching along the band (solid, so the middle can be stretched)
    s.path(f"M{P(band_x + 14, 113)}H{num(800 - band_x - 14)}", stroke="#ffffff", sw=3, sop=0.4, cap="round")
    return s


def ui_bar_track():
    s = Svg(600, 60)
    s.rect(2, 2, 596, 56, s.vertical(2, 58, [(0, "#1a2140"), (1, "#38437a")]), rx=28, stroke="#0e1226", sw=4)
    s.rect(12, 8, 576, 10, "#000000", rx=5, opacity=0.25)
    s.rect(24, 49, 552, 3, "#ffffff", rx=1.5, opacity=0.18)
    return s


def ui_bar_fill():
    s = Svg(600, 60)
    s.rect(7, 7, 586, 46, s.vertical(7, 53, [(0, "#b9f78a"), (0.5, "#5ccf3e"), (1, "#2f9e2a")]), rx=23,
           stroke="#17561a", sw=3)
    s.rect(20, 12, 560, 12, s.vertical(12, 24, [(0, "#ffffff", 0.75), (1, "#ffffff", 0.15)]), rx=6)
    s.rect(22, 44, 556, 4, "#000000", rx=2, opacity=0.12)
    return s


def ui_toggle(on):
    s = Svg(160, 90)
    if on:
        top, mid, low, line = "#8fe86a", "#4fc93a", "#2f9e2a", "#17561a"
    else:
        top, mid, low, line = "#aab3c2", "#8893a6", "#6e7889", "#3e4656"
    s.rect(4, 12, 152, 70, s.vertical(12, 82, [(0, low), (1, top)]), rx=35, stroke=line, sw=4)
    s.rect(16, 18, 128, 8, "#000000", rx=4, opacity=0.18)
    kx = 115 if on else 45
    s.circle(kx, 50, 34, "#000000", opacity=0.18)
    knob = s.vertical(12, 80, [(0, "#ffffff"), (0.6, "#eef2f8"), (1, "#c4ccd8")])
    s.circle(kx, 45, 33, knob, stroke=line, sw=4)
    s.ellipse(kx - 6, 31, 17, 9, "#ffffff", opacity=0.9)
    if on:
        s.path(f"M{P(kx - 12, 46)}L{P(kx - 3, 55)}L{P(kx + 13, 36)}", stroke=mid, sw=7)
    else:
        s.path(f"M{P(kx - 10, 35)}L{P(kx + 10, 55)}M{P(kx + 10, 35)}L{P(kx - 10, 55)}", stroke=mid, sw=7)
    return s


def ui_coin_bar():
    s = Svg(360, 100)
    s.rect(2, 14, 356, 72, s.vertical(14, 86, [(0, "#10162e", 0.82), (1, "#232c52", 0.72)]), rx=36,
           stroke="#ffffff", sw=3, sop=0.28)
    s.rect(30, 22, 300, 8, "#ffffff", rx=4, opacity=0.12)
    return s


def ui_top_bar():
    s = Svg(1080, 200)
    body = s.vertical(0, 184, [(0, "#0e1430", 0.88), (1, "#1e2750", 0.66)])
    r = 44
    d = (f"M0 0H1080V{num(184 - r)}A{num(r)} {num(r)} 0 0 1 {P(1080 - r, 184)}H{num(r)}"
         f"A{num(r)} {num(r)} 0 0 1 {P(0, 184 - r)}Z")
    s.path(f"M0 0H1080V{num(200 - r)}A{num(r)} {num(r)} 0 0 1 {P(1080 - r, 200)}H{num(r)}"
           f"A{num(r)} {num(r)} 0 0 1 {P(0, 200 - r)}Z", fill="#000000", opacity=0.18)
    s.path(d, fill=body)
    s.path(f"M{P(r, 182)}H{num(1080 - r)}", stroke="#ffffff", sw=3, sop=0.25, cap="butt")
    return s


def ui_banner():
    s = Svg(700, 140)
    pill(s, 2, 2, 696, 136, ("#ff8a80", "#ef4b4b", "#c92a3a", "#8e1a28", "#5e0f1a"), lip=10)
    return s


def ui_badge():
    s = Svg(64, 64)
    s.circle(32, 34, 28, "#8e1a28")
    s.circle(32, 31, 28, s.vertical(3, 59, [(0, "#ff8a80"), (1, "#d8333a")]), stroke="#ffffff", sw=4)
    s.ellipse(27, 17, 13, 6, "#ffffff", opacity=0.5)
    return s


def ui_tab(on):
    s = Svg(300, 120)
    if on:
        colours = BUTTON_COLOURS["orange"]
    else:
        colours = ("#55628f", "#404c78", "#343f66", "#232b4a", "#161c33")
    pill(s, 2, 2, 296, 116, colours, lip=10)
    return s


def ui_cell(selected=False):
    """A shop cell behind one tube or theme, and its selection frame."""
    s = Svg(240, 300)
    if selected:
        s.rect(5, 5, 230, 290, "none", rx=34, stroke="#ffd23f", sw=10)
        s.rect(5, 5, 230, 290, "none", rx=34, stroke="#ffffff", sw=3, sop=0.8)
        return s
    s.rect(4, 12, 232, 284, "#7f93b5", rx=32, opacity=0.6)
    s.rect(4, 4, 232, 284, s.vertical(4, 288, [(0, "#ffffff"), (1, "#e3eaf5")]), rx=32, stroke="#9fb0cc", sw=3)
    s.rect(22, 12, 196, 10, "#ffffff", rx=5, opacity=0.9)
    return s


def ui_offer_row():
    """One coin offer of the shops: a wide card the offer's icon, text and
    button sit on."""
    s = Svg(800, 180)
    s.rect(2, 10, 796, 168, "#7f93b5", rx=36, opacity=0.5)
    s.rect(2, 2, 796, 168, s.vertical(2, 170, [(0, "#f7faff"), (1, "#dfe7f4")]), rx=36, stroke="#9fb0cc", sw=3)
    s.rect(30, 10, 740, 8, "#ffffff", rx=4, opacity=0.9)
    return s


def ui_card(face_up):
    """The item reveal's card: its back (a coloured pattern with a question
    mark) and its face (a light frame the item is drawn on)."""
    s = Svg(420, 560)
    s.rect(6, 18, 408, 536, "#0b1022", rx=44, opacity=0.45)
    if face_up:
        s.rect(6, 6, 408, 536, s.vertical(6, 542, [(0, "#fff6d6"), (1, "#ffd66b")]), rx=44,
               stroke="#b9802a", sw=6)
        s.rect(30, 30, 360, 488, s.vertical(30, 518, [(0, "#ffffff"), (1, "#eef3fb")]), rx=30,
               stroke="#e3b24d", sw=4)
        return s
    s.rect(6, 6, 408, 536, s.vertical(6, 542, [(0, "#6b7cff"), (1, "#3b3fb8")]), rx=44,
           stroke="#23267a", sw=6)
    s.rect(30, 30, 360, 488, "none", rx=30, stroke="#ffffff", sw=5, sop=0.55)
    for k in range(-6, 7):
        x = 210 + k * 60
        s.path(f"M{P(x - 240, 30)}L{P(x + 240, 518)}", stroke="#ffffff", sw=10, sop=0.08, cap="butt")
    s.circle(210, 274, 110, "#ffffff", opacity=0.16)
    mark = ("M170 230 C170 190 250 190 250 230 C250 262 210 262 210 300")
    s.path(mark, stroke="#ffffff", sw=26)
    s.circle(210, 344, 15, "#ffffff")
    return s


def ui_bottom_bar():
    """The main menu's bottom bar behind its three tabs."""
    s = Svg(1080, 200)
    r = 44
    body = s.vertical(16, 200, [(0, "#1e2750", 0.72), (1, "#0e1430", 0.92)])
    d = (f"M0 {num(16 + r)}A{num(r)} {num(r)} 0 0 1 {P(r, 16)}H{num(1080 - r)}"
         f"A{num(r)} {num(r)} 0 0 1 {P(1080, 16 + r)}V200H0Z")
    s.path(d, fill=body)
    s.path(f"M{P(r, 18)}H{num(1080 - r)}", stroke="#ffffff", sw=3, sop=0.25, cap="butt")
    return s


def ui_glow():
    """Rays behind a reward, white so the game can tint them."""
    s = Svg(512, 512)
    c = 256
    rays = []
    for k in range(12):
        a = k * 30
        p1 = polar(c, c, 250, a - 7)
        p2 = polar(c, c, 250, a + 7)
        rays.append(f"M{P(c, c)}L{P(*p1)}A250 250 0 0 1 {P(*p2)}Z")
    s.path("".join(rays), fill=s.radial(c, c, 250, [(0, "#ffffff", 0.9), (0.5, "#ffffff", 0.35),
                                                    (1, "#ffffff", 0)]))
    s.circle(c, c, 160, s.radial(c, c, 160, [(0, "#ffffff", 0.9), (0.6, "#ffffff", 0.3), (1, "#ffffff", 0)]))
    return s


def build_ui():
    for name, colours in BUTTON_COLOURS.items():
        write(f"ui/button_{name}.svg", ui_button(colours))
        write(f"ui/round_{name}.svg", ui_round_button(colours))
    write("ui/panel.svg", ui_panel())
    write("ui/panel_night.svg", ui_panel(night=True))
    write("ui/ribbon.svg", ui_ribbon(BUTTON_COLOURS["red"]))
    write("ui/ribbon_blue.svg", ui_ribbon(BUTTON_COLOURS["blue"]))
    write("ui/bar_track.svg", ui_bar_track())
    write("ui/bar_fill.svg", ui_bar_fill())
    write("ui/toggle_on.svg", ui_toggle(True))
    write("ui/toggle_off.svg", ui_toggle(False))
    write("ui/coin_bar.svg", ui_coin_bar())
    write("ui/top_bar.svg", ui_top_bar())
    write("ui/banner.svg", ui_banner())
    write("ui/badge.svg", ui_badge())
    write("ui/tab_on.svg", ui_tab(True))
    write("ui/tab_off.svg", ui_tab(False))
    write("ui/cell.svg", ui_cell())
    write("ui/cell_select.svg", ui_cell(selected=True))
    write("ui/glow.svg", ui_glow())
    write("ui/offer_row.svg", ui_offer_row())
    write("ui/card_back.svg", ui_card(False))
    write("ui/card_face.svg", ui_card(True))
    write("ui/bottom_bar.svg", ui_bottom_bar())


def build_icons():
    for name, f in GLYPHS.items():
        write(f"icons/{name}.svg", f())
    for name, f in COLOUR_ICONS.items():
        write(f"icons/{name}.svg", f())
    for name, f in SKILL_ICONS.items():
        write(f"icons/{name}.svg", f())


# ==========================================================================
# Age stages, 256 x 256: a little liquid creature growing up (droplet,
# bubble, flask, potion, cauldron, crystal, crown) and a toy for each stage.
# Everything stands on a soft shadow near the bottom and keeps inside a
# 12-unit margin.

INK = "#1f2a44"          # eyes and mouths
CHEEK = "#ff8fb0"
AQUA = ("#b4fff4", "#45d8ca", "#1a9db4", "#0d566b")  # light, middle, deep, outline


def shadow(s, cx=128, y=234, rx=72, op=0.18):
    s.ellipse(cx, y, rx, 9, "#000000", opacity=op)


def face(s, cx, cy, k=1.0, mood="smile"):
    """Two shiny eyes, rosy cheeks and a mouth, k times the standard size."""
    for side in (-1, 1):
        ex = cx + side * 17 * k
        if mood == "wink" and side == 1:
            s.path(f"M{P(ex - 7 * k, cy + 1 * k)}Q{P(ex, cy - 7 * k)} {P(ex + 7 * k, cy + 1 * k)}", stroke=INK,
                   sw=4.5 * k)
        else:
            s.ellipse(ex, cy, 7 * k, 9 * k, INK)
            s.circle(ex - 2.4 * k, cy - 3.4 * k, 2.9 * k, "#ffffff")
            s.circle(ex + 2.6 * k, cy + 3.2 * k, 1.3 * k, "#ffffff", opacity=0.8)
        s.ellipse(cx + side * 29 * k, cy + 11 * k, 7 * k, 4.5 * k, CHEEK, opacity=0.6)
    my = cy + 11 * k
    if mood == "open":
        s.path(f"M{P(cx - 8 * k, my)}H{num(cx + 8 * k)}C{P(cx + 8 * k, my + 11 * k)} {P(cx - 8 * k, my + 11 * k)} "
               f"{P(cx - 8 * k, my)}Z", fill=INK)
        s.ellipse(cx, my + 6.5 * k, 4.5 * k, 2.6 * k, "#ff7a93")
    else:
        s.path(f"M{P(cx - 8 * k, my)}Q{P(cx, my + 8 * k)} {P(cx + 8 * k, my)}", stroke=INK, sw=4 * k)


def aqua_fill(s, x0, y0, x1, y1):
    light, mid, deep, _ = AQUA
    return s.linear(x0, y0, x1, y1, [(0, light), (0.45, mid), (1, deep)])


def glint(s, d, op=0.85, sw=7):
    s.path(d, stroke="#ffffff", sw=sw, sop=op)


def bubble(s, x, y, r, op=0.9, rim="#ffffff"):
    s.circle(x, y, r, "#ffffff", opacity=0.22, stroke=rim, sw=max(1.5, r * 0.18), sop=op)
    s.circle(x - r * 0.35, y - r * 0.35, r * 0.25, "#ffffff", opacity=op)


def age_droplet():
    s = Svg(AGE, AGE)
    shadow(s, rx=56)
    top, r, bot = 50, 66, 228
    s.path(drop_d(128, top, r, bot), fill=aqua_fill(s, 80, 80, 180, 230), stroke=AQUA[3], sw=5)
    glint(s, arc_d(128, bot - r, r - 14, 195, 245), sw=8)
    s.ellipse(100, 114, 7, 12, "#ffffff", opacity=0.8, rot=30)
    face(s, 128, 168, 1.15)
    sparkle(s, 200, 78, 12, 0.95, "#ffcc33")
    sparkle(s, 58, 96, 7, 0.9, "#ffcc33")
    return s


def age_bubble():
    s = Svg(AGE, AGE)
    shadow(s, rx=70)
    cx, cy, r = 128, 140, 84
    body = s.radial(100, 104, 130, [(0, AQUA[0]), (0.5, AQUA[1]), (1, AQUA[2])])
    s.circle(cx, cy, r, body, stroke=AQUA[3], sw=5)
    s.circle(cx, cy, r - 9, "none", stroke="#ffffff", sw=3, sop=0.35)
    glint(s, arc_d(cx, cy, r - 18, 200, 250), sw=9)
    s.circle(76, 112, 5, "#ffffff", opacity=0.8)
    face(s, cx, cy + 6, 1.3, mood="open")
    for bx, by, br in ((36, 62, 14), (214, 48, 10), (228, 96, 6)):
        s.circle(bx, by, br, AQUA[0], opacity=0.35, stroke=AQUA[2], sw=br * 0.22, sop=0.8)
        s.circle(bx - br * 0.35, by - br * 0.35, br * 0.28, "#ffffff", opacity=0.95)
    return s


def age_flask():
    s = Svg(AGE, AGE)
    shadow(s, rx=66)
    cx, cy, r = 128, 166, 66
    nx0, nx1, ntop = 108, 148, 46
    # the glass: a round body with a neck
    a = math.degrees(math.asin((nx1 - cx) / r))
    x_r, y_r = polar(cx, cy, r, -90 + a)
    x_l, y_l = polar(cx, cy, r, -90 - a)
    glass_d = (f"M{P(nx0, ntop)}H{num(nx1)}V{num(y_r - 6)}Q{P(nx1, y_r)} {P(x_r + 4, y_r + 2)}"
               f"A{num(r)} {num(r)} 0 1 1 {P(x_l - 4, y_l + 2)}Q{P(nx0, y_l)} {P(nx0, y_l - 6)}Z")
    s.path(glass_d, fill=s.linear(60, 0, 196, 0, [(0, "#ffffff", 0.7), (0.4, "#ffffff", 0.3),
                                                   (1, "#d5e6f5", 0.75)]))
    # the liquid below its surface
    ins = 7
    ri = r - ins
    ly = 150
    dx = math.sqrt(ri * ri - (ly - cy) ** 2)
    s.path(f"M{P(cx - dx, ly)}H{num(cx + dx)}A{num(ri)} {num(ri)} 0 1 1 {P(cx - dx, ly)}Z",
           fill=aqua_fill(s, 70, 150, 190, 230))
    s.ellipse(cx, ly, dx, 7, AQUA[0], opacity=0.95)
    face(s, cx, 180, 1.0)
    for bx, by, br in ((96, 200, 5), (162, 206, 4), (150, 162, 3)):
        bubble(s, bx, by, br)
    s.path(glass_d, stroke="#3b5877", sw=5)
    glint(s, arc_d(cx, cy, r - 14, 190, 240))
    s.rect(nx0 + 8, ntop + 12, 6, 50, "#ffffff", rx=3, opacity=0.75)
    # the cork
    cork = s.linear(nx0, 0, nx1, 0, [(0, "#a8683a"), (0.35, "#e0a46a"), (1, "#8e5228")])
    s.path(rpoly([(nx0 - 6, 22), (nx1 + 6, 22), (nx1 - 2, 56), (nx0 + 2, 56)], 5), fill=cork, stroke="#5e3416",
           sw=4)
    s.rect(nx0 + 2, 26, nx1 - nx0 - 4, 6, "#fff2dc", rx=3, opacity=0.5)
    sparkle(s, 210, 104, 10, 0.95, "#ffcc33")
    return s


def age_potion():
    s = Svg(AGE, AGE)
    shadow(s, rx=80)
    cx = 128
    nx0, nx1, ntop = 110, 146, 52
    sh, bx0, bx1, bot = 124, 50, 206, 228
    glass_d = (f"M{P(nx0, ntop)}H{num(nx1)}V{num(92)}C{P(nx1, 104)} {P(bx1, 100)} {P(bx1, sh + 20)}"
               f"V{num(bot - 30)}Q{P(bx1, bot)} {P(bx1 - 30, bot)}H{num(bx0 + 30)}Q{P(bx0, bot)} {P(bx0, bot - 30)}"
               f"V{num(sh + 20)}C{P(bx0, 100)} {P(nx0, 104)} {P(nx0, 92)}Z")
    s.path(glass_d, fill=s.linear(bx0, 0, bx1, 0, [(0, "#ffffff", 0.7), (0.4, "#ffffff", 0.3),
                                                    (1, "#d5e6f5", 0.75)]))
    ins, ly = 8, 146
    s.path(f"M{P(bx0 + ins, ly)}H{num(bx1 - ins)}V{num(bot - 30)}Q{P(bx1 - ins, bot - ins)} {P(bx1 - 30, bot - ins)}"
           f"H{num(bx0 + 30)}Q{P(bx0 + ins, bot - ins)} {P(bx0 + ins, bot - 30)}Z",
           fill=aqua_fill(s, 60, 140, 200, 230))
    s.ellipse(cx, ly, (bx1 - bx0) / 2 - ins, 8, AQUA[0], opacity=0.95)
    face(s, cx, 182, 1.15, mood="wink")
    for bx_, by_, br in ((74, 204, 5), (186, 170, 4), (176, 208, 6)):
        bubble(s, bx_, by_, br)
    s.path(glass_d, stroke="#3b5877", sw=5)
    s.rect(bx0 + 10, sh + 14, 8, 60, "#ffffff", rx=4, opacity=0.75)
    s.rect(nx0 + 7, ntop + 10, 5, 30, "#ffffff", rx=2.5, opacity=0.7)
    # a bow round the neck
    bow = s.vertical(80, 116, [(0, "#ff9ec0"), (1, "#e2457a")])
    s.path(f"M{P(cx, 98)}C{P(cx - 16, 80)} {P(cx - 40, 82)} {P(cx - 38, 98)}C{P(cx - 36, 112)} {P(cx - 16, 110)}"
           f" {P(cx, 98)}Z", fill=bow, stroke="#7a1638", sw=3.5)
    s.path(f"M{P(cx, 98)}C{P(cx + 16, 80)} {P(cx + 40, 82)} {P(cx + 38, 98)}C{P(cx + 36, 112)} {P(cx + 16, 110)}"
           f" {P(cx, 98)}Z", fill=bow, stroke="#7a1638", sw=3.5)
    s.path(f"M{P(cx - 4, 102)}L{P(cx - 14, 124)}M{P(cx + 4, 102)}L{P(cx + 14, 124)}", stroke="#7a1638", sw=9)
    s.path(f"M{P(cx - 4, 102)}L{P(cx - 14, 124)}M{P(cx + 4, 102)}L{P(cx + 14, 124)}", stroke="#f05a8c", sw=4)
    s.circle(cx, 98, 7, "#f05a8c", stroke="#7a1638", sw=3.5)
    # a cork with a gold cap
    cork = s.linear(nx0, 0, nx1, 0, [(0, "#a8683a"), (0.35, "#e0a46a"), (1, "#8e5228")])
    s.path(rpoly([(nx0 - 4, 30), (nx1 + 4, 30), (nx1 - 2, 62), (nx0 + 2, 62)], 4), fill=cork, stroke="#5e3416",
           sw=4)
    gold = s.vertical(16, 36, [(0, "#fff2a0"), (1, "#e39a18")])
    s.rect(nx0 - 8, 18, nx1 - nx0 + 16, 18, gold, rx=7, stroke="#6b3d04", sw=4)
    s.rect(nx0 - 2, 21, nx1 - nx0 + 4, 4, "#ffffff", rx=2, opacity=0.6)
    sparkle(s, 214, 62, 12, 0.95, "#ffcc33")
    sparkle(s, 40, 86, 8, 0.9, "#ffcc33")
    return s


def age_cauldron():
    s = Svg(AGE, AGE)
    shadow(s, rx=90)
    cx = 128
    # flames under the pot
    for fx_, fh in ((96, 30), (128, 40), (160, 30)):
        fl = s.vertical(232 - fh, 234, [(0, "#ffe14a"), (1, "#ff6a1a")])
        s.path(f"M{P(fx_, 232 - fh)}C{P(fx_ + 10, 220 - fh * 0.3)} {P(fx_ + 16, 222)} {P(fx_ + 10, 232)}"
               f"H{num(fx_ - 10)}C{P(fx_ - 16, 222)} {P(fx_ - 10, 220 - fh * 0.3)} {P(fx_, 232 - fh)}Z",
               fill=fl, stroke="#b3400a", sw=3)
    # legs
    for lx in (70, 186):
        s.path(rpoly([(lx - 12, 196), (lx + 12, 196), (lx + 8, 226), (lx - 8, 226)], 4), fill="#2c3046",
               stroke="#141625", sw=4)
    iron = s.radial(96, 130, 150, [(0, "#7d83a6"), (0.5, "#454a68"), (1, "#23263a")])
    pot = f"M{P(34, 122)}H{num(222)}C{P(236, 180)} {P(196, 216)} {P(cx, 216)}C{P(60, 216)} {P(20, 180)} {P(34, 122)}Z"
    s.path(pot, fill=iron, stroke="#141625", sw=5)
    s.path(f"M{P(50, 150)}C{P(56, 178)} {P(80, 196)} {P(104, 202)}", stroke="#ffffff", sw=7, sop=0.3)
    # the creature rising out of the brew
    liquid_y = 120
    blob = (f"M{P(70, liquid_y)}C{P(70, 70)} {P(94, 54)} {P(cx, 54)}C{P(162, 54)} {P(186, 70)} {P(186, liquid_y)}Z")
    s.ellipse(cx, liquid_y, 92, 16, aqua_fill(s, 40, 100, 200, 140), stroke=AQUA[3], sw=4)
    s.path(blob, fill=aqua_fill(s, 80, 60, 180, 130), stroke=AQUA[3], sw=5)
    glint(s, f"M{P(86, 96)}C{P(88, 78)} {P(98, 68)} {P(112, 64)}", sw=7)
    face(s, cx, 92, 1.0, mood="open")
    # the rim
    rim = s.vertical(104, 140, [(0, "#9aa0c0"), (0.5, "#5a6084"), (1, "#2c3046")])
    s.path(f"M{P(30, 120)}A98 20 0 0 0 {P(226, 120)}A98 20 0 0 0 {P(30, 120)}Z"
           f"M{P(42, 120)}A86 13 0 0 1 {P(214, 120)}A86 13 0 0 1 {P(42, 120)}Z", fill=rim, evenodd=True,
           stroke="#141625", sw=4)
    # splashes of the brew over the rim
    for bx_, by_, br in ((60, 104, 6), (200, 98, 5), (108, 40, 7), (170, 30, 5), (146, 14, 3.5)):
        s.circle(bx_, by_, br, AQUA[1], stroke=AQUA[3], sw=2.5)
        s.circle(bx_ - br * 0.35, by_ - br * 0.35, br * 0.3, "#ffffff", opacity=0.9)
    return s


def age_crystal():
    s = Svg(AGE, AGE)
    shadow(s, rx=88)
    # the rock it grows from
    rock = s.vertical(190, 236, [(0, "#9aa3b8"), (1, "#5d6479")])
    s.path(f"M{P(34, 226)}C{P(40, 196)} {P(80, 188)} {P(128, 190)}C{P(176, 188)} {P(216, 196)} {P(222, 226)}Z",
           fill=rock, stroke="#353b4d", sw=4)

    def crystal(cx, base, w, h, tilt, shades, outline):
        s.group(f"rotate({num(tilt)} {num(cx)} {num(base)})")
        hw = w / 2
        tip = base - h
        shoulder = tip + w * 0.55
        left = [(cx - hw, base), (cx - hw, shoulder), (cx, tip), (cx - hw * 0.15, shoulder + 6),
                (cx - hw * 0.15, base)]
        mid = [(cx - hw * 0.15, base), (cx - hw * 0.15, shoulder + 6), (cx, tip), (cx + hw * 0.35, shoulder + 4),
               (cx + hw * 0.35, base)]
        right = [(cx + hw * 0.35, base), (cx + hw * 0.35, shoulder + 4), (cx, tip), (cx + hw, shoulder),
                 (cx + hw, base)]
        for pts, col in ((left, shades[0]), (mid, shades[1]), (right, shades[2])):
            s.path(poly(pts), fill=col)
        outline_pts = [(cx - hw, base), (cx - hw, shoulder), (cx, tip), (cx + hw, shoulder), (cx + hw, base)]
        s.path(poly(outline_pts), stroke=outline, sw=4.5)
        s.path(f"M{P(cx - hw + 7, base - 10)}V{num(shoulder + 4)}", stroke="#ffffff", sw=5, sop=0.6)
        s.end()

    violet = (s.vertical(60, 200, [(0, "#f1e6ff"), (1, "#b89af5")]),
              s.vertical(60, 200, [(0, "#c7b0ff"), (1, "#8a64e8")]),
              s.vertical(60, 200, [(0, "#9d7ef2"), (1, "#5e3fc0")]))
    aqua = (s.vertical(20, 200, [(0, "#e6fffb"), (1, "#8ff0e4")]),
            s.vertical(20, 200, [(0, "#7fe9dd"), (1, "#2fbfb4")]),
            s.vertical(20, 200, [(0, "#34c4bb"), (1, "#137f86")]))
    crystal(70, 204, 44, 100, -24, violet, "#3b2470")
    crystal(188, 204, 40, 88, 22, violet, "#3b2470")
    crystal(128, 206, 80, 184, 0, aqua, AQUA[3])
    face(s, 128, 150, 1.0)
    sparkle(s, 100, 64, 11, 0.95)
    sparkle(s, 206, 86, 9, 0.9, "#ffcc33")
    sparkle(s, 44, 120, 7, 0.9, "#ffcc33")
    return s


def crown_shape(s, cx, base, w, h, k=1.0):
    hw = w / 2
    gold = s.vertical(base - h, base, [(0, "#fff4b0"), (0.45, "#ffcf3a"), (1, "#d98a12")])
    pts = [(cx - hw, base), (cx - hw - 4 * k, base - h * 0.78), (cx - hw * 0.45, base - h * 0.42),
           (cx, base - h), (cx + hw * 0.45, base - h * 0.42), (cx + hw + 4 * k, base - h * 0.78), (cx + hw, base)]
    s.path(rpoly(pts, 3 * k), fill=gold, stroke="#6b3d04", sw=4 * k)
    s.rect(cx - hw - 2 * k, base - 14 * k, w + 4 * k, 16 * k, s.vertical(base - 14 * k, base + 2 * k,
                                                                          [(0, "#ffe27a"), (1, "#c67d0e")]),
           rx=6 * k, stroke="#6b3d04", sw=4 * k)
    for px, py in (pts[1], pts[3], pts[5]):
        s.circle(px, py - 3 * k, 6 * k, "#fff4b0", stroke="#6b3d04", sw=3 * k)
    for gx, col in ((-hw * 0.55, "#4fc3ff"), (0, "#ff4f6d"), (hw * 0.55, "#6fe07a")):
        s.ellipse(cx + gx, base - 6 * k, 5.5 * k, 4.5 * k, col, stroke="#6b3d04", sw=2 * k)
    s.path(f"M{P(cx - hw * 0.8, base - h * 0.62)}L{P(cx - hw * 0.5, base - h * 0.34)}", stroke="#ffffff",
           sw=4 * k, sop=0.7)


def age_crown():
    s = Svg(AGE, AGE)
    shadow(s, rx=74)
    # a cape behind the creature
    cape = s.vertical(120, 232, [(0, "#e0457a"), (1, "#8e1c4a")])
    s.path(f"M{P(78, 124)}C{P(52, 170)} {P(40, 212)} {P(44, 228)}H{num(212)}C{P(216, 212)} {P(204, 170)} "
           f"{P(178, 124)}Z", fill=cape, stroke="#5a0f2e", sw=4)
    top, r, bot = 70, 70, 230
    s.path(drop_d(128, top, r, bot), fill=aqua_fill(s, 70, 90, 190, 232), stroke=AQUA[3], sw=5)
    glint(s, arc_d(128, bot - r, r - 14, 198, 245), sw=8)
    # the cape's clasps
    for side in (-1, 1):
        s.circle(128 + side * 58, 146, 8, "#ffd23f", stroke="#6b3d04", sw=3)
    face(s, 128, 190, 1.05)
    crown_shape(s, 128, 110, 96, 72)
    sparkle(s, 42, 60, 12, 0.95, "#ffcc33")
    sparkle(s, 214, 44, 10, 0.95, "#ffcc33")
    sparkle(s, 222, 120, 7, 0.9, "#ffcc33")
    return s


# --- toys ---------------------------------------------------------------------

def toy_duck():
    s = Svg(AGE, AGE)
    water = s.vertical(196, 236, [(0, "#8fd8ff", 0.9), (1, "#3aa0f0", 0.9)])
    yel = s.radial(110, 120, 150, [(0, "#fff3a0"), (0.5, "#ffd52e"), (1, "#f0a000")])
    ol = "#7a4a00"
    body = (f"M{P(36, 124)}C{P(46, 140)} {P(60, 140)} {P(76, 138)}C{P(92, 134)} {P(130, 134)} {P(170, 142)}"
            f"C{P(206, 148)} {P(224, 160)} {P(218, 184)}C{P(210, 214)} {P(170, 222)} {P(124, 222)}"
            f"C{P(74, 222)} {P(40, 206)} {P(34, 176)}C{P(30, 156)} {P(30, 136)} {P(36, 124)}Z")
    s.path(body, fill=yel, stroke=ol, sw=5)
    s.path(f"M{P(94, 168)}C{P(110, 154)} {P(146, 154)} {P(160, 170)}C{P(146, 196)} {P(108, 196)} {P(94, 168)}Z",
           fill="#f5b400", stroke=ol, sw=4)
    s.circle(150, 92, 46, yel, stroke=ol, sw=5)
    beak = s.vertical(90, 126, [(0, "#ffb36b"), (1, "#f06a10")])
    s.path(f"M{P(188, 100)}C{P(214, 96)} {P(232, 104)} {P(230, 112)}C{P(226, 122)} {P(206, 126)} {P(186, 120)}Z",
           fill=beak, stroke=ol, sw=4)
    s.path(f"M{P(190, 112)}Q{P(210, 114)} {P(228, 110)}", stroke=ol, sw=3)
    s.ellipse(160, 84, 7, 9, INK)
    s.circle(157.5, 80.5, 2.8, "#ffffff")
    s.ellipse(170, 104, 8, 5, CHEEK, opacity=0.6)
    s.ellipse(128, 70, 14, 8, "#ffffff", opacity=0.7, rot=-30)
    s.path(f"M{P(0 + 14, 214)}Q{P(42, 200)} {P(70, 212)}T{P(128, 212)}T{P(186, 212)}T{P(242, 210)}V{num(236)}"
           f"H{num(14)}Z", fill=water)
    s.path(f"M{P(20, 214)}Q{P(42, 202)} {P(70, 212)}T{P(128, 212)}T{P(186, 212)}T{P(236, 210)}", stroke="#ffffff",
           sw=4, sop=0.8)
    return s


def toy_ball():
    s = Svg(AGE, AGE)
    shadow(s, rx=70)
    cx, cy, r = 128, 128, 96
    pole = (108, 82)
    ends = [30, 90, 150, 210, 270, 330]
    cols = ["#ff4f5e", "#ffffff", "#ffd23f", "#ffffff", "#3aa0f0", "#ffffff"]
    s.circle(cx, cy, r, "#ffffff")

    def meridian(a):
        e = polar(cx, cy, r, a)
        m = ((pole[0] + e[0]) / 2, (pole[1] + e[1]) / 2)
        ox, oy = m[0] - cx, m[1] - cy
        ln = math.hypot(ox, oy) or 1
        c = (m[0] + ox / ln * 22, m[1] + oy / ln * 22)
        return e, c

    for i, a in enumerate(ends):
        e0, c0 = meridian(a)
        e1, c1 = meridian(a + 60)
        d = (f"M{P(*pole)}Q{P(*c0)} {P(*e0)}A{num(r)} {num(r)} 0 0 1 {P(*e1)}Q{P(*c1)} {P(*pole)}Z")
        s.path(d, fill=cols[i])
    s.circle(cx, cy, r, s.radial(96, 86, 150, [(0, "#ffffff", 0), (0.6, "#1a2a5a", 0.08), (1, "#1a2a5a", 0.4)]))
    s.circle(pole[0], pole[1], 13, "#ffffff", stroke="#2a2f4a", sw=4)
    s.circle(cx, cy, r, "none", stroke="#2a2f4a", sw=5)
    s.ellipse(80, 80, 20, 11, "#ffffff", opacity=0.8, rot=-40)
    return s


def toy_boat():
    s = Svg(AGE, AGE)
    ol = "#2a2f4a"
    s.rect(123, 30, 10, 150, s.linear(123, 0, 133, 0, [(0, "#c98c52"), (1, "#8a5a2c")]), rx=4, stroke="#4f3116",
           sw=3)
    s.path(rpoly([(133, 22), (168, 32), (133, 42)], 3), fill="#ff4f5e", stroke=ol, sw=3.5)
    sail = s.linear(140, 40, 210, 160, [(0, "#ffffff"), (1, "#d4e6f7")])
    s.path(rpoly([(140, 44), (212, 156), (140, 156)], 5), fill=sail, stroke=ol, sw=4.5)
    s.path(f"M{P(150, 80)}L{P(150, 148)}", stroke="#8fb4d8", sw=4, sop=0.7)
    jib = s.linear(60, 60, 118, 156, [(0, "#fff3a0"), (1, "#ffc21a")])
    s.path(rpoly([(116, 62), (116, 156), (56, 156)], 5), fill=jib, stroke=ol, sw=4.5)
    hull = s.vertical(160, 212, [(0, "#ff7a7a"), (1, "#c8283a")])
    s.path(rpoly([(28, 164), (228, 164), (196, 212), (62, 212)], [6, 6, 10, 10]), fill=hull, stroke=ol, sw=5)
    s.path(f"M{P(40, 180)}H{num(216)}", stroke="#ffffff", sw=7, sop=0.9)
    for px in (80, 128, 176):
        s.circle(px, 196, 6, "#8fd8ff", stroke=ol, sw=3)
    water = s.vertical(204, 240, [(0, "#8fd8ff", 0.95), (1, "#3aa0f0", 0.95)])
    s.path(f"M{P(12, 214)}Q{P(38, 202)} {P(64, 214)}T{P(116, 214)}T{P(168, 214)}T{P(220, 214)}T{P(244, 210)}"
           f"V{num(238)}H{num(12)}Z", fill=water)
    s.path(f"M{P(18, 212)}Q{P(38, 203)} {P(64, 214)}T{P(116, 214)}T{P(168, 214)}T{P(220, 214)}", stroke="#ffffff",
           sw=4, sop=0.8)
    return s


def toy_kite():
    s = Svg(AGE, AGE)
    ol = "#2a2f4a"
    top, right, bot, left, mid = (118, 18), (196, 86), (118, 186), (40, 86), (118, 86)
    s.path(f"M{P(*bot)}C{P(126, 210)} {P(170, 200)} {P(176, 222)}C{P(180, 236)} {P(214, 238)} {P(236, 226)}",
           stroke=ol, sw=3.5)
    for (bx, by, ang, col) in ((140, 206, 20, "#ff4f5e"), (180, 228, -10, "#ffd23f"), (222, 232, 15, "#3aa0f0")):
        s.group(f"rotate({num(ang)} {num(bx)} {num(by)})")
        s.path(poly([(bx, by), (bx - 14, by - 9), (bx - 14, by + 9)]) + poly([(bx, by), (bx + 14, by - 9),
                                                                               (bx + 14, by + 9)]),
               fill=col, stroke=ol, sw=3)
        s.end()
    for pts, col in (([top, right, mid], "#ffd23f"), ([right, bot, mid], "#3aa0f0"), ([bot, left, mid], "#ff4f5e"),
                     ([left, top, mid], "#ab6ff2")):
        s.path(poly(pts), fill=col)
    s.path(poly([top, right, bot, left]), fill=s.linear(40, 18, 196, 186, [(0, "#ffffff", 0.3), (0.5, "#ffffff", 0),
                                                                            (1, "#000000", 0.15)]))
    s.path(f"M{P(*top)}L{P(*bot)}M{P(*left)}L{P(*right)}", stroke="#6b3d04", sw=4)
    s.path(rpoly([top, right, bot, left], 4), stroke=ol, sw=5)
    s.path(f"M{P(112, 34)}L{P(58, 84)}", stroke="#ffffff", sw=5, sop=0.7)
    return s


def toy_rocket():
    s = Svg(AGE, AGE)
    ol = "#2a2f4a"
    s.group("rotate(35 128 128)")
    cx = 128
    flame = s.vertical(188, 250, [(0, "#ffe14a"), (0.6, "#ff8a1a"), (1, "#ff4f1a", 0.6)])
    s.path(f"M{P(cx - 20, 188)}C{P(cx - 24, 214)} {P(cx - 6, 236)} {P(cx, 252)}C{P(cx + 6, 236)} {P(cx + 24, 214)} "
           f"{P(cx + 20, 188)}Z", fill=flame, stroke="#c2410a", sw=3)
    s.path(f"M{P(cx - 9, 190)}C{P(cx - 10, 206)} {P(cx - 2, 218)} {P(cx, 228)}C{P(cx + 2, 218)} {P(cx + 10, 206)} "
           f"{P(cx + 9, 190)}Z", fill="#fff7c2")
    red = s.linear(cx - 40, 0, cx + 40, 0, [(0, "#ff8a8a"), (0.5, "#f0444c"), (1, "#b8202c")])
    for side in (-1, 1):
        s.path(rpoly([(cx + side * 30, 130), (cx + side * 58, 176), (cx + side * 56, 200), (cx + side * 30, 184)], 6),
               fill=red, stroke=ol, sw=4.5)
    body = s.linear(cx - 34, 0, cx + 34, 0, [(0, "#d5dde8"), (0.35, "#ffffff"), (1, "#9aa6b8")])
    d = (f"M{P(cx, 14)}C{P(cx + 30, 34)} {P(cx + 36, 80)} {P(cx + 34, 120)}L{P(cx + 30, 190)}H{num(cx - 30)}"
         f"L{P(cx - 34, 120)}C{P(cx - 36, 80)} {P(cx - 30, 34)} {P(cx, 14)}Z")
    s.path(d, fill=body, stroke=ol, sw=5)
    s.path(f"M{P(cx, 14)}C{P(cx + 20, 28)} {P(cx + 28, 46)} {P(cx + 31, 62)}H{num(cx - 31)}"
           f"C{P(cx - 28, 46)} {P(cx - 20, 28)} {P(cx, 14)}Z", fill=red, stroke=ol, sw=4.5)
    s.rect(cx - 30, 170, 60, 20, red, rx=4, stroke=ol, sw=4.5)
    s.circle(cx, 104, 20, "#a0acc0", stroke=ol, sw=4.5)
    s.circle(cx, 104, 13, s.radial(cx - 4, 100, 18, [(0, "#c8f0ff"), (1, "#2f8fe8")]), stroke=ol, sw=3)
    s.circle(cx - 4, 99, 3.5, "#ffffff", opacity=0.9)
    s.path(f"M{P(cx - 22, 74)}V{num(160)}", stroke="#ffffff", sw=6, sop=0.8)
    s.end()
    sparkle(s, 40, 56, 10, 0.95, "#ffcc33")
    sparkle(s, 206, 192, 8, 0.9, "#ffcc33")
    return s


def toy_top():
    s = Svg(AGE, AGE)
    shadow(s, y=236, rx=40, op=0.22)
    ol = "#2a2f4a"
    cx, wy, W, tip = 128, 132, 90, 232

    def half_width(y):
        t = (y - wy) / (tip - wy)
        return W * (1 - t ** 1.5) if t < 1 else 0

    def side(y0, y1, left):
        ys = [y0 + (y1 - y0) * i / 8 for i in range(9)]
        pts = [(cx - half_width(y) if left else cx + half_width(y), y) for y in ys]
        return pts

    bands = [(wy, 158, "#ffd23f"), (158, 186, "#3aa0f0"), (186, tip - 0.5, "#6fe07a")]
    for y0, y1, col in bands:
        w0, w1 = half_width(y0), half_width(y1)
        d = f"M{P(cx - w0, y0)}A{num(w0)} {num(w0 * 0.22)} 0 0 0 {P(cx + w0, y0)}"
        for p in side(y0, y1, False)[1:]:
            d += f"L{P(*p)}"
        if w1 > 0.5:
            d += f"A{num(w1)} {num(w1 * 0.22)} 0 0 1 {P(cx - w1, y1)}"
        for p in reversed(side(y0, y1, True)[:-1]):
            d += f"L{P(*p)}"
        s.path(d + "Z", fill=col)
    s.path(f"M{P(cx - W, wy)}A{num(W)} {num(W * 0.55)} 0 0 1 {P(cx + W, wy)}A{num(W)} {num(W * 0.22)} 0 0 1 "
           f"{P(cx - W, wy)}Z", fill=s.vertical(80, 150, [(0, "#ff8a8a"), (1, "#e0303c")]))
    shade = s.linear(cx - W, 0, cx + W, 0, [(0, "#ffffff", 0.35), (0.4, "#ffffff", 0), (1, "#000000", 0.25)])
    outline = f"M{P(cx - W, wy)}A{num(W)} {num(W * 0.55)} 0 0 1 {P(cx + W, wy)}"
    for p in side(wy, tip, False)[1:]:
        outline += f"L{P(*p)}"
    for p in reversed(side(wy, tip, True)[:-1]):
        outline += f"L{P(*p)}"
    outline += "Z"
    s.path(outline, fill=shade)
    s.path(outline, stroke=ol, sw=5)
    s.rect(cx - 10, 56, 20, 34, s.linear(cx - 10, 0, cx + 10, 0, [(0, "#c98c52"), (1, "#8a5a2c")]), rx=5,
           stroke=ol, sw=4)
    s.circle(cx, 52, 12, "#ff8a8a", stroke=ol, sw=4)
    s.ellipse(96, 100, 18, 8, "#ffffff", opacity=0.75, rot=-15)
    for a0, a1 in ((200, 250), (290, 340)):
        s.path(arc_d(cx, 150, 112, a0, a1), stroke="#8fa3c4", sw=5, sop=0.7)
    return s


def toy_bear():
    s = Svg(AGE, AGE)
    shadow(s, rx=76)
    ol = "#4f2c12"
    fur = s.radial(110, 90, 170, [(0, "#e8b07a"), (0.55, "#c98a52"), (1, "#8a5228")])
    light = "#f3d2ad"
    s.ellipse(128, 182, 60, 50, fur, stroke=ol, sw=5)
    s.ellipse(128, 192, 34, 30, light, opacity=0.9)
    for side in (-1, 1):
        s.ellipse(128 + side * 62, 170, 18, 30, fur, stroke=ol, sw=5, rot=side * -30)
        s.circle(128 + side * 40, 220, 22, fur, stroke=ol, sw=5)
        s.circle(128 + side * 40, 222, 11, light)
        s.circle(128 + side * 58, 56, 25, fur, stroke=ol, sw=5)
        s.circle(128 + side * 58, 56, 12, "#f5a8b8")
    s.circle(128, 96, 58, fur, stroke=ol, sw=5)
    s.ellipse(128, 118, 27, 21, light)
    s.ellipse(128, 108, 10, 7, INK)
    s.path(f"M{P(128, 114)}V{num(122)}M{P(118, 124)}Q{P(128, 132)} {P(138, 124)}", stroke=INK, sw=4)
    for side in (-1, 1):
        s.ellipse(128 + side * 22, 88, 6.5, 8.5, INK)
        s.circle(128 + side * 22 - 2.2, 84.5, 2.6, "#ffffff")
        s.ellipse(128 + side * 38, 112, 8, 5, CHEEK, opacity=0.6)
    # a bow tie
    bow = s.vertical(140, 170, [(0, "#ff8a8a"), (1, "#d8333a")])
    s.path(poly([(128, 156), (102, 142), (102, 170)]) + poly([(128, 156), (154, 142), (154, 170)]), fill=bow,
           stroke="#70131e", sw=4)
    s.circle(128, 156, 7, "#f05a5a", stroke="#70131e", sw=3.5)
    s.ellipse(100, 62, 14, 7, "#ffffff", opacity=0.45, rot=-30)
    return s


AGES = [age_droplet, age_bubble, age_flask, age_potion, age_cauldron, age_crystal, age_crown]
TOYS = [toy_duck, toy_ball, toy_boat, toy_kite, toy_rocket, toy_top, toy_bear]


def build_ages():
    for i, (age, toy) in enumerate(zip(AGES, TOYS)):
        write(f"ages/age_{i}.svg", age())
        write(f"ages/toy_{i}.svg", toy())


def main():
    build_icons()
    build_boosters()
    build_ui()
    build_ages()
    keep = set(WRITTEN)
    # The tutorial hand in ui/ is drawn by make_art.py.
    for folder in ("icons", "ages", "ui"):
        d = os.path.join(HERE, folder)
        if not os.path.isdir(d):
            continue
        for f in os.listdir(d):
            rel = f"{folder}/{f}"
            if f.endswith(".svg") and rel not in keep and rel != "ui/hand.svg":
                os.remove(os.path.join(HERE, rel))
    total = sum(os.path.getsize(os.path.join(HERE, w)) for w in WRITTEN)
    print(f"{len(WRITTEN)} drawings, {total // 1024} KB")


if __name__ == "__main__":
    main()
