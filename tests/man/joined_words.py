#!/usr/bin/env python3
"""Finds words that a manual page's alternating font macros (.BR, .IR,
.BI, ...) join: those macros set their arguments side by side with no
space, so `.BR \\-\\-help ); 1 when` shows as "--help);1when". A lower-case
word of two letters or more that follows a word ending in a letter or a
digit is such a join; quote the words that belong together instead.
Prints each joined line and exits 1 when there is one."""
import shlex
import sys

MACROS = {".BR", ".RB", ".BI", ".IB", ".IR", ".RI"}


def joins(line):
    parts = line.split(None, 1)
    if len(parts) < 2 or parts[0] not in MACROS:
        return []
    try:
        words = shlex.split(parts[1].replace("\\", "\\\\"), posix=True)
    except ValueError:
        return ["unbalanced quotes"]
    # A quoted argument keeps its own blanks; only unquoted ones are judged.
    raw = parts[1]
    found = []
    for before, after in zip(words, words[1:]):
        if '"' + after + '"' in raw or " " in after or " " in before:
            continue
        if before[-1:].isalnum() and len(after) >= 2 and after[0].islower() and after[:2].isalpha():
            found.append(before + after)
    return found


def main(paths):
    bad = 0
    for path in paths:
        with open(path, encoding="utf-8") as page:
            for number, line in enumerate(page, 1):
                for joined in joins(line.rstrip("\n")):
                    print(f"{path}:{number}: joined words \"{joined}\": {line.strip()}")
                    bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
