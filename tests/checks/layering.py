#!/usr/bin/env python3
"""Checks that hold for the source tree as a whole:
- only the Win32 platform files of the library include <windows.h>;
- every public operation declared in the public headers has an entry in
  docs/api.md;
- the README's first program is examples/hello.cpp, as it is built.
Prints each breach and exits 1 when there is one."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
failures = []

include = re.compile(r'^\s*#\s*include\s*[<"]windows\.h[">]', re.M)
for path in sorted((root / "kanvo").rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    relative = path.relative_to(root).as_posix()
    if relative.startswith("kanvo/win32/"):
        continue
    if include.search(path.read_text()):
        failures.append(f"{relative} includes <windows.h>; only kanvo/win32/ may")

reference = (root / "docs" / "api.md").read_text()
# A declaration at namespace scope: a return type, the name, an argument list
# and a semicolon, on lines that start in column 0.
declaration = re.compile(r"^[A-Za-z_][\w:<>,\s\*&]*?\b([A-Z]\w*)\((?:[^;{}]|\n)*?\);", re.M)
for header in ("graphics.h", "keyboard.h", "mouse.h"):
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
