#!/usr/bin/env python3
"""Fails when a game library needs a symbol that only a library above it (or beside it, on
the same level) defines: a call upward that the include test cannot see, such as a function
declared in core/ and defined in units/.

    tools/check-layer-links.py LEVEL=ARCHIVE ...     e.g. 10=build/libsanguo_core.a

Each argument gives a library's level (the levels of tests/LayersTest.cpp) and its archive.
A symbol a library leaves undefined must be defined by itself, by a library of a lower
level, or outside the game (the engine, the standard library): never by one of its level
or above. Reads the archives with nm.
"""
import subprocess
import sys


def symbols(archive, *flags):
    out = subprocess.run(["nm", "-g", "--format=posix", *flags, archive], check=True,
                         capture_output=True, text=True, errors="replace").stdout
    found = set()
    for line in out.splitlines():
        parts = line.split()
        # "name type [value size]"; member headers ("lib.a[x.o]:") have one part.
        if len(parts) >= 2 and not parts[0].endswith(":"):
            found.add(parts[0])
    return found


def demangled(name):
    return subprocess.run(["c++filt", name], capture_output=True, text=True).stdout.strip()


def main(argv):
    libraries = []
    for arg in argv:
        level, _, archive = arg.partition("=")
        libraries.append((int(level), archive))
    defined = {a: symbols(a, "--defined-only") for _, a in libraries}
    problems = []
    for level, archive in libraries:
        needed = symbols(archive, "--undefined-only") - defined[archive]
        for other_level, other in libraries:
            if other == archive or other_level < level:
                continue
            for name in sorted(needed & defined[other]):
                # Defined below as well (an inline function or template both instantiate):
                # the lower definition serves.
                if any(l < level and name in defined[a] for l, a in libraries):
                    continue
                problems.append(f"{archive} needs {demangled(name)}, which only {other} "
                                f"(level {other_level}, not below {level}) defines")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
