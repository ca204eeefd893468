#!/usr/bin/env python3
"""Checks that the C++ and the page agree on their calls (src/platform/web/page_calls.h), where
the link cannot: every C++ -> page function page_calls.js defines is declared in the header,
every page -> C++ function the header declares is the one CallStageWeb.app calls, and every
CallStageWeb.app call of the page's scripts and the browser tests is one the app hands over.
Usage: check_page_calls.py [ROOT]"""
import re
import sys
from pathlib import Path

root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
header = (root / "src/platform/web/page_calls.h").read_text()
library = (root / "src/platform/web/page_calls.js").read_text()

declared = set(re.findall(r"^\w[\w* ]*?\b(js_\w+)\(", header, re.M))
exported = set(re.findall(r"^\w+ (cs_web_\w+)\(", header, re.M))
defined = set(re.findall(r"^  (js_\w+): function", library, re.M))
table = re.search(r"CallStageWeb\.app = \{(.*?)\n    \};", library, re.S)
app = set(re.findall(r"^      (\w+):", table.group(1), re.M)) if table else set()
called = set(re.findall(r"\b_(cs_web_\w+)\b", table.group(1))) if table else set()

problems = []
for name in sorted(declared - defined):
    problems.append(f"page_calls.h declares {name}, which page_calls.js does not define")
for name in sorted(defined - declared):
    problems.append(f"page_calls.js defines {name}, which page_calls.h does not declare")
for name in sorted(exported - called):
    problems.append(f"page_calls.h declares {name}, which CallStageWeb.app never calls")
for name in sorted(called - exported):
    problems.append(f"CallStageWeb.app calls {name}, which page_calls.h does not declare")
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
