#!/usr/bin/env python3
"""The page calls' headers made from small libraries: each case is a library body and either
the lines the headers must hold, in order (page_calls.h, then page_hooks.h), or the problem
it must be refused with. The hooks are those of one small service interface."""
import subprocess
import sys
import tempfile
from pathlib import Path

maker = Path(__file__).resolve().parents[2] / "scripts/page_calls_header.py"
OPENING = "// The calls.\n'use strict';\nmergeInto(LibraryManager.library, {\n"
CLOSING = "});\n"
INTERFACE = """namespace cs {

class WidgetService : public Service {
 public:
  void Show();

 protected:
  virtual void DoShow(std::string_view title,
                      const std::vector<int>& sizes) = 0;
  virtual bool DoShown() const = 0;
  virtual void DoUnnamed(int) = 0;
};

}  // namespace cs
"""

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
    ("a hook passes its arguments on and its result back, with the interface's signature",
     "  // C: void js_show(const char* title, const char* sizes)\n"
     "  // Hook: WidgetService::DoShow\n"
     "  js_show: function(title, sizes) {},\n"
     "  // C: int js_shown()\n"
     "  // Hook: WidgetService::DoShown\n"
     "  js_shown: function() { return 1; },\n",
     ["void js_show(const char* title, const char* sizes);", "int js_shown();", "}",
      '#include "platform/widget_service.h"', "template <class Service>",
      "class PageHooks : public Service {};", "template <>",
      "class PageHooks<WidgetService> : public WidgetService {", " protected:",
      "  void DoShow(std::string_view title, const std::vector<int>& sizes) override "
      "{ js_show(ToPage(title), ToPage(sizes)); }",
      "  bool DoShown() const override { return FromPage<bool>(js_shown()); }", "};"], None),
    ("a hook of a service no header declares is refused",
     "  // C: void js_a()\n  // Hook: GadgetService::DoShow\n  js_a: function() {},\n",
     None, "page_calls.js:5: no header of"),
    ("a hook the interface lacks is refused",
     "  // C: void js_a()\n  // Hook: WidgetService::DoHide\n  js_a: function() {},\n",
     None, "page_calls.js:5: WidgetService has no hook DoHide"),
    ("a hook whose page call takes another number of arguments is refused",
     "  // C: void js_a(const char* title)\n  // Hook: WidgetService::DoShow\n"
     "  js_a: function(title) {},\n",
     None, "page_calls.js:5: DoShow takes 2 arguments, js_a 1"),
    ("a hook with an unnamed parameter is refused",
     "  // C: void js_a(int n)\n  // Hook: WidgetService::DoUnnamed\n  js_a: function(n) {},\n",
     None, "page_calls.js:5: the parameter 'int' of DoUnnamed has no name to pass on"),
    ("a hook on a call into the C++ is refused",
     "  // C: void js_app_connect()\n  js_app_connect: function() {\n    CallStageWeb.app = {\n"
     "      // C: void cs_web_back()\n      // Hook: WidgetService::DoShown\n"
     "      back: () => _cs_web_back(),\n    };\n  },\n",
     None, "page_calls.js:8: cs_web_back is a call into the C++, not a hook"),
]

failed = False
with tempfile.TemporaryDirectory() as work:
    platform = Path(work) / "platform"
    platform.mkdir()
    (platform / "widget_service.h").write_text(INTERFACE)
    for name, body, expected, problem in cases:
        library = Path(work) / "page_calls.js"
        header = Path(work) / "out" / "page_calls.h"
        hooks = Path(work) / "out" / "page_hooks.h"
        header.unlink(missing_ok=True)
        hooks.unlink(missing_ok=True)
        library.write_text(OPENING + body + CLOSING)
        run = subprocess.run([sys.executable, maker, library, header, hooks, platform],
                             capture_output=True, text=True)
        if expected is not None:
            lines = [line for made in (header, hooks) if made.exists()
                     for line in made.read_text().splitlines()]
            at = 0
            for line in lines:
                if at < len(expected) and line == expected[at]:
                    at += 1
            if run.returncode != 0 or at < len(expected):
                print(f"FAIL: {name}: status {run.returncode}, {run.stderr.strip()}; "
                      f"missing from the header: {expected[at:]}\n" + "\n".join(lines))
                failed = True
        elif run.returncode == 0 or problem not in run.stderr or header.exists() or hooks.exists():
            print(f"FAIL: {name}: expected a refusal with '{problem}', got status "
                  f"{run.returncode}: {run.stderr.strip()}")
            failed = True
sys.exit(1 if failed else 0)
