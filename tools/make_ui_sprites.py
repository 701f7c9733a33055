#!/usr/bin/env python3
"""Draws the panels' and the HUD's sprites into data/ui/: a badge icon and a silhouette per squad
member kind, an icon per crate kind, the crate sign used in prices, the light rays behind the unlock
panel, and the HUD counters' icons: a skull over crossed bones for the kills, an enemy in a gun
sight for the enemies left. Plain Python (zlib only): each
shape is a signed distance function, anti-aliased by its distance to the edge.
Run from anywhere: python3 tools/make_ui_sprites.py"""
import math
import os
import struct
import zlib

SIZE = 128
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'ui')
INK = (0.10, 0.12, 0.20)
WHITE = (1.0, 1.0, 1.0)
STEEL = (0.78, 0.82, 0.88)
DARK = (0.30, 0.33, 0.40)
WOOD = (0.62, 0.40, 0.22)


# ---- shapes: (distance function, bounding box) ----

def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def box(cx, cy, w, h, angle=0.0, r=0.0):
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    hx, hy = w / 2 - r, h / 2 - r

    def d(x, y):
        lx, ly = (x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c
        qx, qy = abs(lx) - hx, abs(ly) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    reach = math.hypot(w, h) / 2
    return (d, (cx - reach, cy - reach, cx + reach, cy + reach))


def poly(points):
    n = len(points)

    def d(x, y):
        best = float('inf')
        sign = 1.0
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i - 1]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            c1 = y >= ay
            c2 = y < by
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
        return sign * best
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (d, (min(xs), min(ys), max(xs), max(ys)))


def arc(cx, cy, r, width, a0, a1, steps=24):
    outer = [(cx + (r + width / 2) * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
              cy + (r + width / 2) * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    inner = [(cx + (r - width / 2) * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
              cy + (r - width / 2) * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    return poly(outer + inner[::-1])


def grown(shape, by):
    d, (x0, y0, x1, y1) = shape
    return (lambda x, y: d(x, y) - by, (x0 - by, y0 - by, x1 + by, y1 + by))


# ---- canvas ----

class Canvas:
    def __init__(self, size=SIZE):
        self.size = size
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]

    def fill(self, shape, color, alpha=1.0):
        d, (x0, y0, x1, y1) = shape
        for y in range(max(0, int(y0) - 2), min(self.size, int(y1) + 3)):
            row = self.px[y]
            for x in range(max(0, int(x0) - 2), min(self.size, int(x1) + 3)):
                cover = min(1.0, max(0.0, 0.5 - d(x + 0.5, y + 0.5))) * alpha
                if cover <= 0:
                    continue
                r, g, b, a = row[x]
                out = cover + a * (1 - cover)
                row[x] = tuple((color[i] * cover + (r, g, b)[i] * a * (1 - cover)) / out for i in range(3)) + (out,)

    def save(self, name):
        raw = b''.join(b'\0' + bytes(int(round(min(1.0, max(0.0, v)) * 255)) for p in row for v in p)
                       for row in self.px)

        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.size, self.size, 8, 6, 0, 0, 0))
        png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
        with open(os.path.join(OUT, name + '.png'), 'wb') as f:
            f.write(png)


# ---- glyphs: lists of (shape, colour) drawn in order over a 128 box ----

def rifle():
    return [(box(70, 58, 76, 8, -20, 3), STEEL), (box(48, 72, 40, 16, -20, 5), DARK),
            (poly([(20, 84), (34, 76), (44, 96), (26, 104)]), WOOD), (box(54, 56, 26, 9, -20, 4), INK),
            (box(56, 84, 8, 18, -20, 3), DARK)]


def machine_gun():
    return [(box(78, 56, 64, 10, -15, 4), STEEL), (box(50, 66, 48, 22, -15, 6), DARK),
            (box(52, 86, 20, 18, -15, 3), (0.85, 0.65, 0.2)), (box(98, 78, 5, 30, 20, 2), DARK),
            (box(86, 80, 5, 30, -30, 2), DARK), (poly([(18, 70), (30, 62), (36, 82), (22, 88)]), WOOD)]


def shotgun():
    return [(box(72, 54, 70, 8, -20, 3), STEEL), (box(74, 62, 66, 8, -20, 3), STEEL),
            (box(72, 68, 22, 10, -20, 4), WOOD), (box(42, 76, 30, 14, -20, 5), DARK),
            (poly([(14, 92), (30, 80), (40, 98), (22, 108)]), WOOD)]


def pistol(cx, cy, flip):
    f = -1 if flip else 1
    return [(box(cx + f * 8, cy, 40, 13, 0, 4), STEEL),
            (box(cx - f * 6, cy + 16, 12, 26, f * 15, 4), DARK), (box(cx + f * 2, cy + 12, 10, 6, 0, 2), INK)]


def double_pistol():
    return pistol(40, 52, True) + pistol(88, 52, False)


def crossbow():
    return [(box(64, 70, 12, 70, 0, 4), WOOD), (arc(64, 80, 42, 9, 215, 325), DARK),
            (box(41, 54, 3, 46, 58, 1), WHITE), (box(87, 54, 3, 46, -58, 1), WHITE),
            (box(64, 40, 5, 56, 0, 2), STEEL), (poly([(64, 10), (72, 24), (56, 24)]), STEEL)]


def laser():
    return [(box(86, 48, 70, 5, -30, 2), (0.4, 1.0, 1.0)), (box(52, 70, 50, 20, -30, 8), DARK),
            (circle(74, 57, 9), (0.2, 0.9, 1.0)), (box(40, 80, 10, 10, -30, 3), (0.2, 0.9, 1.0)),
            (box(38, 92, 12, 24, 0, 4), INK)]


def flamethrower():
    return [(box(30, 70, 24, 54, 0, 11), (0.85, 0.25, 0.2)), (box(66, 72, 46, 12, -15, 5), DARK),
            (box(50, 88, 34, 5, 20, 2), INK),
            (poly([(86, 62), (120, 40), (112, 58), (124, 64), (106, 72), (116, 84), (88, 76)]), (1.0, 0.55, 0.1)),
            (poly([(90, 66), (110, 54), (104, 66), (110, 72), (92, 72)]), (1.0, 0.9, 0.3))]


def grenade_launcher():
    return [(box(76, 56, 56, 20, -10, 8), STEEL), (circle(48, 66, 20), DARK), (circle(48, 66, 6), INK),
            (circle(48, 50, 4), INK), (circle(62, 70, 4), INK), (circle(36, 76, 4), INK),
            (box(46, 94, 12, 24, 10, 4), WOOD)]


MEMBERS = {
    'grenade_launcher': (grenade_launcher, (0.95, 0.55, 0.15)),
    'double_pistol': (double_pistol, (0.30, 0.65, 0.95)),
    'crossbow': (crossbow, (0.40, 0.75, 0.35)),
    'machine_gun': (machine_gun, (0.90, 0.30, 0.30)),
    'laser': (laser, (0.55, 0.35, 0.90)),
    'shotgun': (shotgun, (0.85, 0.70, 0.20)),
    'flamethrower': (flamethrower, (0.95, 0.40, 0.20)),
    'rifle': (rifle, (0.25, 0.60, 0.60)),
}


def arrow():
    return [(box(64, 64, 8, 86, 45, 3), WOOD), (poly([(98, 30), (100, 52), (76, 28)]), STEEL),
            (poly([(34, 78), (24, 104), (18, 84)]), (0.9, 0.3, 0.3)), (poly([(50, 94), (24, 104), (44, 110)]), (0.9, 0.3, 0.3))]


def bullet():
    return [(box(64, 78, 30, 44, 0, 4), (0.88, 0.68, 0.25)), (box(64, 56, 30, 30, 0, 14), (0.75, 0.45, 0.25)),
            (box(64, 46, 30, 28, 0, 14), (0.75, 0.45, 0.25)), (box(64, 98, 34, 6, 0, 2), (0.7, 0.5, 0.2))]


def freeze():
    ice = (0.55, 0.9, 1.0)
    return [(box(64, 64, 10, 92, a, 4), ice) for a in (0, 60, 120)] + [(circle(64, 64, 14), WHITE)]


def grenade():
    return [(circle(62, 74, 32), (0.35, 0.55, 0.3)), (box(62, 74, 64, 6, 0, 2), (0.25, 0.4, 0.22)),
            (box(66, 36, 22, 14, 0, 4), DARK), (arc(88, 36, 9, 5, 180, 450), STEEL)]


def pierce():
    return [(box(62, 66, 8, 90, 45, 3), STEEL), (poly([(104, 24), (98, 48), (88, 40), (80, 30)]), WHITE),
            (box(40, 50, 30, 4, 45, 2), (0.6, 0.9, 1.0)), (box(50, 92, 30, 4, 45, 2), (0.6, 0.9, 1.0))]


AMMO = {'arrow': (arrow, (0.60, 0.45, 0.30)), 'bullet': (bullet, (0.35, 0.38, 0.45)),
        'freeze': (freeze, (0.25, 0.55, 0.85)), 'grenade': (grenade, (0.55, 0.45, 0.25)),
        'pierce': (pierce, (0.45, 0.30, 0.60))}


def badge(glyph, color, name):
    c = Canvas()
    c.fill(circle(64, 64, 62), INK)
    c.fill(circle(64, 64, 57), color)
    c.fill(circle(64, 58, 50), tuple(min(1.0, v + 0.12) for v in color), 0.6)
    for shape, _ in glyph:
        c.fill(grown(shape, 4), INK)
    for shape, fill in glyph:
        c.fill(shape, fill)
    c.save(name)


def silhouette(glyph, name):
    c = Canvas()
    for shape, _ in glyph:
        c.fill(grown(shape, 2), (0.12, 0.13, 0.18))
    c.save(name)


def crate():
    c = Canvas()
    c.fill(box(64, 64, 112, 100, 0, 10), INK)
    c.fill(box(64, 64, 102, 90, 0, 6), (0.80, 0.55, 0.28))
    for y in (34, 94):
        c.fill(box(64, y, 102, 14, 0, 3), (0.62, 0.40, 0.20))
    c.fill(box(64, 64, 112, 10, 38, 3), (0.62, 0.40, 0.20))
    c.save('crate')


def rays(count=12, size=256):
    """White light rays from the centre, fading out towards the edge, over a faint glow; the image's
    colour tints them. Each ray is a wedge of half its share of the turn, anti-aliased across its
    sides by the distance in pixels at that radius."""
    c = Canvas(size)
    half = size / 2
    share = 2 * math.pi / count
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - half, y + 0.5 - half
            r = math.hypot(dx, dy)
            if r >= half:
                continue
            off = abs((math.atan2(dy, dx) + share / 2) % share - share / 2)
            cover = min(1.0, max(0.0, 0.5 - (off - share / 4) * r))
            fade = (1 - r / half) ** 1.2
            glow = 0.35 * (1 - r / half) ** 2
            c.px[y][x] = (1.0, 1.0, 1.0, max(cover * fade, glow))
    c.save('rays')


BONE = (0.96, 0.94, 0.88)
RED = (0.88, 0.22, 0.18)


def outlined(canvas, glyph, by):
    for shape, _ in glyph:
        canvas.fill(grown(shape, by), INK)
    for shape, fill in glyph:
        canvas.fill(shape, fill)


def kills():
    c = Canvas()
    bones = []
    for angle in (45, -45):
        dx, dy = 44 * math.cos(math.radians(angle)), 44 * math.sin(math.radians(angle))
        bones += [(box(64, 70, 100, 12, angle, 6), BONE)]
        for sx, sy in ((dx, dy), (-dx, -dy)):
            nx, ny = -math.sin(math.radians(angle)) * 7, math.cos(math.radians(angle)) * 7
            bones += [(circle(64 + sx + nx, 70 + sy + ny, 8), BONE), (circle(64 + sx - nx, 70 + sy - ny, 8), BONE)]
    outlined(c, bones, 4)
    skull = [(circle(64, 52, 34), BONE), (box(64, 82, 40, 26, 0, 8), BONE)]
    outlined(c, skull, 4)
    for shape in (circle(51, 56, 9), circle(77, 56, 9), poly([(64, 64), (70, 76), (58, 76)]),
                  box(55, 92, 3, 12, 0, 1), box(64, 92, 3, 12, 0, 1), box(73, 92, 3, 12, 0, 1)):
        c.fill(shape, INK)
    c.save('hud_kills')


def enemies_left():
    c = Canvas()
    sight = [(arc(64, 64, 50, 9, 0, 360, 48), RED)] + [
        (box(64 + 50 * math.cos(math.radians(a)), 64 + 50 * math.sin(math.radians(a)), 22, 7, a, 2), RED)
        for a in (0, 90, 180, 270)]
    outlined(c, sight, 3)
    figure = [(circle(64, 46, 15), RED), (box(64, 86, 48, 36, 0, 16), RED)]
    outlined(c, figure, 4)
    c.save('hud_enemies_left')


if __name__ == '__main__':
    for kind, (glyph, color) in MEMBERS.items():
        badge(glyph(), color, 'member_' + kind)
        silhouette(glyph(), 'silhouette_' + kind)
    for kind, (glyph, color) in AMMO.items():
        badge(glyph(), color, 'ammo_' + kind)
    crate()
    rays()
    kills()
    enemies_left()
