#!/usr/bin/env python3
"""Checks that the code in docs/examples.md and docs/tutorial.md is the code
that is built and tested:
- a C++ block is an excerpt of the example file linked last before it
  (examples/NAME.cpp): its lines stand in that file in the same order, each
  run between two "// ..." lines unbroken;
- a shell block holds commands that are tested elsewhere: a line of the
  README's command blocks (which tests/consumer runs), or scripts/NAME with
  a script that exists, scripts/run naming a program it runs;
- a CMake block holds lines of examples/CMakeLists.txt;
- every example has a section and a picture in docs/examples.md, and every
  picture shown exists.
Prints each breach and exits 1 when there is one."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
failures = []
examples = sorted(p.stem for p in (root / "examples").glob("*.cpp"))
programs = {"texglobe", "mapplot", "coastglobe", *examples}
readme = (root / "README.md").read_text()
cmake_lines = set((root / "examples" / "CMakeLists.txt").read_text().splitlines())
readme_commands = {line[4:].split("  #")[0].rstrip() for line in readme.splitlines()
                   if line.startswith("    ") and line.strip()}


def excerpt_of(block, source):
    """Whether the block's runs, split at "// ..." lines, stand in order in the source."""
    runs, run = [], []
    for line in block:
        if line.strip() == "// ...":
            runs.append(run)
            run = []
        else:
            run.append(line)
    runs.append(run)
    lines, at = source.splitlines(), 0
    for run in (r for r in runs if r):
        for start in range(at, len(lines) - len(run) + 1):
            if lines[start:start + len(run)] == run:
                at = start + len(run)
                break
        else:
            return False
    return True


def check_command(doc, line):
    command = line.split("  #")[0].rstrip()
    if not command or command.startswith("#"):
        return
    if command in readme_commands:
        return
    words = command.split()
    script = root / words[0]
    if not words[0].startswith("scripts/") or not script.is_file():
        failures.append(f"{doc}: \"{command}\" is neither a README command nor a script of scripts/")
        return
    if words[0] == "scripts/run":
        names = [w for w in words[1:] if not w.startswith("--")]
        if len(names) != 1 or names[0] not in programs:
            failures.append(f"{doc}: \"{command}\" names no program scripts/run runs")


for doc in ("docs/examples.md", "docs/tutorial.md"):
    text = (root / doc).read_text()
    source_name, blocks = None, 0
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        fence = re.match(r"^```(\w*)$", line)
        if not fence:
            for name in re.findall(r"examples/(\w+)\.cpp", line):
                source_name = name
            i += 1
            continue
        end = lines.index("```", i + 1)
        block, kind = lines[i + 1:end], fence.group(1)
        i = end + 1
        blocks += 1
        if kind == "cpp":
            if source_name is None:
                failures.append(f"{doc}: a C++ block before any examples/NAME.cpp")
                continue
            path = root / "examples" / f"{source_name}.cpp"
            if not path.is_file():
                failures.append(f"{doc}: examples/{source_name}.cpp does not exist")
            elif not excerpt_of(block, path.read_text()):
                failures.append(f"{doc}: a block is not an excerpt of examples/{source_name}.cpp: "
                                f"{block[0] if block else ''!r} ...")
        elif kind == "sh":
            for command in block:
                check_command(doc, command)
        elif kind == "cmake":
            for line in block:
                if line not in cmake_lines:
                    failures.append(f"{doc}: {line!r} is no line of examples/CMakeLists.txt")
        else:
            failures.append(f"{doc}: a block marked {kind!r}, not cpp, sh or cmake")
    if blocks == 0:
        failures.append(f"{doc}: no code blocks found; the check has gone blind")

gallery = (root / "docs" / "examples.md").read_text()
for name in examples:
    if f"](../examples/{name}.cpp)" not in gallery:
        failures.append(f"docs/examples.md: no link to examples/{name}.cpp")
    if f"](images/{name}.png)" not in gallery:
        failures.append(f"docs/examples.md: no picture images/{name}.png")

for doc in ("docs/examples.md", "docs/tutorial.md"):
    for picture in re.findall(r"\]\((images/[\w.-]+)\)", (root / doc).read_text()):
        if not (root / "docs" / picture).is_file():
            failures.append(f"{doc}: docs/{picture} does not exist")

for failure in failures:
    print(failure)
print(f"{len(failures)} breach(es)")
sys.exit(1 if failures else 0)
