#!/usr/bin/env python3
"""Checks that hold for the source tree as a whole:
- the library's layers include only what their layer may (see
  docs/architecture.md): <windows.h> only in kanvo/win32/; window systems
  (SDL2, X11, Emscripten's HTML5 events and the page's scripts) only in a
  backend of kanvo/backends/ (Emscripten's WebGL contexts, the browser's
  OSMesa, may serve the raster device too); no
  file outside kanvo/backends/ includes a backend, and no backend another;
  kanvo/core/ the standard library, the public headers, its own files and
  stb's PNG writer alone;
- every public operation declared in the public headers has an entry in
  docs/api.md;
- the README's first program is examples/hello.cpp, as it is built.
Prints each breach and exits 1 when there is one."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
failures = []

include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
window_systems = ("SDL2/", "X11/", "emscripten/html5.h", "emscripten/key_codes.h")
for path in sorted((root / "kanvo").rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    relative = path.relative_to(root).as_posix()
    parts = relative.split("/")
    for quote, name in include.findall(path.read_text()):
        if name == "windows.h" and not relative.startswith("kanvo/win32/"):
            failures.append(f"{relative} includes <windows.h>; only kanvo/win32/ may")
        if name.startswith(window_systems) and parts[1] != "backends":
            failures.append(f"{relative} includes {name}; only a window backend may")
        if name.startswith("kanvo/backends/"):
            if parts[1] != "backends":
                failures.append(f"{relative} includes the backend file {name}")
            elif name.split("/")[2] != parts[2]:
                failures.append(f"{relative} includes {name}, another backend's file")
        if parts[1] == "core":
            own = quote == '"' and (name.startswith("kanvo/core/") or name.count("/") == 1)
            standard = quote == "<" and "/" not in name and not name.endswith(".h")
            if not (own or standard or name == "stb/stb_image_write.h"):
                failures.append(f"{relative} includes {name}; kanvo/core/ needs no platform")

reference = (root / "docs" / "api.md").read_text()
# A declaration at namespace scope: a return type, the name, an argument list
# and a semicolon, on lines that start in column 0.
declaration = re.compile(r"^[A-Za-z_][\w:<>,\s\*&]*?\b([A-Z]\w*)\((?:[^;{}]|\n)*?\);", re.M)
for header in ("graphics.h", "keyboard.h", "mouse.h", "headless.h"):
    text = (root / "kanvo" / header).read_text()
    names = set(declaration.findall(text))
    if not names:
        failures.append(f"kanvo/{header}: no operations found; the check has gone blind")
    for name in sorted(names):
        if f"`{name}(" not in reference:
            failures.append(f"kanvo/{header}: {name} has no entry in docs/api.md")

readme = (root / "README.md").read_text()
first = re.search(r"^## The first program\n.*?^```cpp\n(.*?)^```\n", readme, re.M | re.S)
if first is None:
    failures.append("README.md: no C++ block under \"## The first program\"")
elif first.group(1) != (root / "examples" / "hello.cpp").read_text():
    failures.append("README.md: the first program differs from examples/hello.cpp")

for failure in failures:
    print(failure)
print(f"{len(failures)} breach(es)")
sys.exit(1 if failures else 0)
