"""Reference lines in the client's own fonts: a face name, point size and
weight resolved through fontconfig and rasterised with FreeType exactly as
the client's font layer does it (src/platform/font/font_face.cpp), so a
road can compare the line the client drew with the line the expected text
gives, pixel for pixel, and tell the right text from a wrong one.

A line is the coverage (0..255) of its glyphs laid out along the pen, the
cell's top-left corner at (0, 0), as the client's plain text style draws
it: a glyph at pen + its left bearing, the pen moved by the rounded
advance."""

import ctypes
import ctypes.util

# The sample world runs the client in its default code page, the Korean
# one: a face must cover that language or the language's best font is
# taken (as the client's font layer does).
LANGUAGE = b"ko"
DPI = 96

# The faces the client's UI fonts ask for in the default edition
# (src/engine/text/ui_fonts.cpp): the edition's face and the Korean Gulim.
NATION_FACE = "Malgun Gothic"
GULIM_FACE = "\uad74\ub9bc"


class _Vector(ctypes.Structure):
    _fields_ = [("x", ctypes.c_long), ("y", ctypes.c_long)]


class _Generic(ctypes.Structure):
    _fields_ = [("data", ctypes.c_void_p), ("finalizer", ctypes.c_void_p)]


class _BBox(ctypes.Structure):
    _fields_ = [("xMin", ctypes.c_long), ("yMin", ctypes.c_long), ("xMax", ctypes.c_long), ("yMax", ctypes.c_long)]


class _Bitmap(ctypes.Structure):
    _fields_ = [("rows", ctypes.c_uint), ("width", ctypes.c_uint), ("pitch", ctypes.c_int),
                ("buffer", ctypes.POINTER(ctypes.c_ubyte)), ("num_grays", ctypes.c_ushort),
                ("pixel_mode", ctypes.c_ubyte), ("palette_mode", ctypes.c_ubyte), ("palette", ctypes.c_void_p)]


class _GlyphSlot(ctypes.Structure):
    _fields_ = [("library", ctypes.c_void_p), ("face", ctypes.c_void_p), ("next", ctypes.c_void_p),
                ("glyph_index", ctypes.c_uint), ("generic", _Generic), ("metrics", ctypes.c_long * 8),
                ("linearHoriAdvance", ctypes.c_long), ("linearVertAdvance", ctypes.c_long),
                ("advance", _Vector), ("format", ctypes.c_uint), ("bitmap", _Bitmap),
                ("bitmap_left", ctypes.c_int), ("bitmap_top", ctypes.c_int)]


class _Face(ctypes.Structure):
    _fields_ = [("num_faces", ctypes.c_long), ("face_index", ctypes.c_long), ("face_flags", ctypes.c_long),
                ("style_flags", ctypes.c_long), ("num_glyphs", ctypes.c_long), ("family_name", ctypes.c_char_p),
                ("style_name", ctypes.c_char_p), ("num_fixed_sizes", ctypes.c_int),
                ("available_sizes", ctypes.c_void_p), ("num_charmaps", ctypes.c_int), ("charmaps", ctypes.c_void_p),
                ("generic", _Generic), ("bbox", _BBox), ("units_per_EM", ctypes.c_ushort),
                ("ascender", ctypes.c_short), ("descender", ctypes.c_short), ("height", ctypes.c_short),
                ("max_advance_width", ctypes.c_short), ("max_advance_height", ctypes.c_short),
                ("underline_position", ctypes.c_short), ("underline_thickness", ctypes.c_short),
                ("glyph", ctypes.POINTER(_GlyphSlot))]


class _Os2(ctypes.Structure):
    _fields_ = [("version", ctypes.c_ushort), ("xAvgCharWidth", ctypes.c_short),
                ("usWeightClass", ctypes.c_ushort), ("usWidthClass", ctypes.c_ushort), ("fsType", ctypes.c_ushort),
                ("metrics", ctypes.c_short * 11), ("panose", ctypes.c_ubyte * 10),
                ("ulUnicodeRange", ctypes.c_ulong * 4), ("achVendID", ctypes.c_char * 4),
                ("fsSelection", ctypes.c_ushort), ("usFirstCharIndex", ctypes.c_ushort),
                ("usLastCharIndex", ctypes.c_ushort), ("sTypoAscender", ctypes.c_short),
                ("sTypoDescender", ctypes.c_short), ("sTypoLineGap", ctypes.c_short),
                ("usWinAscent", ctypes.c_ushort), ("usWinDescent", ctypes.c_ushort)]


_FT = None
_FC = None
_LIBRARY = None
_FONTS = {}

FT_LOAD_DEFAULT, FT_LOAD_TARGET_NORMAL, FT_LOAD_TARGET_MONO = 0, 0, 2 << 16
FT_RENDER_MODE_NORMAL, FT_RENDER_MODE_MONO = 0, 2
FT_GLYPH_FORMAT_BITMAP = int.from_bytes(b"bits", "big")
FT_PIXEL_MODE_MONO, FT_PIXEL_MODE_GRAY, FT_PIXEL_MODE_BGRA = 1, 2, 7
FT_SFNT_OS2 = 2
FC_SLANT_ROMAN, FC_SLANT_ITALIC = 0, 100
FC_RESULT_MATCH = 0
FC_LANG_DIFFERENT_LANG = 2


def _libraries():
    global _FT, _FC, _LIBRARY
    if _FT is None:
        _FT = ctypes.CDLL(ctypes.util.find_library("freetype"))
        _FC = ctypes.CDLL(ctypes.util.find_library("fontconfig"))
        for name in ("FcPatternCreate", "FcNameParse", "FcFontMatch"):
            getattr(_FC, name).restype = ctypes.c_void_p
        _FC.FcNameParse.argtypes = [ctypes.c_char_p]
        _FC.FcFontMatch.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
        _FC.FcPatternAddString.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p]
        _FC.FcPatternAddInteger.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        _FC.FcPatternAddBool.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        _FC.FcConfigSubstitute.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
        _FC.FcDefaultSubstitute.argtypes = [ctypes.c_void_p]
        _FC.FcPatternDestroy.argtypes = [ctypes.c_void_p]
        _FC.FcPatternGetString.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_char_p)]
        _FC.FcPatternGetInteger.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int)]
        _FC.FcPatternGetLangSet.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_void_p)]
        _FC.FcLangSetHasLang.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        _FC.FcWeightFromOpenType.argtypes = [ctypes.c_int]
        _FT.FT_New_Face.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_long,
                                    ctypes.POINTER(ctypes.POINTER(_Face))]
        _FT.FT_Set_Pixel_Sizes.argtypes = [ctypes.POINTER(_Face), ctypes.c_uint, ctypes.c_uint]
        _FT.FT_Get_Sfnt_Table.restype = ctypes.POINTER(_Os2)
        _FT.FT_Get_Sfnt_Table.argtypes = [ctypes.POINTER(_Face), ctypes.c_int]
        _FT.FT_Load_Char.argtypes = [ctypes.POINTER(_Face), ctypes.c_ulong, ctypes.c_int32]
        _FT.FT_Render_Glyph.argtypes = [ctypes.POINTER(_GlyphSlot), ctypes.c_int]
        _FT.FT_GlyphSlot_Embolden.argtypes = [ctypes.POINTER(_GlyphSlot)]
        _FT.FT_GlyphSlot_Oblique.argtypes = [ctypes.POINTER(_GlyphSlot)]
        _FC.FcInit()
        library = ctypes.c_void_p()
        if _FT.FT_Init_FreeType(ctypes.byref(library)) != 0:
            raise RuntimeError("no FreeType")
        _LIBRARY = library
    return _FT, _FC


def _match(pattern, weight, italic):
    ft, fc = _libraries()
    fc.FcPatternAddInteger(pattern, b"weight", fc.FcWeightFromOpenType(weight))
    fc.FcPatternAddInteger(pattern, b"slant", FC_SLANT_ITALIC if italic else FC_SLANT_ROMAN)
    fc.FcPatternAddBool(pattern, b"scalable", 1)
    fc.FcConfigSubstitute(None, pattern, 0)
    fc.FcDefaultSubstitute(pattern)
    result = ctypes.c_int()
    match = fc.FcFontMatch(None, pattern, ctypes.byref(result))
    fc.FcPatternDestroy(pattern)
    return match


def _has_language(match):
    _, fc = _libraries()
    langs = ctypes.c_void_p()
    if not match or fc.FcPatternGetLangSet(match, b"lang", 0, ctypes.byref(langs)) != FC_RESULT_MATCH:
        return False
    return bool(langs) and fc.FcLangSetHasLang(langs, LANGUAGE) != FC_LANG_DIFFERENT_LANG


def _resolve(face, weight, italic):
    """The installed font a face name resolves to: (file, index, weight,
    slant), the language's best font when the named match lacks it."""
    _, fc = _libraries()
    named = fc.FcPatternCreate()
    if face:
        fc.FcPatternAddString(named, b"family", face.encode())
    match = _match(named, weight, italic)
    if not _has_language(match):
        second = _match(fc.FcNameParse(b":lang=" + LANGUAGE), weight, italic)
        if _has_language(second):
            if match:
                fc.FcPatternDestroy(match)
            match = second
        elif second:
            fc.FcPatternDestroy(second)
    if not match:
        raise RuntimeError("no font for " + face)
    file, index, fc_weight, slant = ctypes.c_char_p(), ctypes.c_int(), ctypes.c_int(80), ctypes.c_int(0)
    fc.FcPatternGetString(match, b"file", 0, ctypes.byref(file))
    fc.FcPatternGetInteger(match, b"index", 0, ctypes.byref(index))
    fc.FcPatternGetInteger(match, b"weight", 0, ctypes.byref(fc_weight))
    fc.FcPatternGetInteger(match, b"slant", 0, ctypes.byref(slant))
    answer = (file.value, index.value, fc_weight.value, slant.value)
    fc.FcPatternDestroy(match)
    return answer


class Font:
    """One of the client's fonts: face, pixel height by the font-mapper
    rule (negative: the em height), weight, italic, antialiased."""

    def __init__(self, face, height, weight=400, italic=False, antialiased=True, threshold=0):
        ft, fc = _libraries()
        # A texture font keeps a pixel whole from this coverage on, and
        # drops it below.
        self.threshold = threshold
        file, index, matched_weight, slant = _resolve(face, weight, italic)
        self.file = file.decode()
        self.face = ctypes.POINTER(_Face)()
        if ft.FT_New_Face(_LIBRARY, file, index, ctypes.byref(self.face)) != 0:
            raise RuntimeError("cannot open " + self.file)
        f = self.face.contents
        units = f.units_per_EM or 2048
        ascent, descent = f.ascender, -f.descender
        os2 = ft.FT_Get_Sfnt_Table(self.face, FT_SFNT_OS2)
        if os2 and os2.contents.usWinAscent + os2.contents.usWinDescent > 0:
            ascent, descent = os2.contents.usWinAscent, os2.contents.usWinDescent
        if ascent + descent <= 0:
            ascent, descent = units, 0
        em = -height if height < 0 else _round(height * units / (ascent + descent)) if height > 0 else 12
        em = max(em, 1)
        ft.FT_Set_Pixel_Sizes(self.face, 0, em)
        self.ascent = _round(ascent * em / units)
        self.height = self.ascent + _round(descent * em / units)
        self.antialiased = antialiased
        self.embolden = weight >= 600 and matched_weight < fc.FcWeightFromOpenType(weight) - 20
        self.oblique = italic and slant == FC_SLANT_ROMAN
        self.glyphs = {}

    def glyph(self, code_point):
        """(left, top, width, height, advance, coverage rows) of a code point."""
        if code_point in self.glyphs:
            return self.glyphs[code_point]
        ft, _ = _libraries()
        empty = (0, 0, 0, 0, 0, [])
        flags = FT_LOAD_DEFAULT | (FT_LOAD_TARGET_NORMAL if self.antialiased else FT_LOAD_TARGET_MONO)
        if ft.FT_Load_Char(self.face, code_point, flags) != 0:
            self.glyphs[code_point] = empty
            return empty
        slot = self.face.contents.glyph
        if self.embolden:
            ft.FT_GlyphSlot_Embolden(slot)
        if self.oblique:
            ft.FT_GlyphSlot_Oblique(slot)
        if slot.contents.format != FT_GLYPH_FORMAT_BITMAP and ft.FT_Render_Glyph(
                slot, FT_RENDER_MODE_NORMAL if self.antialiased else FT_RENDER_MODE_MONO) != 0:
            self.glyphs[code_point] = empty
            return empty
        s = slot.contents
        b = s.bitmap
        rows = []
        for r in range(b.rows):
            base = r * b.pitch
            if b.pixel_mode == FT_PIXEL_MODE_MONO:
                rows.append([255 if b.buffer[base + (c >> 3)] & (0x80 >> (c & 7)) else 0 for c in range(b.width)])
            elif b.pixel_mode == FT_PIXEL_MODE_GRAY:
                rows.append([b.buffer[base + c] for c in range(b.width)])
            elif b.pixel_mode == FT_PIXEL_MODE_BGRA:
                rows.append([b.buffer[base + 4 * c + 3] for c in range(b.width)])
            else:
                rows.append([0] * b.width)
        answer = (s.bitmap_left, self.ascent - s.bitmap_top, b.width, b.rows, (s.advance.x + 32) >> 6, rows)
        self.glyphs[code_point] = answer
        return answer

    def width(self, text):
        return sum(self.glyph(ord(ch))[4] for ch in text)

    def coverage(self, text):
        """The line's coverage as {(x, y): value > 0}, the cell's top-left
        corner at (0, 0); a glyph's pixels keep the larger value where
        neighbours overlap."""
        pixels = {}
        pen = 0
        for ch in text:
            left, top, width, height, advance, rows = self.glyph(ord(ch))
            for r in range(height):
                for c in range(width):
                    v = rows[r][c]
                    if self.threshold:
                        v = 255 if v >= self.threshold else 0
                    if v:
                        key = (pen + left + c, top + r)
                        pixels[key] = max(pixels.get(key, 0), v)
            pen += advance
        return pixels


def _round(v):
    """Half away from zero, as std::lround."""
    return int(v + 0.5) if v >= 0 else -int(-v + 0.5)


def font(face, points, weight=400, italic=False, antialiased=True):
    """The client's font of a point size (the pixel height at 96 dpi), kept
    once made."""
    key = (face, points, weight, italic, antialiased)
    if key not in _FONTS:
        _FONTS[key] = Font(face, -_round(points * DPI / 72), weight, italic, antialiased)
    return _FONTS[key]


def dx_font(points, weight, face=NATION_FACE, antialiased=True):
    """One of the client's UI fonts drawn glyph by glyph (ui_fonts.cpp's table)."""
    return font(face, points, weight, False, antialiased)


# The texture fonts keep a pixel of coverage 16 and more, whole
# (src/engine/text/texture_font.h).
TEXTURE_THRESHOLD = 16


def texture_font(points, bold=False, gulim=False):
    """One of the client's texture fonts (ui_fonts.cpp's table): the Latin
    face or the Gulim one, each pixel drawn whole or not at all."""
    key = ("texture", points, bold, gulim)
    if key not in _FONTS:
        _FONTS[key] = Font(GULIM_FACE if gulim else "Arial", -_round(points * DPI / 72), 700 if bold else 400,
                           threshold=TEXTURE_THRESHOLD)
    return _FONTS[key]


# The message boxes' lines: entry 3 of the UI font table, 10 points bold.
MESSAGE_FONT = (10, 700)


def label_font(pixel_height):
    """The font the sample world's labels are drawn into its pictures with
    (tools/sampledata/sample_labels.cpp): the Arial face, bold, the pixel
    height as the em height."""
    key = ("label", pixel_height)
    if key not in _FONTS:
        _FONTS[key] = Font("Arial", -pixel_height, 700)
    return _FONTS[key]


def button_label_font(text, width, height):
    """The label font of a sample button picture of that size: the largest
    height up to 14 whose line fits the face less its margins."""
    for h in range(14, 6, -1):
        f = label_font(h)
        if f.width(text) <= width - 4 and f.height <= height - 2:
            return f
    return label_font(7)


# The picture's bright test (client_session.Screen.bright) and how far from
# it a reference pixel must lie to count: the blend's rounding and the
# texture's filtering move an edge pixel by a few steps, never by this much.
BRIGHT = 160
MARGIN = 40


def _ground(shot, rect):
    """The commonest colour of the rectangle: the ground the line is drawn on."""
    left, top, right, bottom = rect
    counts = {}
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            c = shot.at(x, y)
            counts[c] = counts.get(c, 0) + 1
    return max(counts, key=counts.get)


def _white(colour):
    return min(colour) > 200


def _ink_test(ground, colour):
    """Whether a pixel is the line's ink: for white text the bright test;
    for a coloured one, a blend of the ground and the colour (near the line
    between them) nearer the colour, so text of another colour is no ink."""
    if _white(colour):
        return lambda c: min(c) > BRIGHT
    d = [b - a for a, b in zip(ground, colour)]
    norm = float(sum(v * v for v in d)) or 1.0

    def ink(c):
        t = sum((p - a) * v for p, a, v in zip(c, ground, d)) / norm
        off = sum((p - a - t * v) ** 2 for p, a, v in zip(c, ground, d))
        return t > 0.5 and off < 48 * 48
    return ink


def _reference(fnt, text, ground, colour):
    """The line's pixels that are surely ink once drawn over the ground in
    the colour, by the ink test, and those that may be (the sure ones and
    the edges near the test's bound)."""
    if _white(colour):
        g, c = min(ground), min(colour)
        low, high = BRIGHT - MARGIN, BRIGHT + MARGIN
    else:
        # The fraction of the way from the ground to the colour.
        g, c = 0.0, 1.0
        low, high = 0.5 - MARGIN / 255.0, 0.5 + MARGIN / 255.0
    sure, allowed = set(), set()
    for (x, y), a in fnt.coverage(text).items():
        v = g + (c - g) * a / 255.0
        if v > high:
            sure.add((x, y))
        if v >= low:
            allowed.add((x, y))
    return sure, allowed


def _corner(points):
    return min(x for x, _ in points), min(y for _, y in points)


def _fits(drawn, sure, allowed, rect):
    """The shifts that lay a reference over the drawn pixels without a
    miss, its top-left corner at theirs and then a pixel either way: no
    surely bright pixel inside the rectangle left undrawn, no drawn pixel
    the reference cannot make bright."""
    left, top, right, bottom = rect
    if not sure:
        return []
    dx0, dy0 = _corner(drawn)
    rx0, ry0 = _corner(sure)
    fits = []
    for ox in (-1, 0, 1):
        for oy in (-1, 0, 1):
            sx, sy = dx0 - rx0 + ox, dy0 - ry0 + oy
            if any((x + sx, y + sy) not in drawn and left <= x + sx <= right and top <= y + sy <= bottom
                   for x, y in sure):
                continue
            if drawn - {(x + sx, y + sy) for x, y in allowed}:
                continue
            fits.append((sx, sy))
    return fits


# How far a pixel's share of the text colour may lie from the reference's
# coverage: the blend rounds by a step or two, a missing or extra stroke
# (a full stop, an apostrophe) differs by far more.
SHARE_TOLERANCE = 0.3


def _share(ground, colour):
    """A pixel's share of the text colour over the ground, 0 to 1."""
    if _white(colour):
        g = min(ground)
        return lambda c: max(0.0, min(1.0, (min(c) - g) / float(255 - g or 1)))
    d = [b - a for a, b in zip(ground, colour)]
    norm = float(sum(v * v for v in d)) or 1.0
    return lambda c: max(0.0, min(1.0, sum((p - a) * v for p, a, v in zip(c, ground, d)) / norm))


def _same_shades(shot, rect, drawn, coverage, shift, ground, colour):
    """Whether every pixel of the line's rows, a column either side of the
    line and its reference, has the share of the text colour the
    reference's coverage gives it: faint pixels count here, which the
    bright test misses."""
    left, top, right, bottom = rect
    sx, sy = shift
    placed = {(x + sx, y + sy): a for (x, y), a in coverage.items()}
    points = set(placed) | drawn
    xs = [x for x, _ in points]
    rows = {y for _, y in points}
    share = _share(ground, colour)
    for y in rows:
        if not top <= y <= bottom:
            continue
        for x in range(max(left, min(xs) - 1), min(right, max(xs) + 1) + 1):
            if abs(share(shot.at(x, y)) - placed.get((x, y), 0) / 255.0) > SHARE_TOLERANCE:
                return False
    return True


def _drawn_lines(shot, rect, ground, colour):
    """The rectangle's ink pixels, cut into lines at the empty rows."""
    left, top, right, bottom = rect
    ink = _ink_test(ground, colour)
    rows = []
    for y in range(top, bottom + 1):
        rows.append({(x, y) for x in range(left, right + 1) if ink(shot.at(x, y))})
    lines, current = [], set()
    for row in rows:
        if row:
            current |= row
        elif current:
            lines.append(current)
            current = set()
    if current:
        lines.append(current)
    return lines


def read_text(shot, rect, text, fnt, colour=(255, 255, 255)):
    """Whether the rectangle shows the text in the font, wrapped into lines
    anywhere (and at each newline of the text): each drawn line must be a
    run of the text's characters as the font draws it, the runs together
    the whole text. Answers (True, "") or (False, what differed)."""
    ground = _ground(shot, rect)
    lines = _drawn_lines(shot, rect, ground, colour)
    rest = text
    for i, drawn in enumerate(lines):
        rest = rest.lstrip(" \n")
        end = rest.find("\n")
        found = None
        for n in range(len(rest) if end < 0 else end, 0, -1):
            sure, allowed = _reference(fnt, rest[:n], ground, colour)
            if any(_same_shades(shot, rect, drawn, fnt.coverage(rest[:n]), shift, ground, colour)
                   for shift in _fits(drawn, sure, allowed, rect)):
                found = n
                break
        if found is None:
            return False, "line %d of %d (%d pixels) is no run of %r" % (i + 1, len(lines), len(drawn), rest)
        rest = rest[found:]
    if rest.strip(" \n"):
        return False, "%d lines drawn, %r not shown" % (len(lines), rest)
    return True, ""
