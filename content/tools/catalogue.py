"""Writes content/scenes.json: the scene files in build order; index 0 starts the game.

It runs after the scene generators and refuses a catalogue that names a scene no generator wrote,
or leaves out one that was, so a new scene is listed here or the run fails.

Run from the project root: python3 -m content.tools catalogue
"""
import json
import os

from . import output

SCENES = ["Garage", "City", "Airport", "OffRoad", "TestTrack", "Customise", "Showroom", "WheelShowroom",
          "ItemScene", "WheelScene"]


def check(names, folder):
    """Raises output.ContentError unless `names` are exactly the scene files in `folder`, each once."""
    files = {f[:-len(".json")] for f in os.listdir(folder) if f.endswith(".json")} if os.path.isdir(folder) else set()
    problems = []
    doubled = sorted({n for n in names if names.count(n) > 1})
    if doubled:
        problems.append("listed twice: " + ", ".join(doubled))
    missing = [n for n in names if n not in files]
    if missing:
        problems.append("no scene file for " + ", ".join(missing))
    unlisted = sorted(files - set(names))
    if unlisted:
        problems.append("not in the catalogue: " + ", ".join(unlisted))
    if problems:
        raise output.ContentError("%s: %s (the list is SCENES in content/tools/catalogue.py)"
                                  % (output.shown("scenes.json"), "; ".join(problems)))


def main():
    check(SCENES, output.full_path("scenes"))
    output.write_text("scenes.json", json.dumps({"scenes": SCENES}) + "\n")


if __name__ == "__main__":
    main()
