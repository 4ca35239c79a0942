#!/usr/bin/env python3
"""Checks that the code keeps its layers.

Usage: check_layers.py LAYERS_MAP SOURCE_ROOT QT_WIDGETS_INCLUDE [QT_PRINTSUPPORT_INCLUDE]
                       [--built BUILD_FOLDER]

LAYERS_MAP (written by src/CMakeLists.txt) holds one line per library folder:
"folder: folders it may include from" (its own and every folder it links,
directly or through another).  Every project include of a library's file,
written with quotes or with angle brackets, must name a header of one of those
folders.  Besides:
- no two libraries link each other, directly or through others (a cycle);
- the base, domain and engine layers include no window header: no header of
  the installed Qt Widgets module (QT_WIDGETS_INCLUDE, the module's include
  folder), no window of the print support module (QT_PRINTSUPPORT_INCLUDE),
  no window of our own (frm*.h);
- no file of a window layer holds SQL text anywhere in a string, in any case
  and spacing, in whatever string form: plain, raw (R"(...)"), with blanks or
  line breaks, or in pieces; windows call the named operations of the store
  and the records data;
- no include through a macro, and no C++ file spelt other than .cpp and .h
  (the check would read neither);
- no library file includes Google Benchmark (<benchmark/...>): the program
  builds without it.
A program's main file (*_main.cpp, main.cpp) may include anything, and so
may the files of the benchmark programs' folder (src/benchmarks), which no
library takes in.

With --built, the same rules for what each library may include are read once
more off what the compiler itself found (Ninja's record of every object's
headers, "ninja -t deps"), whatever the spelling of the include lines: a
comment inside "#include", a line split with a backslash, a header reached
through another.
"""
import os
import re
import subprocess
import sys

WINDOWLESS = ("platform", "frame", "store", "store/upgrade", "sizing", "records", "documents",
              "documents/pdftools", "online")
WINDOW_LAYERS = ("frame/windows", "documents/printing", "editorkit", "branches/common",
                 "branches/dwellings", "branches/premises", "editor", "documents/reports",
                 "records/windows", "documents/windows", "online/windows", "sitemap", "app")
# The folder of the benchmark programs' sources: no library's.
PROGRAM_FOLDERS = ("benchmarks",)
BENCHMARK_INCLUDE = re.compile(r"^benchmark/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)
OWN_WINDOW = re.compile(r"(^|/)frm[A-Za-z0-9]*\.h$")
# SQL anywhere in a string, in any case and spacing: every statement the
# program runs, each in a form that ordinary Spanish or English text does not
# take ("Seleccione un cliente", "Update the list" are no SQL).
NAME = r"[\w.\[\]\"`]+"
SQL = re.compile(
    r"\bselect\s*(?:\*|distinct\b|all\b|top\s+\d|count\s*\(|max\s*\(|min\s*\(|sum\s*\("
    r"|" + NAME + r"\s*(?:,|\bfrom\b|\bas\s)|\d+\s*(?:;|$|,|\bfrom\b))"
    r"|\binsert\s+(?:or\s+\w+\s+)?into\b"
    r"|\breplace\s+into\b"
    r"|\bupdate\s+(?:or\s+\w+\s+)?" + NAME + r"\s+set\b"
    r"|\bdelete\s+(?:\*\s*)?from\b"
    r"|\bwith\s+(?:recursive\s+)?" + NAME + r"\s*(?:\([^)]*\)\s*)?as\s*(?:not\s+)?(?:materialized\s*)?\("
    r"|\bpragma\s+[\w.]+"
    r"|\bcreate\s+(?:temp\s+|temporary\s+|unique\s+|virtual\s+)?(?:table|index|view|trigger)\b"
    r"|\balter\s+table\b"
    r"|\bdrop\s+(?:table|index|view|trigger)\b"
    r"|\b(?:attach|detach)\s+(?:database\b|['\"?:])",
    re.IGNORECASE)
# What a project file may be called: C++ in any other spelling would go
# unread by this check.
OTHER_CPP = (".hpp", ".hh", ".hxx", ".h++", ".cc", ".cxx", ".c++", ".inl", ".ipp", ".tcc")
# An include that names no header in brackets or quotes: a macro, which the
# check cannot follow.
MACRO_INCLUDE = re.compile(r'^\s*#\s*include\s+(?![<"])(\S+)', re.MULTILINE)
# A string literal: plain or raw, with any encoding prefix.
LITERAL = re.compile(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\((.*?)\)\1"|(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"',
                     re.DOTALL)
# Literals, comments and character constants, read in one pass from the left.
TOKEN = re.compile(LITERAL.pattern + r"|//[^\n]*|/\*.*?\*/|'(?:[^'\\\n]|\\.)*'", re.DOTALL)
# What may stand between two pieces of one string.
JOIN = re.compile(r"^[\s+()]*(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|QString|"
                  r"QByteArray|QStringView|u)\s*\()?[\s(]*$")


def widget_headers(widgets_include, printsupport_include):
    """Every header name of the installed Qt Widgets module, and the print
    support module's headers that pull in a widget."""
    names = set()
    for name in os.listdir(widgets_include):
        names.add(name)
        names.add("QtWidgets/" + name)
    if printsupport_include and os.path.isdir(printsupport_include):
        texts = {}
        for name in os.listdir(printsupport_include):
            path = os.path.join(printsupport_include, name)
            if os.path.isfile(path):
                texts[name] = open(path, encoding="utf-8", errors="replace").read()
        widgety = {n for n, t in texts.items()
                   if re.search(r"#include\s*<QtWidgets/(?!qtwidgetsglobal\.h)", t)}
        changed = True
        while changed:
            changed = False
            for n, t in texts.items():
                if n in widgety:
                    continue
                for included in re.findall(r'#include\s*[<"](?:QtPrintSupport/)?([^">]+)[">]', t):
                    if included in widgety:
                        widgety.add(n)
                        changed = True
                        break
        for name in widgety:
            names.add(name)
            names.add("QtPrintSupport/" + name)
    return names


def strings_of(text):
    """The string literals of a C++ text, pieces written one after another
    joined into one."""
    pieces = []
    for match in TOKEN.finditer(text):
        if match.group(2) is None and match.group(3) is None:
            continue
        value = match.group(2) if match.group(2) is not None else match.group(3)
        if pieces and JOIN.match(text[pieces[-1][1]:match.start()]):
            pieces[-1] = (pieces[-1][0] + value, match.end())
        else:
            pieces.append((value, match.end()))
    return [value.replace("\\n", "\n").replace("\\t", "\t").replace("\\r", "\r")
            for value, _ in pieces]


def cycles(allowed):
    found = []
    folders = sorted(allowed)
    for i, first in enumerate(folders):
        for second in folders[i + 1:]:
            if second in allowed[first] and first in allowed[second]:
                found.append(f"{first} and {second} link each other: a cycle in the declared links")
    return found


def check(layers_map, root, widgets_include, printsupport_include=None):
    allowed = read_allowed(layers_map)
    widgets = widget_headers(widgets_include, printsupport_include)
    problems = cycles(allowed)
    for dirpath, _, files in os.walk(root):
        folder = os.path.relpath(dirpath, root).replace(os.sep, "/")
        for name in sorted(files):
            if name.lower().endswith(OTHER_CPP):
                problems.append(f"src/{folder}/{name}: a C++ file that is not .cpp or .h, "
                                f"which this check would not read")
                continue
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, name)
            where = f"src/{folder}/{name}" if folder != "." else f"src/{name}"
            text = open(path, encoding="utf-8").read()
            if name == "main.cpp" or name.endswith("_main.cpp") or folder in PROGRAM_FOLDERS:
                continue
            if folder not in allowed:
                problems.append(f"{where}: its folder is no library of src/CMakeLists.txt")
                continue
            for macro in MACRO_INCLUDE.findall(text):
                problems.append(f"{where}: includes through the macro {macro}, which this "
                                f"check cannot follow: name the header")
            for bracket, include in INCLUDE.findall(text):
                target = os.path.dirname(include)
                if BENCHMARK_INCLUDE.match(include):
                    problems.append(f"{where}: a library file includes the benchmark header "
                                    f"{include}: benchmark sources go in src/benchmarks")
                    continue
                if folder in WINDOWLESS and (include in widgets or OWN_WINDOW.search(include)):
                    problems.append(f"{where}: a {folder} file includes the window header "
                                    f"{include}")
                if not os.path.exists(os.path.join(root, include)):
                    if bracket == '"' and os.path.exists(os.path.join(dirpath, include)):
                        problems.append(f"{where}: include \"{include}\" without its folder")
                    continue
                if target not in allowed[folder]:
                    problems.append(f"{where}: includes \"{include}\", but {folder} does not "
                                    f"link the library of {target}")
            if folder in WINDOW_LAYERS:
                for value in strings_of(text):
                    if SQL.search(value):
                        problems.append(f"{where}: a window layer holds SQL text "
                                        f"({value.strip()[:40]!r})")
                        break
    return problems


# An object of a library's target in Ninja's record: "src/FOLDER/CMakeFiles/
# velmora_NAME.dir/...o: #deps ...".  Programs' targets are spelt with a
# hyphen or without the prefix.
DEPS_OBJECT = re.compile(r"^src/(?:(.+)/)?CMakeFiles/velmora_\w+\.dir/.*: #deps")


def read_allowed(layers_map):
    allowed = {}
    with open(layers_map, encoding="utf-8") as f:
        for line in f:
            if ":" in line:
                folder, reach = line.split(":", 1)
                allowed[folder.strip()] = set(reach.split())
    return allowed


def check_built(deps_text, build, root, allowed, widgets_include):
    """The headers each library's objects were compiled with, as the compiler
    found them: each of the project must lie in a folder the library links;
    a library under the windows takes no header of Qt Widgets."""
    root = os.path.realpath(root)
    widgets_include = os.path.realpath(widgets_include) if widgets_include else None
    problems = set()
    folder = None
    for line in deps_text.splitlines():
        if not line.startswith(" "):
            match = DEPS_OBJECT.match(line)
            folder = (match.group(1) or ".") if match else None
            continue
        if folder is None or not line.strip():
            continue
        path = os.path.realpath(os.path.join(build, line.strip()))
        if os.path.commonpath([path, root]) == root:
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            name = os.path.basename(relative)
            if name == "main.cpp" or name.endswith("_main.cpp"):
                folder = None  # a program's file: it may take anything
                continue
            target = os.path.dirname(relative) or "."
            if folder in allowed and target not in allowed[folder]:
                problems.add(f"{folder}: compiled with src/{relative}, but {folder} does not "
                             f"link the library of {target}")
        elif (widgets_include and folder in WINDOWLESS
              and os.path.commonpath([path, widgets_include]) == widgets_include):
            problems.add(f"{folder}: compiled with the window header {path}")
    return sorted(problems)


def main():
    args = sys.argv[1:]
    built = None
    if "--built" in args:
        at = args.index("--built")
        built = args[at + 1]
        del args[at:at + 2]
    if len(args) < 3:
        print(__doc__)
        return 2
    problems = check(*args[:4])
    if built:
        deps = subprocess.run(["ninja", "-C", built, "-t", "deps"], capture_output=True,
                              text=True, check=True).stdout
        problems += check_built(deps, built, args[1], read_allowed(args[0]), args[2])
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layering problem(s)")
        return 1
    print("layers kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
