#!/usr/bin/env python3
"""Draws the play field's vector art and writes its sprite manifests.

Run it after changing any shape or colour below:

    python3 assets/art/make_art.py

It rewrites the SVG files under assets/art/ and the two manifests
assets/config/game_resources.json and assets/config/theme_data.json, so the
inner shapes listed for the tube skins always match the glass that was drawn.

Only what the game's SVG rasteriser understands is used: paths, rects,
circles and ellipses, linear and radial gradients, fill and stroke opacity.
No filters, masks, clip paths, text or style sheets.
"""

import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
CONFIG = os.path.join(ASSETS, "config")

# Tube slot of the play field and the liquid column it must show.
TUBE_W, TUBE_H = 136, 479
LAYER, LAYERS = 100, 4
GLOW_PAD = 24


# --------------------------------------------------------------------------
# SVG writing

def num(v):
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def pts_path(pts, closed=True):
    out = [f"M{num(pts[0][0])} {num(pts[0][1])}"]
    for x, y in pts[1:]:
        out.append(f"L{num(x)} {num(y)}")
    if closed:
        out.append("Z")
    return "".join(out)


class Svg:
    def __init__(self, w, h, prefix="g"):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0
        self.prefix = prefix

    def gid(self):
        self._ids += 1
        return f"{self.prefix}{self._ids}"

    def linear(self, x1, y1, x2, y2, stops, user=True):
        i = self.gid()
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join(stop(*st) for st in stops)
        self.defs.append(
            f'<linearGradient id="{i}"{units} x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}">'
            f"{s}</linearGradient>")
        return f"url(#{i})"

    def radial(self, cx, cy, r, stops, fx=None, fy=None):
        i = self.gid()
        f = ""
        if fx is not None:
            f = f' fx="{num(fx)}" fy="{num(fy)}"'
        s = "".join(stop(*st) for st in stops)
        self.defs.append(
            f'<radialGradient id="{i}" gradientUnits="userSpaceOnUse" cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{f}>'
            f"{s}</radialGradient>")
        return f"url(#{i})"

    def add(self, text):
        self.body.append(text)

    def path(self, d, fill="none", opacity=None, stroke=None, sw=None, sop=None, evenodd=False, cap=None):
        a = [f'<path d="{d}" fill="{fill}"']
        if opacity is not None and fill != "none":
            a.append(f' fill-opacity="{num3(opacity)}"')
        if evenodd:
            a.append(' fill-rule="evenodd"')
        if stroke:
            a.append(f' stroke="{stroke}" stroke-width="{num(sw)}" stroke-linejoin="round"')
            if sop is not None:
                a.append(f' stroke-opacity="{num3(sop)}"')
            if cap:
                a.append(f' stroke-linecap="{cap}"')
        a.append("/>")
        self.body.append("".join(a))

    def rect(self, x, y, w, h, fill, rx=0, opacity=None, stroke=None, sw=None, sop=None):
        a = [f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"']
        if rx:
            a.append(f' rx="{num(rx)}"')
        a.append(f' fill="{fill}"')
        if opacity is not None:
            a.append(f' fill-opacity="{num3(opacity)}"')
        if stroke:
            a.append(f' stroke="{stroke}" stroke-width="{num(sw)}"')
            if sop is not None:
                a.append(f' stroke-opacity="{num3(sop)}"')
        a.append("/>")
        self.body.append("".join(a))

    def circle(self, cx, cy, r, fill, opacity=None, stroke=None, sw=None, sop=None):
        a = [f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{fill}"']
        if opacity is not None and fill != "none":
            a.append(f' fill-opacity="{num3(opacity)}"')
        if stroke:
            a.append(f' stroke="{stroke}" stroke-width="{num(sw)}"')
            if sop is not None:
                a.append(f' stroke-opacity="{num3(sop)}"')
        a.append("/>")
        self.body.append("".join(a))

    def ellipse(self, cx, cy, rx, ry, fill, opacity=None, stroke=None, sw=None, sop=None):
        a = [f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" fill="{fill}"']
        if opacity is not None and fill != "none":
            a.append(f' fill-opacity="{num3(opacity)}"')
        if stroke:
            a.append(f' stroke="{stroke}" stroke-width="{num(sw)}"')
            if sop is not None:
                a.append(f' stroke-opacity="{num3(sop)}"')
        a.append("/>")
        self.body.append("".join(a))

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.w)}" height="{num(self.h)}" '
                f'viewBox="0 0 {num(self.w)} {num(self.h)}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"


def num3(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return s or "0"


def stop(offset, color, alpha=1.0):
    a = "" if alpha >= 1 else f' stop-opacity="{num3(alpha)}"'
    return f'<stop offset="{num3(offset)}" stop-color="{color}"{a}/>'


WRITTEN = []


def write(rel, svg):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(svg.text() if isinstance(svg, Svg) else svg)
    WRITTEN.append(rel)
    return "art/" + rel


# --------------------------------------------------------------------------
# Convex geometry. Polygons are lists of (x, y) in screen order (y down),
# clockwise on screen, which is a positive shoelace sum with y down.

def shoelace(poly):
    return sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly))) / 2


def line_intersect(p, d, q, e):
    den = d[0] * e[1] - d[1] * e[0]
    t = ((q[0] - p[0]) * e[1] - (q[1] - p[1]) * e[0]) / den
    return (p[0] + d[0] * t, p[1] + d[1] * t)


def offset_base(poly, dist, fixed_edges=()):
    """Moves each edge outward by dist (edges in fixed_edges stay) and
    intersects neighbours: the outline of a convex polygon grown by dist."""
    n = len(poly)
    lines = []
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        d = (b[0] - a[0], b[1] - a[1])
        ln = math.hypot(*d)
        nx, ny = d[1] / ln, -d[0] / ln
        k = 0 if i in fixed_edges else dist
        lines.append(((a[0] + nx * k, a[1] + ny * k), d))
    out = []
    for i in range(n):
        p, d = lines[i - 1]
        q, e = lines[i]
        out.append(line_intersect(p, d, q, e))
    return out


def rounded(poly, radii, step_deg=6.0):
    """Replaces corner i of a convex polygon with an arc of radius radii[i]."""
    n = len(poly)
    out = []
    for i in range(n):
        v, r = poly[i], radii[i]
        if r <= 0.01:
            out.append(v)
            continue
        p, q = poly[i - 1], poly[(i + 1) % n]
        u1 = norm((p[0] - v[0], p[1] - v[1]))
        u2 = norm((q[0] - v[0], q[1] - v[1]))
        theta = math.acos(max(-1.0, min(1.0, u1[0] * u2[0] + u1[1] * u2[1])))
        t = r / math.tan(theta / 2)
        bis = norm((u1[0] + u2[0], u1[1] + u2[1]))
        c = (v[0] + bis[0] * r / math.sin(theta / 2), v[1] + bis[1] * r / math.sin(theta / 2))
        t1 = (v[0] + u1[0] * t, v[1] + u1[1] * t)
        t2 = (v[0] + u2[0] * t, v[1] + u2[1] * t)
        a1 = math.atan2(t1[1] - c[1], t1[0] - c[0])
        a2 = math.atan2(t2[1] - c[1], t2[0] - c[0])
        da = a2 - a1
        while da > math.pi:
            da -= 2 * math.pi
        while da < -math.pi:
            da += 2 * math.pi
        steps = max(1, int(math.ceil(abs(math.degrees(da)) / step_deg)))
        for s in range(steps + 1):
            a = a1 + da * s / steps
            out.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    return dedupe(out)


def dedupe(pts, eps=0.05):
    out = []
    for p in pts:
        if not out or math.hypot(p[0] - out[-1][0], p[1] - out[-1][1]) > eps:
            out.append(p)
    if len(out) > 2 and math.hypot(out[0][0] - out[-1][0], out[0][1] - out[-1][1]) <= eps:
        out.pop()
    # drop points that lie on a straight line between their neighbours
    res = []
    n = len(out)
    for i in range(n):
        a, b, c = out[i - 1], out[i], out[(i + 1) % n]
        cross = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
        if abs(cross) > 1e-3:
            res.append(b)
    return res


def norm(v):
    ln = math.hypot(*v)
    return (v[0] / ln, v[1] / ln)


def hull(points):
    pts = sorted(set((round(x, 3), round(y, 3)) for x, y in points))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    h = lower[:-1] + upper[:-1]
    # monotone chain gives counter-clockwise in y-up terms = clockwise on screen? check the sign
    if shoelace(h) < 0:
        h.reverse()
    return h


def simplify(poly, tol=0.2):
    """Drops vertices that sit within tol of the line through their neighbours."""
    pts = list(poly)
    changed = True
    while changed and len(pts) > 3:
        changed = False
        out = []
        i = 0
        n = len(pts)
        keep = [True] * n
        for i in range(n):
            if not keep[i - 1]:
                continue
            a, b, c = pts[i - 1], pts[i], pts[(i + 1) % n]
            ln = math.hypot(c[0] - a[0], c[1] - a[1])
            dist = abs((c[0] - a[0]) * (a[1] - b[1]) - (a[0] - b[0]) * (c[1] - a[1])) / ln if ln else 0
            if dist < tol:
                keep[i] = False
                changed = True
        out = [p for p, k in zip(pts, keep) if k]
        pts = out
    return pts


def grow(poly, d, dirs=24):
    """Minkowski sum of a convex polygon with a disc of radius d."""
    pts = []
    for x, y in poly:
        for k in range(dirs):
            a = 2 * math.pi * k / dirs
            pts.append((x + d * math.cos(a), y + d * math.sin(a)))
    return hull(pts)


def x_at(poly, y, side):
    """Leftmost (side=-1) or rightmost (side=1) x of a convex polygon at height y."""
    xs = []
    n = len(poly)
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        if (a[1] - y) * (b[1] - y) <= 0 and a[1] != b[1]:
            t = (y - a[1]) / (b[1] - a[1])
            xs.append(a[0] + (b[0] - a[0]) * t)
    if not xs:
        return None
    return min(xs) if side < 0 else max(xs)


def band(poly_out, poly_in, y1, y2, side, step=6):
    """The strip between two nested convex outlines on one side, from y1 to y2."""
    ys = []
    y = y1
    while y < y2:
        ys.append(y)
        y += step
    ys.append(y2)
    left = [(x_at(poly_out, y, side), y) for y in ys]
    right = [(x_at(poly_in, y, side), y) for y in reversed(ys)]
    return [p for p in left + right if p[0] is not None]


def polygon_area_below(poly, ycut):
    """Area of a convex polygon where y >= ycut (clip then shoelace)."""
    out = []
    n = len(poly)
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        ina, inb = a[1] >= ycut, b[1] >= ycut
        if ina:
            out.append(a)
        if ina != inb:
            t = (ycut - a[1]) / (b[1] - a[1])
            out.append((a[0] + (b[0] - a[0]) * t, ycut))
    return abs(shoelace(out)) if len(out) >= 3 else 0.0


def width_at(poly, y):
    return x_at(poly, y, 1) - x_at(poly, y, -1)


# --------------------------------------------------------------------------
# Tube skins

CX = TUBE_W / 2


class Shape:
    """A tube's inside as a convex base polygon with rounded corners. Vertex
    0 and 1 are the left and right ends of the mouth."""

    def __init__(self, base, radii, wall, lip, stand=False):
        self.base, self.radii, self.wall, self.lip, self.stand = base, radii, wall, lip, stand

    def inner(self, step=6.0):
        return rounded(self.base, self.radii, step)

    def grown(self, d, step=6.0):
        base = offset_base(self.base, d, fixed_edges={0})
        return rounded(base, [r + d if r > 0 else 0 for r in self.radii], step)

    def mouth_y(self):
        return self.base[0][1]

    def bottom_y(self):
        return max(y for _, y in self.inner())

    def outer_bottom_y(self):
        return max(y for _, y in self.grown(self.wall))

    def liquid_bottom(self):
        """Where the first layer's bottom edge goes so that it holds as much
        liquid as a full-width layer: a round or pointed bottom would
        otherwise make the first layer look short."""
        poly = self.inner(2.0)
        lo, hi = self.mouth_y() + LAYER, self.bottom_y()
        for _ in range(60):
            mid = (lo + hi) / 2
            top = mid - LAYER
            if polygon_area_below(poly, top) > LAYER * width_at(poly, top):
                lo = mid
            else:
                hi = mid
        return (lo + hi) / 2


def make_shape(kind, hw, wall, lip, stand=False, **k):
    top = 22 if not stand else 16
    # the column's top edge sits this far below the mouth
    headroom = 30
    want = top + headroom + LAYERS * LAYER  # liquid bottom
    bottom = want + 10  # first guess, corrected below
    for _ in range(3):
        shape = build_shape(kind, hw, wall, lip, top, bottom, stand, **k)
        bottom += want - shape.liquid_bottom()
    return build_shape(kind, hw, wall, lip, top, bottom, stand, **k)


def build_shape(kind, hw, wall, lip, top, bottom, stand, **k):
    l, r = CX - hw, CX + hw
    if kind == "round":
        base = [(l, top), (r, top), (r, bottom), (l, bottom)]
        radii = [0, 0, hw, hw]
    elif kind == "square":
        rc = k.get("corner", 14)
        base = [(l, top), (r, top), (r, bottom), (l, bottom)]
        radii = [0, 0, rc, rc]
    elif kind == "flask":
        bw = k["bottom_hw"]
        base = [(l, top), (r, top), (CX + bw, bottom), (CX - bw, bottom)]
        radii = [0, 0, k.get("corner", 22), k.get("corner", 22)]
    elif kind == "vee":
        depth = k.get("depth", 60)
        base = [(l, top), (r, top), (r, bottom - depth), (CX, bottom), (l, bottom - depth)]
        radii = [0, 0, 26, 14, 26]
    elif kind == "crystal":
        ch = k.get("chamfer", 28)
        base = [(l, top), (r, top), (r, bottom - ch), (r - ch, bottom), (l + ch, bottom), (l, bottom - ch)]
        radii = [0, 0, 6, 6, 6, 6]
    else:
        raise ValueError(kind)
    # the rounded bottom of "round" meets at a single point; nudge the base
    # so the arcs have a short flat between them (keeps corners convex).
    if kind == "round":
        base[2] = (r, bottom)
        base[3] = (l, bottom)
        radii = [0, 0, hw - 0.01, hw - 0.01]
    return Shape(base, radii, wall, lip, stand)


# Looks: colours and details of the glass.
GLASS = {
    "clear": dict(tint="#ffffff", wall_op=(0.85, 0.5, 0.6), outline="#0b1730", outline_op=0.38),
    "blue": dict(tint="#dff4ff", wall_op=(0.9, 0.55, 0.65), outline="#0b2140", outline_op=0.4),
    "frost": dict(tint="#f4fbff", wall_op=(0.95, 0.75, 0.8), outline="#16304f", outline_op=0.35),
}


def lip_rect(shape):
    lip = shape.lip
    y0 = shape.mouth_y() - lip["h"] + lip.get("below", 2)
    return (CX - lip["hw"], y0, 2 * lip["hw"], lip["h"])


def silhouette(shape):
    """The outline the selection glow hugs: the glass wall carried up to the
    top of the rim (and down to the foot of a standing tube). The rim's and
    the foot's overhang are left out, so the glow follows the wall closely;
    they are drawn over the glow anyway."""
    wall = shape.grown(shape.wall)
    x, y, w, h = lip_rect(shape)
    mouth = shape.mouth_y()
    pts = wall + [(x_at(wall, mouth + 0.01, -1), y), (x_at(wall, mouth + 0.01, 1), y)]
    if shape.stand:
        fx, fy, fw, fh = stand_rect(shape)
        xl = min(p[0] for p in wall)
        xr = max(p[0] for p in wall)
        pts += [(xl, fy + fh), (xr, fy + fh)]
    return hull(pts)


def stand_points(shape):
    fx, fy, fw, fh = stand_rect(shape)
    return [(fx, fy + fh), (fx + fw, fy + fh), (fx + 8, fy), (fx + fw - 8, fy)]


def stand_rect(shape):
    ob = shape.outer_bottom_y()
    w = 2 * (shape.lip["hw"] - 2)
    return (CX - w / 2, ob - 6, w, TUBE_H - 2 - (ob - 6))


def open_outline(poly, mouth_y):
    """The outline without its mouth edge, from the left end round the
    bottom to the right end (for strokes)."""
    # poly starts at the mouth's left end and runs clockwise: right end next
    pts = poly[1:] + poly[:1]
    return list(reversed(pts))


def draw_glass(shape, look, extras=(), prefix="g"):
    s = Svg(TUBE_W, TUBE_H, prefix)
    g = GLASS[look["glass"]]
    inner = shape.inner()
    outer = shape.grown(shape.wall)
    mouth = shape.mouth_y()
    bottom = shape.bottom_y()
    xl = min(x for x, _ in outer)
    xr = max(x for x, _ in outer)

    if shape.stand:
        draw_stand(s, shape, look)

    # Cylinder shading over the liquid: darker at both walls.
    shade = s.linear(xl, 0, xr, 0, [(0, "#061020", 0.22), (0.2, "#061020", 0.0), (0.7, "#ffffff", 0.0),
                                    (0.86, "#ffffff", 0.07), (1, "#061020", 0.24)])
    s.path(pts_path(inner), fill=shade)
    if look.get("frost"):
        fr = s.linear(xl, 0, xr, 0, [(0, "#ffffff", 0.5), (0.16, "#ffffff", 0.2), (0.34, "#ffffff", 0.05),
                                     (0.66, "#ffffff", 0.05), (0.84, "#ffffff", 0.18), (1, "#ffffff", 0.45)])
        s.path(pts_path(inner), fill=fr)
        # frosted upper band, above the liquid column
        top_band = [(x, y) for x, y in inner if y < mouth + 1] + [(x_at(inner, mouth + 26, 1), mouth + 26),
                                                                   (x_at(inner, mouth + 26, -1), mouth + 26)]
        fb = s.linear(0, mouth, 0, mouth + 26, [(0, "#ffffff", 0.3), (1, "#ffffff", 0.0)])
        s.path(pts_path(top_band), fill=fb)

    # The glass wall.
    wo = g["wall_op"]
    wall = s.linear(xl, 0, xr, 0, [(0, g["tint"], wo[0]), (0.5, g["tint"], wo[1]), (1, g["tint"], wo[2])])
    s.path(pts_path(outer) + pts_path(inner), fill=wall, evenodd=True)
    s.path(pts_path(open_outline(outer, mouth), closed=False), stroke=g["outline"], sw=2.2, sop=g["outline_op"])
    s.path(pts_path(open_outline(inner, mouth), closed=False), stroke="#ffffff", sw=1.2, sop=0.45)

    # Gloss: a broad soft sheen and a narrow bright streak down the left
    # wall, a thin one on the right.
    y1, y2 = mouth + 30, bottom - look.get("gloss_end", 70)
    gw = look.get("gloss_w", 10)
    broad = s.linear(0, y1, 0, y2, [(0, "#ffffff", 0), (0.15, "#ffffff", 0.2), (0.8, "#ffffff", 0.14),
                                    (1, "#ffffff", 0)])
    s.path(pts_path(band(shape.grown(-4), shape.grown(-6 - 1.6 * gw), y1, y2, -1)), fill=broad)
    a = shape.grown(-7)
    b = shape.grown(-7 - 0.6 * gw)
    gl = s.linear(0, y1, 0, y2, [(0, "#ffffff", 0), (0.1, "#ffffff", 0.7), (0.7, "#ffffff", 0.55),
                                 (1, "#ffffff", 0)])
    s.path(pts_path(band(a, b, y1, y2, -1)), fill=gl)
    a2 = shape.grown(-6)
    b2 = shape.grown(-10)
    gr = s.linear(0, y1, 0, y2, [(0, "#ffffff", 0), (0.25, "#ffffff", 0.32), (0.85, "#ffffff", 0.2),
                                 (1, "#ffffff", 0)])
    s.path(pts_path(band(a2, b2, y1 + 50, y2 - 10, 1)), fill=gr)
    # a short dash under the streak
    dash_y = y2 + 12
    if dash_y + 18 < bottom - 16:
        xa, xb = x_at(a, dash_y + 7, -1), x_at(b, dash_y + 7, -1)
        s.rect(xa, dash_y, xb - xa, 14, "#ffffff", rx=(xb - xa) / 2, opacity=0.55)
    # glint along the bottom
    rim = shape.grown(-8)
    glint = [(x, y) for x, y in rim if y > bottom - 40 and x > CX + 4]
    if len(glint) >= 2:
        glint.sort(key=lambda p: -p[1])
        s.path(pts_path(glint, closed=False), stroke="#ffffff", sw=4, sop=0.35, cap="round")

    for e in extras:
        e(s, shape, look)
    draw_lip(s, shape, look)
    return s


def draw_lip(s, shape, look):
    x, y, w, h = lip_rect(shape)
    kind = look.get("lip", "glass")
    r = shape.lip.get("r", h / 2)
    if kind == "gold":
        fill = s.linear(0, y, 0, y + h, [(0, "#fff2b8"), (0.35, "#f1c24e"), (0.7, "#c98a1c"), (1, "#f6d270")])
        s.rect(x, y, w, h, fill, rx=r, stroke="#6e4508", sw=1.8, sop=0.7)
        s.rect(x + 8, y + 2.5, w - 16, 3, "#ffffff", rx=1.5, opacity=0.75)
        return
    tint = GLASS[look["glass"]]["tint"]
    fill = s.linear(0, y, 0, y + h, [(0, "#ffffff", 0.98), (0.45, tint, 0.85), (1, "#c9d9ea", 0.9)])
    s.rect(x, y, w, h, fill, rx=r, stroke=GLASS[look["glass"]]["outline"], sw=2, sop=0.45)
    s.rect(x + 10, y + 3, w * 0.45, 3, "#ffffff", rx=1.5, opacity=0.9)
    s.rect(x + w * 0.62, y + 3, w * 0.14, 3, "#ffffff", rx=1.5, opacity=0.6)


def gold_band(s, shape, look):
    y = shape.mouth_y() + 12
    xl = x_at(shape.grown(shape.wall), y, -1)
    xr = x_at(shape.grown(shape.wall), y, 1)
    fill = s.linear(0, y, 0, y + 7, [(0, "#fff0b0"), (0.5, "#e0a83a"), (1, "#a86f12")])
    s.rect(xl - 1, y, xr - xl + 2, 7, fill, rx=2, stroke="#6e4508", sw=1, sop=0.5)
    # a small gem on the band
    s.circle(CX, y + 3.5, 4.5, "#fff7d6", stroke="#9b6a12", sw=1.2)


def crystal_facets(s, shape, look):
    inner = shape.inner()
    mouth, bottom = shape.mouth_y(), shape.bottom_y()
    for fx, op in ((-0.55, 0.16), (-0.18, 0.1), (0.22, 0.1), (0.58, 0.14)):
        x = CX + fx * (shape.base[1][0] - CX)
        y1, y2 = mouth + 6, bottom - 36
        s.path(f"M{num(x)} {num(y1)}L{num(x)} {num(y2)}", stroke="#ffffff", sw=1.6, sop=op)
    # chamfer edges
    ch = shape.base[2]
    s.path(pts_path([(shape.base[5][0] + 3, shape.base[5][1] - 4), (shape.base[4][0] + 3, shape.base[4][1] - 4)],
                    closed=False), stroke="#ffffff", sw=2, sop=0.3, cap="round")
    s.path(pts_path([(ch[0] - 3, ch[1] - 4), (shape.base[3][0] - 3, shape.base[3][1] - 4)], closed=False),
           stroke="#ffffff", sw=2, sop=0.2, cap="round")
    # tiny sparkles
    for (px, py, r) in ((CX - 30, mouth + 40, 3), (CX + 28, bottom - 80, 2.4)):
        sparkle(s, px, py, r * 3, 0.8)


def sparkle(s, x, y, r, op):
    k = r * 0.22
    pts = [(x, y - r), (x + k, y - k), (x + r, y), (x + k, y + k), (x, y + r), (x - k, y + k), (x - r, y),
           (x - k, y - k)]
    s.path(pts_path(pts), fill="#ffffff", opacity=op)


def frost_speckles(s, shape, look):
    rng = random.Random(7)
    inner = shape.inner()
    mouth, bottom = shape.mouth_y(), shape.bottom_y()
    for _ in range(34):
        y = rng.uniform(mouth + 6, bottom - 20)
        side = rng.choice((-1, 1))
        xw = x_at(inner, y, side)
        if xw is None:
            continue
        x = xw - side * rng.uniform(2, 12)
        s.circle(x, y, rng.uniform(0.8, 2.2), "#ffffff", opacity=rng.uniform(0.25, 0.55))


def draw_stand(s, shape, look):
    fx, fy, fw, fh = stand_rect(shape)
    g = GLASS[look["glass"]]
    gold = look.get("lip") == "gold"
    top = "#fff1b8" if gold else "#ffffff"
    mid = "#d9a23a" if gold else "#cfe0f0"
    low = "#9a6812" if gold else "#93a9c2"
    body = s.linear(0, fy, 0, fy + fh, [(0, top, 0.95), (0.55, mid, 0.92), (1, low, 0.95)])
    pts = [(fx + 10, fy), (fx + fw - 10, fy), (fx + fw, fy + fh - 5), (fx + fw - 5, fy + fh),
           (fx + 5, fy + fh), (fx, fy + fh - 5)]
    s.path(pts_path(pts), fill=body, stroke=g["outline"], sw=1.8, sop=0.45)
    s.rect(fx + 14, fy + 3, fw - 28, 2.5, "#ffffff", rx=1.2, opacity=0.8)


def draw_mask(shape):
    s = Svg(TUBE_W, TUBE_H)
    s.path(pts_path(shape.inner()), fill="#ffffff")
    return s


def draw_glow(shape):
    W, H = TUBE_W + 2 * GLOW_PAD, TUBE_H + 2 * GLOW_PAD
    s = Svg(W, H)
    sil = [(x + GLOW_PAD, y + GLOW_PAD) for x, y in silhouette(shape)]
    rings = 9
    prev = grow(sil, 0.5, 12)
    for k in range(rings):
        d = 1.5 + (GLOW_PAD - 2) * ((k + 1) / rings) ** 1.15
        cur = simplify(grow(sil, d, 32), 0.12)
        op = 0.75 * (1 - k / rings) ** 1.7
        s.path(pts_path(cur) + pts_path(list(reversed(prev))), fill="#ffffff", opacity=op, evenodd=True)
        prev = cur
    return s


def skin_table(stand=False):
    """The tube skins in shop order: name, shape, look, extra details."""
    rim = dict(hw=60, h=16)
    st = dict(stand=stand)
    return [
        ("classic", make_shape("round", 46, 5, rim, **st), dict(glass="clear"), ()),
        ("square", make_shape("square", 48, 7, dict(hw=58, h=14, r=4), corner=14, **st), dict(glass="blue"), ()),
        ("flask", make_shape("flask", 36, 5, dict(hw=47, h=16), bottom_hw=57, corner=22, **st), dict(glass="clear"),
         ()),
        ("slim", make_shape("round", 38, 4, dict(hw=50, h=14), **st), dict(glass="clear", gloss_w=8), ()),
        ("frosted", make_shape("round", 46, 6, rim, **st), dict(glass="frost", frost=True), (frost_speckles,)),
        ("gold", make_shape("round", 46, 5, rim, **st), dict(glass="clear", lip="gold"), (gold_band,)),
        ("vee", make_shape("vee", 46, 5, dict(hw=58, h=16), depth=48, **st), dict(glass="blue"), ()),
        ("crystal", make_shape("crystal", 48, 6, dict(hw=60, h=14, r=3), chamfer=28, **st), dict(glass="blue"),
         (crystal_facets,)),
    ]


def modern_skin():
    """The newer default look: a wider, thinner-walled tube with a slim rim."""
    return ("modern", make_shape("round", 48, 4, dict(hw=55, h=12, r=5)), dict(glass="blue", gloss_w=14), ())


# --------------------------------------------------------------------------
# Seals: a stopper or cap that drops onto a completed tube. Drawn on a
# SEAL_W x SEAL_H canvas; canvas row SEAL_SEAT rests SEAL_DEPTH units below
# the mouth.

SEAL_W, SEAL_H, SEAL_SEAT, SEAL_DEPTH = 140, 96, 86, 14


def seal_canvas():
    return Svg(SEAL_W, SEAL_H)


def cork(width, dark=False):
    s = seal_canvas()
    cx, bot = SEAL_W / 2, SEAL_SEAT
    top = bot - 58
    wt, wb = width / 2, width / 2 - 5
    body = s.linear(cx - wt, 0, cx + wt, 0, [(0, "#a8683a"), (0.3, "#d89a62"), (0.65, "#c98650"), (1, "#8e5228")])
    pts = [(cx - wt, top), (cx + wt, top), (cx + wb, bot - 5), (cx + wb - 5, bot), (cx - wb + 5, bot),
           (cx - wb, bot - 5)]
    s.path(pts_path(pts), fill=body, stroke="#5e3416", sw=2)
    rng = random.Random(int(width))
    for _ in range(int(width / 3)):
        x = rng.uniform(cx - wb + 6, cx + wb - 6)
        y = rng.uniform(top + 10, bot - 6)
        s.ellipse(x, y, rng.uniform(1.2, 2.8), rng.uniform(0.8, 1.8), "#7a4420", opacity=rng.uniform(0.35, 0.7))
    topf = s.linear(0, top - 9, 0, top + 9, [(0, "#f0c08c"), (1, "#d59a60")])
    s.ellipse(cx, top, wt, 9, topf, stroke="#5e3416", sw=2)
    s.ellipse(cx - wt * 0.25, top - 2, wt * 0.45, 3, "#fff2dc", opacity=0.55)
    return s


def stopper_cap(color_top, color_mid, color_low, outline, width=124, ridges=0, knob=False):
    s = seal_canvas()
    cx, bot = SEAL_W / 2, SEAL_SEAT
    top = bot - 40
    w = width / 2
    fill = s.linear(cx - w, 0, cx + w, 0, [(0, color_low), (0.25, color_mid), (0.45, color_top), (0.75, color_mid),
                                           (1, color_low)])
    # the plug going into the mouth
    s.rect(cx - w + 18, bot - 16, 2 * w - 36, 16, color_low, rx=4, stroke=outline, sw=1.6)
    s.rect(cx - w, top, 2 * w, 30, fill, rx=10, stroke=outline, sw=2)
    for k in range(ridges):
        x = cx - w + 12 + k * (2 * w - 24) / max(1, ridges - 1)
        s.path(f"M{num(x)} {num(top + 6)}L{num(x)} {num(top + 24)}", stroke=outline, sw=1.6, sop=0.35,
               cap="round")
    s.rect(cx - w + 10, top + 4, 2 * w - 20, 5, "#ffffff", rx=2.5, opacity=0.55)
    if knob:
        kf = s.radial(cx - 6, top - 20, 20, [(0, color_top), (0.6, color_mid), (1, color_low)])
        s.rect(cx - 9, top - 12, 18, 14, color_mid, rx=3, stroke=outline, sw=1.6)
        s.circle(cx, top - 22, 15, kf, stroke=outline, sw=2)
        s.ellipse(cx - 5, top - 28, 6, 3.5, "#ffffff", opacity=0.6)
    return s


def glass_stopper():
    s = seal_canvas()
    cx, bot = SEAL_W / 2, SEAL_SEAT
    plug = s.linear(cx - 34, 0, cx + 34, 0, [(0, "#9ed8f0", 0.85), (0.4, "#e8f8ff", 0.9), (1, "#7ab9d8", 0.85)])
    s.path(pts_path([(cx - 32, bot - 34), (cx + 32, bot - 34), (cx + 27, bot), (cx - 27, bot)]), fill=plug,
           stroke="#2f6f8f", sw=1.8, sop=0.8)
    s.rect(cx - 44, bot - 42, 88, 12, plug, rx=6, stroke="#2f6f8f", sw=1.8, sop=0.8)
    knob = s.radial(cx - 8, bot - 74, 30, [(0, "#ffffff", 0.95), (0.45, "#bfe8fa", 0.9), (1, "#5fa6c8", 0.9)])
    s.rect(cx - 8, bot - 52, 16, 12, "#a8dcf2", rx=3, stroke="#2f6f8f", sw=1.5, sop=0.8)
    s.circle(cx, bot - 66, 20, knob, stroke="#2f6f8f", sw=2, sop=0.8)
    s.ellipse(cx - 7, bot - 74, 7, 4.5, "#ffffff", opacity=0.85)
    s.rect(cx - 22, bot - 30, 5, 24, "#ffffff", rx=2.5, opacity=0.6)
    return s


def gem_stopper():
    s = seal_canvas()
    cx, bot = SEAL_W / 2, SEAL_SEAT
    s.rect(cx - 40, bot - 20, 80, 20, "#7c5bc9", rx=5, stroke="#3b2470", sw=1.8)
    s.rect(cx - 48, bot - 30, 96, 12, "#9b7ce0", rx=6, stroke="#3b2470", sw=1.8)
    top = bot - 84
    g = [(cx, top), (cx + 30, top + 20), (cx + 22, bot - 32), (cx - 22, bot - 32), (cx - 30, top + 20)]
    s.path(pts_path(g), fill="#a58bf0", stroke="#3b2470", sw=2)
    s.path(pts_path([(cx, top), (cx + 30, top + 20), (cx, top + 26), (cx - 30, top + 20)]), fill="#d9ccff")
    s.path(pts_path([(cx - 30, top + 20), (cx, top + 26), (cx - 22, bot - 32)]), fill="#8a6ee0")
    s.path(pts_path([(cx + 30, top + 20), (cx, top + 26), (cx + 22, bot - 32)]), fill="#6f50c8")
    s.path(pts_path([(cx, top + 26), (cx - 22, bot - 32), (cx + 22, bot - 32)]), fill="#9479e6")
    s.path(pts_path(g), stroke="#3b2470", sw=2)
    sparkle(s, cx - 12, top + 14, 7, 0.95)
    return s


def crown_cap():
    s = seal_canvas()
    cx, bot = SEAL_W / 2, SEAL_SEAT
    top = bot - 34
    w = 64
    fill = s.linear(0, top, 0, bot, [(0, "#fff1b5"), (0.4, "#f0bf48"), (0.8, "#b9801a"), (1, "#e9c163")])
    pts = [(cx - w + 6, top)]
    # scalloped skirt
    teeth = 11
    pts = [(cx - w + 8, top), (cx + w - 8, top), (cx + w, top + 14)]
    for k in range(teeth + 1):
        x = cx + w - k * (2 * w) / teeth
        y = bot - (0 if k % 2 == 0 else 6)
        pts.append((x, y))
    pts.append((cx - w, top + 14))
    s.path(pts_path(pts), fill=fill, stroke="#6e4508", sw=2)
    dome = s.linear(0, top - 16, 0, top + 4, [(0, "#fff7d6"), (1, "#e2a93a")])
    s.path(f"M{num(cx - w + 8)} {num(top + 2)}Q{num(cx)} {num(top - 26)} {num(cx + w - 8)} {num(top + 2)}Z",
           fill=dome, stroke="#6e4508", sw=2)
    s.rect(cx - w + 16, top + 6, 2 * w - 32, 4, "#ffffff", rx=2, opacity=0.6)
    star(s, cx, top - 8, 7, "#fff7d6", 0.95)
    return s


def star(s, x, y, r, fill, op=1.0, stroke=None):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    s.path(pts_path(pts), fill=fill, opacity=op, stroke=stroke, sw=1.5 if stroke else None)


def seal_table():
    return [
        ("cork", lambda: cork(84)),
        ("rubber", lambda: stopper_cap("#7d8fb0", "#55678a", "#3a4866", "#1d2740", width=126, ridges=0)),
        ("glass", glass_stopper),
        ("cork_slim", lambda: cork(72)),
        ("porcelain", lambda: stopper_cap("#ffffff", "#e4edf6", "#b7c7d9", "#5a6f8c", width=126, knob=True)),
        ("crown", crown_cap),
        ("screw", lambda: stopper_cap("#6fe0d2", "#25b3a5", "#137a72", "#0b4a45", width=120, ridges=9)),
        ("gem", gem_stopper),
    ]


# --------------------------------------------------------------------------
# Pedestals: a disc the tube stands on, drawn behind it. The tube's bottom
# rests on the disc's top face at canvas row PED_SEAT.

PED_W, PED_H, PED_SEAT = 172, 64, 18


def pedestal(top, side, low, outline, band=None):
    s = Svg(PED_W, PED_H)
    cx = PED_W / 2
    rx, ry = 74, 12
    y0, y1 = PED_SEAT, PED_SEAT + 26
    s.ellipse(cx, y1 + 10, rx + 8, 8, "#000000", opacity=0.18)
    face = s.linear(cx - rx, 0, cx + rx, 0, [(0, low), (0.3, side), (0.55, top), (1, low)])
    s.path(f"M{num(cx - rx)} {num(y0)}L{num(cx - rx)} {num(y1)}A{num(rx)} {num(ry)} 0 0 0 {num(cx + rx)} {num(y1)}"
           f"L{num(cx + rx)} {num(y0)}Z", fill=face, stroke=outline, sw=2)
    if band:
        s.path(f"M{num(cx - rx)} {num(y0 + 12)}A{num(rx)} {num(ry)} 0 0 0 {num(cx + rx)} {num(y0 + 12)}"
               f"L{num(cx + rx)} {num(y0 + 17)}A{num(rx)} {num(ry)} 0 0 1 {num(cx - rx)} {num(y0 + 17)}Z",
               fill=band, opacity=0.9)
    topf = s.linear(0, y0 - ry, 0, y0 + ry, [(0, top), (1, side)])
    s.ellipse(cx, y0, rx, ry, topf, stroke=outline, sw=2)
    s.ellipse(cx, y0, rx - 18, ry - 4, low, opacity=0.35)
    s.ellipse(cx - 30, y0 - 4, 20, 2.5, "#ffffff", opacity=0.5)
    return s


def pedestal_table():
    return [
        ("porcelain", lambda: pedestal("#ffffff", "#dfe8f2", "#9fb2c8", "#4c6283", band="#7fb8e6")),
        ("slate", lambda: pedestal("#7c8aa6", "#56637f", "#333d54", "#1a2133")),
        ("wood", lambda: pedestal("#f0c48e", "#c98c52", "#8a5a2c", "#4f3116", band="#a66e38")),
        ("silver", lambda: pedestal("#ffffff", "#cdd5df", "#8b97a8", "#4b5566")),
        ("ice", lambda: pedestal("#f5fdff", "#c7ecf8", "#86bfd8", "#3f7e9b", band="#ffffff")),
        ("gold", lambda: pedestal("#fff2b8", "#eab94a", "#a8711a", "#5f3c06", band="#fff0a8")),
        ("teal", lambda: pedestal("#8ef0e2", "#2fbcae", "#167a72", "#0b4742")),
        ("amethyst", lambda: pedestal("#d8c8ff", "#9b7ce0", "#5e41a8", "#2e1c63", band="#efe6ff")),
    ]


# --------------------------------------------------------------------------
# Manifest entries

def local(p):
    """Sprite coordinates to the tube's own: origin at the centre, y down."""
    return [round(p[0] - TUBE_W / 2, 2), round(p[1] - TUBE_H / 2, 2)]


def write_skin(name, shape, look, extras):
    base = f"tubes/{name}"
    tube = write(f"{base}.svg", draw_glass(shape, look, extras))
    mask = write(f"{base}_mask.svg", draw_mask(shape))
    glow = write(f"{base}_glow.svg", draw_glow(shape))
    lx, ly, lw, lh = lip_rect(shape)
    seat = shape.mouth_y() + SEAL_DEPTH
    skin = {
        "name": name,
        "tube": tube,
        "tubeMask": mask,
        "tubeGlow": glow,
        "variabilityY": round(shape.mouth_y() - ly, 2),
        "sizeY": round(TUBE_H - shape.bottom_y(), 2),
        "size": [TUBE_W, TUBE_H],
        "glowSize": [TUBE_W + 2 * GLOW_PAD, TUBE_H + 2 * GLOW_PAD],
        "innerShape": [local(p) for p in shape.inner(7.5)],
        "liquidBottomY": round(shape.liquid_bottom() - TUBE_H / 2, 2),
        "lipPoint": local((lx + lw, ly)),
        "sealPoint": local((TUBE_W / 2, seat - SEAL_SEAT + SEAL_H / 2)),
        "sealSize": [SEAL_W, SEAL_H],
    }
    if not shape.stand:
        # The pedestal of the same index stands under this glass.
        ped_seat = shape.outer_bottom_y() - 3
        skin["pedestalPoint"] = local((TUBE_W / 2, ped_seat - PED_SEAT + PED_H / 2))
        skin["pedestalSize"] = [PED_W, PED_H]
        skin["pedestalHeight"] = PED_H - PED_SEAT
    return skin


def build_tubes():
    res = {}
    shop = [write_skin(n, sh, lk, ex) for n, sh, lk, ex in skin_table()]
    stands = [write_skin(n + "_stand", sh, lk, ex) for n, sh, lk, ex in skin_table(stand=True)]
    modern = write_skin(*modern_skin())
    res["listTube"] = shop
    res["listTubeShop"] = shop
    # The newer default takes the first slot; the other slots stay the shop's.
    res["newDefaultTube"] = [modern] + shop[1:]
    # One variant moves the second entry to the front: the classic tube first,
    # the newer default second.
    res["newDefaultTubeV2"] = [shop[0], modern] + shop[2:]
    res["listTubeV3"] = stands
    res["listTubeComplete"] = [write(f"seals/{n}.svg", f()) for n, f in seal_table()]
    res["listPedestal"] = [write(f"pedestals/{n}.svg", f()) for n, f in pedestal_table()]
    return res


# --------------------------------------------------------------------------
# Water balls: each skin is a body (white and greys, tinted with the
# liquid's colour by the game) and a shine drawn over it untinted.

BALL = 96


def circle_path(cx, cy, r):
    return (f"M{num(cx - r)} {num(cy)}A{num(r)} {num(r)} 0 1 0 {num(cx + r)} {num(cy)}"
            f"A{num(r)} {num(r)} 0 1 0 {num(cx - r)} {num(cy)}Z")


def ball_drop():
    body = Svg(BALL, BALL)
    c = BALL / 2
    g = body.radial(c - 10, c - 12, 52, [(0, "#ffffff"), (0.55, "#f1f1f1"), (1, "#b4b4b4")], fx=c - 14, fy=c - 16)
    body.circle(c, c, 44, g, stroke="#8c8c8c", sw=2.5)
    shine = Svg(BALL, BALL)
    shine.ellipse(c - 14, c - 20, 15, 9, "#ffffff", opacity=0.85)
    shine.circle(c - 28, c - 4, 3.5, "#ffffff", opacity=0.7)
    shine.path(f"M{num(c + 30)} {num(c + 8)}A32 32 0 0 1 {num(c + 6)} {num(c + 32)}", stroke="#ffffff", sw=4,
               sop=0.45, cap="round")
    return body, shine


def ball_bubble():
    body = Svg(BALL, BALL)
    c = BALL / 2
    g = body.radial(c, c, 45, [(0, "#ffffff", 0.45), (0.7, "#ffffff", 0.6), (0.92, "#ffffff", 0.95),
                               (1, "#ffffff", 1)])
    body.circle(c, c, 44, g)
    body.circle(c, c, 43, "none", stroke="#d6d6d6", sw=3)
    shine = Svg(BALL, BALL)
    shine.path(f"M{num(c - 30)} {num(c - 6)}A31 31 0 0 1 {num(c - 6)} {num(c - 30)}", stroke="#ffffff", sw=6,
               sop=0.9, cap="round")
    shine.circle(c + 18, c + 20, 5, "#ffffff", opacity=0.55)
    shine.circle(c + 27, c + 8, 2.5, "#ffffff", opacity=0.5)
    return body, shine


def ball_gem():
    body = Svg(BALL, BALL)
    c = BALL / 2
    r = 44
    outer = [(c + r * math.cos(math.radians(22.5 + 45 * k)), c + r * math.sin(math.radians(22.5 + 45 * k)))
             for k in range(8)]
    inner = [(c + 22 * math.cos(math.radians(22.5 + 45 * k)), c + 22 * math.sin(math.radians(22.5 + 45 * k)))
             for k in range(8)]
    shades = ["#d6d6d6", "#bdbdbd", "#a8a8a8", "#bdbdbd", "#d9d9d9", "#f2f2f2", "#ffffff", "#ececec"]
    for k in range(8):
        quad = [outer[k], outer[(k + 1) % 8], inner[(k + 1) % 8], inner[k]]
        body.path(pts_path(quad), fill=shades[k])
    body.path(pts_path(inner), fill="#f7f7f7")
    body.path(pts_path(outer), stroke="#808080", sw=2.5)
    body.path(pts_path(inner), stroke="#ffffff", sw=1.2, sop=0.7)
    shine = Svg(BALL, BALL)
    sparkle(shine, c - 14, c - 16, 13, 0.95)
    shine.path(pts_path([inner[5], inner[6], inner[7]], closed=False), stroke="#ffffff", sw=2.5, sop=0.7,
               cap="round")
    return body, shine


def ball_heart():
    body = Svg(BALL, BALL)
    c = BALL / 2
    d = (f"M{num(c)} {num(c + 38)}C{num(c - 26)} {num(c + 20)} {num(c - 44)} {num(c + 4)} {num(c - 44)} {num(c - 14)}"
         f"C{num(c - 44)} {num(c - 32)} {num(c - 30)} {num(c - 40)} {num(c - 20)} {num(c - 40)}"
         f"C{num(c - 10)} {num(c - 40)} {num(c - 3)} {num(c - 34)} {num(c)} {num(c - 26)}"
         f"C{num(c + 3)} {num(c - 34)} {num(c + 10)} {num(c - 40)} {num(c + 20)} {num(c - 40)}"
         f"C{num(c + 30)} {num(c - 40)} {num(c + 44)} {num(c - 32)} {num(c + 44)} {num(c - 14)}"
         f"C{num(c + 44)} {num(c + 4)} {num(c + 26)} {num(c + 20)} {num(c)} {num(c + 38)}Z")
    g = body.radial(c - 12, c - 14, 56, [(0, "#ffffff"), (0.5, "#efefef"), (1, "#ababab")])
    body.path(d, fill=g, stroke="#8c8c8c", sw=2.5)
    shine = Svg(BALL, BALL)
    shine.ellipse(c - 22, c - 22, 9, 6, "#ffffff", opacity=0.85)
    shine.circle(c - 30, c - 8, 3, "#ffffff", opacity=0.7)
    return body, shine


def build_balls():
    sets = []
    for name, f in (("drop", ball_drop), ("bubble", ball_bubble), ("gem", ball_gem), ("heart", ball_heart)):
        body, shine = f()
        sets.append([write(f"balls/{name}.svg", body), write(f"balls/{name}_shine.svg", shine)])
    white = Svg(BALL, BALL)
    white.circle(BALL / 2, BALL / 2, 45, "#ffffff")
    return sets, write("balls/white.svg", white)


# --------------------------------------------------------------------------
# Effects: confetti, bubbles, droplets, the pour stream. All white so that
# the game tints them.

def build_effects():
    out = {}
    conf = []
    s = Svg(24, 40)
    g = s.linear(0, 0, 24, 0, [(0, "#ffffff"), (0.6, "#ffffff"), (1, "#dedede")])
    s.rect(1, 1, 22, 38, g, rx=3)
    conf.append(write("fx/confetti_strip.svg", s))
    s = Svg(32, 32)
    s.circle(16, 16, 15, "#ffffff")
    s.path("M6 20A11 11 0 0 0 26 20", stroke="#e2e2e2", sw=2.5, cap="round")
    conf.append(write("fx/confetti_dot.svg", s))
    s = Svg(36, 34)
    s.path(pts_path([(18, 2), (34, 31), (2, 31)]), fill="#ffffff", stroke="#ffffff", sw=2)
    s.path(pts_path([(18, 2), (34, 31), (18, 31)]), fill="#e6e6e6")
    conf.append(write("fx/confetti_triangle.svg", s))
    s = Svg(40, 40)
    star(s, 20, 21, 19, "#ffffff")
    conf.append(write("fx/confetti_star.svg", s))
    s = Svg(40, 60)
    s.path("M10 6C34 12 34 24 20 30C6 36 6 48 30 54", stroke="#ffffff", sw=8, cap="round")
    conf.append(write("fx/confetti_curl.svg", s))
    out["listConfettiSprite"] = conf

    s = Svg(48, 48)
    s.circle(24, 24, 21, "#ffffff", opacity=0.18, stroke="#ffffff", sw=2.5, sop=0.9)
    s.path("M11 20A14 14 0 0 1 20 11", stroke="#ffffff", sw=3.5, sop=0.95, cap="round")
    s.circle(31, 32, 2.5, "#ffffff", opacity=0.7)
    big = write("fx/bubble.svg", s)
    s = Svg(20, 20)
    s.circle(10, 10, 8.5, "#ffffff", opacity=0.3, stroke="#ffffff", sw=1.6, sop=0.9)
    s.circle(7, 7, 2, "#ffffff", opacity=0.95)
    out["listBubbleSprite"] = [big, write("fx/bubble_small.svg", s)]

    s = Svg(40, 56)
    s.path("M20 3C27 16 36 26 36 36A16 16 0 0 1 4 36C4 26 13 16 20 3Z", fill="#ffffff")
    s.path("M30 38A10 10 0 0 1 22 48", stroke="#dcdcdc", sw=2.5, cap="round")
    s.ellipse(13, 34, 3.5, 6, "#ffffff", opacity=0.9)
    out["dropletSprite"] = write("fx/droplet.svg", s)

    s = Svg(160, 96)
    crown = ("M8 92C20 86 28 80 32 62C34 52 40 52 42 62C44 72 50 76 56 64C62 50 66 30 72 40"
             "C76 48 78 60 80 58C82 56 84 30 90 28C96 26 96 52 100 60C104 66 110 66 114 58"
             "C118 50 124 52 126 62C130 80 140 86 152 92Z")
    s.path(crown, fill="#ffffff")
    for (x, y, r) in ((22, 40, 5), (50, 22, 4), (80, 10, 5.5), (112, 20, 4), (138, 38, 5), (64, 8, 3)):
        s.circle(x, y, r, "#ffffff")
    out["splashSprite"] = write("fx/splash.svg", s)

    s = Svg(24, 256)
    s.rect(2, 0, 20, 256, "#ffffff", rx=10)
    s.rect(5, 6, 4, 244, "#ffffff", rx=2)
    out["waterStreamSprite"] = write("fx/stream.svg", s)
    s = Svg(24, 256)
    g = s.linear(0, 0, 0, 256, [(0, "#ffffff", 1), (0.6, "#ffffff", 1), (1, "#ffffff", 0)])
    s.rect(2, 0, 20, 256, g, rx=10)
    out["waterStreamFadeSprite"] = write("fx/stream_fade.svg", s)

    sp = Svg(32, 32)
    sparkle(sp, 16, 16, 15, 1.0)
    out["sparkleSprite"] = write("fx/sparkle.svg", sp)
    return out


# --------------------------------------------------------------------------
# Tutorial hand: a pointing finger; the fingertip is at the top centre.

def build_hand():
    s = Svg(180, 232)
    skin, shade, line = "#ffd9b8", "#f0b48c", "#6b3b22"
    # One outline: the raised index finger, the curled fingers as knuckles
    # on the right, the thumb folded across on the left.
    hand = ("M72 96L72 30C72 12 106 12 106 30L106 88"
            "C116 82 132 86 132 100C140 98 148 106 146 120C154 122 156 136 150 146"
            "C156 152 154 168 142 172L138 180C134 192 122 198 108 198L76 198"
            "C60 198 50 188 48 172L44 150C30 146 22 130 32 120C40 112 54 114 62 122L72 128Z")
    s.path(hand, fill=skin, stroke=line, sw=6)
    # shading down the right of the finger and under the knuckles
    s.path("M98 26C104 30 104 40 104 48L104 88C100 86 98 84 98 80Z", fill=shade, opacity=0.9)
    s.path("M120 176C132 172 140 160 140 150C146 158 146 168 138 174C134 184 126 190 116 192Z", fill=shade,
           opacity=0.9)
    # creases between the curled fingers and along the thumb
    for d in ("M106 88C112 96 118 100 132 100", "M118 118C126 122 136 122 146 120",
              "M120 142C130 146 140 146 150 146", "M62 122C70 130 80 140 94 144"):
        s.path(d, stroke=line, sw=4, sop=0.85, cap="round")
    # nail and a highlight on the finger
    s.rect(79, 18, 20, 18, "#ffeee2", rx=8, stroke=shade, sw=2)
    s.rect(77, 46, 6, 50, "#ffffff", rx=3, opacity=0.55)
    cuff = (52, 192, 92, 36)
    cf = s.linear(cuff[0], 0, cuff[0] + cuff[2], 0, [(0, "#2f66c9"), (0.5, "#4f8ef0"), (1, "#2a58b0")])
    s.rect(*cuff, cf, rx=9, stroke=line, sw=6)
    s.rect(cuff[0] + 10, cuff[1] + 7, cuff[2] - 20, 6, "#ffffff", rx=3, opacity=0.45)
    return write("ui/hand.svg", s)


# --------------------------------------------------------------------------
# Backgrounds. The picture is 1440 x 1920; a phone shows the middle
# 1080 (x 180..1260). Tubes sit in y 420..1500, so that band stays calm and
# the detail lives at the top, the bottom and the outer edges.

BG_W, BG_H = 1440, 1920


def sky(s, stops, w=BG_W, h=BG_H):
    s.rect(0, 0, w, h, s.linear(0, 0, 0, h, stops))


def glow(s, cx, cy, r, color, op):
    g = s.radial(cx, cy, r, [(0, color, op), (0.45, color, op * 0.45), (1, color, 0)])
    s.circle(cx, cy, r, g)


def union_circles(circles):
    return "".join(circle_path(x, y, r) for x, y, r in circles)


def cloud(cx, cy, k=1.0):
    puffs = [(-70, 10, 46), (-22, -22, 62), (40, -6, 52), (88, 16, 36), (10, 22, 48), (-100, 26, 28)]
    return union_circles([(cx + x * k, cy + y * k, r * k) for x, y, r in puffs])


def stars(s, rng, n, box, rr, op, color="#ffffff", bias=1.0):
    x0, y0, x1, y1 = box
    for _ in range(n):
        x = rng.uniform(x0, x1)
        y = y0 + (y1 - y0) * rng.random() ** bias
        s.circle(x, y, rng.uniform(*rr), color, opacity=rng.uniform(*op))


def wave_line(y, amp, length, phase, x0=0, x1=BG_W, step=40):
    pts = []
    x = x0
    while x <= x1 + step:
        pts.append((x, y + amp * math.sin(2 * math.pi * x / length + phase)))
        x += step
    return pts


def ridge(s, base, amp, length, phase, fill, op=None, w=BG_W, h=BG_H, harmonics=((1, 1),)):
    pts = []
    for i in range(0, w + 41, 40):
        y = base
        for k, a in harmonics:
            y += amp * a * math.sin(2 * math.pi * i * k / length + phase * k)
        pts.append((i, y))
    s.path(smooth(pts) + f"L{w + 40} {h + 10}L-40 {h + 10}Z", fill=fill, opacity=op)


def smooth(pts):
    """A path through the points with quadratic curves (midpoint method)."""
    d = [f"M{num(pts[0][0])} {num(pts[0][1])}"]
    for i in range(1, len(pts) - 1):
        mx, my = (pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2
        d.append(f"Q{num(pts[i][0])} {num(pts[i][1])} {num(mx)} {num(my)}")
    d.append(f"L{num(pts[-1][0])} {num(pts[-1][1])}")
    return "".join(d)


def pine_row(rng, base, x0, x1, hmin, hmax, gap):
    """One path holding a row of pine silhouettes (all drawn clockwise, so
    the overlaps fill once)."""
    d = []
    x = x0
    while x < x1:
        h = rng.uniform(hmin, hmax)
        w = h * rng.uniform(0.36, 0.46)
        y = base + rng.uniform(-12, 12)
        for t in range(3):
            ty = y - h * (0.42 + 0.29 * t)
            by = y - h * (0.05 + 0.3 * t)
            tw = w * (1 - 0.24 * t) / 2
            d.append(pts_path([(x, ty - h * 0.12), (x + tw, by), (x - tw, by)]))
        d.append(pts_path([(x - w * 0.06, y - h * 0.1), (x + w * 0.06, y - h * 0.1), (x + w * 0.06, y + 40),
                           (x - w * 0.06, y + 40)]))
        x += gap * rng.uniform(0.6, 1.2)
    return "".join(d)


def crescent(cx, cy, r, k=0.78):
    return (f"M{num(cx)} {num(cy - r)}A{num(r)} {num(r)} 0 1 0 {num(cx)} {num(cy + r)}"
            f"A{num(r * k)} {num(r)} 0 1 1 {num(cx)} {num(cy - r)}Z")


def bg_day():
    s = Svg(BG_W, BG_H, "d")
    sky(s, [(0, "#a6d8f5"), (0.3, "#cfe9f9"), (0.62, "#e6f2fb"), (1, "#eef0fa")])
    glow(s, 1160, 150, 620, "#fff4cc", 0.95)
    s.circle(1160, 150, 74, "#fffbe8", opacity=0.95)
    s.path(cloud(300, 250, 1.25) + cloud(980, 360, 0.9), fill="#ffffff", opacity=0.92)
    s.path(cloud(620, 150, 0.7) + cloud(1330, 470, 0.8) + cloud(60, 520, 0.75), fill="#ffffff", opacity=0.6)
    rng = random.Random(3)
    for _ in range(14):
        x, y = rng.uniform(0, BG_W), rng.uniform(560, 1500)
        s.circle(x, y, rng.uniform(14, 46), "#ffffff", opacity=rng.uniform(0.12, 0.26))
    ridge(s, 1700, 34, 1100, 0.6, "#d9ecef", harmonics=((1, 1), (2, 0.4)))
    ridge(s, 1780, 30, 800, 2.0, "#c9e3e9", harmonics=((1, 1), (3, 0.25)))
    ridge(s, 1850, 22, 650, 4.0, "#bcdbe4")
    return s


def bg_day_tile():
    s = Svg(256, 256, "dt")
    s.rect(0, 0, 256, 256, "#dcedf8")
    for (x, y, r, o) in ((40, 44, 18, 0.5), (168, 92, 12, 0.45), (100, 180, 22, 0.4), (230, 220, 10, 0.5),
                         (8, 150, 9, 0.45)):
        for dx in (-256, 0, 256):
            for dy in (-256, 0, 256):
                if -r < x + dx < 256 + r and -r < y + dy < 256 + r:
                    s.circle(x + dx, y + dy, r, "#ffffff", opacity=o)
    for (x, y) in ((200, 30), (60, 110), (150, 240)):
        sparkle(s, x, y, 8, 0.7)
    return s


def bg_night_v1():
    s = Svg(BG_W, BG_H, "n")
    sky(s, [(0, "#26355f"), (0.42, "#19243f"), (1, "#0d1328")])
    glow(s, 720, -80, 1000, "#4361a8", 0.38)
    rng = random.Random(11)
    stars(s, rng, 150, (0, 0, BG_W, 1500), (0.8, 2.4), (0.2, 0.75), bias=1.8)
    for _ in range(9):
        sparkle(s, rng.uniform(60, BG_W - 60), rng.uniform(40, 700), rng.uniform(6, 11), rng.uniform(0.5, 0.85))
    glow(s, 330, 250, 200, "#dfe6ff", 0.22)
    s.path(crescent(330, 250, 58), fill="#f6f1d8", opacity=0.95)
    ridge(s, 1720, 40, 1300, 0.3, "#17213d", harmonics=((1, 1), (2, 0.35)))
    ridge(s, 1800, 34, 900, 2.1, "#121a33", harmonics=((1, 1), (3, 0.3)))
    ridge(s, 1870, 20, 700, 5.0, "#0c1226")
    return s


def bg_night_tile():
    s = Svg(256, 256, "nt")
    s.rect(0, 0, 256, 256, "#19233f")
    rng = random.Random(5)
    for _ in range(18):
        s.circle(rng.uniform(4, 252), rng.uniform(4, 252), rng.uniform(0.8, 2.2), "#ffffff",
                 opacity=rng.uniform(0.3, 0.8))
    for (x, y) in ((60, 70), (190, 170)):
        sparkle(s, x, y, 9, 0.8)
    return s


def bg_night_v2():
    s = Svg(BG_W, BG_H, "v")
    sky(s, [(0, "#1d1542"), (0.45, "#151d3f"), (1, "#0a1024")])
    rng = random.Random(17)
    stars(s, rng, 130, (0, 0, BG_W, 1450), (0.7, 2.2), (0.2, 0.7), bias=1.6)
    # Aurora curtains: narrow vertical strips that follow a wave, each with
    # its own fade from a soft top to a long tail, so the curtain has no hard
    # edge and shows faint rays.
    for base, amp, col, peak, thick, ph, length in ((120, 80, "#3ff0b4", 0.34, 300, 0.0, 1300),
                                                    (250, 60, "#8a7bff", 0.22, 240, 2.2, 900)):
        strip = 40
        for x in range(-20, BG_W + 20, strip):
            y0 = base + amp * math.sin(2 * math.pi * x / length + ph)
            y1 = base + amp * math.sin(2 * math.pi * (x + strip) / length + ph)
            op = peak * (0.78 + 0.22 * math.sin(x / 70 + ph) * math.sin(x / 190))
            g = s.linear(0, min(y0, y1), 0, min(y0, y1) + thick,
                         [(0, col, 0), (0.18, col, op), (0.45, col, op * 0.45), (1, col, 0)])
            s.path(pts_path([(x, y0), (x + strip, y1), (x + strip, y1 + thick), (x, y0 + thick)]), fill=g)
    ridge(s, 1690, 90, 700, 0.8, "#131a3a", harmonics=((1, 1), (2.7, 0.35)))
    ridge(s, 1790, 60, 520, 2.2, "#0d1330", harmonics=((1, 1), (3.3, 0.3)))
    ridge(s, 1880, 18, 600, 1.0, "#090e22")
    return s


def heart_path(x, y, r):
    return (f"M{num(x)} {num(y + r)}C{num(x - r * 1.4)} {num(y)} {num(x - r)} {num(y - r * 1.1)} {num(x)} {num(y - r * 0.4)}"
            f"C{num(x + r)} {num(y - r * 1.1)} {num(x + r * 1.4)} {num(y)} {num(x)} {num(y + r)}Z")


def bg_baby():
    s = Svg(BG_W, BG_H, "b")
    sky(s, [(0, "#fde2ee"), (0.5, "#f4e7fa"), (1, "#e2edfc")])
    for i, col in enumerate(("#ffb3c7", "#ffd2a8", "#fff0a6", "#bff0cf", "#b8def9", "#d7c6ff")):
        r = 700 - i * 28
        s.path(f"M{num(720 - r)} 640A{num(r)} {num(r)} 0 0 1 {num(720 + r)} 640", stroke=col, sw=28, sop=0.45)
    s.path(cloud(180, 600, 1.1) + cloud(1270, 620, 1.15), fill="#ffffff", opacity=0.95)
    rng = random.Random(23)
    for _ in range(26):
        x = rng.choice((rng.uniform(20, 300), rng.uniform(1140, 1420), rng.uniform(0, BG_W)))
        y = rng.uniform(700, 1650)
        col = rng.choice(("#ff9fbf", "#ffd36e", "#9fd0ff", "#c6a8ff"))
        if rng.random() < 0.5:
            star(s, x, y, rng.uniform(9, 16), col, rng.uniform(0.35, 0.6))
        else:
            s.path(heart_path(x, y, rng.uniform(8, 13)), fill=col, opacity=rng.uniform(0.35, 0.6))
    s.path(cloud(140, 1820, 1.8) + cloud(560, 1870, 1.6) + cloud(980, 1840, 1.8) + cloud(1380, 1860, 1.7),
           fill="#ffffff", opacity=0.9)
    s.path(cloud(340, 1900, 1.4) + cloud(1180, 1910, 1.5), fill="#fff4fa")
    return s


def bg_ocean():
    s = Svg(BG_W, BG_H, "o")
    sky(s, [(0, "#1f97cf"), (0.28, "#1269a7"), (0.68, "#0b3f7a"), (1, "#06224b")])
    top = wave_line(70, 14, 300, 0.4, -40, BG_W + 40)
    s.path(smooth(top) + f"L{BG_W + 40} -10L-40 -10Z", fill="#8fe0fa", opacity=0.35)
    for x, w, op in ((180, 150, 0.09), (470, 110, 0.07), (760, 180, 0.08), (1080, 120, 0.07), (1320, 150, 0.06)):
        g = s.linear(0, 0, 0, 1500, [(0, "#ffffff", op * 1.6), (1, "#ffffff", 0)])
        s.path(pts_path([(x - w / 2, 0), (x + w / 2, 0), (x + w * 1.6 - 150, 1500), (x - w * 0.2 - 180, 1500)]),
               fill=g)
    rng = random.Random(29)
    for _ in range(28):
        x = rng.choice((rng.uniform(10, 240), rng.uniform(1200, 1430)))
        y = rng.uniform(200, 1700)
        r = rng.uniform(5, 16)
        s.circle(x, y, r, "#ffffff", opacity=0.08, stroke="#bfefff", sw=2, sop=rng.uniform(0.25, 0.45))
    for fx, fy, k in ((120, 520, 1.0), (1330, 760, -1.0), (1250, 1180, -0.8), (90, 1350, 0.9)):
        body = (f"M{num(fx - 34 * k)} {num(fy)}C{num(fx - 10 * k)} {num(fy - 18)} {num(fx + 20 * k)} {num(fy - 14)} "
                f"{num(fx + 34 * k)} {num(fy)}C{num(fx + 20 * k)} {num(fy + 14)} {num(fx - 10 * k)} {num(fy + 18)} "
                f"{num(fx - 34 * k)} {num(fy)}Z")
        tail = pts_path([(fx - 30 * k, fy), (fx - 52 * k, fy - 14), (fx - 52 * k, fy + 14)])
        s.path(body + tail, fill="#0d4f86", opacity=0.6)
    ridge(s, 1730, 40, 900, 0.5, "#0a3463", harmonics=((1, 1), (2, 0.3)))
    for x0, h, sw, ph in ((70, 330, 16, 0), (130, 240, 12, 1), (1320, 360, 16, 2), (1380, 250, 12, 3),
                          (250, 180, 10, 4), (1180, 200, 10, 5)):
        pts = [(x0 + 18 * math.sin(t / 40 + ph), 1920 - t) for t in range(0, h, 20)]
        s.path(smooth(pts), stroke="#0f6a74", sw=sw, sop=0.85, cap="round")
    ridge(s, 1830, 24, 700, 2.4, "#08284d", harmonics=((1, 1), (3, 0.3)))
    return s


def bg_sea():
    s = Svg(BG_W, BG_H, "s")
    horizon = 560
    s.rect(0, 0, BG_W, horizon + 4, s.linear(0, 0, 0, horizon, [(0, "#7ccdf1"), (1, "#cdeffb")]))
    glow(s, 1120, 220, 400, "#fff2c0", 0.85)
    s.circle(1120, 220, 80, "#fff7d8")
    s.path(cloud(300, 260, 1.0) + cloud(760, 160, 0.7), fill="#ffffff", opacity=0.9)
    for x, y in ((520, 320), (560, 300), (980, 410)):
        s.path(f"M{x - 16} {y}Q{x - 8} {y - 10} {x} {y}Q{x + 8} {y - 10} {x + 16} {y}", stroke="#4d6b80", sw=3,
               cap="round", sop=0.7)
    s.rect(0, horizon, BG_W, 1100, s.linear(0, horizon, 0, horizon + 1100,
                                              [(0, "#6fd0de"), (0.35, "#4bb8cf"), (1, "#3a9fc3")]))
    s.rect(0, horizon - 2, BG_W, 6, "#d8f6fa", opacity=0.8)
    rng = random.Random(31)
    for i in range(9):
        y = horizon + 40 + i * i * 13
        for _ in range(3):
            x = rng.uniform(-100, BG_W)
            ln = rng.uniform(90, 240) * (1 + i * 0.12)
            s.path(f"M{num(x)} {num(y)}Q{num(x + ln / 2)} {num(y - 8 - i)} {num(x + ln)} {num(y)}", stroke="#e8fbff",
                   sw=2 + i * 0.35, sop=0.3, cap="round")
    shore = wave_line(1640, 18, 520, 0.7, -40, BG_W + 40)
    s.path(smooth(shore) + f"L{BG_W + 40} {BG_H + 10}L-40 {BG_H + 10}Z",
           fill=s.linear(0, 1620, 0, BG_H, [(0, "#f7e3b9"), (1, "#edc98e")]))
    foam = [(x, y - 6) for x, y in shore]
    s.path(smooth(foam), stroke="#ffffff", sw=12, sop=0.85, cap="round")
    for x, y in ((260, 1790), (1200, 1760)):
        star(s, x, y, 30, "#f39a7b")
    for x, y, r in ((420, 1850, 10), (980, 1830, 8), (1080, 1880, 12), (160, 1700, 7)):
        s.ellipse(x, y, r * 1.4, r, "#d9b27a", opacity=0.8)
    return s


def bg_space():
    s = Svg(BG_W, BG_H, "p")
    sky(s, [(0, "#1b1142"), (0.5, "#0e0c2b"), (1, "#06061a")])
    for cx, cy, r, col, op in ((260, 380, 560, "#7b3fe4", 0.3), (1180, 1320, 620, "#1fa5c9", 0.16),
                               (860, 160, 420, "#e0509a", 0.16), (160, 1550, 480, "#4e4bd6", 0.22)):
        glow(s, cx, cy, r, col, op)
    rng = random.Random(37)
    stars(s, rng, 240, (0, 0, BG_W, BG_H), (0.6, 2.0), (0.2, 0.8))
    for _ in range(12):
        sparkle(s, rng.uniform(30, BG_W - 30), rng.uniform(30, BG_H - 30), rng.uniform(6, 12), rng.uniform(0.5, 0.9))
    # a small moon top right
    mf = s.radial(1220, 250, 80, [(0, "#9ef0e6"), (1, "#2b8c9a")], fx=1200, fy=230)
    s.circle(1240, 260, 62, mf)
    for x, y, r in ((1220, 240, 10), (1262, 282, 7), (1250, 226, 5)):
        s.circle(x, y, r, "#1f6b78", opacity=0.45)
    # a ringed planet bottom left
    cx, cy, r = 120, 1790, 170
    ring_back = f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 1.65}" ry="{r * 0.36}" fill="none" stroke="#f4c58a" ' \
                f'stroke-width="14" stroke-opacity="0.4" transform="rotate(-14 {cx} {cy})"/>'
    s.add(ring_back)
    pf = s.radial(cx + 50, cy - 60, r * 1.3, [(0, "#e89a76"), (0.55, "#9c4a78"), (1, "#3a1d4a")])
    s.circle(cx, cy, r, pf)
    for k, (dy, op) in enumerate(((-80, 0.14), (-25, 0.1), (35, 0.12))):
        s.path(f"M{cx - r * 0.94} {cy + dy}Q{cx} {cy + dy + 24} {cx + r * 0.94} {cy + dy}", stroke="#ffffff", sw=12,
               sop=op)
    s.add(f'<path d="M{num(cx - r * 1.65)} {cy}A{num(r * 1.65)} {num(r * 0.36)} 0 0 0 {num(cx + r * 1.65)} {cy}" '
          f'fill="none" stroke="#ffd9a3" stroke-width="14" stroke-opacity="0.7" '
          f'transform="rotate(-14 {cx} {cy})"/>')
    return s


def bg_forest():
    s = Svg(BG_W, BG_H, "f")
    sky(s, [(0, "#e6f4dc"), (0.4, "#d3ead0"), (0.75, "#b6dbb9"), (1, "#8cc49a")])
    glow(s, 200, 80, 700, "#fff8d0", 0.9)
    for a, w, op in ((16, 70, 0.5), (29, 110, 0.4), (43, 80, 0.34), (57, 120, 0.28)):
        ang = math.radians(a)
        far = 2000
        p0 = (200, 80)
        d1 = (math.cos(ang - math.radians(w / 60)), math.sin(ang - math.radians(w / 60)))
        d2 = (math.cos(ang + math.radians(w / 60)), math.sin(ang + math.radians(w / 60)))
        g = s.linear(200, 80, 200 + far * math.cos(ang), 80 + far * math.sin(ang),
                     [(0, "#fffbe2", op), (0.6, "#fffbe2", 0)])
        s.path(pts_path([p0, (p0[0] + d1[0] * far, p0[1] + d1[1] * far), (p0[0] + d2[0] * far,
                                                                          p0[1] + d2[1] * far)]), fill=g)
    rng = random.Random(41)
    s.path(pine_row(rng, 1640, -40, BG_W + 60, 130, 200, 80), fill="#b3d9b4")
    s.path(pine_row(rng, 1760, -60, BG_W + 60, 170, 250, 105), fill="#7cb486")
    s.path(pine_row(rng, 1890, -60, BG_W + 60, 220, 300, 135), fill="#437f5a")
    s.rect(0, 1880, BG_W, 40, "#2f6447")
    # leaves hanging into the top corners
    for cx, cy, k in ((170, -10, 1), (BG_W - 170, -10, -1)):
        d = []
        for i in range(7):
            a = math.radians(14 + i * 12)
            lx, ly = cx + k * math.cos(a) * (90 + i * 12), cy + math.sin(a) * (90 + i * 12)
            d.append(f"M{num(cx)} {num(cy)}Q{num(lx + k * 30)} {num(ly - 30)} {num(lx)} {num(ly)}"
                     f"Q{num(lx - k * 40)} {num(ly + 10)} {num(cx)} {num(cy)}Z")
        s.path("".join(d), fill="#5c9a6b", opacity=0.85)
    for _ in range(30):
        x, y = rng.uniform(0, BG_W), rng.uniform(900, 1750)
        s.circle(x, y, rng.uniform(2, 4.5), "#fff6a8", opacity=rng.uniform(0.4, 0.8))
    return s


def bg_default_vertical():
    s = Svg(1080, 1920, "m")
    g = s.radial(540, 760, 1350, [(0, "#2a3f6e"), (0.5, "#17233f"), (1, "#0a0f22")])
    s.rect(0, 0, 1080, 1920, g)
    rng = random.Random(43)
    for _ in range(16):
        x, y = rng.uniform(-60, 1140), rng.choice((rng.uniform(0, 420), rng.uniform(1500, 1920)))
        r = rng.uniform(40, 130)
        op = rng.uniform(0.08, 0.16)
        s.circle(x, y, r, s.radial(x, y, r, [(0, "#7f9fe8", op), (0.75, "#7f9fe8", op * 0.8), (1, "#7f9fe8", 0)]))
    stars(s, rng, 60, (0, 0, 1080, 1920), (0.7, 1.8), (0.15, 0.5))
    return s


def build_backgrounds():
    out = {}
    for key, f in (("Day", bg_day), ("NightV1", bg_night_v1), ("NightV2", bg_night_v2), ("Baby", bg_baby),
                   ("Ocean", bg_ocean), ("Sea", bg_sea), ("Space", bg_space), ("Forest", bg_forest)):
        out[key] = {"backgroundSimple": write(f"backgrounds/{key.lower()}.svg", f())}
    out["Day"]["backgroundTile"] = write("backgrounds/day_tile.svg", bg_day_tile())
    out["NightV1"]["backgroundTile"] = write("backgrounds/nightv1_tile.svg", bg_night_tile())
    out["vorn"] = write("backgrounds/vertical_default.svg", bg_default_vertical())
    return out


# --------------------------------------------------------------------------
# Themes

THEMES = [
    # name, type, blur, text, camera, ball accents
    ("Day", 10, "#DCEBF7B3", "#2B3A55FF", "#DCEAF6FF", ["#FFFFFFFF", "#E6F3FFFF", "#FFF4D2FF", "#FFE2EDFF"]),
    ("NightV1", 11, "#0E1530B3", "#FFFFFFFF", "#141D38FF", ["#FFFFFFFF", "#CFE0FFFF", "#FFF1C4FF", "#FFD3E6FF"]),
    ("NightV2", 12, "#0E1330B3", "#FFFFFFFF", "#131B3AFF", ["#FFFFFFFF", "#C8FFF0FF", "#E2D0FFFF", "#FFD3E6FF"]),
    ("Baby", 100, "#F6E6F6B3", "#6E4A7AFF", "#F5E6F8FF", ["#FFFFFFFF", "#FFE0ECFF", "#FFF3C9FF", "#E3D6FFFF"]),
    ("Forest", 106, "#CFE8CCB3", "#24553AFF", "#C5E3C4FF", ["#FFFFFFFF", "#F2FFE0FF", "#FFF6B8FF", "#FFE6CCFF"]),
    ("Ocean", 108, "#0A3566B3", "#FFFFFFFF", "#0C4A86FF", ["#FFFFFFFF", "#CFF4FFFF", "#FFF0C8FF", "#D8E4FFFF"]),
    ("Sea", 110, "#5DBFD4B3", "#0E4A5EFF", "#4FB9CFFF", ["#FFFFFFFF", "#E0FBFFFF", "#FFF1C8FF", "#FFE0D6FF"]),
    ("Space", 113, "#0C0A26B3", "#FFFFFFFF", "#0E0C2BFF", ["#FFFFFFFF", "#E4D4FFFF", "#CFF6FFFF", "#FFD6EAFF"]),
]


def build_theme_data(backgrounds):
    themes = []
    for name, kind, blur, text, camera, accents in THEMES:
        bg = backgrounds[name]
        themes.append({
            "name": name,
            "themeType": kind,
            "backgroundSimple": bg["backgroundSimple"],
            "backgroundTile": bg.get("backgroundTile", ""),
            "backgroundTop": bg.get("backgroundTop", ""),
            "backgroundColor": "#FFFFFFFF",
            "blurColor": blur,
            "textMainColor": text,
            "cameraColor": camera,
            "colors": accents,
        })
    return {"listTheme": themes}


def dump_json(data, path):
    text = json.dumps(data, indent=2)
    # keep coordinate pairs on one line
    text = __import__("re").sub(r"\[\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]", r"[\1, \2]", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def main():
    tubes = build_tubes()
    balls, white = build_balls()
    effects = build_effects()
    hand = build_hand()
    backgrounds = build_backgrounds()

    res = {
        "listBallSprite": balls,
        "listTube": tubes["listTube"],
        "listTubeShop": tubes["listTubeShop"],
        "newDefaultTube": tubes["newDefaultTube"],
        "newDefaultTubeV2": tubes["newDefaultTubeV2"],
        "listTubeV3": tubes["listTubeV3"],
        "listTubeComplete": tubes["listTubeComplete"],
        "ballWhiteSprite": white,
        "themeData": "theme_data.json",
        "vornDefaultBG": backgrounds["vorn"],
        "listPedestal": tubes["listPedestal"],
        "tutHandSprite": hand,
    }
    res.update(effects)
    dump_json(res, os.path.join(CONFIG, "game_resources.json"))
    dump_json(build_theme_data(backgrounds), os.path.join(CONFIG, "theme_data.json"))

    # Remove drawings this script no longer makes. The shell's art shares
    # ui/ and is drawn by make_ui_art.py, so that folder is left alone.
    keep = set(WRITTEN)
    for folder in sorted({w.split("/")[0] for w in WRITTEN} - {"ui"}):
        for f in os.listdir(os.path.join(HERE, folder)):
            rel = f"{folder}/{f}"
            if f.endswith(".svg") and rel not in keep:
                os.remove(os.path.join(HERE, rel))
    total = sum(os.path.getsize(os.path.join(HERE, w)) for w in WRITTEN)
    biggest = max(WRITTEN, key=lambda w: os.path.getsize(os.path.join(HERE, w)))
    print(f"{len(WRITTEN)} drawings, {total // 1024} KB; largest {biggest} "
          f"({os.path.getsize(os.path.join(HERE, biggest)) // 1024} KB)")


if __name__ == "__main__":
    main()
