#!/usr/bin/env python3
"""Checks that every library's calls keep its layers, by the built archives.

Usage: check_links.py LAYERS_MAP ARCHIVES_MAP [WINDOW_FOLDERS]

LAYERS_MAP (written by src/CMakeLists.txt): "folder: folders it may use" (its
own and every folder it links, directly or through another).  ARCHIVES_MAP:
"folder archive" per library.  For every library, each symbol its archive
needs that some library of the project defines must be defined in itself or
in a library it may use: a function of a higher layer declared by hand and
called from below fails here, even where no program links the two.

WINDOW_FOLDERS (written by src/CMakeLists.txt): the window libraries' folders,
one a line.  A window library calls no database connection and nothing of Qt
SQL: its data comes through the named operations of the store and the records.
"""
import re
import subprocess
import sys

UNDEFINED = {"U", "w", "v"}


def symbols(archive):
    """The external symbols an archive defines and those it needs."""
    out = subprocess.run(["nm", "-P", "-g", archive], capture_output=True, text=True,
                         check=True).stdout
    defined, needed = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 2 or line.endswith(":"):
            continue
        name, kind = parts[0], parts[1]
        if kind in UNDEFINED:
            needed.add(name)
        else:
            defined.add(name)
    return defined, needed - defined


def read_map(path, separator=None):
    entries = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip():
                continue
            if separator:
                folder, rest = line.split(separator, 1)
                entries[folder.strip()] = set(rest.split())
            else:
                folder, rest = line.split(None, 1)
                entries[folder] = rest.strip()
    return entries


def demangled(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True)
    return out.stdout.splitlines() if out.returncode == 0 else list(names)


# What a window may not call, in demangled names: the three connections, the
# connection class and Qt SQL.
DATABASE_CALL = re.compile(r"^(Conexion(Local|Pelmor|Remota)\(|Connection::|QSql)")


def window_problems(folder, needed):
    names = sorted(needed)
    return [f"{folder} is a window library and calls {readable}: its data comes through the "
            f"store and the records" for readable in demangled(names)
            if DATABASE_CALL.match(readable)]


def read_folders(path):
    with open(path, encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip()}


def check(layers_map, archives_map, window_folders=None):
    allowed = read_map(layers_map, ":")
    archives = read_map(archives_map)
    tables = {folder: symbols(path) for folder, path in archives.items()}
    where_defined = {}
    for folder, (defined, _) in tables.items():
        for name in defined:
            where_defined.setdefault(name, set()).add(folder)
    problems = []
    for folder in sorted(tables):
        reach = allowed.get(folder, {folder})
        upward = {}
        for name in tables[folder][1]:
            owners = where_defined.get(name)
            if owners and not owners & reach:
                upward[name] = sorted(owners)
        names = sorted(upward)
        for name, readable in zip(names, demangled(names)):
            problems.append(f"{folder} calls {readable}, defined in {', '.join(upward[name])}, "
                            f"which {folder} does not link")
        if window_folders and folder in window_folders:
            problems += window_problems(folder, tables[folder][1])
    return problems


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        return 2
    windows = read_folders(sys.argv[3]) if len(sys.argv) == 4 else None
    problems = check(sys.argv[1], sys.argv[2], windows)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} call(s) against the layers")
        return 1
    print("every call stays within the libraries linked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
