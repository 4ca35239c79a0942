#!/usr/bin/env python3
"""The layering check on small planted trees: a clean tree passes, and each
planted fault fails it with its own line.

Usage: test_check_layers.py QT_WIDGETS_INCLUDE QT_PRINTSUPPORT_INCLUDE
"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")
QT_WIDGETS = QT_PRINTSUPPORT = ""

# store under sizing under editor; records/windows a window layer over editor.
LAYERS = """store: store
sizing: sizing store
editor: editor sizing store
records/windows: records/windows editor sizing store
"""

CLEAN = {
    "store/Rows.h": "#pragma once\nint rows();\n",
    "store/Rows.cpp": ('#include "store/Rows.h"\n#include <QString>\n#include <QPrinter>\n'
                       'int rows() { const char* q = "SELECT n FROM t"; return q[0]; }\n'),
    "sizing/Drop.cpp": '#include "store/Rows.h"\n#include <QtGlobal>\nint drop() { return rows(); }\n',
    "editor/Candidates.h": "#pragma once\nint candidates();\n",
    "editor/Candidates.cpp": ('#include <editor/Candidates.h>\n#include <QTableView>\n'
                              'int candidates() { return 1; }\n'),
    "records/windows/frmClientes.cpp": (
        '#include "editor/Candidates.h"\n#include <QDialog>\n'
        '// SELECT in a comment is no SQL: "SELECT a FROM b"\n'
        'const char* a = "Seleccione un cliente";\n'
        'const char* b = "http://127.0.0.1/update";\n'
        'const char* c = "Update the list";\n'
        "const char quote = '\"';\n"
        'const char* d = "Borrar el cliente";\n'
        'const char* e = "Select the client from the list, then update the project";\n'
        'const char* f = "Insertar con cuidado: with care, delete nothing, create a copy";\n'
        'const char* g = "Replace the file? Drop it into the folder";\n'),
    # The benchmark programs' folder is no library's: it includes anything.
    "benchmarks/list_benchmark.cpp": ('#include "records/windows/frmClientes.h"\n'
                                      '#include <benchmark/benchmark.h>\n'),
}


def run_check(files, layers=LAYERS):
    with tempfile.TemporaryDirectory() as folder:
        root = os.path.join(folder, "src")
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        layers_map = os.path.join(folder, "layers.txt")
        with open(layers_map, "w", encoding="utf-8") as f:
            f.write(layers)
        done = subprocess.run([sys.executable, CHECK, layers_map, root, QT_WIDGETS, QT_PRINTSUPPORT],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, out = run_check(CLEAN)
        self.assertEqual(code, 0, out)
        self.assertIn("layers kept", out)

    def test_each_planted_fault_fails(self):
        cases = [
            ("upward include with angle brackets",
             {"store/Rows.cpp": '#include <editor/Candidates.h>\nint rows() { return candidates(); }\n'},
             LAYERS, 'src/store/Rows.cpp: includes "editor/Candidates.h", but store does not link'),
            ("upward include with quotes",
             {"sizing/Drop.cpp": '#include "editor/Candidates.h"\n'},
             LAYERS, 'src/sizing/Drop.cpp: includes "editor/Candidates.h", but sizing does not link'),
            ("a widget class header below the windows",
             {"sizing/Drop.cpp": "#include <QTableView>\n"},
             LAYERS, "src/sizing/Drop.cpp: a sizing file includes the window header QTableView"),
            ("the whole widget module below the windows",
             {"sizing/Drop.cpp": "#include <QtWidgets>\n"},
             LAYERS, "src/sizing/Drop.cpp: a sizing file includes the window header QtWidgets"),
            ("a widget header by its file name",
             {"store/Rows.cpp": "#include <QtWidgets/qtableview.h>\n"},
             LAYERS, "a store file includes the window header QtWidgets/qtableview.h"),
            ("a print dialog below the windows",
             {"store/Rows.cpp": "#include <QPrintDialog>\n"},
             LAYERS, "a store file includes the window header QPrintDialog"),
            ("SQL in a raw string in a window",
             {"records/windows/frmClientes.cpp":
              'const char* q = R"sql(\n    select Nombre from Clientes)sql";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL with two blanks in a window",
             {"records/windows/frmClientes.cpp":
              'auto q = QStringLiteral("  DELETE  FROM  Clientes WHERE id = 1");\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in pieces in a window",
             {"records/windows/frmClientes.cpp":
              'auto q = QString("INSERT " "INTO Clientes ") + QStringLiteral("VALUES (1)");\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL after a line break in a window",
             {"records/windows/frmClientes.cpp": 'auto q = "\\n\\tUPDATE Clientes SET a = 1";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in a window: select*from",
             {"records/windows/frmClientes.cpp": 'auto q = "select*from Clientes";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in a window: lower-case select in mid-string",
             {"records/windows/frmClientes.cpp": 'auto q = QString("Lista: select Nombre, Apellidos from Clientes");\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in a window: insert or replace",
             {"records/windows/frmClientes.cpp": 'auto q = "INSERT OR REPLACE INTO Clientes VALUES (1)";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in a window: replace into",
             {"records/windows/frmClientes.cpp": 'auto q = "REPLACE  INTO Clientes (a) VALUES (?)";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in a window: with",
             {"records/windows/frmClientes.cpp": 'auto q = "WITH t AS (SELECT 1) SELECT * FROM t";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in a window: pragma",
             {"records/windows/frmClientes.cpp": 'auto q = "PRAGMA foreign_keys = ON";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in a window: update",
             {"records/windows/frmClientes.cpp": 'auto q = "update  Clientes\\nset Nombre = ?";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in a window: delete",
             {"records/windows/frmClientes.cpp": 'auto q = "delete from Clientes";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in a window: create",
             {"records/windows/frmClientes.cpp": 'auto q = "CREATE TEMP TABLE t (a)";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in a window: alter",
             {"records/windows/frmClientes.cpp": 'auto q = "alter table Clientes add column b";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in a window: drop",
             {"records/windows/frmClientes.cpp": 'auto q = "DROP VIEW v";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("SQL in a window: attach",
             {"records/windows/frmClientes.cpp": 'auto q = "ATTACH DATABASE ? AS registros";\n'},
             LAYERS, "src/records/windows/frmClientes.cpp: a window layer holds SQL text"),
            ("an include through a macro",
             {"sizing/Drop.cpp": '#define H "editor/Candidates.h"\n#include H\n'},
             LAYERS, "src/sizing/Drop.cpp: includes through the macro H"),
            ("a .hpp file",
             {"store/Rows.hpp": "#pragma once\n#include <editor/Candidates.h>\n"},
             LAYERS, "src/store/Rows.hpp: a C++ file that is not .cpp or .h"),
            ("a library file includes the benchmark library",
             {"editor/Candidates_benchmark.cpp": "#include <benchmark/benchmark.h>\n"},
             LAYERS, "src/editor/Candidates_benchmark.cpp: a library file includes the "
                     "benchmark header benchmark/benchmark.h"),
            ("a cycle in the declared links",
             {}, LAYERS.replace("store: store\n", "store: store sizing\n"),
             "sizing and store link each other: a cycle in the declared links"),
        ]
        for name, planted, layers, expected in cases:
            with self.subTest(name):
                files = dict(CLEAN)
                files.update(planted)
                code, out = run_check(files, layers)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


# A tree compiled for real with Ninja, whose record of each object's headers
# the check reads with --built.
BUILT_LAYERS = "store: store\nsizing: sizing store\n"
BUILT = {
    "store/Rows.h": "#pragma once\nint rows();\n",
    "store/Rows.cpp": '#include "store/Rows.h"\nint rows() { return 1; }\n',
    "sizing/Drop.h": "#pragma once\nint drop();\n",
    "sizing/Drop.cpp": '#include "sizing/Drop.h"\n#include "store/Rows.h"\n'
                       'int drop() { return rows(); }\n',
}


def run_built_check(files):
    with tempfile.TemporaryDirectory() as folder:
        root = os.path.join(folder, "src")
        build = os.path.join(folder, "build")
        os.makedirs(build)
        rules = ["rule cxx",
                 f"  command = c++ -I{root} -MD -MF $out.d -c $in -o $out",
                 "  depfile = $out.d", "  deps = gcc", ""]
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
            if path.endswith(".cpp"):
                library = os.path.dirname(path)
                rules.append(f"build src/{library}/CMakeFiles/velmora_{library}.dir/"
                             f"{os.path.basename(path)}.o: cxx {os.path.join(root, path)}")
        with open(os.path.join(build, "build.ninja"), "w", encoding="utf-8") as f:
            f.write("\n".join(rules) + "\n")
        subprocess.run(["ninja", "-C", build], check=True, capture_output=True)
        layers_map = os.path.join(folder, "layers.txt")
        with open(layers_map, "w", encoding="utf-8") as f:
            f.write(BUILT_LAYERS)
        done = subprocess.run([sys.executable, CHECK, layers_map, root, QT_WIDGETS, QT_PRINTSUPPORT,
                               "--built", build], capture_output=True, text=True)
        return done.returncode, done.stdout


class BuiltIncludesTest(unittest.TestCase):
    def test_what_the_compiler_found_keeps_the_layers_however_the_include_is_spelt(self):
        code, out = run_built_check(BUILT)
        self.assertEqual(code, 0, out)
        upward = "store: compiled with src/sizing/Drop.h, but store does not link the library of sizing"
        cases = [
            ("a comment inside the directive",
             '#/**/include "sizing/Drop.h"\nint rows() { return drop(); }\n'),
            ("a directive split by a backslash",
             '#inc\\\nlude "sizing/Drop.h"\nint rows() { return drop(); }\n'),
            ("a header reached through another of the same library",
             '#include "store/Via.h"\nint rows() { return drop(); }\n'),
        ]
        for name, planted in cases:
            with self.subTest(name):
                files = dict(BUILT)
                files["store/Rows.cpp"] = planted
                files["store/Via.h"] = '#pragma once\n#include "sizing/Drop.h"\n'
                code, out = run_built_check(files)
                self.assertEqual(code, 1, out)
                self.assertIn(upward, out)


if __name__ == "__main__":
    QT_WIDGETS, QT_PRINTSUPPORT = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
