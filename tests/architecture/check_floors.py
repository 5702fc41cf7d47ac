#!/usr/bin/env python3
"""Fails on an #include in src/ that runs from a lower floor to a higher one.

usage: check_floors.py SOURCE_DIR ARCHITECTURE_MD

The floors and what each folder may include are the table of the "## Floors"
section of docs/architecture.md; the check reads them from there, so the
document and the rule cannot drift apart. Files directly in SOURCE_DIR
(main.cpp) stand above every floor; a folder with no row fails the check, so a
new folder gets its floor written down first.
"""
import re
import sys
from pathlib import Path

ROW = re.compile(r"^\|[^|]*\|\s*`([\w-]+)/`\s*\|([^|]*)\|\s*$")
FOLDER = re.compile(r"`([\w-]+)/`")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TOP = ""  # the files directly in SOURCE_DIR
SOURCES = {".h", ".hpp", ".cpp", ".cc"}


def read_floors(doc: Path) -> dict[str, set[str]]:
    """Folder -> the folders it may include from (itself included)."""
    section = re.search(r"^## Floors\n(.*?)(?=^## |\Z)", doc.read_text(encoding="utf-8"), re.M | re.S)
    if not section:
        sys.exit(f"{doc}: no '## Floors' section")
    allowed = {}
    for line in section.group(1).splitlines():
        if row := ROW.match(line):
            allowed[row.group(1)] = {row.group(1), *FOLDER.findall(row.group(2))}
    if not allowed:
        sys.exit(f"{doc}: the '## Floors' section has no table of folders")
    return allowed


def folder_of(src: Path, path: Path) -> str:
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) > 1 else TOP


def included_folder(src: Path, source: Path, name: str, floors: dict[str, set[str]]) -> str | None:
    """The folder of src/ that a quoted include finds, as the compiler searches
    (the including file's folder first, then src/); None for a file outside src/.
    A file that is not there (yet) is judged by the floor its path names."""
    for base in (source.parent, src):
        path = (base / name).resolve()
        if path.is_file():
            return folder_of(src, path) if path.is_relative_to(src) else None
    named = Path(name).parts[0]
    return named if named in floors else None


def upward_includes(src: Path, allowed: dict[str, set[str]]) -> list[str]:
    faults = []
    for source in sorted(p for p in src.rglob("*") if p.suffix in SOURCES):
        folder = folder_of(src, source)
        shown = source.relative_to(src)
        if folder == TOP:
            continue
        if folder not in allowed:
            faults.append(f"{shown}: {folder}/ has no floor in the architecture document")
            continue
        lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            include = INCLUDE.match(line)
            if not include:
                continue
            target = included_folder(src, source, include.group(1), allowed)
            if target is None or target in allowed[folder]:
                continue
            above = "main.cpp's level" if target == TOP else f"{target}/"
            faults.append(f"{shown}:{number}: {folder}/ may not include \"{include.group(1)}\": "
                          f"{above} is above its floor")
    return faults


def main() -> int:
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    src, doc = Path(sys.argv[1]).resolve(), Path(sys.argv[2])
    faults = upward_includes(src, read_floors(doc))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) run upward; the floors are in {doc}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
