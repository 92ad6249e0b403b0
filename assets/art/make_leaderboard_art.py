#!/usr/bin/env python3
"""Draws the leaderboard page's pieces under assets/art/leaderboard/: the
row backgrounds (other players and the player's own), the three medals,
the trophy of the page's title, and the name entry's field.

    python3 assets/art/make_leaderboard_art.py

Rows keep everything that is not a plain vertical band within 60 units of
their ends, so they stretch sideways as nine-slice sprites. Only what the
game's SVG rasteriser understands is used: rects, circles, paths, linear
gradients.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "leaderboard")


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <defs>{defs}</defs>\n  {body}\n</svg>\n")


def vertical(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def row(name, top, bottom, edge, shine):
    w, h = 960, 120
    body = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="28" fill="url(#g)" stroke="{edge}" stroke-width="4"/>\n'
            f'  <rect x="30" y="12" width="{w - 60}" height="10" rx="5" fill="{shine}" fill-opacity="0.35"/>')
    write(name, svg(w, h, body, vertical("g", top, bottom)))


def medal(name, light, dark, ribbon):
    s = 128
    body = (f'<path d="M36 4 L58 52 L44 60 L22 12 Z" fill="{ribbon}"/>\n'
            f'  <path d="M92 4 L70 52 L84 60 L106 12 Z" fill="{ribbon}"/>\n'
            f'  <circle cx="64" cy="78" r="44" fill="{dark}"/>\n'
            f'  <circle cx="64" cy="78" r="36" fill="url(#g)"/>\n'
            f'  <path d="M64 54 L71 70 L88 71 L75 82 L79 99 L64 90 L49 99 L53 82 L40 71 L57 70 Z" fill="{dark}" fill-opacity="0.55"/>')
    write(name, svg(s, s, body, vertical("g", light, dark)))


def trophy():
    s = 128
    body = ('<path d="M30 14 H98 V40 C98 66 82 80 64 82 C46 80 30 66 30 40 Z" fill="url(#g)"/>\n'
            '  <path d="M30 22 H14 C14 44 22 54 36 58 L38 50 C28 46 24 40 24 32 H30 Z" fill="#f2b705"/>\n'
            '  <path d="M98 22 H114 C114 44 106 54 92 58 L90 50 C100 46 104 40 104 32 H98 Z" fill="#f2b705"/>\n'
            '  <rect x="56" y="80" width="16" height="18" fill="#d99a00"/>\n'
            '  <rect x="38" y="98" width="52" height="16" rx="4" fill="#8a5a00"/>\n'
            '  <path d="M52 30 H62 V60 H52 Z" fill="#ffffff" fill-opacity="0.35"/>')
    write("trophy", svg(s, s, body, vertical("g", "#ffe27a", "#f2a900")))


def field():
    w, h = 720, 120
    body = (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="26" fill="#f4f6fb" stroke="#9aa8cc" stroke-width="6"/>\n'
            f'  <rect x="24" y="14" width="{w - 48}" height="10" rx="5" fill="#dfe5f2"/>')
    write("field", svg(w, h, body))


def write(name, text):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    row("row", "#2c3566", "#222a52", "#3d4a85", "#ffffff")
    row("row_me", "#3f8ff0", "#2a62c9", "#9fd0ff", "#ffffff")
    medal("medal_1", "#ffe27a", "#d99a00", "#e5484d")
    medal("medal_2", "#f1f4f8", "#9aa6b8", "#3b82f6")
    medal("medal_3", "#f6c08f", "#b36a2e", "#22a06b")
    trophy()
    field()
    print("leaderboard art in", os.path.relpath(OUT, os.path.dirname(os.path.dirname(HERE))))


if __name__ == "__main__":
    main()
