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

A `// Hook: SERVICE::DoNAME` line right under a C++ -> page call's `// C:` line makes that call
the web backend's hook DoNAME of the service interface SERVICE (a `class SERVICE : public
Service` of a header in PLATFORM): the second header made, page_hooks.h, writes it in
PageHooks<SERVICE>, from which the web backend's SERVICE derives. The hook takes its signature
from the interface and passes its arguments on in order, each through ToPage, and its result
back through FromPage (platform/web/page_values.h); the compiler checks their types. A hook the
interface lacks, an unnamed parameter, or a call that takes a different number of arguments is
an error naming the line.
Usage: page_calls_header.py LIBRARY HEADER HOOKS_HEADER PLATFORM"""
import re
import sys
from pathlib import Path

DECLARATION = re.compile(r"^\s*// C: (.*\b((?:js|cs_web)_\w+)\(.*\))\s*$")
LIBRARY_ENTRY = re.compile(r"^  (js_\w+): function")
HOOK = re.compile(r"^\s*// Hook: (\w+)::(Do\w+)\s*$")
INTERFACE = re.compile(r"^class (\w+) : public Service \{\n(.*?)^\};", re.S | re.M)
PURE_HOOK = re.compile(r"virtual\s+([^;{}()]+?)\s+(Do\w+)\(([^()]*)\)\s*(const)?\s*=\s*0\s*;", re.S)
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


def split_parameters(text):
    """A parameter list's parameters, split at the commas outside template brackets."""
    parameters, depth, current = [], 0, ""
    for character in text:
        depth += {"<": 1, ">": -1}.get(character, 0)
        if character == "," and depth == 0:
            parameters.append(current.strip())
            current = ""
        else:
            current += character
    if current.strip():
        parameters.append(current.strip())
    return [" ".join(parameter.split()) for parameter in parameters]


def interfaces(platform):
    """The service interfaces of the headers in `platform`: by name, their header and their
    pure hooks, each (result, name, parameters, const)."""
    found = {}
    for header in sorted(platform.glob("*.h")):
        for interface in INTERFACE.finditer(header.read_text()):
            hooks = {hook.group(2): (" ".join(hook.group(1).split()), hook.group(2),
                                     split_parameters(hook.group(3)), bool(hook.group(4)))
                     for hook in PURE_HOOK.finditer(interface.group(2))}
            found[interface.group(1)] = (f"{platform.name}/{header.name}", hooks)
    return found


def hook_definition(hook, prototype):
    """The override of `hook` that makes the page call `prototype`, or the problem with it."""
    result, name, parameters, const = hook
    names = []
    for parameter in parameters:
        named = re.match(r"^(.*[\w>&*])\s+(\w+)$", parameter)
        if not named or named.group(1).endswith("::"):
            return None, f"the parameter '{parameter}' of {name} has no name to pass on"
        names.append(named.group(2))
    function, arguments = re.match(r".*\b((?:js)_\w+)\((.*)\)", prototype).groups()
    if len(split_parameters(arguments)) != len(names):
        return None, (f"{name} takes {len(names)} arguments, {function} "
                      f"{len(split_parameters(arguments))}")
    call = f"{function}({', '.join(f'ToPage({n})' for n in names)})"
    body = call + ";" if result == "void" else f"return FromPage<{result}>({call});"
    qualifier = " const" if const else ""
    return f"  {result} {name}({', '.join(parameters)}){qualifier} override {{ {body} }}", None


def hooks_header(hooks, interfaces_found, name):
    """The text of page_hooks.h: the PageHooks of each service with a hook."""
    services = sorted({service for service, _ in hooks.values()})
    includes = sorted({interfaces_found[service][0] for service in services})
    body = [f"// Made from {name} by scripts/page_calls_header.py: edit that file, not this one.",
            "//",
            "// The web backend's hooks of the platform services that only pass their arguments on",
            "// to the page, each written by the `// Hook:` line under its page call's declaration",
            f"// in {name}. A web service derives from PageHooks of its interface and writes its",
            "// other hooks itself (PageHooks of an interface with none here is the interface).",
            "#pragma once", ""]
    body += [f'#include "{include}"' for include in includes]
    body += ['#include "platform/web/page_calls.h"', '#include "platform/web/page_values.h"', "",
             "namespace cs {", "", "template <class Service>", "class PageHooks : public Service {};"]
    for service in services:
        body += ["", "template <>", f"class PageHooks<{service}> : public {service} {{",
                 " protected:"]
        body += [definition for definition, (owner, _) in hooks.items() if owner == service]
        body.append("};")
    return "\n".join(body + ["", "}  // namespace cs", ""])


def generate(library_path, platform=None):
    lines = library_path.read_text().splitlines()
    name = library_path.name
    problems = []
    start = 0
    while start < len(lines) and lines[start].startswith("//"):
        start += 1
    body = [f"// Made from {name} by scripts/page_calls_header.py: edit that file, not this one.",
            "//"] + lines[:start] + ["#pragma once", "", 'extern "C" {']
    services = interfaces(platform) if platform else {}
    hooks = {}  # definition -> (service, the line that asked for it)
    described, gap, pending = [], True, None
    for number in range(start + 1, len(lines) + 1):
        line = lines[number - 1]
        if pending:
            if DEPS_ENTRY.match(line):
                continue
            if hook := HOOK.match(line):
                service, hook_name = hook.groups()
                problem = None
                if not pending[1].startswith("js_"):
                    problem = f"{pending[1]} is a call into the C++, not a hook"
                elif service not in services:
                    problem = f"no header of {platform} declares the service {service}"
                elif hook_name not in services[service][1]:
                    problem = f"{service} has no hook {hook_name}"
                else:
                    definition, problem = hook_definition(services[service][1][hook_name],
                                                          pending[2])
                if problem:
                    problems.append(f"{name}:{number}: {problem}")
                else:
                    hooks[definition] = (service, number)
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
            described, gap, pending = [], False, (number, function, prototype)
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
    return ("\n".join(body + ["", "}", ""]), hooks_header(hooks, services, name),
            problems)


def main():
    library, header, hooks = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    text, hooks_text, problems = generate(library, Path(sys.argv[4]))
    for problem in problems:
        print("page_calls_header: " + problem, file=sys.stderr)
    if problems:
        return 1
    for path, content in ((header, text), (hooks, hooks_text)):
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
