#!/usr/bin/env python3
"""Fails on an include that goes up or across the written order (docs/ARCHITECTURE.md).

Three orders are checked, each from the bottom up; a file may include its own group and the groups
below it, nothing else:
  layers          engine < framework < game < app, render < app, engine < tools
  engine modules  the engine's folders (ENGINE_ORDER)
  game folders    the game's folders (GAME_ORDER), with the shared vocabulary at the bottom

Includes that break the game's or the engine's order today and are still to be mended are listed
in scripts/include-exceptions.txt; a listed include that no longer exists fails too, so the list
only shrinks.

Usage: check_includes.py [--root DIR] [--exceptions FILE]
"""

import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# Which top-level folders each layer may include.
LAYERS = {
    "engine": {"engine"},
    "framework": {"engine", "framework"},
    "game": {"engine", "framework", "game"},
    "render": {"engine", "render"},
    "app": {"engine", "framework", "game", "render", "app"},
    "tools": {"engine", "tools"},
}

# Bottom first. The folders of one inner list are one unit and may include each other; any other
# include between folders of one level, or upwards, fails.
ENGINE_ORDER = [
    ["core"],
    ["routine"],
    ["scene", "app", "templates"],  # the Application; the engine's setup files sit on top (ENGINE_SETUP)
    ["audio"],
    ["assets"],
    ["rendering"],
    ["kits"],
    ["ui"],
    ["input"],
    ["physics"],
    ["navigation"],
    ["animation"],
]
# engine/app files that compose every module.
ENGINE_SETUP = {"engine/app/EngineSetup.cpp", "engine/app/EngineSetup.h", "engine/app/UIModule.cpp",
                "engine/app/UIModule.h"}

GAME_ORDER = [
    ["hostservices"],
    ["vocabulary"],  # GAME_VOCABULARY below
    ["data"],
    ["economy"],
    ["entities"],
    ["player"],
    ["enemies"],
    ["modes"],
    ["world"],
    ["forms"],
    ["hud"],
    ["entry"],  # the procedures and the setup compose the rest
    ["autopilot"],
]
# The shared vocabulary, wherever its files live: the game entry's accessors, the constants and
# enumerations, the screens' contracts with the procedures, the game events, and the static helpers
# every part uses (the tooltip banner, easing blends, the spawn points with the fighter's position).
# GameEntry.cpp gathers the services and so belongs to entry's top; the sound utilities read the
# sound rows and so sit with the data.
VOCABULARY = {
    "game/entry/GameEntry.h", "game/entry/Constant.h", "game/entry/Constant.cpp", "game/entry/Enums.h",
    "game/entry/Enums.cpp", "game/entry/GameVersion.h", "game/entry/GameVersion.cpp",
    "game/entry/GameComponent.h", "game/entry/GameComponent.cpp", "game/entry/IGameForm.h",
    "game/entry/IResultForm.h", "game/entry/ILoadingStatus.h", "game/entry/IMenuProcedure.h",
    "game/entry/IMainProcedure.h", "game/hud/UiToolTipUtility.h", "game/hud/UiToolTipUtility.cpp",
    "game/world/MathUtilities.h", "game/world/MathUtilities.cpp", "game/modes/BornPointUtility.h",
    "game/modes/BornPointUtility.cpp",
}
SOUND_UTILITIES = {"game/entry/SoundExtension.h", "game/entry/SoundExtension.cpp"}
EVENT_NAME = re.compile(r"(EventArgs|Args|Event)\.h$")


def game_group(path: str) -> str:
    parts = path.split("/")
    if path in VOCABULARY or (parts[1] == "modes" and EVENT_NAME.search(parts[-1])):
        return "vocabulary"
    if path in SOUND_UTILITIES:
        return "data"
    return parts[1]


def engine_group(path: str) -> str:
    if path in ENGINE_SETUP:
        return "setup"
    return path.split("/")[1]


def rank(order, group):
    for level, groups in enumerate(order):
        if group in groups:
            return level
    return None


def check_order(source: str, target: str, order, group_of, top_group=None):
    """An error text, or None."""
    a = group_of(source)
    b = group_of(target)
    if a == b:
        return None
    if a == top_group:
        return None
    if b == top_group:
        return f"{source}: includes {target} (the setup composes every module)"
    ra, rb = rank(order, a), rank(order, b)
    if ra is None or rb is None:
        missing = a if ra is None else b
        return f"{source}: '{missing}' has no place in the written order"
    if rb > ra:
        return f"{source}: includes {target} ({b} is above {a})"
    return None


def problems(root: pathlib.Path):
    found = []
    for layer in LAYERS:
        base = root / layer
        if not base.is_dir():
            continue
        for file in sorted(base.rglob("*")):
            if file.suffix not in (".h", ".hpp", ".cpp") or not file.is_file():
                continue
            source = file.relative_to(root).as_posix()
            text = file.read_text(encoding="utf-8", errors="replace")
            for target in INCLUDE.findall(text):
                top = target.split("/")[0]
                if top not in LAYERS:
                    continue  # a third-party or test header
                if top not in LAYERS[layer]:
                    found.append(("layer", f"{source}: includes {target} ({top} is not below {layer})"))
                    continue
                if layer == "game" and top == "game":
                    error = check_order(source, target, GAME_ORDER, game_group)
                elif layer == "engine" and top == "engine":
                    error = check_order(source, target, ENGINE_ORDER, engine_group, top_group="setup")
                else:
                    error = None
                if error:
                    found.append(("order", error))
    return found


def main() -> int:
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, default=here.parent)
    parser.add_argument("--exceptions", type=pathlib.Path, default=here / "include-exceptions.txt")
    args = parser.parse_args()

    allowed = set()
    if args.exceptions.is_file():
        for line in args.exceptions.read_text(encoding="utf-8").splitlines():
            line = line.strip()
            if line and not line.startswith("#"):
                allowed.add(line)

    failures = []
    seen = set()
    for kind, error in problems(args.root):
        key = error.split(" (")[0]
        if kind == "order" and key in allowed:
            seen.add(key)
            continue
        failures.append(error)
    for stale in sorted(allowed - seen):
        failures.append(f"{stale}: listed in {args.exceptions.name} but mended; take it off the list")

    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        print(f"{len(failures)} include(s) against the written order (docs/ARCHITECTURE.md).", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
