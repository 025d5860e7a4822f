#!/usr/bin/env python3
"""Keeps every source file short enough to read: none outside tests/ passes 600 lines, and
each over 300 opens (in its first 40 lines) with a section index, one comment line

    // [SECTION] index: Objects · Look-ups · Frame · Scenes

naming the `// [SECTION]` banners below it in order (a long one goes on in lines that
start "//   "). With --fix it writes or refreshes the
index of every file over 300 lines that has banners, after the file's opening comment; a
long file without banners, or one past 600 lines, needs a person.
"""
import pathlib
import re
import subprocess
import sys

LIMIT = 600
INDEXED_FROM = 300
BANNER = re.compile(r"^\s*// \[SECTION\] (?!index:)(.+?)\s*$")
INDEX = re.compile(r"^// \[SECTION\] index: ")


def sources():
    out = subprocess.check_output(["git", "ls-files", "-z", "--cached", "--others",
                                   "--exclude-standard", "*.cpp", "*.h"], text=True)
    return [p for p in out.split("\0") if p and not p.startswith(("tests/", "build"))]


WIDTH = 100
CONTINUED = "//   "  # how a wrapped index line goes on; other comments start "// "


def index_text(lines):
    names = [m.group(1) for line in lines if (m := BANNER.match(line))]
    return "index: " + " · ".join(names) if names else None


def current_index(head):
    """The index comment at the file's head, its wrapped lines joined; None when none."""
    for n, line in enumerate(head):
        if INDEX.match(line):
            text = line[len("// [SECTION] "):]
            for more in head[n + 1:]:
                if not more.startswith(CONTINUED):
                    break
                text += " " + more[len(CONTINUED):]
            return text
    return None


def index_block(text):
    """The index as comment lines no wider than the formatter allows."""
    out, line = [], "// [SECTION]"
    for word in text.split(" "):
        # The formatter counts bytes, and a · or a Chinese name takes several.
        if len((line + " " + word).encode("utf-8")) > WIDTH:
            out.append(line)
            line = CONTINUED[:-1]
        line += " " + word
    return out + [line]


def fix(path, lines):
    wanted = index_text(lines)
    if not wanted:
        return False
    at = next((n for n, line in enumerate(lines[:40]) if INDEX.match(line)), None)
    if at is not None:
        end = at + 1
        while end < len(lines) and lines[end].startswith(CONTINUED):
            end += 1
        del lines[at:end]
    at = 0
    while at < len(lines) and (lines[at].startswith("//") or lines[at].startswith("#pragma")):
        at += 1
    lines[at:at] = index_block(wanted)
    path.write_text("\n".join(lines), encoding="utf-8")
    return True


def main():
    fixing = "--fix" in sys.argv[1:]
    problems = []
    for name in sources():
        path = pathlib.Path(name)
        lines = path.read_text(encoding="utf-8").split("\n")
        if len(lines) > LIMIT:
            problems.append(f"{name}: {len(lines)} lines, more than {LIMIT}; split it by concern")
        if len(lines) <= INDEXED_FROM:
            continue
        if current_index(lines[:40]) == index_text(lines):
            continue
        if fixing and fix(path, lines):
            continue
        problems.append(f"{name}: {len(lines)} lines without an up-to-date section index at its "
                        "head (tools/check-file-size.py --fix writes it from its banners)")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
