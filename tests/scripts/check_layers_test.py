"""The layer check on small trees: what it must let through and what it must report."""

import os
import tempfile
import unittest

import check_layers

# A tree like ours: an engine folder with two facilities and a folder that
# names them, two game folders, and the scene data with a nested folder.
BASE = {
    "engine/CMakeLists.txt": "add_library(e INTERFACE)\ntarget_link_libraries(e INTERFACE e_${_n})",
    "engine/core/CMakeLists.txt": "pellora_library(e_core SOURCES a.cpp DEPS glm::glm)",
    "engine/core/Thing.h": "#pragma once\n",
    "engine/ui/CMakeLists.txt": "pellora_library(e_ui SOURCES a.cpp DEPS e_core)",
    "engine/ui/Button.h": '#include "engine/core/Thing.h"\n',
    "low/CMakeLists.txt": "pellora_library(g_low SOURCES a.cpp DEPS e)",
    "low/Low.h": '#include "engine/ui/Button.h"\n#include "engine/core/Thing.h"\n',
    "high/CMakeLists.txt": "pellora_library(g_high SOURCES a.cpp\n  DEPS g_low # the low part\n)",
    "high/High.cpp": '#include "high/High.h"\n#include "low/Low.h"\n#include <vector>\n',
    "high/High.h": '#include "Beside.h"\n#include "nowhere/Missing.h"\n',
    "data/CMakeLists.txt": "pellora_library(g_data SOURCES a.cpp DEPS g_high g_data_part)",
    "data/Data.cpp": '#include "data/part/Part.h"\n#include "high/High.h"\n',
    "data/part/CMakeLists.txt": "add_library(g_data_part STATIC a.cpp)\n"
                                "target_link_libraries(g_data_part PUBLIC g_high)",
    "data/part/Part.h": '#include "high/High.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def findings(self, changes):
        files = dict(BASE)
        files.update(changes)
        with tempfile.TemporaryDirectory() as src:
            for rel, text in files.items():
                if text is None:
                    continue
                path = os.path.join(src, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            findings, _, _ = check_layers.check(src)
        return findings

    def test_a_tree_within_its_layers_passes(self):
        self.assertEqual(self.findings({}), [])

    def test_reports_each_include_its_folder_does_not_declare(self):
        cases = [
            # (what changes, the start of the finding)
            ("an undeclared folder",
             {"low/Low.cpp": '\n#include "high/High.h"\n'},
             'src/low/Low.cpp:2: includes "high/High.h", but src/low/CMakeLists.txt'),
            ("a folder reached only through another's dependencies",
             {"high/High.cpp": '#include "engine/core/Thing.h"\n'},
             'src/high/High.cpp:1: includes "engine/core/Thing.h"'),
            ("an engine facility the folder does not name",
             {"engine/core/Thing.h": '#include "engine/ui/Button.h"\n'},
             'src/engine/core/Thing.h:1: includes "engine/ui/Button.h"'),
            ("the parent folder from a nested one",
             {"data/part/Part.cpp": '#include "data/Data.h"\n', "data/Data.h": ""},
             'src/data/part/Part.cpp:1: includes "data/Data.h"'),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                findings = self.findings(change)
                self.assertTrue(any(f.startswith(expected) for f in findings), findings)

    def test_reports_an_include_cycle_between_folders(self):
        findings = self.findings({"low/Low.cpp": '#include "high/High.h"\n'})
        self.assertIn("includes form a cycle between folders: high <-> low", findings)

    def test_reports_a_cycle_of_declared_dependencies(self):
        findings = self.findings({"low/CMakeLists.txt": "pellora_library(g_low SOURCES a.cpp "
                                                        "DEPS e g_high)"})
        self.assertIn("declared dependencies form a cycle: high <-> low", findings)

    def test_a_folder_without_sources_stands_for_what_it_links(self):
        # low names only the engine folder, which links every facility.
        self.assertEqual(self.findings({"low/Low.cpp": '#include "engine/ui/Button.h"\n'}), [])
        # Once the engine folder has a source of its own it is a library like
        # any other, and its facilities must be named.
        findings = self.findings({"engine/Engine.h": ""})
        self.assertTrue(any(f.startswith('src/low/Low.h:1: includes "engine/ui/Button.h"')
                            for f in findings), findings)

    def test_the_command_fails_on_a_finding(self):
        with tempfile.TemporaryDirectory() as src:
            os.makedirs(os.path.join(src, "a"))
            os.makedirs(os.path.join(src, "b"))
            with open(os.path.join(src, "a", "CMakeLists.txt"), "w") as f:
                f.write("pellora_library(a SOURCES x.cpp)")
            with open(os.path.join(src, "b", "CMakeLists.txt"), "w") as f:
                f.write("pellora_library(b SOURCES x.cpp)")
            with open(os.path.join(src, "b", "B.h"), "w") as f:
                f.write("")
            with open(os.path.join(src, "a", "A.cpp"), "w") as f:
                f.write('#include "b/B.h"\n')
            self.assertEqual(check_layers.main(["--src", src]), 1)
            os.remove(os.path.join(src, "a", "A.cpp"))
            self.assertEqual(check_layers.main(["--src", src]), 0)


if __name__ == "__main__":
    unittest.main()
