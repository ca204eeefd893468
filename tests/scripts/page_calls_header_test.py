#!/usr/bin/env python3
"""The page calls' header made from small libraries: each case is a library body and either
the lines the header must hold, in order, or the problem it must be refused with."""
import subprocess
import sys
import tempfile
from pathlib import Path

maker = Path(__file__).resolve().parents[2] / "scripts/page_calls_header.py"
OPENING = "// The calls.\n'use strict';\nmergeInto(LibraryManager.library, {\n"
CLOSING = "});\n"

# name, library body, header lines expected in order (None: refused), problem expected
cases = [
    ("declarations keep their comments, groups and return types",
     "  $helper: function() {},\n\n"
     "  // Screen: its size.\n"
     "  // C: int js_width()\n"
     "  js_width: function() { return 1; },\n"
     "  // C: float js_ratio()\n"
     "  js_ratio__deps: ['$helper'],\n"
     "  js_ratio: function() { return 1; },\n",
     ["// The calls.", "#pragma once", 'extern "C" {', "", "// Screen: its size.",
      "int js_width();", "float js_ratio();", "}"], None),
    ("a page -> C++ call is declared above the app entry that calls it, on one line or two",
     "  // C: void js_app_connect()\n"
     "  js_app_connect: function() {\n"
     "    CallStageWeb.app = {\n"
     "      // A tap.\n"
     "      // C: void cs_web_press(int element)\n"
     "      press: (element) => _cs_web_press(element),\n"
     "      // C: void cs_web_warn(const char* line)\n"
     "      warn: (line) =>\n"
     "        csWithStrings([line], _cs_web_warn),\n"
     "    };\n"
     "  },\n",
     ["void js_app_connect();", "// A tap.", "void cs_web_press(int element);",
      "void cs_web_warn(const char* line);"], None),
    ("an entry without a declaration is refused",
     "  // C: void js_a()\n  js_a: function() {},\n  js_b: function() {},\n",
     None, "page_calls.js:6: js_b has no `// C:` declaration"),
    ("an app entry without a declaration is refused",
     "  // C: void js_app_connect()\n  js_app_connect: function() {\n    CallStageWeb.app = {\n"
     "      back: () => _cs_web_back(),\n    };\n  },\n",
     None, "page_calls.js:7: cs_web_back has no `// C:` declaration"),
    ("a declaration above another function's entry is refused",
     "  // C: void js_a()\n  js_b: function() {},\n",
     None, "page_calls.js:4: js_a is declared, but the entry below it writes js_b"),
    ("a declaration followed by no entry is refused",
     "  // C: void js_a()\n",
     None, "page_calls.js:4: js_a is declared, but the entry below it writes no call"),
]

failed = False
with tempfile.TemporaryDirectory() as work:
    for name, body, expected, problem in cases:
        library = Path(work) / "page_calls.js"
        header = Path(work) / "out" / "page_calls.h"
        header.unlink(missing_ok=True)
        library.write_text(OPENING + body + CLOSING)
        run = subprocess.run([sys.executable, maker, library, header], capture_output=True, text=True)
        if expected is not None:
            lines = header.read_text().splitlines() if header.exists() else []
            at = 0
            for line in lines:
                if at < len(expected) and line == expected[at]:
                    at += 1
            if run.returncode != 0 or at < len(expected):
                print(f"FAIL: {name}: status {run.returncode}, {run.stderr.strip()}; "
                      f"missing from the header: {expected[at:]}\n" + "\n".join(lines))
                failed = True
        elif run.returncode == 0 or problem not in run.stderr or header.exists():
            print(f"FAIL: {name}: expected a refusal with '{problem}', got status "
                  f"{run.returncode}: {run.stderr.strip()}")
            failed = True
sys.exit(1 if failed else 0)
