"""The format check on a small planted tree: the real script, the tree's own .clang-format."""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "check_format.py"

FORMATTED = "int Twice(int value)\n{\n    return value * 2;\n}\n"
UNFORMATTED = "int Twice(int value) {   return value*2; }\n"


def run_check(root, *extra):
    done = subprocess.run([sys.executable, str(SCRIPT), "--root", str(root), *extra], capture_output=True, text=True)
    return done.returncode, done.stderr


class CheckFormatTest(unittest.TestCase):
    def planted(self, files):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        shutil.copy(ROOT / ".clang-format", root / ".clang-format")
        for path, text in files.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        return root

    def test_passes_on_formatted_files(self):
        root = self.planted({"engine/core/A.cpp": FORMATTED, "game/hud/B.h": FORMATTED})
        self.assertEqual(run_check(root)[0], 0)

    def test_fails_naming_the_file_that_is_not_formatted(self):
        root = self.planted({"engine/core/A.cpp": FORMATTED, "game/hud/B.cpp": UNFORMATTED})
        code, errors = run_check(root)
        self.assertEqual(code, 1)
        self.assertIn("not formatted: game/hud/B.cpp", errors)
        self.assertNotIn("A.cpp", errors)

    def test_fix_formats_it_and_the_check_then_passes(self):
        root = self.planted({"tests/CTest.cpp": UNFORMATTED})
        self.assertEqual(run_check(root, "--fix")[0], 0)
        self.assertEqual((root / "tests/CTest.cpp").read_text(), FORMATTED)
        self.assertEqual(run_check(root)[0], 0)


if __name__ == "__main__":
    unittest.main()
