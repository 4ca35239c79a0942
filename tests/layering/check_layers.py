#!/usr/bin/env python3
"""Checks that the code keeps its layers.

Usage: check_layers.py LAYERS_MAP SOURCE_ROOT

LAYERS_MAP (written by src/CMakeLists.txt) holds one line per library folder:
"folder: folders it may include from".  Every project include of a library's
file must name a header of one of those folders.  Besides:
- the base, domain and engine layers include no window header;
- no file of a window layer holds SQL text: windows call the named
  operations of the store and the records data.
A program's main file (*_main.cpp, main.cpp) may include anything.
"""
import os
import re
import sys

WINDOWLESS = ("frame", "store", "store/upgrade", "sizing", "records", "documents", "online")
WINDOW_LAYERS = ("frame/windows", "editor/common", "branches/common", "branches/dwellings",
                 "branches/premises", "editor", "documents/reports", "records/windows",
                 "documents/windows", "online/windows", "sitemap", "app")
WINDOW_HEADERS = re.compile(
    r"#include\s*[<\"](Q(Widget|Dialog|MessageBox|MainWindow|PushButton|Label|LineEdit|ComboBox|"
    r"ProgressBar|TreeWidget|TableWidget|InputDialog|FileDialog|Application|RadioButton|"
    r"GroupBox|CheckBox|Frame|MdiArea|PrintPreviewWidget|PrintDialog)|[a-z/]*frm[A-Za-z0-9]*\.h)[>\"]")
SQL = re.compile(r"\"\s*(SELECT|INSERT INTO|UPDATE|DELETE FROM|CREATE TABLE|ALTER TABLE|DROP TABLE)\b",
                 re.IGNORECASE)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def main():
    layers_map, root = sys.argv[1], sys.argv[2]
    allowed = {}
    with open(layers_map, encoding="utf-8") as f:
        for line in f:
            if ":" in line:
                folder, reach = line.split(":", 1)
                allowed[folder.strip()] = set(reach.split())
    problems = []
    for dirpath, _, files in os.walk(root):
        folder = os.path.relpath(dirpath, root).replace(os.sep, "/")
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, name)
            where = f"src/{folder}/{name}" if folder != "." else f"src/{name}"
            text = open(path, encoding="utf-8").read()
            if name == "main.cpp" or name.endswith("_main.cpp"):
                continue
            if folder not in allowed:
                problems.append(f"{where}: its folder is no library of src/CMakeLists.txt")
                continue
            for include in INCLUDE.findall(text):
                target = os.path.dirname(include)
                if not os.path.exists(os.path.join(root, include)):
                    if os.path.exists(os.path.join(dirpath, include)):
                        problems.append(f"{where}: include \"{include}\" without its folder")
                    continue
                if target not in allowed[folder]:
                    problems.append(f"{where}: includes \"{include}\", but {folder} does not "
                                    f"link the library of {target}")
            if folder in WINDOWLESS:
                for match in WINDOW_HEADERS.finditer(text):
                    problems.append(f"{where}: a {folder} file includes the window header "
                                    f"{match.group(1)}")
            if folder in WINDOW_LAYERS and SQL.search(text):
                problems.append(f"{where}: a window layer holds SQL text "
                                f"({SQL.search(text).group(0).strip()!r})")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layering problem(s)")
        return 1
    print("layers kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
