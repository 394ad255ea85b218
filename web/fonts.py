#!/usr/bin/env python3
"""Cuts the page's fonts down to the letters the game can draw: every printable ASCII and Latin-1 letter (the
accents, ß, ç, ã, õ, ¿ and ¡ of German, Spanish, French and Portuguese), the typographic punctuation its texts
may use, and every other character written anywhere in the game's sources, as a letter or as a \\u escape. The
fonts' own hinting goes too: the game asks for light hinting, which FreeType's auto-hinter does from the outlines
alone, on the desktop as in the page, so a label looks the same and the fonts are half the size.

    web/fonts.py SOURCE_DIR FONT_DIR OUT_DIR FONT.ttf...

Writes OUT_DIR/FONT.ttf for each font and OUT_DIR/glyphs.txt, the characters kept (needs fonttools' pyftsubset).
"""
import os
import re
import shutil
import subprocess
import sys

# What any of the game's languages may need beyond its sources: ASCII, Latin-1, the French ligatures and the
# dashes, quotes, ellipsis, bullet and euro sign of careful typesetting.
FIXED = (
    [chr(c) for c in range(0x20, 0x7F)]
    + [chr(c) for c in range(0xA0, 0x100)]
    + list("ŒœŸ–—‘’‚“”„…•€")
)
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")
SOURCE_SUFFIXES = (".cpp", ".h", ".json", ".po", ".txt")


def source_characters(root):
    found = set()
    for folder, _, files in os.walk(root):
        for name in files:
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            found.update(c for c in text if ord(c) > 0x7E and c != "\ufffd")
            for short, long_ in ESCAPE.findall(text):
                code = int(short or long_, 16)
                if code > 0x7E:
                    found.add(chr(code))
    return found


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    sources, font_dir, out_dir, fonts = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    subset = shutil.which("pyftsubset")
    if not subset:
        sys.exit("web/fonts.py: pyftsubset is missing (Debian's fonttools package)")
    characters = sorted(set(FIXED) | source_characters(sources))
    os.makedirs(out_dir, exist_ok=True)
    glyphs = os.path.join(out_dir, "glyphs.txt")
    with open(glyphs, "w", encoding="utf-8") as f:
        f.write("".join(characters))
    for font in fonts:
        # The warning about FontForge's timestamp table (dropped, nothing reads it) is not worth a line a build.
        subprocess.run([subset, os.path.join(font_dir, font), "--text-file=" + glyphs,
                        "--no-hinting", "--output-file=" + os.path.join(out_dir, font)], check=True, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
