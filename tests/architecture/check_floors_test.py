#!/usr/bin/env python3
"""The floor check catches what it is for, on a small source tree of its own."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import check_floors  # noqa: E402

DOC = """# Architecture

## Floors

| floor | folder | may include |
|---|---|---|
| 2 | `lesson/` | `platform/` |
| 1 | `platform/` | — |

## Next section

| 9 | `tasks/` | `lesson/` |
"""


class FloorCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = Path(self.dir.name)
        self.doc = root / "architecture.md"
        self.doc.write_text(DOC, encoding="utf-8")
        self.src = root / "src"

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text=""):
        path = self.src / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")

    def faults(self):
        return check_floors.upward_includes(self.src.resolve(), check_floors.read_floors(self.doc))

    def test_downward_and_same_floor_includes_pass(self):
        self.write("platform/Seam.h")
        self.write("platform/Seam.cpp", '#include "Seam.h"\n#include <QString>\n')
        self.write("lesson/Window.cpp", '#include "platform/Seam.h"\n#include "Window.h"\n')
        self.write("lesson/Window.h")
        self.write("main.cpp", '#include "lesson/Window.h"\n')
        self.assertEqual(self.faults(), [])

    def test_upward_includes_are_named_by_file_and_line_in_every_spelling(self):
        self.write("lesson/Window.h")
        self.write("platform/Seam.cpp",
                   '#include "Seam.h"\n#include "lesson/Window.h"\n  #  include "../lesson/Window.h"\n'
                   '#include "lesson/NotWrittenYet.h"\n#include "ui_Generated.h"\n')
        self.write("platform/Seam.h", '#include "main.h"\n')
        self.write("main.h")
        self.assertEqual(self.faults(), [
            'platform/Seam.cpp:2: platform/ may not include "lesson/Window.h": lesson/ is above its floor',
            'platform/Seam.cpp:3: platform/ may not include "../lesson/Window.h": lesson/ is above its floor',
            'platform/Seam.cpp:4: platform/ may not include "lesson/NotWrittenYet.h": lesson/ is above its floor',
            'platform/Seam.h:1: platform/ may not include "main.h": main.cpp\'s level is above its floor',
        ])

    def test_a_folder_without_a_floor_fails(self):
        # A row outside the "Floors" section gives no floor.
        self.write("tasks/Task.cpp", '#include "platform/Seam.h"\n')
        self.write("platform/Seam.h")
        self.assertEqual(self.faults(), ["tasks/Task.cpp: tasks/ has no floor in the architecture document"])


if __name__ == "__main__":
    unittest.main()
