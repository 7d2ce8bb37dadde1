#!/usr/bin/env python3
"""Checks that each game library links exactly the libraries whose headers its files include.

Usage: scripts/check-game-deps.py [--root DIR]
Reads game/<folder>/CMakeLists.txt (vessin_library(NAME DEPS ... [PRIVATE_DEPS ...])) and the
`#include "engine|framework|game/<folder>/..."` lines of game/<folder>/*.h and *.cpp, and prints each
difference. Exit status 1 when any library links more or less than it includes, 0 otherwise.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"(engine|framework|game)/([a-z0-9_]+)/')
LIBRARY = re.compile(r"vessin_library\(\s*(\w+)([^)]*)\)", re.S)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=".")
    root = ap.parse_args().root
    game = os.path.join(root, "game")
    wrong = 0
    for folder in sorted(os.listdir(game)):
        path = os.path.join(game, folder)
        cmake = os.path.join(path, "CMakeLists.txt")
        if not os.path.isfile(cmake):
            continue
        lib = LIBRARY.search(open(cmake).read())
        if not lib:
            continue
        name = lib.group(1)
        linked = {d for d in lib.group(2).split() if re.match(r"(engine|framework|game)_", d)}
        included = set()
        for f in os.listdir(path):
            if f.endswith((".h", ".cpp")):
                for line in open(os.path.join(path, f), encoding="utf-8"):
                    m = INCLUDE.match(line)
                    if m:
                        included.add(f"{m.group(1)}_{m.group(2)}")
        included.discard(name)
        for d in sorted(included - linked):
            print(f"{name}: includes {d} without linking it")
            wrong += 1
        for d in sorted(linked - included):
            print(f"{name}: links {d} without including it")
            wrong += 1
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
