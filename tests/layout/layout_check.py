#!/usr/bin/env python3
"""layout_check.py: holds src/ to the "Layout" section of README.md.

    layout_check.py REPO TOOLCHAIN CHECK...

REPO is the source tree (README.md and src/), TOOLCHAIN the file the
configure step writes (tests/layout/CMakeLists.txt: the compiler, its flags,
each Qt module's include folders and library, the build folder, and CMake's
model of each folder's library). Each CHECK is one of:

  includes  every #include of every file's text (directives as the
            compiler reads them: comments, strings and #if 0 left out,
            continued lines joined; "x.h", <x.h>, "../floor/x.h",
            "floor/x.h", "folder/x.h" from src, through links), names only
            the folder itself, the folders its line names, the Qt modules
            its line names (with those they stand on; a private header is
            its module's private part), POSIX headers only where the line
            names POSIX (or for the files it names it for); a platform
            header by its floor's name; and each line names nothing the
            folder does not include, and only folders on lines above it.
  objects   the same rules, and no loop, on what the compiler opened: the
            preprocessor run with each object's compile command from the
            build's compile_commands.json, each directive with the file it
            opened (an include by a macro, #include_next, a link: every form
            the compiler takes).
  targets   CMake's model of each folder's library: it links only folders
            and Qt modules its line names, and its include folders open
            only folders and Qt modules its line allows, with what they
            stand on.
  libraries the symbols of each built library: functions of other folders
            and of Qt modules only as its line allows, and functions of the
            system beyond ISO C only where its line names POSIX.
  loops     no two units (a header with its source) include each other,
            directly or round a longer chain, and no two folders.
  share     no folder's own files hold more of src's lines than the
            Layout's share.
  headers   every header of the platform's floors, core and recurrence
            compiles alone (-fsyntax-only), given only the folders and Qt
            modules its line allows (and what those stand on), the compiler
            run on as many headers at a time as the process may use cores.

The table's "may include" column is a list separated by commas: a folder by
the last part of its path (`values`, `core`), `everything`, a Qt module as
its documentation names it (`Qt Core`, `Qt Widgets`, `Qt Print Support`,
`Qt Gui Private` for Gui's private headers), `POSIX` for the system's
headers and functions beyond ISO C and C++, and `POSIX (a.cpp, b.cpp)`
where only those files of the folder may use them.
Every fault is printed as FILE:LINE: what is included or used, and the rule
it breaks; the exit status is 1 when there is any."""

import collections
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

# The files the compiler reads as C++: sources, headers and the pieces
# headers include (.inc, .ipp, ...).
SOURCE_EXTENSIONS = ('.h', '.hh', '.hpp', '.hxx', '.h++', '.inc', '.inl', '.ipp', '.tpp', '.txx',
                     '.c', '.cc', '.cpp', '.cxx', '.c++', '.C')
INCLUDE_DIRECTIVE = re.compile(r'^\s*#\s*(include_next|include|import)\b\s*(.*)$')
HEADER_NAME = re.compile(r'^([<"])([^>"]+)[>"]')

# The headers of ISO C++ and ISO C: anyone may include them.
STANDARD_HEADERS = set('''
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
condition_variable coroutine deque exception execution expected filesystem format forward_list
fstream functional future generator initializer_list iomanip ios iosfwd iostream istream iterator
latch limits list locale map mdspan memory memory_resource mutex new numbers numeric optional
ostream print queue random ranges ratio regex scoped_allocator semaphore set shared_mutex
source_location span spanstream sstream stack stacktrace stdexcept stdfloat stop_token streambuf
string string_view strstream syncstream system_error thread tuple type_traits typeindex typeinfo
unordered_map unordered_set utility valarray variant vector version
cassert ccomplex cctype cerrno cfenv cfloat cinttypes ciso646 climits clocale cmath csetjmp
csignal cstdalign cstdarg cstdbool cstddef cstdint cstdio cstdlib cstring ctgmath ctime cuchar
cwchar cwctype
assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h math.h
setjmp.h signal.h stdalign.h stdarg.h stdatomic.h stdbool.h stddef.h stdint.h stdio.h stdlib.h
string.h tgmath.h time.h uchar.h wchar.h wctype.h
'''.split())
# The compiler's own headers for a processor's instructions.
COMPILER_HEADER = re.compile(r'^(\w*intrin\.h|cpuid\.h|arm_neon\.h)$')


def directives(text):
    """The preprocessor's directives of a file as the compiler reads them:
    (line, directive) with lines continued by a backslash joined, comments
    gone, none taken from a string, a raw string or a comment, and none from
    a region that `#if 0` shuts out. A directive's line is the line it starts
    on."""
    # Joined lines, each with the line it starts on.
    logical, starts, pending, first = [], [], '', None
    for number, physical in enumerate(text.split('\n'), 1):
        if first is None:
            first = number
        if physical.endswith('\\'):
            pending += physical[:-1]
            continue
        logical.append(pending + physical)
        starts.append(first)
        pending, first = '', None
    if first is not None:
        logical.append(pending)
        starts.append(first)
    found, in_comment, raw_end, shut = [], False, None, []
    for number, line in zip(starts, logical):
        code, i, n = [], 0, len(line)
        directive = not in_comment and raw_end is None and line.lstrip().startswith('#')
        while i < n:
            if raw_end is not None:
                j = line.find(raw_end, i)
                if j < 0:
                    i = n
                    break
                i, raw_end = j + len(raw_end), None
                code.append('""')
                continue
            if in_comment:
                j = line.find('*/', i)
                if j < 0:
                    i = n
                    break
                i, in_comment = j + 2, False
                code.append(' ')
                continue
            c = line[i]
            if line.startswith('//', i):
                break
            if line.startswith('/*', i):
                in_comment, i = True, i + 2
                continue
            if directive:
                code.append(c)
                i += 1
                continue
            raw = re.match(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(', line[i:])
            if raw and (i == 0 or not (line[i - 1].isalnum() or line[i - 1] == '_')):
                raw_end = ')' + raw.group(1) + '"'
                i += raw.end()
                continue
            if c in '"\'':
                if c == "'":
                    # A digit separator (1'000) is no character literal.
                    word = re.search(r'[A-Za-z0-9_.]*$', line[:i]).group(0)
                    if word[:1].isdigit():
                        i += 1
                        continue
                j = i + 1
                while j < n and line[j] != c:
                    j += 2 if line[j] == '\\' else 1
                code.append(c + c)
                i = j + 1
                continue
            code.append(c)
            i += 1
        if not directive:
            continue
        body = ''.join(code).strip()[1:].strip()
        word = re.match(r'\w*', body).group(0)
        rest = body[len(word):].strip()
        if word in ('if', 'ifdef', 'ifndef'):
            # Only a region whose condition is a plain 0 (or false) is shut.
            shut.append(bool(word == 'if' and re.fullmatch(r'\(?\s*(0|false)\s*\)?', rest)))
            continue
        if word in ('elif', 'else', 'elifdef', 'elifndef'):
            if shut:
                shut[-1] = False
            continue
        if word == 'endif':
            if shut:
                shut.pop()
            continue
        if any(shut):
            continue
        found.append((number, '#' + body))
    return found


class Fault:
    def __init__(self, where, text):
        self.where, self.text = where, text

    def __str__(self):
        return f'{self.where}: {self.text}'


class Include:
    """One include of a file of the tree: where it is, as written, and what
    it opens: kind 'tree' (target: the files of the tree it may open), 'qt'
    (a module), 'system' (a header's name) or 'unknown'."""

    def __init__(self, rel, number, shown, name, kind, target):
        self.rel, self.number, self.shown, self.name = rel, number, shown, name
        self.kind, self.target = kind, target


class Line:
    """One line of the Layout table."""

    def __init__(self, path, readme_line, names):
        self.path = path                       # 'src/platform/values'
        self.name = os.path.basename(path)     # 'values'
        self.readme_line = readme_line
        self.names = names                     # as written, in order


class Layout:
    def __init__(self, repo):
        self.repo = os.path.abspath(repo)
        self.readme = os.path.join(self.repo, 'README.md')
        self.lines, self.share, self.faults = [], None, []
        self._read_readme()
        self.by_name = {line.name: line for line in self.lines}

    def where(self, number):
        return f'README.md:{number}'

    def _read_readme(self):
        with open(self.readme, encoding='utf-8') as f:
            text = f.read().split('\n')
        start = next((i for i, t in enumerate(text) if t.strip() == '## Layout'), None)
        if start is None:
            self.faults.append(Fault('README.md', 'no "## Layout" section'))
            return
        end = next((i for i in range(start + 1, len(text)) if text[i].startswith('## ')), len(text))
        section = '\n'.join(text[start:end])
        share = re.search(r'more\s+than\s+(\d+(?:\.\d+)?)\s+%\s+of\s+the\s+lines\s+of\s+`src/`', section)
        if share:
            self.share = (float(share.group(1)), start + 1 + section[:share.start(1)].count('\n'))
        header = None
        for i in range(start + 1, end):
            if not text[i].startswith('|'):
                if header is not None and self.lines:
                    header = 'done'
                continue
            cells = [c.strip() for c in text[i].strip().strip('|').split('|')]
            if header is None:
                header = cells
                if [c.lower() for c in cells] != ['folder', 'holds', 'may include']:
                    self.faults.append(Fault(self.where(i + 1),
                                             'the Layout table has not the columns folder | holds | may include'))
                    return
                continue
            if header == 'done' or set(cells[0]) <= set('-: '):
                continue
            path = cells[0].strip('`')
            names = [n.strip() for n in re.split(r',(?![^()]*\))', cells[2]) if n.strip()]
            self.lines.append(Line(path, i + 1, names))
        if not self.lines:
            self.faults.append(Fault(self.where(start + 1), 'the Layout section has no table of folders'))
        if self.share is None:
            self.faults.append(Fault(self.where(start + 1),
                                     'the Layout section gives no largest share ("more than N % of the lines of `src/`")'))


class QtModules:
    """Which Qt module holds a header, from the include folders CMake found."""

    def __init__(self, toolchain):
        self.modules = toolchain['qt_modules']
        own = {m: [os.path.normpath(d) for d in info['own'] if d] for m, info in self.modules.items()}
        counts = collections.Counter(d for dirs in own.values() for d in set(dirs))
        # A folder every module names (Qt's root) is no module's own.
        self.roots = sorted(d for d, n in counts.items() if n > 1)
        self.own = {m: [d for d in dirs if counts[d] == 1] for m, dirs in own.items()}
        # Modules CMake did not look for still have their folder under the root.
        for root in self.roots:
            try:
                entries = os.listdir(root)
            except OSError:
                continue
            for entry in sorted(entries):
                module = entry[2:] if entry.startswith('Qt') else None
                path = os.path.join(root, entry)
                if module and os.path.isdir(path) and module not in self.own \
                        and not any(path in dirs for dirs in self.own.values()):
                    self.own[module] = [path]
        self.folder_module = {}
        for m, dirs in self.own.items():
            for d in dirs:
                if os.path.dirname(d) in self.roots:
                    self.folder_module.setdefault(os.path.basename(d), m)
        self._cache = {}

    def stands_on(self, module):
        """The module and every module it stands on."""
        seen, todo = set(), [module]
        while todo:
            m = todo.pop()
            if m in seen:
                continue
            seen.add(m)
            todo.extend(d for d in self.modules.get(m, {}).get('links', []) if d in self.modules)
        return seen

    def module_of_path(self, path):
        """The module whose own folders hold the file at `path` (a private
        header is its module's private part), or None."""
        path = os.path.normpath(path)
        found, best = None, -1
        for m, dirs in self.own.items():
            for d in dirs:
                if len(d) > best and path.startswith(d + os.sep):
                    found, best = m, len(d)
        if found and '/private/' in path[best:] and not found.endswith('Private'):
            found += 'Private'
        return found

    def module_of_dir(self, path):
        """The module whose own include folder `path` is, or None."""
        path = os.path.normpath(path)
        return next((m for m, dirs in self.own.items() if path in dirs), None)

    def module_of(self, name):
        if name in self._cache:
            return self._cache[name]
        found = None
        first = name.split('/')[0]
        if '/' in name and first in self.folder_module:
            found = self.folder_module[first]          # <QtWidgets/QWidget>, <QtWidgets/qwidget.h>
            if '/private/' in name and not found.endswith('Private'):
                found += 'Private'                     # <QtGui/private/qhighdpiscaling_p.h>
        else:
            best = -1
            for m, dirs in self.own.items():
                for d in dirs:
                    if len(d) > best and os.path.isfile(os.path.join(d, name)):
                        found, best = m, len(d)
            if found is None and name in self.folder_module:
                found = self.folder_module[name]       # <QtWidgets>
        self._cache[name] = found
        return found


def qt_name(module):
    return 'Qt ' + re.sub(r'(?<=[a-z])(?=[A-Z])', ' ', module)


def module_from_name(name):
    return name[3:].replace(' ', '') if name.startswith('Qt ') else None


class Tree:
    """The sources of src/, their folders (by the Layout's lines) and includes."""

    def __init__(self, layout, qt):
        self.layout, self.qt = layout, qt
        self.src = os.path.join(layout.repo, 'src')
        self.faults = []
        self.folder_of_dir = {os.path.normpath(os.path.join(layout.repo, l.path)): l for l in layout.lines}
        self.files = {}                           # path relative to repo -> Line
        self.lines_in = collections.Counter()     # folder name -> lines of its own files
        for d, subdirs, names in os.walk(self.src):
            subdirs.sort()
            for n in sorted(names):
                if not n.endswith(SOURCE_EXTENSIONS):
                    continue
                path = os.path.join(d, n)
                rel = os.path.relpath(path, layout.repo)
                if os.path.islink(path):
                    continue                      # a name for a file elsewhere: an include through it opens that
                line = self.folder_of_dir.get(os.path.normpath(d))
                if line is None:
                    self.faults.append(Fault(f'{rel}:1', f'{os.path.relpath(d, layout.repo)} has no line in '
                                             'README.md\'s Layout: every folder of src/ says there what it may include'))
                    continue
                self.files[rel] = line
        for line in layout.lines:
            if not os.path.isdir(os.path.join(layout.repo, line.path)):
                self.faults.append(Fault(layout.where(line.readme_line), f'{line.path} is no folder of the tree'))
        # Folders an include may start from: src, every folder, and the folder
        # holding the platform's floors (a floor's header is "floor/name.h").
        roots = {self.src}
        for d in self.folder_of_dir:
            roots.add(d)
            roots.add(os.path.dirname(d))
        self.roots = sorted(roots)
        self.includes = {}                        # rel -> [Include]
        for rel in self.files:
            self.includes[rel] = list(self._read_includes(rel))

    def _read_includes(self, rel):
        with open(os.path.join(self.layout.repo, rel), errors='replace') as f:
            text = f.read()
        for number, directive in directives(text):
            m = INCLUDE_DIRECTIVE.match(directive)
            if not m:
                continue
            name = HEADER_NAME.match(m.group(2))
            if not name:
                continue                          # by a macro: the compiler's list (objects) reads it
            form, name = name.group(1), name.group(2)
            yield self.include(rel, number, m.group(1), form, name, self.resolve(rel, form, name))

    def include(self, rel, number, kind, form, name, targets):
        shown = f'#{kind} {form}{name}{">" if form == "<" else chr(34)}'
        if targets:
            return Include(rel, number, shown, name, 'tree', targets)
        module = self.qt.module_of(name)
        if module is not None:
            return Include(rel, number, shown, name, 'qt', module)
        if form == '<' or name in STANDARD_HEADERS:
            return Include(rel, number, shown, name, 'system', name)
        return Include(rel, number, shown, name, 'unknown', name)

    def tree_file(self, path):
        """The file of the tree that `path` opens, through any link, or None."""
        real = os.path.realpath(path)
        rel = os.path.relpath(real, self.layout.repo)
        return rel if rel in self.files else None

    def resolve(self, rel, form, name):
        """The files of the tree an include may open, as the compiler looks:
        beside the file first for "…", then from every include folder."""
        if form == '"':
            beside = self.tree_file(os.path.join(self.layout.repo, os.path.dirname(rel), name))
            if beside:
                return [beside]
        found = []
        for root in self.roots:
            r = self.tree_file(os.path.join(root, name))
            if r and r not in found:
                found.append(r)
        return found

    def lines_of_src(self):
        counts = collections.Counter()
        for rel, line in self.files.items():
            with open(os.path.join(self.layout.repo, rel), errors='replace') as f:
                counts[line.name] += sum(1 for _ in f)
        return counts


def is_posix(name):
    return name not in STANDARD_HEADERS and not COMPILER_HEADER.match(name)


POSIX_FILES = re.compile(r'^POSIX\s*\(([^()]*)\)$')


def allowed_of(layout, line):
    """(folders, Qt modules, POSIX) the line names, with everything meaning
    all; POSIX is False, True, or the set of the folder's files that may
    ("POSIX (a.cpp, b.cpp)")."""
    folders, modules, posix = set(), set(), False
    for n in line.names:
        if n == 'everything':
            return None
        files = POSIX_FILES.match(n)
        if n == 'POSIX':
            posix = True
        elif files:
            posix = {f.strip() for f in files.group(1).split(',') if f.strip()}
        elif module_from_name(n):
            modules.add(module_from_name(n))
        else:
            folders.add(n)
    return folders, modules, posix


def posix_allowed(allowed, rel):
    return allowed is None or allowed[2] is True or (bool(allowed[2]) and os.path.basename(rel) in allowed[2])


def check_lines(layout, qt):
    """The table itself: every name known, and a line names only lines above it."""
    faults = []
    order = {l.name: i for i, l in enumerate(layout.lines)}
    for i, line in enumerate(layout.lines):
        for n in line.names:
            where = layout.where(line.readme_line)
            if n in ('everything', 'POSIX'):
                continue
            files = POSIX_FILES.match(n)
            if files:
                for f in files.group(1).split(','):
                    if not os.path.isfile(os.path.join(layout.repo, line.path, f.strip())):
                        faults.append(Fault(where, f'{line.name}\'s line names {f.strip()} for POSIX, which is no file '
                                            f'of {line.path}'))
                continue
            module = module_from_name(n)
            if module is not None:
                if module not in qt.own:
                    faults.append(Fault(where, f'{line.name}\'s line names "{n}", a Qt module this build does not know'))
            elif n not in order:
                faults.append(Fault(where, f'{line.name}\'s line names "{n}", which is no folder of the Layout '
                                    '(names are separated by commas: a folder, everything, Qt …, POSIX, '
                                    'POSIX (files))'))
            elif order[n] >= i:
                faults.append(Fault(where, f'{line.name}\'s line names {n}, which stands on its own line or below it: '
                                    'a line may name only folders above it, so that no two folders include each other'))
    return faults


def is_floor(line):
    return line.path.startswith('src/platform/')


def judge_includes(layout, qt, tree, includes, used, how='#include'):
    """The faults of `includes` (rel -> [Include]) against the lines of
    their folders; what each folder used goes into `used`."""
    faults = []
    for rel, found in includes.items():
        line = tree.files[rel]
        allowed = allowed_of(layout, line)
        allows = f'(it allows {", ".join(line.names)})'
        for inc in found:
            where = f'{rel}:{inc.number}'
            if inc.kind == 'tree':
                for target in inc.target:
                    to = tree.files[target]
                    floor_dir = os.path.join(layout.repo, to.path)
                    spelled = f'{to.name}/{os.path.relpath(os.path.join(layout.repo, target), floor_dir)}'
                    if is_floor(to) and inc.name != spelled:
                        faults.append(Fault(where, f'{inc.shown} opens {target}, a header of the floor {to.name}; '
                                            f'README.md\'s Layout: a platform header is included by its floor\'s '
                                            f'name, "{spelled}"'))
                    if to is line:
                        continue
                    used[line.name].add(to.name)
                    if allowed is not None and to.name not in allowed[0]:
                        faults.append(Fault(where, f'{inc.shown} opens {target}, a header of {to.path}; {line.name}\'s '
                                            f'line in README.md\'s Layout does not name {to.name} {allows}'))
            elif inc.kind == 'qt':
                module = inc.target
                used[line.name].add(qt_name(module))
                if allowed is not None and not any(module in qt.stands_on(m) for m in allowed[1]):
                    faults.append(Fault(where, f'{inc.shown} is a header of {qt_name(module)}; {line.name}\'s line in '
                                        f'README.md\'s Layout does not name {qt_name(module)} {allows}'))
            elif inc.kind == 'system':
                if not is_posix(inc.target):
                    continue
                used[line.name].add('POSIX')
                if not posix_allowed(allowed, rel):
                    names = 'does not name POSIX' if not (allowed and allowed[2]) else \
                        f'names POSIX only for {", ".join(sorted(allowed[2]))}'
                    faults.append(Fault(where, f'{inc.shown} is a system header beyond ISO C and C++ (POSIX); '
                                        f'{line.name}\'s line in README.md\'s Layout {names} {allows}'))
            else:
                faults.append(Fault(where, f'{inc.shown} names no file of the tree nor of the system: an include names '
                                    'a header of the tree by a path the Layout allows'))
    return faults


def check_used(layout, tree, used):
    """Each line says what its folder does: nothing it names goes unused."""
    faults = []
    for line in layout.lines:
        if not any(l is line for l in tree.files.values()):
            continue
        for n in line.names:
            if n == 'everything':
                continue
            key = 'POSIX' if POSIX_FILES.match(n) else n
            if key not in used[line.name]:
                faults.append(Fault(layout.where(line.readme_line),
                                    f'{line.name}\'s line names {n}, but no file of {line.path} includes '
                                    f'{"a header of it" if key != "POSIX" else "a POSIX header"}: the line says '
                                    'what the folder includes'))
    return faults


def check_includes(layout, qt, tree):
    used = collections.defaultdict(set)        # folder name -> names of its line it used
    faults = list(tree.faults) + check_lines(layout, qt) + judge_includes(layout, qt, tree, tree.includes, used)
    return faults + check_used(layout, tree, used)


def strongly_connected(nodes, edges):
    """The groups of nodes that reach each other (Tarjan's, without recursion)."""
    index, low, on_stack, stack, groups, counter = {}, {}, set(), [], [], 0
    for root in sorted(nodes):
        if root in index:
            continue
        work = [(root, iter(sorted(edges.get(root, ()))))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, rest = work[-1]
            step = next(rest, None)
            if step is not None:
                if step not in index:
                    index[step] = low[step] = counter
                    counter += 1
                    stack.append(step)
                    on_stack.add(step)
                    work.append((step, iter(sorted(edges.get(step, ())))))
                elif step in on_stack:
                    low[node] = min(low[node], index[step])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))
    return groups


def check_loops(layout, tree, includes=None):
    faults = list(tree.faults)
    unit = lambda rel: os.path.splitext(rel)[0]
    edges, folder_edges, why = collections.defaultdict(set), collections.defaultdict(set), {}
    for rel, found in (tree.includes if includes is None else includes).items():
        line = tree.files[rel]
        for inc in found:
            if inc.kind != 'tree':
                continue
            for target in inc.target:
                a, b = unit(rel), unit(target)
                if a != b:
                    edges[a].add(b)
                    why.setdefault((a, b), f'{rel}:{inc.number} {inc.shown}')
                fa, fb = line.name, tree.files[target].name
                if fa != fb:
                    folder_edges[fa].add(fb)
                    why.setdefault((fa, fb), f'{rel}:{inc.number} {inc.shown}')
    units = {unit(rel) for rel in tree.files}

    def shortest_loop(group, graph):
        # The shortest way round from the group's first member back to it,
        # each step with the include that makes it.
        members, start = set(group), group[0]
        came_from, todo = {}, [start]
        while todo and start not in came_from:
            following = []
            for node in todo:
                for nxt in sorted(graph[node]):
                    if nxt in members and nxt not in came_from:
                        came_from[nxt] = node
                        following.append(nxt)
            todo = following
        path, node = [start], came_from[start]
        while node != start:
            path.append(node)
            node = came_from[node]
        path = [start] + path[:0:-1] + [start]
        return path, [why[(path[i], path[i + 1])] for i in range(len(path) - 1)]

    for group in strongly_connected(units, edges):
        path, steps = shortest_loop(group, edges)
        faults.append(Fault(steps[0].split(' ')[0], 'units that include each other (a header with its source; what '
                            'both need moves a floor down): ' + ' -> '.join(path) + '; by ' + '; '.join(steps)
                            + (f' ({len(group)} units in all reach each other)' if len(group) > len(path) - 1 else '')))
    for group in strongly_connected({l.name for l in layout.lines}, folder_edges):
        path, steps = shortest_loop(group, folder_edges)
        faults.append(Fault(steps[0].split(' ')[0], 'folders that include each other (dependencies point one way): '
                            + ' -> '.join(path) + '; by ' + '; '.join(steps)
                            + (f' ({", ".join(group)} reach each other)' if len(group) > len(path) - 1 else '')))
    return faults, len(units)


def check_share(layout, tree):
    faults = list(tree.faults)
    if layout.share is None:
        return faults, ''
    limit, number = layout.share
    counts = tree.lines_of_src()
    total = sum(counts.values()) or 1
    name, most = max(counts.items(), key=lambda kv: kv[1]) if counts else ('', 0)
    share = 100.0 * most / total
    for n, c in sorted(counts.items()):
        if 100.0 * c / total > limit:
            path = layout.by_name[n].path
            faults.append(Fault(f'{path}/', f'its own files hold {c} of src\'s {total} lines ({100.0 * c / total:.1f} %), '
                                f'more than the {limit:g} % that README.md:{number} allows a folder: split it'))
    return faults, f'largest folder: {name}, {most} of {total} lines ({share:.1f} %)'


MARKER_OR_INCLUDE = re.compile(rb'^(?:# (\d+) "((?:[^"\\]|\\.)*)"([ 0-9]*)|#(include_next|include|import) (.*))$',
                               re.M)
SEARCH_FLAGS = ('-iquote', '-I', '-isystem', '-idirafter')


def compile_commands(toolchain):
    """The build's compile commands that read files of the tree: (file,
    folder, arguments). A unity build's batch is read as the build compiles
    it, with the sources it includes."""
    with open(os.path.join(toolchain['build'], 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)
    for entry in entries:
        args = entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])
        yield os.path.join(entry['directory'], entry['file']), entry['directory'], args


def preprocess_command(args, source):
    """The compile command of `source` turned into the preprocessor's run that
    prints every include directive beside the lines that say which file is
    read."""
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ('-o', '-MF', '-MT', '-MQ'):
            skip = True
            continue
        if a in ('-c', '-MD', '-MMD') or a == source:
            continue
        out.append(a)
    directives_only = [] if 'clang' in os.path.basename(out[0]) else ['-fdirectives-only']
    return out + ['-E', '-dI'] + directives_only + [source]


def search_dirs(args, directory, toolchain):
    """The include folders of a command, in the order the compiler searches
    them: (quoted only, all)."""
    quoted, dirs, after, i = [], [], [], 0
    while i < len(args):
        a = args[i]
        for flag in SEARCH_FLAGS:
            if a == flag or (a.startswith(flag) and len(a) > len(flag)):
                value = args[i + 1] if a == flag else a[len(flag):]
                i += 1 if a == flag else 0
                value = os.path.join(directory, value)
                (quoted if flag == '-iquote' else after if flag == '-idirafter' else dirs).append(value)
                break
        i += 1
    return quoted, dirs + list(toolchain.get('implicit_includes', [])) + after


class CompilerReader:
    """What the compiler opened for every source of the tree, read from the
    preprocessor run with each source's compile command: every include
    directive of a file of the tree, where it is, and the file it opened,
    each path resolved through links."""

    def __init__(self, layout, qt, tree, toolchain):
        self.layout, self.qt, self.tree, self.toolchain = layout, qt, tree, toolchain
        self.build = os.path.realpath(toolchain['build'])
        self._tree_file, self._written = {}, {}

    def tree_file(self, path):
        if path not in self._tree_file:
            self._tree_file[path] = self.tree.tree_file(path)
        return self._tree_file[path]

    def written(self, rel, number):
        """The directive as written at a line of a file of the tree."""
        if rel not in self._written:
            with open(os.path.join(self.layout.repo, rel), errors='replace') as f:
                self._written[rel] = dict(directives(f.read()))
        return self._written[rel].get(number)

    def classify(self, rel, number, kind, spelled, path, dirs):
        written = self.written(rel, number) or f'#{kind} {spelled}'
        name = spelled[1:-1]
        shown = ' '.join(written.split())
        if not HEADER_NAME.match(re.sub(r'^#\s*\w+\s*', '', written)):
            shown += f' (that is, {spelled})'
        target = self.tree_file(path)
        if target:
            return Include(rel, number, shown, name, 'tree', [target])
        real = os.path.realpath(path)
        if real.startswith(self.build + os.sep):
            return None                                 # made by the build (moc)
        module = self.qt.module_of_path(path) or self.qt.module_of_path(real)
        if module:
            return Include(rel, number, shown, name, 'qt', module)
        under = [d for d in dirs if path.startswith(os.path.normpath(d) + os.sep)]
        header = os.path.relpath(path, max(under, key=len)) if under else name
        return Include(rel, number, shown, name, 'system', header)

    def emulate(self, includer, spelled, quoted, dirs):
        """The file an include opens that the compiler had opened before and
        did not read again (its guard was set): found as the compiler looks."""
        name = spelled[1:-1]
        first = [os.path.dirname(includer)] + quoted if spelled[0] == '"' else []
        for d in first + dirs:
            p = os.path.normpath(os.path.join(d, name))
            if os.path.isfile(p):
                return p
        return None

    def read(self, source, directory, args):
        cmd = preprocess_command(args, source)
        quoted, dirs = search_dirs(cmd, directory, self.toolchain)
        done = subprocess.run(cmd, cwd=directory, capture_output=True)
        if done.returncode != 0:
            error = next((l for l in done.stderr.decode(errors='replace').splitlines() if 'error' in l), '')
            at = re.match(r'^(.*?):(\d+):(?:\d+:)? *(?:fatal )?error: *(.*)$', error)
            rel = at and self.tree_file(os.path.join(directory, at.group(1)))
            if rel:
                return [], [Fault(f'{rel}:{at.group(2)}', f'{at.group(3)}: the build does not compile it with the '
                                  f'include folders of {self.tree.files[rel].name}\'s library')]
            return [], [Fault(os.path.relpath(source, self.layout.repo), 'the preprocessor does not read it with '
                              f'its compile command: {error}')]
        data, found = done.stdout, []
        stack, pending, pos = [], None, 0

        def settle(entered):
            includer, number, kind, spelled = pending
            path = entered
            if path is None:
                # Not followed by the file it opens: a directive whose file
                # was read before (its guard set), or a line of a comment or
                # a raw string that only looks like one (the preprocessor
                # passes those on as they are). The file's own directives
                # tell them apart.
                written = self.written(self.tree_file(includer), number)
                if not written or not INCLUDE_DIRECTIVE.match(written) or kind == 'include_next':
                    return
                path = self.emulate(includer, spelled, quoted, dirs)
            if path is None:
                return
            inc = self.classify(self.tree_file(includer), number, kind, spelled, path, dirs)
            if inc:
                found.append(inc)

        for m in MARKER_OR_INCLUDE.finditer(data):
            lines = data.count(b'\n', pos, m.start())
            pos = m.end() + 1
            if stack:
                stack[-1][1] += lines
            if pending and lines:
                settle(None)
                pending = None
            if m.group(1) is not None:
                number = int(m.group(1))
                path = os.path.join(directory, m.group(2).decode(errors='replace').replace('\\"', '"')
                                    .replace('\\\\', '\\'))
                flags = m.group(3).split()
                if b'1' in flags:
                    if pending:
                        settle(path)
                        pending = None
                    stack.append([path, number])
                elif b'2' in flags:
                    if stack:
                        stack.pop()
                    if stack:
                        stack[-1] = [path, number]
                elif stack:
                    stack[-1] = [path, number]
                else:
                    stack.append([path, number])
                continue
            if pending:
                settle(None)
                pending = None
            if stack:
                includer, number = stack[-1]
                stack[-1][1] += 1
                # Clang adds a comment after the name: /* clang -E -dI */.
                spelled = HEADER_NAME.match(m.group(5).decode(errors='replace').strip())
                if self.tree_file(includer) and spelled:
                    pending = (includer, number, m.group(4).decode(), spelled.group(0))
        if pending:
            settle(None)
        return found, []

    def includes(self, jobs):
        """rel -> [Include] over every object of src the build compiles,
        the faults of those it could not read, and how many it read."""
        work = [(s, d, a) for s, d, a in compile_commands(self.toolchain)
                if self.tree_file(s) or os.path.basename(os.path.dirname(s)) == 'Unity'
                and os.path.realpath(s).startswith(os.path.join(self.build, 'src') + os.sep)]
        merged, faults = collections.defaultdict(dict), []
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for found, failed in pool.map(lambda item: self.read(*item), work):
                faults += failed
                for inc in found:
                    key = (inc.number, inc.shown, inc.kind, str(inc.target))
                    merged[inc.rel].setdefault(key, inc)
        includes = {rel: sorted(found.values(), key=lambda i: i.number) for rel, found in merged.items()}
        return includes, faults, len(work)


def check_objects(layout, qt, tree, toolchain, jobs=None):
    """The include rules, and no loop, on what the compiler opened."""
    faults = list(tree.faults)
    if not os.path.isfile(os.path.join(toolchain['build'], 'compile_commands.json')):
        return faults + [Fault(toolchain['build'], 'no compile_commands.json: the tests read the compile commands '
                               'of the build they run in (configure it with CMake)')], 0
    includes, failed, count = CompilerReader(layout, qt, tree, toolchain).includes(
        jobs or len(os.sched_getaffinity(0)))
    used = collections.defaultdict(set)
    faults += failed + judge_includes(layout, qt, tree, includes, used)
    faults += check_loops(layout, tree, includes)[0][len(tree.faults):]
    return faults, count


# The functions of ISO C's library (C17, 7.x), by the names a library
# calls them by: what a folder may call without naming POSIX.
ISO_C_FUNCTIONS = set("""
abort abs aligned_alloc asctime at_quick_exit atexit atof atoi atol atoll bsearch btowc c16rtomb c32rtomb
calloc clearerr clock ctime difftime div exit fclose feof ferror fflush fgetc fgetpos fgets fgetwc fgetws
fopen fprintf fputc fputs fputwc fputws fread free freopen fscanf fseek fsetpos ftell fwide fwprintf fwrite
fwscanf getc getchar getenv gets getwc getwchar gmtime imaxabs imaxdiv isalnum isalpha isblank iscntrl
isdigit isgraph islower isprint ispunct isspace isupper iswalnum iswalpha iswblank iswcntrl iswctype iswdigit
iswgraph iswlower iswprint iswpunct iswspace iswupper iswxdigit isxdigit labs ldiv llabs lldiv localeconv
localtime longjmp malloc mblen mbrlen mbrtoc16 mbrtoc32 mbrtowc mbsinit mbsrtowcs mbstowcs mbtowc memchr
memcmp memcpy memmove memset mktime perror printf putc putchar puts putwc putwchar qsort quick_exit raise
rand realloc remove rename rewind scanf setbuf setjmp setlocale setvbuf signal snprintf sprintf srand sscanf
strcat strchr strcmp strcoll strcpy strcspn strerror strftime strlen strncat strncmp strncpy strpbrk strrchr
strspn strstr strtod strtof strtoimax strtok strtol strtold strtoll strtoul strtoull strtoumax strxfrm swprintf
swscanf system thrd_create time timespec_get tmpfile tmpnam tolower toupper towctrans towlower towupper
ungetc ungetwc vfprintf vfscanf vfwprintf vfwscanf vprintf vscanf vsnprintf vsprintf vsscanf vswprintf
vswscanf vwprintf vwscanf wcrtomb wcscat wcschr wcscmp wcscoll wcscpy wcscspn wcsftime wcslen wcsncat
wcsncmp wcsncpy wcspbrk wcsrchr wcsrtombs wcsspn wcsstr wcstod wcstof wcstoimax wcstok wcstol wcstold
wcstoll wcstombs wcstoul wcstoull wcstoumax wcsxfrm wctob wctomb wctrans wctype wmemchr wmemcmp wmemcpy
wmemmove wmemset wprintf wscanf stdin stdout stderr errno
""".split()) | {f + suffix for f in """
acos acosh asin asinh atan atan2 atanh cbrt ceil copysign cos cosh erf erfc exp exp2 expm1 fabs fdim floor
fma fmax fmin fmod frexp hypot ilogb ldexp lgamma llrint llround log log10 log1p log2 logb lrint lround
modf nan nearbyint nextafter nexttoward pow remainder remquo rint round scalbln scalbn sin sinh sqrt tan
tanh tgamma trunc""".split() for suffix in ('', 'f', 'l')}
# What glibc calls some of them in an object: __isoc99_sscanf, __read_chk.
# The sanitizers' runtime, called by the code they add to an instrumented
# build: __asan_stack_malloc_2 is no alias of a function of the system.
SANITIZER_RUNTIME = ('__asan_', '__ubsan_', '__sanitizer_', '__lsan_')
LIBC_ALIAS = re.compile(r'^__(?:isoc\d+_(\w+)|(\w+?)_chk|(\w+?)_2)$')


class Symbols:
    """The symbols of a static library as nm reads them: what its objects
    define and what they use, each use with the file and line of a
    relocation that makes it (from the debug information)."""

    def __init__(self, nm, path):
        done = subprocess.run([nm, '-l', path], capture_output=True, text=True)
        self.error = done.stderr.strip() if done.returncode != 0 else None
        self.defined, self.used = set(), {}
        for text in done.stdout.splitlines():
            m = re.match(r'^\s*(?:[0-9a-f]+)?\s+([A-Za-z])\s+(\S+)(?:\t(.*))?$', text)
            if not m:
                continue
            kind, name, where = m.groups()
            if kind == 'U':
                if name not in self.used or (where and not self.used[name]):
                    self.used[name] = where
            elif kind in 'TDBRV':
                self.defined.add(name)
        self.path, self._sites = path, None

    def call_sites(self, name):
        """Every place the library's code refers to `name`: the file and line
        of each relocation, from the objects' line tables (objdump, addr2line).
        nm gives one place a symbol; these are all of them."""
        if self._sites is None:
            self._sites = collections.defaultdict(list)
            relocations = collections.defaultdict(lambda: collections.defaultdict(list))
            member, section = None, None
            done = subprocess.run(['objdump', '-r', self.path], capture_output=True, text=True)
            for text in done.stdout.splitlines():
                m = re.match(r'^(\S+):\s+file format', text)
                if m:
                    member = m.group(1)
                    continue
                m = re.match(r'^RELOCATION RECORDS FOR \[(.*)\]:', text)
                if m:
                    section = m.group(1)
                    continue
                m = re.match(r'^([0-9a-f]+)\s+\S+\s+([^\s+-]+)', text)
                if m and member and section and not section.startswith('.debug'):
                    relocations[(member, section)][m.group(2)].append(m.group(1))
            with tempfile.TemporaryDirectory(prefix='layout-objects-') as scratch:
                subprocess.run(['ar', 'x', os.path.abspath(self.path)], cwd=scratch, capture_output=True)
                for (member, section), symbols in relocations.items():
                    offsets = [(s, o) for s, found in symbols.items() for o in found]
                    lines = subprocess.run(['addr2line', '-e', os.path.join(scratch, member), '-j', section]
                                           + ['0x' + o for _, o in offsets], capture_output=True, text=True)
                    for (symbol, _), where in zip(offsets, lines.stdout.splitlines()):
                        self._sites[symbol].append(re.sub(r' \(discriminator \d+\)$', '', where))
        return self._sites.get(name, [])


def stale_libraries(toolchain, files):
    """A library older than a file its objects were compiled from (by the
    dependency lists Ninja keeps) is not what the tree builds now."""
    if toolchain.get('generator') != 'Ninja' or not toolchain.get('make'):
        return []
    done = subprocess.run([toolchain['make'], '-C', toolchain['build'], '-t', 'deps'], capture_output=True, text=True)
    faults, dirs = [], {}
    for name, path in files.items():
        dirs[os.path.join(os.path.dirname(path), 'CMakeFiles', f'brindlecove_{name}.dir') + os.sep] = path
    library, mtimes = None, {}
    for text in done.stdout.splitlines():
        if text and not text[0].isspace():
            obj = os.path.join(toolchain['build'], text.split(':')[0])
            library = next((p for d, p in dirs.items() if obj.startswith(d)), None)
            continue
        dep = text.strip()
        if not library or not dep:
            continue
        try:
            newer = os.stat(dep).st_mtime_ns > mtimes.setdefault(library, os.stat(library).st_mtime_ns)
        except OSError:
            continue
        if newer:
            faults.append(Fault(os.path.relpath(library, toolchain['build']), f'is older than {dep}: build first '
                                f'(cmake --build {toolchain["build"]}); the symbols are read from the built library'))
            dirs = {d: p for d, p in dirs.items() if p != library}
            library = None
    return faults


def demangle(name):
    done = subprocess.run(['c++filt', name], capture_output=True, text=True)
    return done.stdout.strip() if done.returncode == 0 and done.stdout.strip() else name


def check_libraries(layout, qt, tree, toolchain):
    """What each folder's library uses, on its symbols: the functions of
    other folders and Qt modules its line allows (with what they stand
    on), and a function of the system beyond ISO C only where its line
    names POSIX (for the file the call is in)."""
    faults = list(tree.faults)
    nm = toolchain.get('nm') or 'nm'
    libraries = {}
    for target, info in toolchain['targets'].items():
        name = target[len('brindlecove_'):] if target.startswith('brindlecove_') else None
        if name in layout.by_name and info.get('file'):
            path = info['file'][0]
            if not os.path.isfile(path):
                faults.append(Fault(path, f'{target} is not built: the layout tests read the libraries of the build '
                                    'they run in (build it first: cmake --build)'))
                continue
            libraries[name] = Symbols(nm, path)
            if libraries[name].error:
                faults.append(Fault(path, f'nm does not read it: {libraries[name].error}'))
    faults += stale_libraries(toolchain, {n: toolchain['targets'][f'brindlecove_{n}']['file'][0] for n in libraries})
    owner = {}
    for name, symbols in libraries.items():
        for s in symbols.defined:
            owner.setdefault(s, name)
    for module, info in qt.modules.items():
        for path in info.get('library', []):
            done = subprocess.run([nm, '-D', '--defined-only', path], capture_output=True, text=True)
            for text in done.stdout.splitlines():
                parts = text.split()
                if len(parts) >= 3:
                    owner.setdefault(parts[2].split('@')[0], 'Qt ' + module)
    src = os.path.join(layout.repo, 'src') + os.sep
    for name, symbols in sorted(libraries.items()):
        line = layout.by_name[name]
        allowed = allowed_of(layout, line)
        if allowed is None:
            continue
        folders, modules = closure(layout, line)
        modules = set().union(*(qt.stands_on(m) for m in modules)) if modules else set()
        modules |= {m[:-len('Private')] for m in modules if m.endswith('Private')}
        library = os.path.relpath(toolchain['targets'][f'brindlecove_{name}']['file'][0], layout.repo)
        for used, where in sorted(symbols.used.items()):
            file, _, number = (where or '').rpartition(':')
            rel = os.path.relpath(os.path.realpath(file), layout.repo) if file.startswith('/') else None
            in_tree = file.startswith(src) or (rel in tree.files if rel else False)
            place = f'{rel}:{number}' if in_tree else library
            by = owner.get(used)
            if by and not by.startswith('Qt '):
                if by not in folders:
                    faults.append(Fault(place, f'uses {demangle(used)}, a function of {layout.by_name[by].path} '
                                        f'(in its library); {name}\'s line in README.md\'s Layout does not name {by}, '
                                        f'nor does a folder it names (it allows {", ".join(line.names)})'))
                continue
            if by:
                module = by[3:]
                if module not in modules:
                    faults.append(Fault(place, f'uses {demangle(used)}, a function of {qt_name(module)}; {name}\'s '
                                        f'line in README.md\'s Layout does not name {qt_name(module)} (it allows '
                                        f'{", ".join(line.names)})'))
                continue
            if used.startswith('_Z'):
                continue                                # C++: the C++ library's, or a folder's
            if used.startswith(SANITIZER_RUNTIME):
                continue                                # what the sanitizers add to every object
            alias = LIBC_ALIAS.match(used)
            call = next((g for g in alias.groups() if g), used) if alias else used
            if call.startswith('_') or call in ISO_C_FUNCTIONS:
                continue                                # the compiler's runtime, or ISO C
            if allowed[2] is True:
                continue
            for site in symbols.call_sites(used) or [where or '']:
                file, _, number = site.rpartition(':')
                rel = os.path.relpath(os.path.realpath(file), layout.repo) if file.startswith('/') else None
                in_tree = rel in tree.files
                if file.startswith('/') and not in_tree and \
                        not os.path.realpath(file).startswith(os.path.realpath(toolchain['build']) + os.sep):
                    continue                            # called by the C++ library's own headers
                if not posix_allowed(allowed, rel if in_tree else ''):
                    faults.append(Fault(f'{rel}:{number}' if in_tree else library,
                                        f'calls {call}, a function of the system beyond ISO C (POSIX); {name}\'s '
                                        f'line in README.md\'s Layout does not name POSIX'
                                        f'{" for this file" if allowed[2] else ""} (it allows {", ".join(line.names)})'))
    return faults, len(libraries)


def link_items(toolchain, target, seen=None, written=None):
    """The libraries `target` links, a library that holds no folder
    (brindlecove_platform) by what it links: (library, as written)."""
    seen = seen if seen is not None else set()
    for item in toolchain['targets'].get(target, {}).get('links', []):
        item = re.sub(r'^\$<LINK_ONLY:(.*)>$', r'\1', item)
        if item in seen:
            continue
        seen.add(item)
        info = toolchain['targets'].get(item)
        if info is not None and not info.get('file'):
            yield from link_items(toolchain, item, seen, written or item)
        else:
            yield item, written or item


def cmake_places(layout):
    """Where each library's links and include folders are written in the
    CMakeLists.txt files of src/: (target, command) -> [(place, text)] with
    a place a line of a file."""
    places = collections.defaultdict(list)
    for d, subdirs, names in os.walk(os.path.join(layout.repo, 'src')):
        subdirs.sort()
        if 'CMakeLists.txt' not in names:
            continue
        path = os.path.join(d, 'CMakeLists.txt')
        rel = os.path.relpath(path, layout.repo)
        with open(path, encoding='utf-8', errors='replace') as f:
            text = f.read()
        for m in re.finditer(r'^\s*(target_link_libraries|target_include_directories|brindlecove_floor)\s*\(\s*'
                             r'([\w${}]+)([^)]*)\)', text, re.M):
            command, target = m.group(1), m.group(2)
            if command == 'brindlecove_floor':
                target = f'brindlecove_{target}'
            kind = 'includes' if command == 'target_include_directories' else 'links'
            for i, piece in enumerate(m.group(3).split('\n')):
                number = text.count('\n', 0, m.start(3)) + 1 + i
                places[(target, kind)].append((f'{rel}:{number}', piece))
    return places


def cmake_place(places, target, kind, item):
    """The line that writes `item` for `target`, or the target's name."""
    tail = os.path.basename(item.rstrip('/'))
    for place, text in places.get((target, kind), []):
        if re.search(r'(?<![\w/])' + re.escape(item) + r'(?![\w])', text) or \
                (kind == 'includes' and tail and re.search(r'/' + re.escape(tail) + r'\b', text)):
            return place
    return f'{target} (CMake)'


def opened_beyond(layout, qt, d, line, folder_dirs, src):
    """What an include folder opens (folders of the tree, a Qt module) that
    `line` does not allow, with what its names stand on."""
    folders, modules = closure(layout, line)
    modules = set().union(*(qt.stands_on(m) for m in modules)) if modules else set()
    real, opens = os.path.realpath(d), set()
    if real == src or real.startswith(src + os.sep):
        opens = {l.name for p, l in folder_dirs.items() if p == real or p.startswith(real + os.sep)
                 or real.startswith(p + os.sep)}
    elif os.path.isdir(d) and not qt.module_of_path(os.path.join(real, 'x')):
        # A folder that publishes floors by their names (published/values/values).
        for entry in os.listdir(d):
            if os.path.realpath(os.path.join(d, entry)) in folder_dirs:
                opens.add(folder_dirs[os.path.realpath(os.path.join(d, entry))].name)
    wrong = [layout.by_name[f].path for f in sorted(opens - folders)]
    module = qt.module_of_dir(real)
    if module and module not in modules:
        wrong.append(qt_name(module))
    return wrong


def check_targets(layout, qt, tree, toolchain):
    """CMake's model of each folder's library: the libraries it links are
    folders and Qt modules its line names; the include folders it has of
    its own (not by a library it links) open only folders and Qt modules
    its line allows, and those they stand on."""
    faults = list(tree.faults)
    src = os.path.realpath(os.path.join(layout.repo, 'src'))
    folder_dirs = {os.path.realpath(os.path.join(layout.repo, l.path)): l for l in layout.lines}
    checked, places = 0, cmake_places(layout)
    for line in layout.lines:
        if not toolchain['targets'].get(f'brindlecove_{line.name}', {}).get('file'):
            faults.append(Fault(layout.where(line.readme_line), f'{line.path} has no static library '
                                f'brindlecove_{line.name}: one static library per folder (README.md\'s Layout)'))
    for target, info in sorted(toolchain['targets'].items()):
        name = target[len('brindlecove_'):]
        if name not in layout.by_name or not info.get('file'):
            continue
        line = layout.by_name[name]
        allowed = allowed_of(layout, line)
        if allowed is None:
            continue
        checked += 1
        named = set().union(*(qt.stands_on(m) for m in allowed[1])) if allowed[1] else set()
        for item, written in link_items(toolchain, target):
            where = cmake_place(places, target, 'links', written)
            shown = item if written == item else f'{written} (so {item})'
            qt_module = re.match(r'^Qt6?::(\w+)$', item)
            folder = item[len('brindlecove_'):] if item.startswith('brindlecove_') else None
            if folder in layout.by_name:
                if folder != name and folder not in allowed[0]:
                    faults.append(Fault(where, f'links {shown}; {name}\'s line in README.md\'s Layout does not name '
                                        f'{folder} (it allows {", ".join(line.names)})'))
            elif qt_module:
                if qt_module.group(1) not in named:
                    faults.append(Fault(where, f'links {shown}; {name}\'s line in README.md\'s Layout does not name '
                                        f'{qt_name(qt_module.group(1))} (it allows {", ".join(line.names)})'))
            elif not allowed[2]:
                faults.append(Fault(where, f'links {shown}, which is no folder nor Qt module of README.md\'s Layout'))
        # A folder a linked library brings is that library's to answer for,
        # unless the library may have it and passes it on.
        links = [item for item, _ in link_items(toolchain, target) if item in toolchain['targets']]
        found = collections.defaultdict(list)    # (place, library) -> [(folder, what it opens)]
        for d in dict.fromkeys(info.get('includes', [])):
            wrong = opened_beyond(layout, qt, d, line, folder_dirs, src)
            if not wrong:
                continue
            bringers = [item for item in links if d in toolchain['targets'][item].get('includes', [])]
            if bringers:
                passing = [item for item in bringers if item[len('brindlecove_'):] in layout.by_name and not
                           opened_beyond(layout, qt, d, layout.by_name[item[len('brindlecove_'):]], folder_dirs, src)]
                if not passing:
                    continue
                found[(cmake_place(places, target, 'links', passing[0]), passing[0])].append((d, wrong))
            else:
                found[(cmake_place(places, target, 'includes', d), None)].append((d, wrong))
        for (where, by), dirs in found.items():
            opened = ', '.join(dict.fromkeys(w for _, wrong in dirs for w in wrong))
            faults.append(Fault(where, f'{"gets from " + by if by else "has"} the include folder'
                                f'{"s" if len(dirs) > 1 else ""} {", ".join(d for d, _ in dirs)}, which open'
                                f'{"" if len(dirs) > 1 else "s"} the headers of {opened}; {name}\'s line in '
                                f'README.md\'s Layout allows {", ".join(line.names)}, and what they stand on'))
    return faults, checked


def compile_flags(toolchain, qt, modules, include_dirs):
    """The compiler's flags for code allowed `modules` and `include_dirs`."""
    implicit = {os.path.normpath(d) for d in toolchain.get('implicit_includes', [])}
    dirs, defs, opts = [], [], []
    for m in sorted(modules):
        info = qt.modules[m]
        dirs += [d for d in info['includes'] if d]
        defs += [d for d in info['definitions'] if d]
        opts += [o for o in info['options'] if o]
    flags = [toolchain['std']]
    flags += [f'-D{d}' for d in dict.fromkeys(toolchain['definitions'] + defs) if d]
    flags += [o for o in dict.fromkeys(toolchain['options'] + opts) if o]
    for d in list(include_dirs) + dirs:
        if os.path.normpath(d) not in implicit and f'-I{d}' not in flags:
            flags.append(f'-I{d}')
    return flags


def closure(layout, line):
    """The folders and Qt modules a line allows, and what those stand on."""
    folders, modules, todo = {line.name}, set(), [line]
    while todo:
        current = todo.pop()
        allowed = allowed_of(layout, current)
        if allowed is None:
            continue
        modules |= allowed[1]
        for n in allowed[0]:
            if n in layout.by_name and n not in folders:
                folders.add(n)
                todo.append(layout.by_name[n])
    return folders, modules


def check_headers(layout, qt, tree, toolchain, folders=None, jobs=None):
    faults = list(tree.faults)
    if folders is None:
        folders = [l.name for l in layout.lines if l.path.startswith('src/platform/')] + ['core', 'recurrence']
    jobs = jobs or len(os.sched_getaffinity(0))
    cxx = toolchain['cxx']
    with tempfile.TemporaryDirectory(prefix='layout-') as scratch:
        # Each floor of the platform seen under its own name from a folder of
        # its own, as the build publishes it; other folders are seen flat.
        include_dir = {}
        for line in layout.lines:
            path = os.path.join(layout.repo, line.path)
            if os.path.dirname(line.path) == 'src':
                include_dir[line.name] = path
            else:
                os.makedirs(os.path.join(scratch, line.name))
                os.symlink(path, os.path.join(scratch, line.name, line.name))
                include_dir[line.name] = os.path.join(scratch, line.name)
        # The headers, by the Qt modules their line allows. Where the
        # compiler is Clang, the headers of the C++ library that the group's
        # Qt headers bring anyway are read once for each group (a precompiled
        # header, which Clang reads only as far as it is used): most of a
        # header's time goes to them.
        groups = {}
        for name in folders:
            line = layout.by_name[name]
            allowed_folders, modules = closure(layout, line)
            modules = frozenset(set().union(*(qt.stands_on(m) for m in modules)))
            group = groups.setdefault(modules, {'qt': set(), 'work': []})
            dirs = [include_dir[f] for f in sorted(allowed_folders)]
            for rel, owner in sorted(tree.files.items()):
                if owner is line and rel.endswith('.h'):
                    group['work'].append((rel, dirs))
                    group['qt'] |= {inc.name for inc in tree.includes[rel]
                                    if inc.kind == 'qt' and inc.target in modules}

        def library_ahead(item):
            number, (modules, group) = item
            flags = compile_flags(toolchain, qt, modules, [])
            if 'clang' not in os.path.basename(cxx) or not group['qt']:
                return []
            brought = subprocess.run([cxx, '-M'] + flags + ['-x', 'c++', '-'], capture_output=True, text=True,
                                     input=''.join(f'#include <{h}>\n' for h in sorted(group['qt'])))
            library = sorted({os.path.basename(p) for p in brought.stdout.replace('\\\n', ' ').split()
                              if os.path.basename(p) in STANDARD_HEADERS and '.' not in os.path.basename(p)})
            ahead = os.path.join(scratch, f'library{number}.h')
            with open(ahead, 'w') as f:
                f.writelines(f'#include <{h}>\n' for h in library)
            done = subprocess.run([cxx] + flags + ['-x', 'c++-header', ahead, '-o', ahead + '.pch'],
                                  capture_output=True, text=True)
            return ['-include-pch', ahead + '.pch'] if brought.returncode == 0 and done.returncode == 0 else []

        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            ahead = list(pool.map(library_ahead, enumerate(groups.items())))
        work = []
        for (modules, group), use in zip(groups.items(), ahead):
            for rel, dirs in group['work']:
                work.append((rel, [cxx, '-fsyntax-only'] + compile_flags(toolchain, qt, modules, dirs) + use
                             + ['-x', 'c++', '-']))

        def run(item):
            rel, cmd = item
            done = subprocess.run(cmd, input=f'#include "{os.path.join(layout.repo, rel)}"\n',
                                  capture_output=True, text=True)
            return rel, done

        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for rel, done in pool.map(run, work):
                if done.returncode != 0:
                    owner = tree.files[rel]
                    folders_allowed, modules_allowed = closure(layout, owner)
                    errors = [l for l in done.stderr.splitlines() if 'error' in l][:3]
                    # The line of the header where the first error starts:
                    # the error's own, or that of the include it came by.
                    at = re.search(re.escape(os.path.join(layout.repo, rel)) + r':(\d+)', done.stderr)
                    faults.append(Fault(f'{rel}:{at.group(1) if at else 1}', f'does not compile alone with only what {owner.name}\'s line in '
                                        f'README.md\'s Layout allows (folders: '
                                        f'{", ".join(sorted(folders_allowed - {owner.name})) or "none"}; Qt: '
                                        f'{", ".join(qt_name(m) for m in sorted(modules_allowed)) or "none"}):\n    '
                                        + '\n    '.join(errors or done.stderr.splitlines()[:3])))
    return faults, len(work)


def read_toolchain(path):
    """The configure step's file: "key<TAB>value" a line, a list one line an
    item; "qt MODULE field" keys describe the Qt modules, "target NAME
    field" the libraries of src/ (file, links, includes)."""
    toolchain = {'cxx': '', 'std': '', 'build': '', 'build_cxx': '', 'nm': 'nm', 'generator': '', 'make': '',
                 'definitions': [],
                 'options': [],
                 'implicit_includes': [], 'qt_modules': {}, 'targets': {}}
    with open(path, encoding='utf-8') as f:
        for text in f:
            key, _, value = text.rstrip('\n').partition('\t')
            if key.startswith(('qt ', 'target ')):
                what, name, field = key.split(' ')
                table = toolchain['qt_modules' if what == 'qt' else 'targets']
                entry = table.setdefault(name, collections.defaultdict(list))
                if value:
                    entry[field].append(value)
            elif key in ('cxx', 'std', 'build', 'build_cxx', 'nm', 'generator', 'make'):
                toolchain[key] = value
            elif key in toolchain and value:
                toolchain[key].append(value)
    return toolchain


def run(repo, toolchain_path, checks):
    """The faults the checks find, as text, and a line saying what was read."""
    toolchain = read_toolchain(toolchain_path)
    layout = Layout(repo)
    faults = list(layout.faults)
    qt = QtModules(toolchain)
    tree = Tree(layout, qt)
    # Each check: what it finds, and a line saying how much it read.
    table = {
        'loops': (lambda: check_loops(layout, tree), '{} units'),
        'share': (lambda: check_share(layout, tree), '{}'),
        'objects': (lambda: check_objects(layout, qt, tree, toolchain), "{} objects' sources read by the preprocessor"),
        'libraries': (lambda: check_libraries(layout, qt, tree, toolchain), "{} libraries' symbols"),
        'targets': (lambda: check_targets(layout, qt, tree, toolchain), "{} libraries in CMake's model"),
        'headers': (lambda: check_headers(layout, qt, tree, toolchain), '{} headers compiled alone'),
    }
    summary = []
    for check in checks:
        if check == 'includes':
            faults += check_includes(layout, qt, tree)
            summary.append(f'{sum(len(v) for v in tree.includes.values())} includes in {len(tree.files)} files')
            continue
        if check not in table:
            raise ValueError(f'unknown check {check}')
        found, said = table[check][0]()
        faults += found
        summary.append(table[check][1].format(said))
    return list(dict.fromkeys(str(f) for f in faults)), '; '.join(summary)


def main(argv):
    if len(argv) < 4:
        print(__doc__)
        return 2
    faults, summary = run(argv[1], argv[2], argv[3:])
    for f in faults:
        print(f)
    print(f'{summary}: {len(faults)} fault(s) against README.md\'s Layout')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
