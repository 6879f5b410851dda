"""The cells of a tmux pane as `capture-pane -p -e` shows them.

cells(text) gives {(row, column): (glyph, foreground, background)} with the
colours as capture-pane sends them ("5;N" for a 256-colour index, "2;R;G;B"
for a direct colour, plain numbers for the eight ANSI ones, "default"), and the colours in force at the
end. seen(glyph, foreground, background) is a column as the eye takes it: a
blank shows only its background and a full block only its foreground, so
both are a blank in that colour on that colour. Run as a program with a column
and a row (0-based), it reads a capture from its input and prints "glyph
foreground background" of that cell as seen, or "none" and the colours in
force at the end.
"""
import re
import sys


def cells(text):
    shown = {}
    fg, bg = "default", "default"
    for row, line in enumerate(text.split("\n")):
        column = 0
        for part in re.split(r"(\x1b\[[0-9;]*m)", line):
            if part.startswith("\x1b["):
                codes = part[2:-1].split(";")
                i = 0
                while i < len(codes):
                    c = codes[i]
                    if c in ("38", "48") and i + 2 < len(codes):
                        # 5;N for a palette index, 2;R;G;B for a direct colour.
                        size = 5 if codes[i + 1] == "2" else 3
                        value = ";".join(["5"] + codes[i + 2 : i + 3] if size == 3 else codes[i + 1 : i + 5])
                        if c == "38":
                            fg = value
                        else:
                            bg = value
                        i += size
                        continue
                    if c in ("", "0"):
                        fg, bg = "default", "default"
                    elif c == "39":
                        fg = "default"
                    elif c == "49":
                        bg = "default"
                    elif len(c) == 2 and c[0] == "3":
                        fg = c[1]
                    elif len(c) == 2 and c[0] == "4":
                        bg = c[1]
                    i += 1
                continue
            for ch in part:
                shown[(row, column)] = (ch, fg, bg)
                column += 1
    return shown, fg, bg


def seen(glyph, fg, bg):
    if glyph == " ":
        return (" ", bg, bg)
    if glyph == "\u2588":
        return (" ", fg, fg)
    return (glyph, fg, bg)


if __name__ == "__main__":
    x, y = int(sys.argv[1]), int(sys.argv[2])
    shown, fg, bg = cells(sys.stdin.read())
    if (y, x) in shown:
        print(*seen(*shown[(y, x)]))
    else:
        print("none", fg, bg)
