#!/usr/bin/env python3
"""Draws the leaderboard's country flags: one SVG per country code of the
region table (assets/config/region_table.json), named by the upper-case
code, under assets/art/flags/.

    python3 assets/art/make_flag_art.py

The flags are small pictures for a leaderboard row, not reference art:
stripes, crosses, triangles, discs and stars in each flag's colours, with
the finer emblems left out or reduced to a shape. Every code of the table
must have a design here; the script stops naming any that has none, and
removes flags of codes the table no longer lists.

Only what the game's SVG rasteriser understands is used: rects, circles,
paths and group transforms.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(HERE, "flags")
W, H = 120, 80

# Colours by letter.
C = {
    "R": "#ce1126", "W": "#ffffff", "B": "#0038a8", "N": "#012169", "G": "#009a44", "Y": "#fcd116",
    "K": "#000000", "O": "#ff8200", "L": "#6cace4", "M": "#8d1b3d", "S": "#00a3dd", "D": "#006233",
    "A": "#00aec7", "T": "#d57800",
}


def col(c):
    return C.get(c, c)


def num(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Flag:
    def __init__(self):
        self.parts = []

    def rect(self, x, y, w, h, c):
        self.parts.append(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" fill="{col(c)}"/>')

    def poly(self, pts, c):
        d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts) + " Z"
        self.parts.append(f'<path d="{d}" fill="{col(c)}"/>')

    def circle(self, cx, cy, r, c):
        self.parts.append(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{col(c)}"/>')

    def star(self, cx, cy, r, c, points=5, inner=0.38, rot=-90):
        pts = []
        for i in range(points * 2):
            rr = r if i % 2 == 0 else r * inner
            a = math.radians(rot + i * 180 / points)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.poly(pts, c)

    def crescent(self, cx, cy, r, c, bg, dx=0.3):
        self.circle(cx, cy, r, c)
        self.circle(cx + r * dx, cy, r * 0.82, bg)

    def group(self, transform, draw):
        self.parts.append(f'<g transform="{transform}">')
        draw(self)
        self.parts.append("</g>")

    def ellipse(self, cx, cy, rx, ry, c):
        self.parts.append(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" fill="{col(c)}"/>')

    def shape(self, d, c):
        self.parts.append(f'<path d="{d}" fill="{col(c)}"/>')

    def svg(self):
        body = "\n  ".join(self.parts)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
                f"  {body}\n</svg>\n")


# --------------------------------------------------------------------------
# Building blocks

def h(*cs, weights=None):
    def draw(f):
        ws = weights or [1] * len(cs)
        total, y = sum(ws), 0.0
        for c, w in zip(cs, ws):
            f.rect(0, y, W, H * w / total + 0.5, c)
            y += H * w / total
    return draw


def v(*cs, weights=None):
    def draw(f):
        ws = weights or [1] * len(cs)
        total, x = sum(ws), 0.0
        for c, w in zip(cs, ws):
            f.rect(x, 0, W * w / total + 0.5, H, c)
            x += W * w / total
    return draw


def bg(c):
    return lambda f: f.rect(0, 0, W, H, c)


def stripes(n, a, b):
    def draw(f):
        for i in range(n):
            f.rect(0, H * i / n, W, H / n + 0.5, a if i % 2 == 0 else b)
    return draw


def nordic(back, cross, inner=None):
    def draw(f):
        f.rect(0, 0, W, H, back)
        f.rect(32, 0, 16, H, cross)
        f.rect(0, 32, W, 16, cross)
        if inner:
            f.rect(36, 0, 8, H, inner)
            f.rect(0, 36, W, 8, inner)
    return draw


def cross(c, t=14):
    return lambda f: (f.rect(W / 2 - t / 2, 0, t, H, c), f.rect(0, H / 2 - t / 2, W, t, c))


def saltire(c, t=12):
    def draw(f):
        d = t / 2
        f.poly([(0, 0), (d * 1.6, 0), (W, H - d * 1.1), (W, H), (W - d * 1.6, H), (0, d * 1.1)], c)
        f.poly([(W, 0), (W, d * 1.1), (d * 1.6, H), (0, H), (0, H - d * 1.1), (W - d * 1.6, 0)], c)
    return draw


def hoist_triangle(c, depth=0.45):
    return lambda f: f.poly([(0, 0), (W * depth, H / 2), (0, H)], c)


def disc(c, r=22, cx=W / 2, cy=H / 2):
    return lambda f: f.circle(cx, cy, r, c)


def star(c, r=14, cx=W / 2, cy=H / 2, points=5, inner=0.38):
    return lambda f: f.star(cx, cy, r, c, points, inner)


def rect(x, y, w, hh, c):
    return lambda f: f.rect(x, y, w, hh, c)


def poly(pts, c):
    return lambda f: f.poly(pts, c)


def diagonal(top, bottom, band=None, edge=None, width=18):
    """Split from bottom-left to top-right; optional band along the split."""
    def draw(f):
        f.poly([(0, 0), (W, 0), (0, H)], top)
        f.poly([(W, 0), (W, H), (0, H)], bottom)
        if edge:
            _band(f, width + 8, edge)
        if band:
            _band(f, width, band)
    return draw


def _band(f, width, c):
    d = width / 2
    f.poly([(0, H - d * 1.2), (W - d * 1.8, 0), (W, 0), (W, d * 1.2), (d * 1.8, H), (0, H)], c)


def union_jack(x=0, y=0, w=W, hh=H):
    def inner(f):
        f.rect(0, 0, W, H, "N")
        saltire("W", 16)(f)
        saltire("R", 6)(f)
        cross("W", 22)(f)
        cross("R", 12)(f)
    return lambda f: f.group(f"translate({num(x)} {num(y)}) scale({num(w / W)} {num(hh / H)})", inner)


def ensign(back="N", extra=None):
    """A blue (or other) field with the union flag in the canton."""
    def draw(f):
        f.rect(0, 0, W, H, back)
        union_jack(0, 0, W / 2, H / 2)(f)
        if extra:
            extra(f)
    return draw


def stars_ring(c, n, r, cx, cy, size=4):
    def draw(f):
        for i in range(n):
            a = math.radians(-90 + 360 * i / n)
            f.star(cx + r * math.cos(a), cy + r * math.sin(a), size, c)
    return draw


def us_flag(f):
    stripes(13, "#b22234", "W")(f)
    f.rect(0, 0, W * 0.4, H * 7 / 13, "#3c3b6e")
    for row in range(5):
        for c in range(6):
            f.circle(5 + c * 8, 5 + row * 8.2, 1.8, "W")


def greek(f):
    stripes(9, "#0d5eaf", "W")(f)
    f.rect(0, 0, 44, H * 5 / 9, "#0d5eaf")
    f.rect(17, 0, 9, H * 5 / 9, "W")
    f.rect(0, H * 2 / 9, 44, H / 9, "W")


def liberia(f):
    stripes(11, "#bf0a30", "W")(f)
    f.rect(0, 0, 40, H * 5 / 11, "#002868")
    f.star(20, H * 2.5 / 11, 10, "W")


def malaysia(f):
    stripes(14, "#cc0001", "W")(f)
    f.rect(0, 0, 60, H * 8 / 14, "#010066")
    f.crescent(22, 23, 14, "Y", "#010066", 0.35)
    f.star(42, 23, 10, "Y", points=14, inner=0.45)


def uruguay(f):
    stripes(9, "W", "#0038a8")(f)
    f.rect(0, 0, 44, H * 5 / 9, "W")
    f.circle(22, 22, 12, "Y")


def seychelles(f):
    f.rect(0, 0, W, H, "G")
    f.poly([(0, H), (0, 0), (40, 0)], "#003f87")
    f.poly([(0, H), (40, 0), (80, 0)], "Y")
    f.poly([(0, H), (80, 0), (W, 0), (W, 26)], "#d62828")
    f.poly([(0, H), (W, 26), (W, 53)], "W")


def nepal(f):
    pts = [(8, 2), (92, 40), (34, 40), (92, 78), (8, 78)]
    f.poly([(x - 3 if x < 50 else x + 3, y) for x, y in pts], "#003893")
    f.poly([(11, 7), (82, 38), (29, 38), (82, 75), (11, 75)], "#dc143c")
    f.circle(27, 27, 6, "W")
    f.circle(27, 58, 8, "W")


def korea(f):
    f.rect(0, 0, W, H, "W")
    f.circle(60, 40, 18, "#0047a0")
    f.parts.append(f'<path d="M42 40 A18 18 0 0 1 78 40 A9 9 0 0 1 60 40 A9 9 0 0 0 42 40 Z" fill="#cd2e3a"/>')
    for x, y in ((22, 16), (98, 16), (22, 64), (98, 64)):
        for i in range(3):
            f.rect(x - 8, y - 6 + i * 5, 16, 3, "K")


def canada(f):
    v("#d52b1e", "W", "#d52b1e", weights=[1, 2, 1])(f)
    leaf = [(60, 16), (64, 26), (70, 22), (68, 36), (78, 30), (76, 40), (82, 42), (70, 50), (72, 56), (62, 54),
            (62, 64), (58, 64), (58, 54), (48, 56), (50, 50), (38, 42), (44, 40), (42, 30), (52, 36), (50, 22),
            (56, 26)]
    f.poly(leaf, "#d52b1e")


def brazil(f):
    f.rect(0, 0, W, H, "#009c3b")
    f.poly([(60, 8), (112, 40), (60, 72), (8, 40)], "#ffdf00")
    f.circle(60, 40, 17, "#002776")


def israel(f):
    f.rect(0, 0, W, H, "W")
    f.rect(0, 8, W, 10, "#0038b8")
    f.rect(0, 62, W, 10, "#0038b8")
    for rot in (-90, 90):
        pts = [(60 + 16 * math.cos(math.radians(rot + k * 120)), 40 + 16 * math.sin(math.radians(rot + k * 120)))
               for k in range(3)]
        f.poly(pts, "#0038b8")
    f.circle(60, 40, 7, "W")


def serrated(hoist, fly, teeth=5, depth=30):
    def draw(f):
        f.rect(0, 0, W, H, fly)
        pts = [(0, 0), (depth, 0)]
        for i in range(teeth):
            y0 = H * i / teeth
            pts += [(depth + 12, y0 + H / teeth / 2), (depth, y0 + H / teeth)]
        pts.append((0, H))
        f.poly(pts, hoist)
    return draw


def jamaica(f):
    f.rect(0, 0, W, H, "#009b3a")
    f.poly([(0, 0), (50, 40), (0, H)], "K")
    f.poly([(W, 0), (70, 40), (W, H)], "K")
    saltire("#fed100", 14)(f)


def panama(f):
    f.rect(0, 0, W, H, "W")
    f.rect(60, 0, 60, 40, "#da121a")
    f.rect(0, 40, 60, 40, "#072357")
    f.star(30, 20, 9, "#072357")
    f.star(90, 60, 9, "#da121a")


def dominican(f):
    f.rect(0, 0, W, H, "W")
    f.rect(0, 0, 52, 32, "#002d62")
    f.rect(68, 48, 52, 32, "#002d62")
    f.rect(68, 0, 52, 32, "#ce1126")
    f.rect(0, 48, 52, 32, "#ce1126")


def tonga(f):
    f.rect(0, 0, W, H, "#c10000")
    f.rect(0, 0, 48, 36, "W")
    f.rect(18, 6, 12, 24, "#c10000")
    f.rect(12, 12, 24, 12, "#c10000")


def bosnia(f):
    f.rect(0, 0, W, H, "#002395")
    f.poly([(34, 0), (92, 0), (92, 80)], "#fecb00")
    for i in range(7):
        f.star(24 + i * 9, 4 + i * 11, 4.5, "W")


def south_africa(f):
    f.rect(0, 0, W, 40, "#e03c31")
    f.rect(0, 40, W, 40, "#001489")
    f.poly([(0, 0), (10, 0), (56, 30), (W, 30), (W, 50), (56, 50), (10, 80), (0, 80)], "W")
    f.poly([(0, 6), (50, 34), (W, 34), (W, 46), (50, 46), (0, 74)], "#007749")
    f.poly([(0, 14), (38, 40), (0, 66)], "#ffb81c")
    f.poly([(0, 20), (30, 40), (0, 60)], "K")


def antigua(f):
    f.rect(0, 0, W, H, "#ce1126")
    f.poly([(0, 0), (W, 0), (60, H)], "K")
    f.circle(60, 20, 12, "#fcd116")
    f.poly([(22, 28), (98, 28), (60, H)], "#0072c6")
    f.poly([(34, 48), (86, 48), (60, H)], "W")


def grenada(f):
    f.rect(0, 0, W, H, "#ce1126")
    f.poly([(10, 10), (110, 10), (60, 40)], "#fcd116")
    f.poly([(10, 70), (110, 70), (60, 40)], "#fcd116")
    f.poly([(10, 10), (60, 40), (10, 70)], "#007a5e")
    f.poly([(110, 10), (60, 40), (110, 70)], "#007a5e")
    f.circle(60, 40, 9, "#ce1126")
    f.star(60, 40, 6, "#fcd116")


def guyana(f):
    f.rect(0, 0, W, H, "#009e49")
    f.poly([(0, 0), (W, 40), (0, H)], "W")
    f.poly([(0, 3), (112, 40), (0, 77)], "#fcd116")
    f.poly([(0, 0), (60, 40), (0, H)], "K")
    f.poly([(0, 4), (54, 40), (0, 76)], "#ce1126")


def seal(c, r=10):
    return disc(c, r)


def combine(*draws):
    def draw(f):
        for d in draws:
            d(f)
    return draw


# --------------------------------------------------------------------------
# The designs, by code

FRENCH = v("#002395", "W", "#ed2939")

DESIGNS = {
    # Europe
    "ad": combine(v("#10069f", "#fedd00", "#d50032"), seal("#c7a300", 8)),
    "al": combine(bg("#e41e20"), poly([(60, 18), (72, 32), (66, 58), (54, 58), (48, 32)], "K")),
    "am": h("#d90012", "#0033a0", "#f2a800"),
    "at": h("#ed2939", "W", "#ed2939"),
    "ba": bosnia,
    "be": v("K", "#fdda24", "#ef3340"),
    "bg": h("W", "#00966e", "#d62612"),
    "by": combine(h("#c8313e", "#4aa657", weights=[2, 1]), rect(0, 0, 14, H, "W"), rect(4, 0, 6, H, "#c8313e")),
    "ch": combine(bg("#da291c"), rect(52, 18, 16, 44, "W"), rect(38, 32, 44, 16, "W")),
    "cy": combine(bg("W"), lambda f: f.ellipse(60, 34, 26, 11, "#d57800"),
                  poly([(40, 54), (58, 50), (58, 54)], "#4e5b31"), poly([(80, 54), (62, 50), (62, 54)], "#4e5b31")),
    "cz": combine(h("W", "#d7141a"), hoist_triangle("#11457e", 0.5)),
    "de": h("K", "#dd0000", "#ffce00"),
    "dk": nordic("#c8102e", "W"),
    "ee": h("#0072ce", "K", "W"),
    "es": combine(h("#aa151b", "#f1bf00", "#aa151b", weights=[1, 2, 1]), rect(28, 30, 12, 20, "#aa151b")),
    "fi": nordic("W", "#002f6c"),
    "fo": nordic("W", "#0065bd", "#ef303e"),
    "fr": FRENCH,
    "gb": union_jack(),
    "ge": combine(bg("W"), cross("#ff0000", 14), star("#ff0000", 6, 30, 16), star("#ff0000", 6, 90, 16),
                  star("#ff0000", 6, 30, 64), star("#ff0000", 6, 90, 64)),
    "gi": combine(h("W", "#da000c", weights=[2, 1]), rect(46, 22, 28, 22, "#da000c")),
    "gr": greek,
    "hr": combine(h("#ff0000", "W", "#171796"), rect(48, 22, 24, 30, "#ff0000"), rect(54, 28, 6, 6, "W"),
                  rect(60, 34, 6, 6, "W"), rect(54, 40, 6, 6, "W"), rect(60, 46, 6, 6, "W")),
    "hu": h("#cd2a3e", "W", "#436f4d"),
    "ie": v("#169b62", "W", "#ff883e"),
    "is": nordic("#02529c", "W", "#dc1e35"),
    "it": v("#009246", "W", "#ce2b37"),
    "lt": h("#fdb913", "#006a44", "#c1272d"),
    "lu": h("#ed2939", "W", "#00a1de"),
    "lv": h("#9e3039", "W", "#9e3039", weights=[2, 1, 2]),
    "mc": h("#ce1126", "W"),
    "mk": combine(bg("#d20000"), lambda f: [f.poly([(60, 40), (60 + 70 * math.cos(math.radians(a - 8)), 40 + 70 * math.sin(math.radians(a - 8))),
                                                     (60 + 70 * math.cos(math.radians(a + 8)), 40 + 70 * math.sin(math.radians(a + 8)))], "#ffe600")
                                             for a in range(0, 360, 45)], disc("#ffe600", 12)),
    "mt": combine(v("W", "#cf142b"), rect(10, 8, 14, 4, "#a0a0a0"), rect(15, 3, 4, 14, "#a0a0a0")),
    "nl": h("#ae1c28", "W", "#21468b"),
    "no": nordic("#ba0c2f", "W", "#00205b"),
    "pl": h("W", "#dc143c"),
    "pt": combine(v("#006600", "#ff0000", weights=[2, 3]), disc("#ffcc00", 14, 48, 40), disc("#ff0000", 8, 48, 40),
                  rect(44, 34, 8, 12, "W")),
    "ro": v("#002b7f", "#fcd116", "#ce1126"),
    "se": nordic("#006aa7", "#fecc00"),
    "si": combine(h("W", "#0000ff", "#ff0000"), poly([(24, 14), (44, 14), (44, 34), (34, 42), (24, 34)], "#0000ff")),
    "sk": combine(h("W", "#0b4ea2", "#ee1c25"), poly([(22, 18), (50, 18), (50, 46), (36, 58), (22, 46)], "#ee1c25"),
                  rect(34, 22, 4, 28, "W"), rect(28, 28, 16, 4, "W")),
    "sm": combine(h("W", "#5eb6e4"), seal("#c7a300", 9)),
    "ua": h("#0057b7", "#ffd700"),
    "va": combine(v("#ffe000", "W"), seal("#c7a300", 9)),
    # Oceania
    "au": ensign("#012169", combine(star("W", 10, 30, 62), star("W", 5, 90, 18), star("W", 5, 76, 40),
                                    star("W", 5, 104, 36), star("W", 5, 90, 66))),
    "ck": ensign("#012169", stars_ring("W", 15, 18, 88, 46, 3.5)),
    "fj": ensign("#68bfe5", poly([(80, 26), (100, 26), (100, 50), (90, 58), (80, 50)], "W")),
    "fm": combine(bg("#75b2dd"), star("W", 7, 60, 22), star("W", 7, 60, 58), star("W", 7, 40, 40), star("W", 7, 80, 40)),
    "ki": combine(h("#ce1126", "#003f87", "W", "#003f87", "W", weights=[5, 1.2, 0.8, 1.2, 0.8]), disc("#fcd116", 11, 60, 38)),
    "mh": combine(bg("#003893"), poly([(0, H), (W, 10), (W, 22)], "#dd7500"), poly([(0, H), (W, 0), (W, 10)], "W"),
                  star("W", 10, 28, 24)),
    "nu": combine(bg("#fedd00"), union_jack(0, 0, W / 2, H / 2), star("#fedd00", 5, 30, 20)),
    "nz": ensign("#012169", combine(star("#c8102e", 6, 90, 18), star("#c8102e", 6, 78, 38), star("#c8102e", 6, 102, 34),
                                    star("#c8102e", 7, 90, 64))),
    "pg": combine(poly([(0, 0), (W, 0), (W, H)], "#ce1126"), poly([(0, 0), (W, H), (0, H)], "K"),
                  star("W", 5, 30, 50), star("W", 5, 42, 62), star("W", 4, 22, 64), star("W", 4, 34, 74),
                  poly([(70, 16), (100, 22), (84, 34)], "#fcd116")),
    "pw": combine(bg("#4aadd6"), disc("#ffde00", 20, 52, 40)),
    "sb": combine(poly([(0, 0), (W, 0), (0, H)], "#0051ba"), poly([(W, 0), (W, H), (0, H)], "#215b33"),
                  lambda f: _band(f, 8, "#fcd116"), star("W", 5, 16, 14), star("W", 5, 34, 14), star("W", 5, 25, 24),
                  star("W", 5, 16, 34), star("W", 5, 34, 34)),
    "to": tonga,
    "tv": ensign("#5b97b1", combine(star("#ffce00", 5, 80, 20), star("#ffce00", 5, 100, 30), star("#ffce00", 5, 72, 50),
                                    star("#ffce00", 5, 96, 62), star("#ffce00", 5, 108, 46))),
    "vu": combine(h("#d21034", "#009543"), poly([(0, 0), (56, 40), (0, H)], "#fdce12"), poly([(0, 6), (48, 40), (0, 74)], "K"),
                  rect(48, 36, 72, 8, "K")),
    "ws": combine(bg("#ce1126"), rect(0, 0, 60, 40, "#002b7f"), star("W", 6, 30, 12), star("W", 5, 20, 22),
                  star("W", 5, 40, 20), star("W", 6, 30, 32)),
    # Africa
    "ao": combine(h("#cc092f", "K"), disc("#ffcb00", 10)),
    "bf": combine(h("#ef2b2d", "#009e49"), star("#fcd116", 14)),
    "bi": combine(bg("#ce1126"), poly([(0, 0), (60, 40), (0, H)], "#1eb53a"), poly([(W, 0), (60, 40), (W, H)], "#1eb53a"),
                  saltire("W", 12), disc("W", 17), star("#ce1126", 5, 60, 32), star("#ce1126", 5, 53, 45), star("#ce1126", 5, 67, 45)),
    "bj": combine(h("#fcd116", "#e8112d"), rect(0, 0, 48, H, "#008751")),
    "bw": h("#75aadb", "W", "K", "W", "#75aadb", weights=[9, 1, 4, 1, 9]),
    "cf": combine(h("#003082", "W", "#289728", "#ffce00"), rect(52, 0, 16, H, "#d21034"), star("#ffce00", 7, 16, 10)),
    "cg": diagonal("#009543", "#dc241f", "#fbde4a", width=22),
    "ci": v("#f77f00", "W", "#009e60"),
    "cm": combine(v("#007a5e", "#ce1126", "#fcd116"), star("#fcd116", 12)),
    "cv": combine(bg("#003893"), rect(0, 44, W, 6, "W"), rect(0, 50, W, 6, "#cf2027"), rect(0, 56, W, 6, "W"),
                  stars_ring("#f7d116", 10, 16, 46, 53, 3)),
    "dj": combine(h("#6ab2e7", "#12ad2b"), hoist_triangle("W", 0.5), star("#d7141a", 8, 18, 40)),
    "dz": combine(v("#006633", "W"), lambda f: f.crescent(62, 40, 18, "#d21034", "W", 0.35), star("#d21034", 7, 72, 40)),
    "eg": combine(h("#ce1126", "W", "K"), seal("#c09300", 9)),
    "eh": combine(h("K", "W", "#007a3d"), hoist_triangle("#c4111b", 0.4), lambda f: f.crescent(62, 40, 10, "#c4111b", "W", 0.3)),
    "er": combine(poly([(0, 0), (W, 0), (W, 40), (0, 0)], "#4189dd"), poly([(0, H), (W, H), (W, 40)], "#12ad2b"),
                  poly([(0, 0), (W, 40), (0, H)], "#ea0437"), disc("#ffc726", 10, 26, 40)),
    "et": combine(h("#078930", "#fcdd09", "#da121a"), disc("#0f47af", 16), star("#fcdd09", 11)),
    "ga": h("#009e60", "#fcd116", "#3a75c4"),
    "gh": combine(h("#ce1126", "#fcd116", "#006b3f"), star("K", 12)),
    "gm": h("#ce1126", "W", "#0c1c8c", "W", "#3a7728", weights=[6, 1, 4, 1, 6]),
    "gn": v("#ce1126", "#fcd116", "#009460"),
    "gq": combine(h("#3e9a00", "W", "#e32118"), hoist_triangle("#0073ce", 0.3), seal("#a0a0a0", 6)),
    "gw": combine(h("#fcd116", "#009e49"), rect(0, 0, 40, H, "#ce1126"), star("K", 10, 20, 40)),
    "ke": combine(h("K", "W", "#bb0000", "W", "#006600", weights=[6, 1, 6, 1, 6]),
                  lambda f: f.ellipse(60, 40, 10, 22, "#bb0000"),
                  rect(58, 20, 4, 40, "K")),
    "km": combine(h("#ffc61e", "W", "#ce1126", "#3a75c4"), hoist_triangle("#3d8e33", 0.45),
                  lambda f: f.crescent(16, 40, 11, "W", "#3d8e33", 0.4)),
    "lr": liberia,
    "ls": combine(h("#00209f", "W", "#009543", weights=[3, 4, 3]), poly([(60, 28), (74, 50), (46, 50)], "K")),
    "ly": combine(h("#e70013", "K", "#239e46", weights=[1, 2, 1]), lambda f: f.crescent(56, 40, 11, "W", "K", 0.35),
                  star("W", 5, 68, 40)),
    "ma": combine(bg("#c1272d"), lambda f: f.star(60, 40, 16, "#006233", inner=0.38), lambda f: f.star(60, 40, 9, "#c1272d", inner=0.38)),
    "mg": combine(h("#fc3d32", "#007e3a"), rect(0, 0, 40, H, "W")),
    "ml": v("#14b53a", "#fcd116", "#ce1126"),
    "mr": combine(bg("#00a95c"), rect(0, 0, W, 10, "#d01c1f"), rect(0, 70, W, 10, "#d01c1f"),
                  lambda f: f.crescent(60, 34, 18, "#ffd700", "#00a95c", 0.0), rect(40, 16, 40, 18, "#00a95c"),
                  lambda f: f.shape("M42 40 A18 18 0 0 0 78 40 A18 12 0 0 1 42 40 Z", "#ffd700"),
                  star("#ffd700", 7, 60, 28)),
    "mu": h("#ea2839", "#1a206d", "#ffd500", "#00a551"),
    "mw": combine(h("K", "#ce1126", "#339e35"), lambda f: f.shape("M44 26 A16 16 0 0 1 76 26 Z", "#ce1126")),
    "mz": combine(h("#009739", "W", "K", "W", "#fce100", weights=[5, 1, 5, 1, 5]), hoist_triangle("#d21034", 0.4),
                  star("#fce100", 8, 16, 40)),
    "na": combine(diagonal("#003580", "#009543", "#d21034", edge="W", width=16), star("#ffce00", 9, 22, 20)),
    "ne": combine(h("#e05206", "W", "#0db02b"), disc("#e05206", 9)),
    "ng": v("#008751", "W", "#008751"),
    "rw": combine(h("#00a1de", "#fad201", "#20603d", weights=[2, 1, 1]), disc("#fad201", 9, 96, 16)),
    "sc": seychelles,
    "sd": combine(h("#d21034", "W", "K"), hoist_triangle("#007229", 0.4)),
    "sl": h("#1eb53a", "W", "#0072c6"),
    "sn": combine(v("#00853f", "#fdef42", "#e31b23"), star("#00853f", 11)),
    "so": combine(bg("#4189dd"), star("W", 18)),
    "st": combine(h("#12ad2b", "#ffce00", "#12ad2b", weights=[2, 3, 2]), hoist_triangle("#d21034", 0.3),
                  star("K", 8, 64, 40), star("K", 8, 92, 40)),
    "sz": combine(h("#3e5eb9", "#ffd900", "#b10c0c", "#ffd900", "#3e5eb9", weights=[3, 1, 8, 1, 3]),
                  lambda f: f.ellipse(60, 40, 26, 12, "W"),
                  lambda f: f.shape("M34 40 A26 12 0 0 0 86 40 Z", "K")),
    "td": v("#002664", "#fecb00", "#c60c30"),
    "tg": combine(h("#006a4e", "#ffce00", "#006a4e", "#ffce00", "#006a4e"), rect(0, 0, 48, 48, "#d21034"), star("W", 14, 24, 24)),
    "tn": combine(bg("#e70013"), disc("W", 20), lambda f: f.crescent(60, 40, 15, "#e70013", "W", 0.3), star("#e70013", 8, 64, 40)),
    "tz": diagonal("#1eb53a", "#00a3dd", "K", edge="#fcd116", width=18),
    "ug": combine(h("K", "#fcdc04", "#d90000", "K", "#fcdc04", "#d90000"), disc("W", 14)),
    "za": south_africa,
    "zm": combine(bg("#198a00"), rect(76, 34, 14, 46, "#de2010"), rect(90, 34, 14, 46, "K"), rect(104, 34, 16, 46, "#ef7d00"),
                  poly([(84, 14), (112, 14), (98, 26)], "#ef7d00")),
    "zw": combine(h("#319208", "#ffd200", "#de2010", "K", "#de2010", "#ffd200", "#319208"),
                  poly([(0, 0), (46, 40), (0, H)], "K"), poly([(0, 4), (40, 40), (0, 76)], "W"), star("#de2010", 9, 14, 40)),
    # Asia
    "af": combine(v("K", "#be0000", "#007a36"), seal("W", 9)),
    "az": combine(h("#00b5e2", "#ef3340", "#509e2f"), lambda f: f.crescent(56, 40, 10, "W", "#ef3340", 0.3), star("W", 5, 68, 40)),
    "bd": combine(bg("#006a4e"), disc("#f42a41", 21, 54, 40)),
    "bn": combine(bg("#f7e017"), poly([(0, 16), (W, 50), (W, 64), (0, 30)], "W"), poly([(0, 30), (W, 64), (W, 76), (0, 42)], "K"),
                  disc("#cf1126", 11)),
    "bt": combine(poly([(0, 0), (W, 0), (0, H)], "#ffd520"), poly([(W, 0), (W, H), (0, H)], "#ff4e12"),
                  lambda f: f.group("rotate(-34 60 40)", lambda g: g.ellipse(60, 40, 26, 10, "W"))),
    "cn": combine(bg("#ee1c25"), star("#ffff00", 13, 22, 22), star("#ffff00", 4, 42, 9), star("#ffff00", 4, 50, 18),
                  star("#ffff00", 4, 50, 30), star("#ffff00", 4, 42, 38)),
    "hk": combine(bg("#de2910"), lambda f: [f.group(f"rotate({a} 60 40)", lambda g: g.ellipse(60, 28, 7, 13, "W"))
                                            for a in range(0, 360, 72)]),
    "id": h("#ce1126", "W"),
    "in": combine(h("#ff9933", "W", "#138808"), disc("#000080", 10), disc("W", 7.5), disc("#000080", 2.5)),
    "jp": combine(bg("W"), disc("#bc002d", 24)),
    "kg": combine(bg("#e8112d"), disc("#ffef00", 20), disc("#e8112d", 12), disc("#ffef00", 8)),
    "kh": combine(h("#032ea1", "#e00025", "#032ea1", weights=[1, 2, 1]), rect(40, 30, 40, 20, "W"), rect(54, 22, 12, 8, "W")),
    "kr": korea,
    "kz": combine(bg("#00afca"), disc("#fec50c", 14), rect(6, 0, 8, H, "#fec50c"), poly([(40, 62), (80, 62), (60, 70)], "#fec50c")),
    "la": combine(h("#ce1126", "#002868", "#ce1126", weights=[1, 2, 1]), disc("W", 14)),
    "lk": combine(bg("#ffbe29"), rect(6, 6, 14, 68, "#00534e"), rect(20, 6, 14, 68, "#eb7400"), rect(40, 6, 74, 68, "#8d153a"),
                  rect(62, 28, 30, 22, "#ffbe29")),
    "mm": combine(h("#fecb00", "#34b233", "#ea2839"), star("W", 24)),
    "mn": combine(v("#c4272f", "#015197", "#c4272f"), rect(14, 24, 12, 36, "#f9cf02"), disc("#f9cf02", 5, 20, 16)),
    "mo": combine(bg("#00785e"), lambda f: f.shape("M40 48 A20 14 0 0 0 80 48 Z", "W"),
                  star("#fbd116", 8, 60, 22), star("#fbd116", 4, 44, 28), star("#fbd116", 4, 76, 28)),
    "mv": combine(bg("#d21034"), rect(24, 18, 72, 44, "#007e3a"), lambda f: f.crescent(64, 40, 14, "W", "#007e3a", 0.35)),
    "my": malaysia,
    "np": nepal,
    "ph": combine(h("#0038a8", "#ce1126"), poly([(0, 0), (60, 40), (0, H)], "W"), disc("#fcd116", 9, 20, 40)),
    "pk": combine(bg("#01411c"), rect(0, 0, 30, H, "W"), lambda f: f.crescent(74, 40, 20, "W", "#01411c", 0.35), star("W", 7, 86, 30)),
    "ru": h("W", "#0039a6", "#d52b1e"),
    "sg": combine(h("#ef3340", "W"), lambda f: f.crescent(26, 20, 13, "W", "#ef3340", 0.4), star("W", 3.5, 36, 12),
                  star("W", 3.5, 44, 18), star("W", 3.5, 40, 27), star("W", 3.5, 32, 27), star("W", 3.5, 30, 18)),
    "th": h("#a51931", "W", "#2d2a4a", "W", "#a51931", weights=[1, 1, 2, 1, 1]),
    "tj": combine(h("#cc0000", "W", "#006600", weights=[2, 3, 2]), poly([(50, 44), (54, 34), (60, 40), (66, 34), (70, 44)], "#f8c300")),
    "tm": combine(bg("#00843d"), rect(14, 0, 22, H, "#d22630"), lambda f: f.crescent(54, 22, 10, "W", "#00843d", 0.35)),
    "tr": combine(bg("#e30a17"), lambda f: f.crescent(46, 40, 20, "W", "#e30a17", 0.27), star("W", 9, 72, 40)),
    "tw": combine(bg("#fe0000"), rect(0, 0, 60, 40, "#000095"), star("W", 13, 30, 20, points=12, inner=0.6), disc("#000095", 7, 30, 20), disc("W", 5.5, 30, 20)),
    "uz": combine(h("#0099b5", "W", "#1eb53a"), rect(0, 26, W, 2, "#ce1126"), rect(0, 52, W, 2, "#ce1126"),
                  lambda f: f.crescent(20, 13, 8, "W", "#0099b5", 0.4)),
    "vn": combine(bg("#da251d"), star("#ffff00", 22)),
    # North America
    "ag": antigua,
    "ai": ensign("#012169", poly([(80, 22), (104, 22), (104, 48), (92, 58), (80, 48)], "W")),
    "aw": combine(bg("#418fde"), rect(0, 52, W, 5, "#fbe122"), rect(0, 62, W, 5, "#fbe122"), star("#ef3340", 10, 20, 18, points=4, inner=0.3)),
    "bb": combine(v("#00267f", "#ffc726", "#00267f"), poly([(60, 22), (64, 56), (56, 56)], "K"), rect(48, 40, 24, 4, "K")),
    "bs": combine(h("#00778b", "#ffc72c", "#00778b"), hoist_triangle("K", 0.4)),
    "bz": combine(bg("#171696"), rect(0, 0, W, 8, "#d90f19"), rect(0, 72, W, 8, "#d90f19"), disc("W", 22)),
    "ca": canada,
    "cr": h("#002b7f", "W", "#ce1126", "W", "#002b7f", weights=[1, 1, 2, 1, 1]),
    "cu": combine(h("#002a8f", "W", "#002a8f", "W", "#002a8f"), hoist_triangle("#cb1515", 0.45), star("W", 9, 18, 40)),
    "dm": combine(bg("#006b3f"), cross("#fcd116", 12), cross("K", 6), disc("#d41c30", 16), stars_ring("#006b3f", 10, 11, 60, 40, 2.2)),
    "do": dominican,
    "gd": grenada,
    "gp": FRENCH,
    "gt": combine(v("#4997d0", "W", "#4997d0"), seal("#6ab187", 10)),
    "hn": combine(h("#0073cf", "W", "#0073cf"), star("#0073cf", 5, 60, 40), star("#0073cf", 5, 44, 34), star("#0073cf", 5, 76, 34),
                  star("#0073cf", 5, 44, 46), star("#0073cf", 5, 76, 46)),
    "ht": combine(h("#00209f", "#d21034"), rect(44, 28, 32, 24, "W"), rect(52, 34, 16, 12, "#016a16")),
    "jm": jamaica,
    "ky": ensign("#012169", poly([(80, 22), (104, 22), (104, 48), (92, 58), (80, 48)], "#c8102e")),
    "mq": FRENCH,
    "ms": ensign("#012169", poly([(80, 22), (104, 22), (104, 48), (92, 58), (80, 48)], "#00a2dd")),
    "mx": combine(v("#006847", "W", "#ce1126"), disc("#8c5a2b", 10)),
    "ni": combine(h("#0067c6", "W", "#0067c6"), poly([(60, 32), (69, 46), (51, 46)], "#24a0d8")),
    "pa": panama,
    "pr": combine(h("#ed0000", "W", "#ed0000", "W", "#ed0000"), hoist_triangle("#0050f0", 0.45), star("W", 9, 18, 40)),
    "sv": combine(h("#0047ab", "W", "#0047ab"), poly([(60, 30), (68, 46), (52, 46)], "#ffd100")),
    "sx": combine(h("#ed2939", "#002395"), hoist_triangle("W", 0.45), disc("#f9d90f", 7, 18, 40)),
    "tt": combine(bg("#ce1126"),
                  poly([(0, 0), (16, 0), (W, 68), (W, H), (104, H), (0, 12)], "W"),
                  poly([(0, 0), (10, 0), (W, 72), (W, H), (110, H), (0, 8)], "K")),
    "us": us_flag,
    "vg": ensign("#012169", poly([(80, 22), (104, 22), (104, 48), (92, 58), (80, 48)], "#00a850")),
    "vi": combine(bg("W"), lambda f: f.ellipse(60, 38, 26, 12, "#fcd116"),
                  poly([(52, 30), (68, 30), (68, 46), (60, 52), (52, 46)], "#0072c6")),
    # South America
    "ar": combine(h("#74acdf", "W", "#74acdf"), disc("#f6b40e", 8)),
    "bo": h("#d52b1e", "#f9e300", "#007934"),
    "br": brazil,
    "cl": combine(h("W", "#d52b1e"), rect(0, 0, 40, 40, "#0039a6"), star("W", 10, 20, 20)),
    "co": h("#fcd116", "#003893", "#ce1126", weights=[2, 1, 1]),
    "ec": combine(h("#ffdd00", "#034ea2", "#ed1c24", weights=[2, 1, 1]), disc("#a0522d", 9)),
    "fk": ensign("#012169", poly([(80, 22), (104, 22), (104, 48), (92, 58), (80, 48)], "#3a75c4")),
    "gf": FRENCH,
    "gy": guyana,
    "pe": v("#d91023", "W", "#d91023"),
    "py": combine(h("#d52b1e", "W", "#0038a8"), disc("#0038a8", 8), disc("W", 6)),
    "sr": combine(h("#377e3f", "W", "#b40a2d", "W", "#377e3f", weights=[2, 1, 4, 1, 2]), star("#ecc81d", 12)),
    "uy": uruguay,
    "ve": combine(h("#ffcc00", "#00247d", "#cf142b"), lambda f: [f.star(60 + 22 * math.cos(math.radians(200 + i * 20)), 48 + 22 * math.sin(math.radians(200 + i * 20)), 3, "W") for i in range(8)]),
    # Middle East
    "ae": combine(h("#00732f", "W", "K"), rect(0, 0, 30, H, "#ff0000")),
    "bh": serrated("W", "#ce1126"),
    "il": israel,
    "iq": combine(h("#ce1126", "W", "K"), rect(36, 36, 48, 8, "#007a3d")),
    "ir": combine(h("#239f40", "W", "#da0000"), disc("#da0000", 6)),
    "jo": combine(h("K", "W", "#007a3d"), hoist_triangle("#ce1126", 0.45), star("W", 6, 18, 40, points=7)),
    "kw": combine(h("#007a3d", "W", "#ce1126"), poly([(0, 0), (30, 26), (30, 54), (0, H)], "K")),
    "lb": combine(h("#ed1c24", "W", "#ed1c24", weights=[1, 2, 1]), poly([(60, 24), (76, 54), (44, 54)], "#00a651")),
    "om": combine(h("W", "#db161b", "#008000"), rect(0, 0, 40, H, "#db161b"), rect(0, 26, 40, 28, "#db161b")),
    "qa": serrated("W", "#8a1538", teeth=9, depth=38),
    "sa": combine(bg("#006c35"), rect(30, 26, 60, 14, "W"), rect(30, 50, 60, 4, "W")),
    "sy": combine(h("#ce1126", "W", "K"), star("#007a3d", 8, 44, 40), star("#007a3d", 8, 76, 40)),
    "ye": h("#ce1126", "W", "K"),
}


def main():
    with open(os.path.join(ROOT, "assets", "config", "region_table.json"), encoding="utf-8") as f:
        table = json.load(f)
    codes = {"us"}
    for region in table["regions"]:
        codes.update(region["countries"].keys())
    missing = sorted(codes - DESIGNS.keys())
    if missing:
        sys.exit("no flag design for: " + " ".join(missing))
    os.makedirs(OUT, exist_ok=True)
    for code in sorted(codes):
        flag = Flag()
        DESIGNS[code](flag)
        with open(os.path.join(OUT, code.upper() + ".svg"), "w", encoding="utf-8") as out:
            out.write(flag.svg())
    for name in os.listdir(OUT):
        if name.endswith(".svg") and name[:-4].lower() not in codes:
            os.remove(os.path.join(OUT, name))
    print(f"{len(codes)} flags in {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
