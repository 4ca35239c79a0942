#!/usr/bin/env python3
"""The link check on small archives built here: calls down pass, a function
of a higher layer declared by hand and called from below fails."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_links.py")
LAYERS = "records: records\neditor: editor records\n"
EDITOR = "int rows();\nvoid CargarSeccionesVUV(int n) { (void)n; }\nint editor() { return rows(); }\n"


def archive(folder, name, text):
    source = os.path.join(folder, name + ".cpp")
    with open(source, "w", encoding="utf-8") as f:
        f.write(text)
    subprocess.run(["c++", "-c", source, "-o", source + ".o"], check=True)
    path = os.path.join(folder, "lib" + name + ".a")
    subprocess.run(["ar", "rcs", path, source + ".o"], check=True)
    return path


def run_check(records_text, editor_text=EDITOR):
    with tempfile.TemporaryDirectory() as folder:
        archives = os.path.join(folder, "archives.txt")
        with open(archives, "w", encoding="utf-8") as f:
            f.write(f"records {archive(folder, 'records', records_text)}\n")
            f.write(f"editor {archive(folder, 'editor', editor_text)}\n")
        layers = os.path.join(folder, "layers.txt")
        with open(layers, "w", encoding="utf-8") as f:
            f.write(LAYERS)
        windows = os.path.join(folder, "windows.txt")
        with open(windows, "w", encoding="utf-8") as f:
            f.write("editor\n")
        done = subprocess.run([sys.executable, CHECK, layers, archives, windows],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


# A connection and a Qt SQL query, declared by hand so that no header is needed.
DATABASE = ("struct Connection { int execute(const char*); };\nConnection& ConexionLocal();\n"
            "struct QSqlQuery { bool exec(); };\n")
ROWS = "int rows() { return 0; }\n"


class CheckLinksTest(unittest.TestCase):
    def test_calls_down_and_outside_the_project_pass(self):
        code, out = run_check("#include <cstring>\nint rows() { return (int)strlen(\"ab\"); }\n")
        self.assertEqual(code, 0, out)

    def test_a_hand_declared_upward_call_fails(self):
        code, out = run_check("void CargarSeccionesVUV(int);\n"
                              "int rows() { CargarSeccionesVUV(1); return 0; }\n")
        self.assertEqual(code, 1, out)
        self.assertIn("records calls CargarSeccionesVUV(int), defined in editor", out)

    def test_a_window_that_reaches_the_database_fails_and_an_engine_may(self):
        cases = [
            ("a connection", "int editor() { return ConexionLocal().execute(\"x\"); }\n",
             "editor is a window library and calls ConexionLocal()"),
            ("the connection class", "int editor(Connection& c) { return c.execute(\"x\"); }\n",
             "editor is a window library and calls Connection::execute(char const*)"),
            ("Qt SQL", "bool editor(QSqlQuery& q) { return q.exec(); }\n",
             "editor is a window library and calls QSqlQuery::exec()"),
        ]
        for what, call, told in cases:
            with self.subTest(what):
                code, out = run_check(ROWS, DATABASE + call)
                self.assertEqual(code, 1, out)
                self.assertIn(told, out)
                code, out = run_check(DATABASE + call.replace("editor", "records") + ROWS)
                self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
