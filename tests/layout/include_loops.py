#!/usr/bin/env python3
"""include_loops.py SRC: fails when two units of SRC include each other, directly
or round a longer chain. A unit is a header with its source (folder/name.h and
folder/name.cpp); an include names a unit of the same folder by its file name,
or of another folder by its path below SRC or below src/platform."""
import os
import re
import sys

src = os.path.abspath(sys.argv[1])
include = re.compile(r'^\s*#\s*include\s*"([^"]+)\.h"')

units = {}
for folder, _, files in os.walk(src):
    for name in files:
        stem, ext = os.path.splitext(name)
        if ext in ('.h', '.cpp'):
            unit = os.path.relpath(os.path.join(folder, stem), src)
            units.setdefault(unit, []).append(os.path.join(folder, name))
by_stem = {}
for unit in units:
    by_stem.setdefault(os.path.basename(unit), []).append(unit)


def target(unit, named):
    for candidate in (os.path.normpath(os.path.join(os.path.dirname(unit), named)), named,
                      os.path.join('platform', named)):
        if candidate in units:
            return candidate
    found = by_stem.get(named, [])
    return found[0] if len(found) == 1 else None


edges = {unit: set() for unit in units}
for unit, paths in units.items():
    for path in paths:
        with open(path, errors='replace') as f:
            for line in f:
                m = include.match(line)
                t = m and target(unit, m.group(1))
                if t and t != unit:
                    edges[unit].add(t)

# Strongly connected components (Tarjan), without recursion.
index, low, on_stack, stack, loops, counter = {}, {}, set(), [], [], 0
for root in sorted(units):
    if root in index:
        continue
    work = [(root, iter(sorted(edges[root])))]
    index[root] = low[root] = counter; counter += 1
    stack.append(root); on_stack.add(root)
    while work:
        unit, rest = work[-1]
        step = next(rest, None)
        if step is not None:
            if step not in index:
                index[step] = low[step] = counter; counter += 1
                stack.append(step); on_stack.add(step)
                work.append((step, iter(sorted(edges[step]))))
            elif step in on_stack:
                low[unit] = min(low[unit], index[step])
            continue
        work.pop()
        if work:
            low[work[-1][0]] = min(low[work[-1][0]], low[unit])
        if low[unit] == index[unit]:
            loop = []
            while True:
                member = stack.pop(); on_stack.discard(member); loop.append(member)
                if member == unit:
                    break
            if len(loop) > 1:
                loops.append(sorted(loop))

for loop in loops:
    print('units that include each other:', ' -> '.join(loop + loop[:1]))
print(f'{len(units)} units, {len(loops)} include loop(s)')
sys.exit(1 if loops else 0)
