"""The content generators: the catalogue check, the PNG reader and writer, the sweep of a full run and
scripts/check-generated.sh, each on a scratch copy of content/ (the tree is never written)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, ROOT)
from content.tools import catalogue, output, png  # noqa: E402


class CatalogueCheckTest(unittest.TestCase):
    CASES = [  # listed scenes, scene files, what the error says (None: no error)
        (["Garage", "City"], ["Garage", "City"], None),
        (["Garage", "City"], ["Garage"], ["no scene file for City"]),
        (["Garage"], ["Garage", "Circuit"], ["not in the catalogue: Circuit"]),
        (["Garage", "City", "Garage"], ["Garage", "City"], ["listed twice: Garage"]),
        (["Garage", "Gone"], ["Garage", "New"], ["no scene file for Gone", "not in the catalogue: New"]),
    ]

    def test_cases(self):
        for names, files, expected in self.CASES:
            with self.subTest(names=names, files=files), tempfile.TemporaryDirectory() as folder:
                for f in files:
                    open(os.path.join(folder, f + ".json"), "w").close()
                open(os.path.join(folder, "notes.txt"), "w").close()  # only .json files are scenes
                if expected is None:
                    catalogue.check(names, folder)
                    continue
                with self.assertRaises(output.ContentError) as caught:
                    catalogue.check(names, folder)
                message = str(caught.exception)
                self.assertTrue(message.startswith("content/scenes.json: "), message)
                for part in expected:
                    self.assertIn(part, message)


class PngTest(unittest.TestCase):
    def test_round_trip(self):
        for channels in (3, 4):
            with self.subTest(channels=channels), tempfile.TemporaryDirectory() as folder:
                rows = [bytes((x * 7 + y * 31 + c) % 256 for x in range(5) for c in range(channels)) for y in range(3)]
                path = os.path.join(folder, "p.png")
                with open(path, "wb") as f:
                    f.write(png.encode(5, 3, rows, channels))
                self.assertEqual(png.decode(path), (5, 3, channels, [bytearray(r) for r in rows]))

    def test_rows_of_the_wrong_size_are_refused(self):
        with self.assertRaises(ValueError):
            png.encode(2, 1, [b"\0" * 5])
        with self.assertRaises(ValueError):
            png.encode(2, 2, [b"\0" * 6])

    # Two RGB pixels a row: the first row unfiltered, the second as bytes 1..6 under each filter.
    FILTERED = [
        (1, [1, 2, 3, 5, 7, 9]),  # sub: plus the pixel to the left
        (2, [11, 22, 33, 44, 55, 66]),  # up: plus the byte above
        (3, [6, 12, 18, 27, 36, 45]),  # average of left and above, rounded down
        (4, [11, 22, 33, 44, 55, 66]),  # Paeth: here the byte above is nearest
    ]

    def test_filtered_rows_as_the_game_writes_them(self):
        for kind, expected in self.FILTERED:
            with self.subTest(filter=kind), tempfile.TemporaryDirectory() as folder:
                raw = bytes([0, 10, 20, 30, 40, 50, 60, kind, 1, 2, 3, 4, 5, 6])
                data = png.encode(2, 2, [b"\0" * 6] * 2)
                start = data.index(b"IDAT") - 4
                end = start + 12 + int.from_bytes(data[start:start + 4], "big")
                body = zlib.compress(raw)
                chunk = len(body).to_bytes(4, "big") + b"IDAT" + body + zlib.crc32(b"IDAT" + body).to_bytes(4, "big")
                path = os.path.join(folder, "f.png")
                with open(path, "wb") as f:
                    f.write(data[:start] + chunk + data[end:])
                _, _, _, rows = png.decode(path)
                self.assertEqual(list(rows[1]), expected)


class ScratchTreeTest(unittest.TestCase):
    """A copy of content/ and the check script; each run of the generators happens in the copy."""

    def setUp(self):
        self.scratch = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.scratch)
        shutil.copytree(os.path.join(ROOT, "content"), self.path("content"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        os.mkdir(self.path("scripts"))
        shutil.copy(os.path.join(ROOT, "scripts", "check-generated.sh"), self.path("scripts"))

    def path(self, relative):
        return os.path.join(self.scratch, relative)

    def run_in_scratch(self, *command):
        env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
        return subprocess.run(command, cwd=self.scratch, env=env, capture_output=True, text=True)

    def read(self, relative):
        with open(self.path(relative), "rb") as f:
            return f.read()

    def spoil(self):
        """A stale mesh, a missing one and an edited scene: what a forgotten regeneration leaves."""
        with open(self.path("content/meshes/city/stale.obj"), "w") as f:
            f.write("# no generator makes this\n")
        os.remove(self.path("content/meshes/city/tree.obj"))
        with open(self.path("content/scenes/City.json"), "ab") as f:
            f.write(b" ")

    def test_check_passes_on_the_tree_and_names_each_spoiled_file(self):
        clean = self.run_in_scratch("sh", "scripts/check-generated.sh")
        self.assertEqual(clean.returncode, 0, clean.stdout + clean.stderr)
        self.spoil()
        spoiled = self.read("content/scenes/City.json")
        found = self.run_in_scratch("sh", "scripts/check-generated.sh")
        self.assertEqual(found.returncode, 1, found.stdout + found.stderr)
        for line in ("content/meshes/city/stale.obj (no generator makes it)",
                     "content/meshes/city/tree.obj (made, not in the tree)",
                     "content/scenes/City.json (not what the generators make)"):
            self.assertIn(line, found.stdout)
        self.assertEqual(self.read("content/scenes/City.json"), spoiled, "the check wrote into the tree it checks")

    def test_a_full_run_puts_content_back_and_a_part_removes_nothing(self):
        before = self.read("content/scenes/City.json")
        self.spoil()
        part = self.run_in_scratch(sys.executable, "-m", "content.tools", "icon")
        self.assertEqual(part.returncode, 0, part.stderr)
        self.assertTrue(os.path.exists(self.path("content/meshes/city/stale.obj")))
        full = self.run_in_scratch(sys.executable, "-m", "content.tools")
        self.assertEqual(full.returncode, 0, full.stderr)
        self.assertIn("removed content/meshes/city/stale.obj", full.stdout)
        self.assertFalse(os.path.exists(self.path("content/meshes/city/stale.obj")))
        self.assertTrue(os.path.exists(self.path("content/meshes/city/tree.obj")))
        self.assertEqual(self.read("content/scenes/City.json"), before)

    def test_an_unknown_part_is_refused_by_name(self):
        refused = self.run_in_scratch(sys.executable, "-m", "content.tools", "circuits")
        self.assertEqual(refused.returncode, 2)
        self.assertIn("no part circuits", refused.stderr)


if __name__ == "__main__":
    unittest.main()
