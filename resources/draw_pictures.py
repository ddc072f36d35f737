#!/usr/bin/python3
"""Draw Lexiwren's pictures.

Writes, next to this script:

  background.png            128x128 cream tile with five pastel discs
  button_edit.png  (編集)    114x28 coloured buttons with white lettering
  button_eiwa.png  (英→和)   and a darker band along the right and bottom
  button_waei.png  (和→英)
  button_help.png  (使い方)
  button_end.png   (終了)
  icon.png, icon.ico        32x32, 16-colour program icon (rose and 学)
  icon_16.png, icon_48.png, icon_256.png
                            the same icon drawn at desktop-theme sizes
  background@2x.png, button_*@2x.png, icon@2x.png
                            the window's pictures drawn again at twice the
                            density, for screens scaled to 150 % and more;
                            Qt picks them by the "@2x" in their names

Run it with Debian's Python, which has Pillow (python3-pil):

    /usr/bin/python3 resources/draw_pictures.py

It can be run from any directory and always produces the same files.
Fonts: DejaVu Sans Bold (fonts-dejavu-core) and IPAGothic
(fonts-ipafont-gothic).
"""

import math
import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))

LATIN_BOLD_FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
]
JAPANESE_FONTS = [
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
]


def find_font(candidates):
    for path in candidates:
        if os.path.exists(path):
            return path
    sys.exit("font not found; tried: " + ", ".join(candidates))


def hex_rgb(code):
    code = code.lstrip("#")
    return tuple(int(code[i:i + 2], 16) for i in (0, 2, 4))


def darken(rgb, factor=0.6):
    return tuple(int(round(c * factor)) for c in rgb)


# ---------------------------------------------------------------------------
# Background tile
# ---------------------------------------------------------------------------

BACKGROUND_SIZE = 128
BACKGROUND_GROUND = "#FFFED7"
BACKGROUND_DISCS = [
    ((26, 26), "#EAEAEB"),
    ((100, 26), "#FFD5C0"),
    ((63, 63), "#BBE9C1"),
    ((26, 100), "#FFD7D6"),
    ((100, 100), "#D4EAEB"),
]
DISC_RADIUS = 8  # pixels from the centre pixel: 17 pixels across


def disc_coverage(dx, dy, radius, scale=1, steps=4):
    """Fraction of pixel (dx, dy), relative to the centre pixel, inside a
    circle reaching exactly to the outer edge of the pixels `radius` away.
    All three are counted in pixels of a picture `scale` times as dense as
    the 1x one, whose geometry stays the same."""
    edge = (radius + 0.5) * scale
    inside = 0
    for i in range(steps):
        for j in range(steps):
            x = dx - scale / 2 + (i + 0.5) / steps
            y = dy - scale / 2 + (j + 0.5) / steps
            if x * x + y * y <= edge * edge:
                inside += 1
    return inside / (steps * steps)


def blend(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def draw_background(scale=1):
    ground = hex_rgb(BACKGROUND_GROUND)
    size = BACKGROUND_SIZE * scale
    image = Image.new("RGB", (size, size), ground)
    pixels = image.load()
    reach = (DISC_RADIUS + 1) * scale
    for (cx, cy), colour in BACKGROUND_DISCS:
        colour = hex_rgb(colour)
        # The disc's centre pixel at 1x covers scale x scale pixels here;
        # offsets are taken from that block's top-left one.
        for dy in range(-reach, reach + scale):
            for dx in range(-reach, reach + scale):
                t = disc_coverage(dx, dy, DISC_RADIUS, scale)
                if t > 0:
                    pixels[cx * scale + dx, cy * scale + dy] = blend(ground, colour, t)
    return image


# ---------------------------------------------------------------------------
# Buttons
# ---------------------------------------------------------------------------

BUTTON_SIZE = (114, 28)
# The button frame shows the picture one pixel in, so only pixels
# (0..111, 0..24) are seen.  The shaded band is placed so that its three
# pixels are inside that visible part; the unseen margin is shaded too.
BUTTON_VISIBLE = (112, 25)
BUTTON_BAND = 3
BUTTON_FONT_PX = 14
BUTTONS = [
    ("button_edit.png", "#05ACA5", "Editer"),
    ("button_eiwa.png", "#F85ACE", "Eng\u2192Jap"),
    ("button_waei.png", "#37C067", "Jap\u2192Eng"),
    ("button_help.png", "#E9C144", "Help"),
    ("button_end.png", "#E38E9A", "End"),
]


def draw_button(colour, text, scale=1):
    """The button picture with every length `scale` times as many pixels;
    the lettering is set at that size, not enlarged, so it stays sharp."""
    colour = hex_rgb(colour)
    size = (BUTTON_SIZE[0] * scale, BUTTON_SIZE[1] * scale)
    seen_w, seen_h = (BUTTON_VISIBLE[0] * scale, BUTTON_VISIBLE[1] * scale)
    band = BUTTON_BAND * scale
    image = Image.new("RGB", size, darken(colour))
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, seen_w - band - 1, seen_h - band - 1), fill=colour)

    font = ImageFont.truetype(find_font(LATIN_BOLD_FONTS),
                              BUTTON_FONT_PX * scale)
    # Centre horizontally on the ink, vertically on the capital height so
    # that every button puts its baseline at the same row.
    left, _, right, _ = draw.textbbox((0, 0), text, font=font, anchor="ls")
    _, cap_top, _, _ = draw.textbbox((0, 0), "H", font=font, anchor="ls")
    cap_height = -cap_top
    x = (seen_w - (right - left)) / 2 - left
    baseline = (seen_h + cap_height) / 2
    draw.text((round(x), round(baseline)), text, font=font, anchor="ls",
              fill=(255, 255, 255))
    return image


# ---------------------------------------------------------------------------
# Program icon: a red rose with leaves and a yellow 学
# ---------------------------------------------------------------------------

TRANSPARENT = (0, 0, 0)
OUTLINE = hex_rgb("#2A1608")
RED_DARK = hex_rgb("#7C0818")
RED_MID = hex_rgb("#B3101F")
RED = hex_rgb("#E0202E")
RED_LIGHT = hex_rgb("#F26570")
GREEN_DARK = hex_rgb("#1C5A1E")
GREEN = hex_rgb("#2E9636")
GREEN_LIGHT = hex_rgb("#6CC24E")
YELLOW = hex_rgb("#FFE21A")

# Index 0 is the transparent colour.
PALETTE16 = [
    TRANSPARENT, OUTLINE, RED_DARK, RED_MID, RED, RED_LIGHT,
    GREEN_DARK, GREEN, GREEN_LIGHT, YELLOW,
]

SUPERSAMPLE = 8


class Canvas:
    """Drawing in unit coordinates (0..1 across the icon), rendered large
    and reduced afterwards so every size keeps the same proportions."""

    def __init__(self, size):
        self.size = size
        self.scale = size * SUPERSAMPLE
        self.image = Image.new("RGBA", (self.scale, self.scale), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    def p(self, x, y):
        return (x * self.scale, y * self.scale)

    def w(self, width):
        return max(1, int(round(width * self.scale)))

    def polygon(self, points, fill, outline=None, width=0.0):
        pts = [self.p(x, y) for x, y in points]
        self.draw.polygon(pts, fill=fill + (255,))
        if outline is not None:
            self.line(points + points[:1], outline, width)

    def line(self, points, colour, width):
        pts = [self.p(x, y) for x, y in points]
        self.draw.line(pts, fill=colour + (255,), width=self.w(width),
                       joint="curve")
        r = self.w(width) / 2
        for x, y in (pts[0], pts[-1]):
            self.draw.ellipse((x - r, y - r, x + r, y + r),
                              fill=colour + (255,))

    def arc(self, cx, cy, rx, ry, start, end, colour, width, steps=24):
        """Elliptic arc, angles in degrees (0 = right, 90 = down)."""
        pts = []
        for i in range(steps + 1):
            a = math.radians(start + (end - start) * i / steps)
            pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
        self.line(pts, colour, width)

    def reduced(self):
        return self.image.resize((self.size, self.size), Image.Resampling.BOX)


def bezier(p0, p1, p2, steps=16):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                    u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return pts


def leaf(tip, base, bulge):
    """Leaf outline between base and tip, each side bent by `bulge`."""
    mx, my = (tip[0] + base[0]) / 2, (tip[1] + base[1]) / 2
    dx, dy = tip[0] - base[0], tip[1] - base[1]
    nx, ny = -dy * bulge, dx * bulge
    side1 = bezier(base, (mx + nx, my + ny), tip)
    side2 = bezier(tip, (mx - nx, my - ny), base)
    return side1 + side2[1:]


def draw_stem_and_leaves(c):
    stem = bezier((0.40, 0.50), (0.36, 0.76), (0.27, 0.97))
    c.line(stem, GREEN_DARK, 0.085)
    c.line(stem, GREEN, 0.045)

    big = leaf(tip=(0.02, 0.60), base=(0.35, 0.79), bulge=0.38)
    c.polygon(big, GREEN, GREEN_DARK, 0.035)
    c.line(bezier((0.33, 0.78), (0.18, 0.73), (0.06, 0.62)), GREEN_LIGHT,
           0.028)

    small = leaf(tip=(0.52, 0.98), base=(0.31, 0.86), bulge=-0.36)
    c.polygon(small, GREEN, GREEN_DARK, 0.035)


def draw_bloom(c):
    cx, cy = 0.38, 0.28
    # Cup-shaped bloom: round below, three scallops along the top.
    outline = []
    for i in range(0, 181, 6):          # lower half, right to left
        a = math.radians(i)
        outline.append((cx + 0.26 * math.cos(a),
                        cy + 0.02 + 0.22 * math.sin(a)))
    for sx, sy, sr in [(cx - 0.19, 0.16, 0.095), (cx, 0.10, 0.105),
                       (cx + 0.19, 0.16, 0.095)]:
        for i in range(0, 181, 10):     # scallops, left to right
            a = math.radians(180 + i)
            outline.append((sx + sr * math.cos(a), sy + sr * math.sin(a)))
    c.polygon(outline, RED, RED_DARK, 0.04)

    # Lit top of the inner bud.
    c.arc(cx + 0.01, cy - 0.075, 0.11, 0.065, 195, 345, RED_LIGHT, 0.07)
    # Petal curves: a loose spiral in the middle and the two cupping petals.
    c.arc(cx + 0.01, cy - 0.03, 0.13, 0.09, 200, 400, RED_DARK, 0.05)
    c.arc(cx + 0.03, cy - 0.04, 0.05, 0.04, 160, 420, RED_DARK, 0.045)
    c.arc(cx - 0.02, cy + 0.03, 0.21, 0.15, 25, 150, RED_MID, 0.05)
    c.arc(cx, cy + 0.01, 0.20, 0.15, 40, 165, RED_DARK, 0.05)
    c.arc(cx, cy + 0.02, 0.22, 0.17, 0, 70, RED_DARK, 0.05)


def draw_gaku(size, crisp):
    """Yellow 学 with a dark rim for the lower right corner, as an RGBA
    layer of `size` pixels.  The glyph is rendered at the final size so
    the font's hinting keeps its strokes sharp; `crisp` turns off
    anti-aliasing (for the 16-colour icon)."""
    font_path = find_font(JAPANESE_FONTS)
    target_h = 0.5 * size              # ink height: half the icon
    probe = ImageFont.truetype(font_path, 200)
    _, t, _, b = probe.getbbox("学", anchor="ls")
    font = ImageFont.truetype(font_path, max(4, round(200 * target_h / (b - t))))
    _, _, r, b = font.getbbox("学", anchor="ls")
    rim = max(1, round(size * 0.04))

    layer = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    if crisp:
        draw.fontmode = "1"
    origin = (size - rim - r, size - rim - b)
    draw.text(origin, "学", font=font, anchor="ls", fill=YELLOW + (255,),
              stroke_width=rim, stroke_fill=OUTLINE + (255,))
    return layer


def to_palette(rgba, palette):
    """Map an RGBA picture to a 'P' image using exactly `palette`
    (index 0 transparent).  Pixels less than half opaque become
    transparent; the rest take the nearest palette colour."""
    out = Image.new("P", rgba.size, 0)
    flat = []
    for colour in palette:
        flat.extend(colour)
    out.putpalette(flat)
    src = rgba.load()
    dst = out.load()
    for y in range(rgba.size[1]):
        for x in range(rgba.size[0]):
            r, g, b, a = src[x, y]
            if a < 128:
                continue
            best = min(range(1, len(palette)),
                       key=lambda i: (palette[i][0] - r) ** 2
                       + (palette[i][1] - g) ** 2 + (palette[i][2] - b) ** 2)
            dst[x, y] = best
    out.info["transparency"] = 0
    return out


def draw_rose_icon(size, palette16=None):
    """The program icon at `size` pixels.  With `palette16` (a list of at
    most 16 RGB colours, index 0 transparent) the result is a paletted
    image using only those colours; otherwise it is RGBA."""
    c = Canvas(size)
    draw_stem_and_leaves(c)
    draw_bloom(c)
    image = c.reduced()
    image.alpha_composite(draw_gaku(size, crisp=palette16 is not None))
    if palette16 is None:
        return image
    assert len(palette16) <= 16
    return to_palette(image, palette16)


def write_ico_4bit(image, path):
    """Write a paletted image (at most 16 colours, index 0 transparent) as a
    classic 4-bit .ico: BITMAPINFOHEADER, 16-entry colour table, XOR
    bitmap, AND mask."""
    width, height = image.size
    palette = image.getpalette()[:48]
    palette += [0] * (48 - len(palette))
    px = image.load()

    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0,
                         0, 0, 0, 16, 0)
    table = b"".join(struct.pack("<BBBB", palette[i * 3 + 2],
                                 palette[i * 3 + 1], palette[i * 3], 0)
                     for i in range(16))
    xor_row = ((width * 4 + 31) // 32) * 4
    and_row = ((width + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for y in range(height - 1, -1, -1):     # bottom-up rows
        row = bytearray(xor_row)
        mrow = bytearray(and_row)
        for x in range(width):
            index = px[x, y]
            row[x // 2] |= index << (4 if x % 2 == 0 else 0)
            if index == 0:
                mrow[x // 8] |= 0x80 >> (x % 8)
        xor += row
        mask += mrow
    bitmap = header + table + bytes(xor) + bytes(mask)

    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 16, 0, 1, 4,
                        len(bitmap), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + bitmap)


def main():
    def out(name):
        return os.path.join(HERE, name)

    def out2x(name):
        stem, ext = os.path.splitext(name)
        return out(stem + "@2x" + ext)

    draw_background().save(out("background.png"))
    draw_background(2).save(out2x("background.png"))
    for name, colour, text in BUTTONS:
        draw_button(colour, text).save(out(name))
        draw_button(colour, text, 2).save(out2x(name))

    icon = draw_rose_icon(32, PALETTE16)
    icon.save(out("icon.png"), transparency=0)
    write_ico_4bit(icon, out("icon.ico"))
    # The window's icon at 2x keeps the 1x icon's sixteen colours, so both
    # densities show the same picture.
    draw_rose_icon(64, PALETTE16).save(out2x("icon.png"), transparency=0)
    for size in (16, 48, 256):
        draw_rose_icon(size).save(out("icon_%d.png" % size))


if __name__ == "__main__":
    main()
