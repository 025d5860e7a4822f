#!/usr/bin/env python3
"""Rewrites field registrations that repeat the member's name into the short form.

Each run of consecutive lines `t.field("x", &T::x);` becomes one `ENGINE_FIELDS(t, x, ...);`
in the same order; registrations whose name differs from the member, or that carry a
comment, stay as they are. Run from the repository root, then clang-format the files it
lists. With --check it changes nothing and fails when a long form could be shortened.
"""
import pathlib
import re
import sys

DIRS = ["platform", "core", "units", "economy", "workers", "siege", "ui", "input", "app",
        "tests", "bench", "tools"]
LINE = re.compile(r'^(\s*)t\.field\("([^"]+)",\s*&[\w:]+::(\w+)\);\s*$')


def convert(text):
    out, run, indent = [], [], ""

    def flush():
        if run:
            out.append(f"{indent}ENGINE_FIELDS(t, {', '.join(run)});\n")
            run.clear()

    for line in text.splitlines(keepends=True):
        m = LINE.match(line)
        if m and m.group(2) == m.group(3) and (not run or m.group(1) == indent):
            indent = m.group(1)
            run.append(m.group(3))
            continue
        flush()
        if m and m.group(2) == m.group(3):
            indent = m.group(1)
            run.append(m.group(3))
            continue
        out.append(line)
    flush()
    return "".join(out)


def main():
    check = "--check" in sys.argv
    changed = []
    for d in DIRS:
        for path in sorted(pathlib.Path(d).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8")
            new = convert(text)
            if new != text:
                changed.append(str(path))
                if not check:
                    path.write_text(new, encoding="utf-8")
    for p in changed:
        print(p)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
