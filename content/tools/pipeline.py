"""The content generators in the order they run; the one list to extend.

A part is a named step; `python3 -m content.tools` runs every default part in order and then only
what is in the generated folders is what the run made. Parts that read what earlier ones wrote come
after them (the catalogue checks the scene files). `previews` renders with the built game, so its
pixels depend on the machine's OpenGL driver: it runs only when asked for.
"""
import os
from dataclasses import dataclass
from typing import Callable

from . import catalogue, customise, garage, harbour, icon, maps, output, previews, showroom, testtrack

# Only generators write here: a full run removes any file in them that it did not make.
GENERATED_FOLDERS = ("scenes", "meshes", "icons")


@dataclass(frozen=True)
class Part:
    name: str
    run: Callable
    about: str
    default: bool = True  # part of the full, deterministic run
    needs_game: bool = False  # takes the built game's path


def sweep():
    """Removes the files in the generated folders that this run did not make (a full run only)."""
    made = output.produced()
    for folder in GENERATED_FOLDERS:
        for root, dirs, files in os.walk(output.full_path(folder)):
            dirs.sort()
            for f in sorted(files):
                relative = os.path.relpath(os.path.join(root, f), output.CONTENT)
                if relative not in made:
                    os.remove(os.path.join(root, f))
                    print("removed", output.shown(relative), "(no generator makes it)")


PARTS = [
    Part("maps", maps.main, "the driving maps of mapcatalogue.py and their meshes"),
    Part("harbour", harbour.main, "the Harbour map and its meshes"),
    Part("testtrack", testtrack.main, "the test track and its meshes"),
    Part("garage", garage.main, "the garage, the start scene"),
    Part("customise", customise.main, "the customisation garage"),
    Part("showroom", showroom.main, "the showrooms and the two item scenes"),
    Part("icon", icon.main, "the game's icon, SVG and PNGs"),
    Part("sweep", sweep, "removes generated files no part made (in a full run only)"),
    Part("catalogue", catalogue.main, "scenes.json, the scenes in build order"),
    Part("previews", previews.main, "map and wheel pictures rendered by the built game", default=False,
         needs_game=True),
]

BY_NAME = {p.name: p for p in PARTS}


def full_run():
    return [p for p in PARTS if p.default]


def run(parts, revline=previews.DEFAULT_REVLINE):
    """Runs `parts` in the order of PARTS; the sweep only when every default part is among them."""
    chosen = {p.name for p in parts}
    full = all(p.name in chosen for p in full_run())
    for part in PARTS:
        if part.name not in chosen or (part.run is sweep and not full):
            continue
        if part.needs_game:
            part.run(revline)
        else:
            part.run()
