#!/usr/bin/env python3
"""Checks that every #include of a file under src/ stays inside the layer matrix.

The layers, lowest first, the folders in each, and what each may include:

  platform   platform                            platform
  core       core                                core, platform
  engine     engine                              engine, core, platform
  net        net                                 net, core, platform
  model      objects, world, Share, rules/tables model, engine, net, core, platform
  screens    rules (but rules/tables), ui,       screens, model and everything below
             uimgr, frontend, windows
  devtools   devtools                            devtools, screens and everything below
  app        app                                 app, screens and everything below (the
                                                 program holds no developer tool; the
                                                 tools link orun_devtools and orun_app)

A path's layer is that of its longest matching folder prefix, so
"rules/tables/x.h" is model while "rules/world_click.h" is screens.

Every .h, .cpp and .inc file is read and judged by its own folder. A quoted
include must name a file under src/ by its path from src/. An angle-bracket
include is judged only when its path names an existing file under the checked
src/ root, so system headers (<cstdint>, <net/if.h>, <SDL2/SDL.h>) are left
alone. Usage: check_includes.py [source root]; the root defaults to the
repository this script lives in. Prints one line per offending include,
"file:line: <layer> may not include "<path>"", and exits 1 when there is any.
"""
import os
import posixpath
import re
import sys

LAYER_OF_FOLDER = {
    "platform": "platform",
    "core": "core",
    "engine": "engine",
    "net": "net",
    "objects": "model",
    "world": "model",
    "Share": "model",
    "rules/tables": "model",
    "rules": "screens",
    "ui": "screens",
    "uimgr": "screens",
    "frontend": "screens",
    "windows": "screens",
    "devtools": "devtools",
    "app": "app",
}
# Longest first, so that a subfolder with its own layer wins over its parent.
FOLDERS_LONGEST_FIRST = sorted(LAYER_OF_FOLDER, key=len, reverse=True)

BELOW_MODEL = {"engine", "net", "core", "platform"}
BELOW_SCREENS = {"model"} | BELOW_MODEL
ALLOWED = {
    "platform": {"platform"},
    "core": {"core", "platform"},
    "engine": {"engine", "core", "platform"},
    "net": {"net", "core", "platform"},
    "model": {"model"} | BELOW_MODEL,
    "screens": {"screens"} | BELOW_SCREENS,
    "devtools": {"devtools", "screens"} | BELOW_SCREENS,
    "app": {"app", "screens"} | BELOW_SCREENS,
}

SOURCE_SUFFIXES = (".h", ".cpp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def layer_of(path):
    """The layer of a path from src/ ("/"-separated), or None."""
    for folder in FOLDERS_LONGEST_FIRST:
        if path == folder or path.startswith(folder + "/"):
            return LAYER_OF_FOLDER[folder]
    return None


def normalised(target):
    """The include path with "." and ".." folded, or None when it leaves src/."""
    path = posixpath.normpath(target)
    if path.startswith("/") or path == ".." or path.startswith("../"):
        return None
    return path


def check_file(src_root, path, problems):
    rel = os.path.relpath(path, src_root)
    layer = layer_of(rel.replace(os.sep, "/"))
    if layer is None:
        problems.append(f"src/{rel}:1: folder is in no layer")
        return
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, angled = m.group(1), m.group(2)
            target = quoted if quoted is not None else angled
            path_from_src = normalised(target)
            if angled is not None:
                # Only an angle include that names one of our own files is ours to judge.
                if path_from_src is None or not os.path.isfile(os.path.join(src_root, path_from_src)):
                    continue
            target_layer = layer_of(path_from_src) if path_from_src is not None else None
            if target_layer is None:
                problems.append(f'src/{rel}:{number}: "{target}" is not a path under src/')
            elif target_layer not in ALLOWED[layer]:
                problems.append(f'src/{rel}:{number}: {layer} may not include "{target}"')


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    src_root = os.path.join(root, "src")
    if not os.path.isdir(src_root):
        print(f"check_includes: no src folder under {root}", file=sys.stderr)
        return 2
    problems = []
    for folder, dirs, files in os.walk(src_root):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                check_file(src_root, os.path.join(folder, name), problems)
    for p in problems:
        print(p)
    if problems:
        print(f"check_includes: {len(problems)} include(s) outside the layer matrix", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
