#!/usr/bin/env python3
"""Checks what the link cannot about the calls between the C++ and the page
(src/platform/web/page_calls.js, from which the build makes page_calls.h): every page -> C++
function declared there is defined in web_exports.cpp, no hand-written page_calls.h is left
in the sources (its declarations belong in page_calls.js), and every CallStageWeb.app call of the
page's scripts and the browser tests is one the app hands over. (That every declaration has its
entry is checked as the header is made.)
Usage: check_page_calls.py [ROOT]"""
import re
import sys
from pathlib import Path

root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
library = (root / "src/platform/web/page_calls.js").read_text()
exports = (root / "src/platform/web/web_exports.cpp").read_text()

declared = set(re.findall(r"^\s*// C: .*\b(cs_web_\w+)\(", library, re.M))
defined = set(re.findall(r"\b(cs_web_\w+)\([^;]*?\)\s*\{", exports))
table = re.search(r"CallStageWeb\.app = \{(.*?)\n    \};", library, re.S)
app = set(re.findall(r"^      (\w+):", table.group(1), re.M)) if table else set()

problems = []
if (root / "src/platform/web/page_calls.h").exists():
    problems.append("src/platform/web/page_calls.h is made by the build from page_calls.js: give each "
                    "of its declarations as the `// C:` line above its entry there, and delete it")
for name in sorted(declared - defined):
    problems.append(f"page_calls.js declares {name}, which web_exports.cpp does not define")
if not app:
    problems.append("page_calls.js hands the page no CallStageWeb.app table")
scripts = sorted((root / "web").glob("*.js")) + sorted((root / "tests/web").glob("*.mjs"))
for script in scripts:
    text = script.read_text()
    for line, row in enumerate(text.splitlines(), 1):
        for name in re.findall(r"CallStageWeb\.app\.(\w+)|\bapp\(\)\.(\w+)", row):
            name = name[0] or name[1]
            if name not in app:
                problems.append(f"{script.relative_to(root)}:{line}: CallStageWeb.app has no {name}")
for problem in problems:
    print("check_page_calls: " + problem, file=sys.stderr)
sys.exit(1 if problems else 0)
