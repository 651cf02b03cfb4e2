"""The floors check on small made-up houses: each fault it must find, and a sound house passing."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.environ.get("CURAVIA_CHECK_FLOORS", str(pathlib.Path(__file__).parents[2] / "scripts/check-floors"))

FLOORS = """\
top       top
middle    left right
adapters  adapter
bottom    bottom
"""

SOUND_FILES = {
    "top/Top.cpp": '#include "top/Top.h"\n#include "left/Left.h"\n#include "adapter/Adapter.h"\n',
    "top/Top.h": '#include <vector>\n#include "bottom/Bottom.h"\n',
    "left/Left.h": '#include "bottom/Bottom.h"\n#include "Left.moc"\n',
    "right/Right.cpp": '#include "right/Right.h"\n',
    "adapter/Adapter.cpp": '#include "bottom/Bottom.h"\n',
    "bottom/Bottom.h": "#pragma once\n",
    "top/Top.qml": "import QtQuick\nimport Curavia.Left as Room\nimport Curavia.Bottom\nItem {}\n",
    "left/Left.qml": "import QtQuick\nimport Curavia.Bottom\nItem {}\n",
}
SOUND_LIBRARIES = """\
curavia_top: curavia_left;curavia_adapter;Qt6::Core
curavia_left: curavia_bottom
curavia_right: curavia_bottom
curavia_adapter: curavia_bottom
curavia_bottom: nlohmann_json::nlohmann_json
"""


class CheckFloorsTest(unittest.TestCase):
    def check(self, files=None, libraries=SOUND_LIBRARIES):
        with tempfile.TemporaryDirectory() as folder:
            src = pathlib.Path(folder) / "src"
            for relative, text in {**SOUND_FILES, **(files or {})}.items():
                (src / relative).parent.mkdir(parents=True, exist_ok=True)
                (src / relative).write_text(text)
            (src / "floors.txt").write_text(FLOORS)
            graph = pathlib.Path(folder) / "libraries.txt"
            graph.write_text(libraries)
            run = subprocess.run([sys.executable, CHECKER, "--src", str(src), "--libraries", str(graph)],
                                 capture_output=True, text=True, timeout=30)
            return run.returncode, run.stdout

    def test_sound_house_passes(self):
        code, output = self.check()
        self.assertEqual(code, 0, output)
        self.assertIn("0 problem(s)", output)

    def test_each_fault_is_found(self):
        cases = [
            ("upward include", {"bottom/Bottom.cpp": '#include "left/Left.h"\n'},
             "src/bottom/Bottom.cpp includes left/Left.h: left is above bottom"),
            ("include across one floor", {"right/Right.h": '#include "left/Left.h"\n'},
             "left and right share a floor"),
            ("adapter reached below app", {"left/Left.cpp": '#  include "adapter/Adapter.h"\n'},
             "src/left/Left.cpp includes adapter/Adapter.h: only the top floor reaches the adapters"),
            ("file in no room", {"stray/Stray.cpp": "\n"}, "stray/Stray.cpp: in no room"),
            ("upward QML import", {"bottom/Bottom.qml": "import QtQuick\nimport Curavia.Top as Room\n"},
             "src/bottom/Bottom.qml imports Curavia.Top: top is above bottom"),
            ("QML import across one floor", {"right/Right.qml": "import Curavia.Left\n"},
             "src/right/Right.qml imports Curavia.Left: left and right share a floor"),
            ("QML import of no room", {"left/Left.qml": "import Curavia.Elsewhere\n"},
             "src/left/Left.qml imports Curavia.Elsewhere: a module of no room"),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                code, output = self.check(files)
                self.assertEqual(code, 1, output)
                self.assertIn(expected, output)

    def test_library_faults_are_found(self):
        cycle = SOUND_LIBRARIES.replace("curavia_bottom: nlohmann_json::nlohmann_json",
                                        "curavia_bottom: curavia_right")
        code, output = self.check(libraries=cycle)
        self.assertEqual(code, 1, output)
        self.assertIn("libraries link in a cycle: curavia_bottom -> curavia_right -> curavia_bottom", output)
        self.assertIn("curavia_bottom links curavia_right, which is not on a lower floor", output)

        sideways = SOUND_LIBRARIES.replace("curavia_right: curavia_bottom", "curavia_right: curavia_left")
        code, output = self.check(libraries=sideways)
        self.assertEqual(code, 1, output)
        self.assertIn("curavia_right links curavia_left, which is not on a lower floor", output)
        self.assertNotIn("cycle", output)


if __name__ == "__main__":
    unittest.main()
