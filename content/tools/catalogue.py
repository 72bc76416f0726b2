"""Writes content/scenes.json, the scene files in build order (index 0 starts the game), and
content/maps.json, the map records of mapcatalogue.py that the game reads.

It runs after the scene generators and refuses a catalogue that names a scene no generator wrote,
or leaves out one that was, so a new scene is listed here or the run fails. The maps come right
after the garage, in their records' order.

Run from the project root: python3 -m content.tools catalogue
"""
import json
import os

from . import mapcatalogue
from . import output

SCENES = (["Garage"] + [m.scene for m in mapcatalogue.MAPS] +
          ["TestTrack", "Customise", "Showroom", "WheelShowroom", "ItemScene", "WheelScene"])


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
    mapcatalogue.check()
    output.write_text("scenes.json", json.dumps({"scenes": SCENES}) + "\n")
    records = ",\n".join("  " + json.dumps(m.record()) for m in mapcatalogue.MAPS)
    output.write_text("maps.json", '{"maps": [\n' + records + "\n]}\n")  # one map a line


if __name__ == "__main__":
    main()
