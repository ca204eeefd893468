#!/usr/bin/env python3
"""Makes the C++ header of the page calls from the JavaScript library that writes them
(src/platform/web/page_calls.js), so that a call between the C++ and the page is declared once.

In the library, each call's C declaration is a `// C:` comment line: above the entry that
writes it (a C++ -> page `js_` function, before its `__deps` line if it has one), or above the
CallStageWeb.app entry that calls it (a page -> C++ `cs_web_` function). The comment lines
right above a `// C:` line describe it and go into the header with it, and a blank line before
them starts a new group there too; the library's opening comment opens the header. A library
entry with no declaration, or a declaration whose entry writes or calls another function, is
an error naming the line, and no header is written.
Usage: page_calls_header.py LIBRARY HEADER"""
import re
import sys
from pathlib import Path

DECLARATION = re.compile(r"^\s*// C: (.*\b((?:js|cs_web)_\w+)\(.*\))\s*$")
LIBRARY_ENTRY = re.compile(r"^  (js_\w+): function")
DEPS_ENTRY = re.compile(r"^  js_\w+__deps:")
APP_ENTRY = re.compile(r"^      \w+: ")
EXPORT = re.compile(r"\b_(cs_web_\w+)\b")
COMMENT = re.compile(r"^\s*//(?: (.*))?$")


def entry_call(lines, number):
    """The function the entry at `number` (1-based) writes or calls, or None."""
    line = lines[number - 1]
    if entry := LIBRARY_ENTRY.match(line):
        return entry.group(1)
    if APP_ENTRY.match(line):
        # An app entry may go on to a second line.
        found = EXPORT.search(line) or (number < len(lines) and EXPORT.search(lines[number]))
        return found.group(1) if found else None
    return None


def generate(library_path):
    lines = library_path.read_text().splitlines()
    name = library_path.name
    problems = []
    start = 0
    while start < len(lines) and lines[start].startswith("//"):
        start += 1
    body = [f"// Made from {name} by scripts/page_calls_header.py: edit that file, not this one.",
            "//"] + lines[:start] + ["#pragma once", "", 'extern "C" {']
    described, gap, pending = [], True, None
    for number in range(start + 1, len(lines) + 1):
        line = lines[number - 1]
        if pending:
            if DEPS_ENTRY.match(line):
                continue
            found = entry_call(lines, number)
            if found != pending[1]:
                problems.append(f"{name}:{pending[0]}: {pending[1]} is declared, but the entry "
                                f"below it writes {found or 'no call'}")
            pending = None
            continue
        if not line.strip():
            gap, described = True, []
        elif declaration := DECLARATION.match(line):
            prototype, function = declaration.groups()
            if gap:
                body.append("")
            body += ["// " + text if text else "//" for text in described] + [prototype + ";"]
            described, gap, pending = [], False, (number, function)
        elif LIBRARY_ENTRY.match(line) or (APP_ENTRY.match(line) and entry_call(lines, number)):
            problems.append(f"{name}:{number}: {entry_call(lines, number)} has no `// C:` "
                            "declaration above its entry")
            described = []
        elif comment := COMMENT.match(line):
            described.append(comment.group(1) or "")
        else:
            described = []
    if pending:
        problems.append(f"{name}:{pending[0]}: {pending[1]} is declared, with no entry below it")
    return "\n".join(body + ["", "}", ""]), problems


def main():
    library, header = Path(sys.argv[1]), Path(sys.argv[2])
    text, problems = generate(library)
    for problem in problems:
        print("page_calls_header: " + problem, file=sys.stderr)
    if problems:
        return 1
    header.parent.mkdir(parents=True, exist_ok=True)
    header.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
