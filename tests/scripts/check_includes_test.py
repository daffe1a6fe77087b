"""The include check on small planted trees: each case writes a few files and runs the real script."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_includes.py"

# name, files {path: included paths}, exceptions, whether the check passes
CASES = [
    ("a clean tree", {"engine/core/Log.h": [], "game/hud/GameForm.cpp": ["game/forms/UGuiForm.h"]}, [], True),
    ("the engine including the framework", {"engine/core/Log.cpp": ["framework/event/EventManager.h"]}, [], False),
    ("the framework including the game", {"framework/ui/UIForm.cpp": ["game/entry/GameEntry.h"]}, [], False),
    ("the renderer including the game", {"render/Renderer.cpp": ["game/player/Player.h"]}, [], False),
    ("an entity including the HUD", {"game/entities/AIUtility.cpp": ["game/hud/GameForm.h"]}, [], False),
    ("the player including a game mode", {"game/player/Player.cpp": ["game/modes/SimpleGame.h"]}, [], False),
    ("a form including a procedure", {"game/forms/MenuForm.cpp": ["game/entry/ProcedureMenu.h"]}, [], False),
    ("physics including navigation", {"engine/physics/Rigidbody.cpp": ["engine/navigation/NavMeshAgent.h"]}, [],
     False),
    ("the UI including input", {"engine/ui/UIButton.cpp": ["engine/input/InputSystem.h"]}, [], False),
    ("an entity using the vocabulary",
     {"game/entities/AIUtility.cpp": ["game/entry/GameEntry.h", "game/modes/GameOverEventArgs.h",
                                      "game/hud/UiToolTipUtility.h"]}, [], True),
    ("the engine's setup composing its modules", {"engine/app/EngineSetup.cpp": ["engine/ui/Canvas.h"]}, [], True),
    ("a monster standing on the spawn points", {"game/enemies/MonsterBase.cpp": ["game/modes/BornPointUtility.h"]},
     [], True),
    ("a listed exception", {"game/player/Player.cpp": ["game/forms/TipsSmallForm.h"]},
     ["game/player/Player.cpp: includes game/forms/TipsSmallForm.h"], True),
    ("a listed exception that was mended", {"game/player/Player.cpp": []},
     ["game/player/Player.cpp: includes game/forms/TipsSmallForm.h"], False),
    ("a listed exception never excuses a layer", {"engine/core/Log.cpp": ["game/entry/GameEntry.h"]},
     ["engine/core/Log.cpp: includes game/entry/GameEntry.h"], False),
]


def run_check(files, exceptions):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for path, includes in files.items():
            file = root / path
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text("".join(f'#include "{target}"\n' for target in includes) + "#include <vector>\n")
        listed = root / "exceptions.txt"
        listed.write_text("# known breaks\n" + "".join(line + "\n" for line in exceptions))
        done = subprocess.run([sys.executable, str(SCRIPT), "--root", str(root), "--exceptions", str(listed)],
                              capture_output=True, text=True)
        return done.returncode, done.stderr


class CheckIncludesTest(unittest.TestCase):
    def test_each_planted_tree_passes_or_fails_as_the_written_order_says(self):
        for name, files, exceptions, passes in CASES:
            with self.subTest(name):
                code, errors = run_check(files, exceptions)
                self.assertEqual(code == 0, passes, errors)

    def test_a_failure_names_the_file_and_the_include(self):
        code, errors = run_check({"game/entities/AIUtility.cpp": ["game/hud/GameForm.h"]}, [])
        self.assertEqual(code, 1)
        self.assertIn("game/entities/AIUtility.cpp: includes game/hud/GameForm.h (hud is above entities)", errors)


if __name__ == "__main__":
    unittest.main()
