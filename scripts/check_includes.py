#!/usr/bin/env python3
"""Checks that every quoted #include under src/ stays inside the layer matrix.

The layers, lowest first, and what each may include:

  platform   platform
  core       core, platform
  engine     engine, core, platform
  net        net, core, platform
  game       game, engine, net, core, platform
             (objects, world, Share, rules, ui, uimgr, frontend, windows)
  devtools   devtools, game and everything below it
  app        app, game and everything below it (the program holds no
             developer tool; the tools link orun_devtools and orun_app)

A quoted include must name a file under src/ by its path from src/ (so its
first folder names its layer). Usage: check_includes.py [source root]; the
root defaults to the repository this script lives in. Prints one line per
offending include, "file:line: <layer> may not include "<path>"", and exits 1
when there is any.
"""
import os
import re
import sys

GAME_FOLDERS = ("objects", "world", "Share", "rules", "ui", "uimgr", "frontend", "windows")
LAYER_OF_FOLDER = {"platform": "platform", "core": "core", "engine": "engine", "net": "net",
                   "devtools": "devtools", "app": "app"}
LAYER_OF_FOLDER.update({folder: "game" for folder in GAME_FOLDERS})

BELOW_GAME = {"game", "engine", "net", "core", "platform"}
ALLOWED = {
    "platform": {"platform"},
    "core": {"core", "platform"},
    "engine": {"engine", "core", "platform"},
    "net": {"net", "core", "platform"},
    "game": BELOW_GAME,
    "devtools": BELOW_GAME | {"devtools"},
    "app": BELOW_GAME | {"app"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def check_file(src_root, path, problems):
    rel = os.path.relpath(path, src_root)
    layer = LAYER_OF_FOLDER.get(rel.split(os.sep)[0])
    if layer is None:
        problems.append(f"src/{rel}:1: folder is in no layer")
        return
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            target_layer = LAYER_OF_FOLDER.get(target.split("/")[0])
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
            if name.endswith((".h", ".cpp")):
                check_file(src_root, os.path.join(folder, name), problems)
    for p in problems:
        print(p)
    if problems:
        print(f"check_includes: {len(problems)} include(s) outside the layer matrix", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
