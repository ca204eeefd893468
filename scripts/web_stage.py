#!/usr/bin/env python3
"""Stages the web app next to the compiled module: the page (web/, its scripts and style sheet
minified by esbuild, as is the module's JavaScript; the scripts index.html loads become one,
page.js, in the order it loads them), the app's sounds, the icons, the manifest's
screenshots (taken from the staged app in Chromium) and a service worker listing every file
but those. Only files whose content changed are rewritten.
Usage: web_stage.py --page web --sounds BUILD/assets --out build/web

The icons are the logo (web/assets/logo.svg) rendered by rsvg-convert at the sizes the
manifest lists; maskable icons and the Apple touch icon, which are cropped by the system,
come from icon-maskable.svg, the logo inside the safe zone of a full square."""
import argparse
import hashlib
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

MODULE_FILES = ["callstage.js", "callstage.wasm"]
BUNDLE = "page.js"
SCRIPT_TAG = re.compile(r'^\s*<script src="([^"]+)"></script>\n', re.M)
PRELOAD_TAG = re.compile(r'^\s*<link rel="preload" href="([^"]+)" as="script">\n', re.M)
APPLE_TOUCH_ICON = ("icons/apple-touch-icon.png", 180, "maskable")
# The manifest's screenshots, taken from the staged app by web_screenshots.mjs: what the
# install dialog and store listings show. Not precached: a visit never loads them.
SCREENSHOTS_DIR = "screenshots"
SCREENSHOTS = [
    {"src": "screenshots/ringing-phone.png", "width": 390, "height": 844, "screen": "ringing",
     "form_factor": "narrow", "label": "A video call ringing on a phone"},
    {"src": "screenshots/call-desktop.png", "width": 1280, "height": 800, "screen": "call",
     "form_factor": "wide", "label": "An answered video call on a desktop"},
]
SCREENSHOTS_VERSION = Path(SCREENSHOTS_DIR) / ".app-version"


def write_if_changed(path, data):
    if path.exists() and path.read_bytes() == data:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def minified(data, suffix):
    """A script or style sheet (by its file's suffix) as it is served: minified, same
    behaviour."""
    loader = {".js": "js", ".css": "css"}.get(suffix)
    if loader is None:
        return data
    return subprocess.run(["esbuild", "--minify", f"--loader={loader}", "--log-level=warning"],
                          input=data, stdout=subprocess.PIPE, check=True).stdout


def bundled(page):
    """index.html with the page's scripts as one, and the scripts it names, in order. One file
    is one request and one compression window: the split files cost more bytes gzipped."""
    html = (page / "index.html").read_text()
    names = SCRIPT_TAG.findall(html)
    if not names:
        sys.exit(f"web_stage: {page / 'index.html'} loads no script")
    missing = [n for n in names if not (page / n).is_file()]
    if missing:
        sys.exit(f"web_stage: {page / 'index.html'} loads {', '.join(missing)}, which {page} lacks")

    def one(pattern, tag, text):
        first = [True]

        def replace(match):
            if match.group(1) not in names:
                return match.group(0)
            keep, first[0] = first[0], False
            return tag if keep else ""
        return pattern.sub(replace, text)

    html = one(SCRIPT_TAG, f'  <script src="{BUNDLE}"></script>\n', html)
    html = one(PRELOAD_TAG, f'  <link rel="preload" href="{BUNDLE}" as="script">\n', html)
    return html, names


def icons_of(manifest):
    """(path, size, purpose) of every icon the page names."""
    for icon in json.loads(manifest.read_text())["icons"]:
        width, height = (int(n) for n in icon["sizes"].split("x"))
        if width != height:
            sys.exit(f"web_stage: {manifest}: icon {icon['src']} is not square")
        yield icon["src"], width, icon.get("purpose", "any")
    yield APPLE_TOUCH_ICON


def render_icons(page, out):
    sources = {"any": page / "assets" / "logo.svg", "maskable": page / "assets" / "icon-maskable.svg"}
    newest = max(p.stat().st_mtime for p in [*sources.values(), page / "manifest.webmanifest"])
    for path, size, purpose in icons_of(page / "manifest.webmanifest"):
        target = out / path
        if target.exists() and target.stat().st_mtime >= newest:
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size),
                        "--output", str(target), str(sources[purpose])], check=True)


def staged_manifest(page):
    """The page's manifest with the screenshots listed."""
    manifest = json.loads((page / "manifest.webmanifest").read_text())
    manifest["screenshots"] = [
        {"src": s["src"], "sizes": f"{s['width']}x{s['height']}", "type": "image/png",
         "form_factor": s["form_factor"], "label": s["label"]} for s in SCREENSHOTS]
    return json.dumps(manifest, indent=2).encode() + b"\n"


def take_screenshots(out, version):
    """Takes the screenshots again when the app they show (its files' hash), the list or the
    script that takes them changed."""
    script = Path(__file__).with_name("web_screenshots.mjs")
    shots = [{k: s[k] for k in ("src", "width", "height", "screen")} for s in SCREENSHOTS]
    version = hashlib.sha256(version.encode() + json.dumps(shots).encode() + script.read_bytes()).hexdigest()[:16]
    stamp = out / SCREENSHOTS_VERSION
    for old in (out / SCREENSHOTS_DIR).glob("*.png"):
        if old.relative_to(out).as_posix() not in {s["src"] for s in SCREENSHOTS}:
            old.unlink()
    if stamp.exists() and stamp.read_text() == version and all((out / s["src"]).exists() for s in SCREENSHOTS):
        return
    subprocess.run(["node", str(script), str(out), json.dumps(shots)], check=True)
    write_if_changed(stamp, version.encode())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, type=Path)
    parser.add_argument("--sounds", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()
    out = args.out

    # The compressed sounds (Ogg Opus); the WAV files beside them are the headless backend's.
    sounds = sorted(args.sounds.glob("*.ogg")) if args.sounds.is_dir() else []
    if not sounds:
        sys.exit(f"web_stage: no sounds in {args.sounds}: build the native app first (make build)")
    for module_file in MODULE_FILES:
        if not (out / module_file).exists():
            sys.exit(f"web_stage: {out / module_file} is missing: build the callstage target first")
    # The module's JavaScript keeps Emscripten's long local names: minified like the page's.
    glue = out / "callstage.js"
    write_if_changed(glue, minified(glue.read_bytes(), ".js"))

    html, scripts = bundled(args.page)
    write_if_changed(out / "index.html", html.encode())
    write_if_changed(out / BUNDLE,
                     minified(b"\n".join((args.page / n).read_bytes() for n in scripts), ".js"))
    write_if_changed(out / "manifest.webmanifest", staged_manifest(args.page))
    staged = {*MODULE_FILES, BUNDLE, "sw.js"}
    for source in sorted(args.page.rglob("*")):
        relative = source.relative_to(args.page).as_posix()
        if source.is_file() and relative not in ("sw.js", "index.html", "manifest.webmanifest", *scripts):
            write_if_changed(out / relative, minified(source.read_bytes(), source.suffix))
            staged.add(relative)
    # Scripts of an earlier build that this one does not stage (the worker would cache them).
    for old in out.glob("*.js"):
        if old.name not in staged:
            old.unlink()
    for sound in sounds:
        write_if_changed(out / "assets" / sound.name, sound.read_bytes())
    # Sounds of an earlier build that this one does not ship (the worker would cache them).
    for old in [*(out / "assets").glob("*.wav"), *(out / "assets").glob("*.ogg")]:
        if old.name not in {s.name for s in sounds}:
            old.unlink()
    write_if_changed(out / "assets" / "sounds.json",
                     json.dumps([s.stem for s in sounds]).encode() + b"\n")

    render_icons(args.page, out)

    # The service worker caches exactly the staged files but the screenshots; its version is
    # their content's hash.
    files = sorted(p.relative_to(out).as_posix() for p in out.rglob("*")
                   if p.is_file() and p.name != "sw.js" and p.relative_to(out).parts[0] != SCREENSHOTS_DIR)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        digest.update((out / name).read_bytes())
    version = digest.hexdigest()[:16]
    worker = (args.page / "sw.js").read_text()
    worker = worker.replace("@VERSION@", version)
    worker = worker.replace("@FILES@", json.dumps(["./"] + files, indent=2))
    write_if_changed(out / "sw.js", worker.encode())
    take_screenshots(out, version)


if __name__ == "__main__":
    main()
