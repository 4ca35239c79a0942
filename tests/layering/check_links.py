#!/usr/bin/env python3
"""Checks that every library's calls keep its layers, by the built archives.

Usage: check_links.py LAYERS_MAP ARCHIVES_MAP

LAYERS_MAP (written by src/CMakeLists.txt): "folder: folders it may use" (its
own and every folder it links, directly or through another).  ARCHIVES_MAP:
"folder archive" per library.  For every library, each symbol its archive
needs that some library of the project defines must be defined in itself or
in a library it may use: a function of a higher layer declared by hand and
called from below fails here, even where no program links the two.
"""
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


def check(layers_map, archives_map):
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
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    problems = check(sys.argv[1], sys.argv[2])
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} upward call(s)")
        return 1
    print("every call stays within the libraries linked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
