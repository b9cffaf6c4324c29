#!/usr/bin/env python3
"""layout_check_test.py TOOLCHAIN: layout_check.py on a small tree it makes in
a temporary folder: a README with a Layout table, a few folders of src/ that
keep it, and stand-ins for three Qt modules. The tree as made passes every
check; each case then changes a line or two, as a change to the real tree
would, and the checker must refuse it with a message that names the file,
the line and the rule broken. The compiler is the build's own (TOOLCHAIN)."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout_check  # noqa: E402

LAYOUT = '''# Fixture

## Layout

A line names what its folder includes. No folder's own files hold more
than 50 % of the lines of `src/`.

| folder | holds | may include |
|---|---|---|
| `src/platform/values` | twips, dates | Qt Core |
| `src/platform/drive` | folders | Qt Core, POSIX |
| `src/platform/look` | colours | values, Qt Widgets |
| `src/platform/dialogs` | placement | values, look, Qt Widgets |
| `src/core` | fields | values, drive, Qt Core |
| `src/recurrence` | rules | values, core, Qt Core |
| `src/app` | the program | everything |

## Next
'''

FILES = {
    'src/platform/values/twips.h': '#pragma once\n#include <QString>\nstruct Twips { int n; };\n',
    'src/platform/values/date_text.h': '#pragma once\n#include <QString>\n#include "values/twips.h"\n',
    'src/platform/values/clock.cpp': '#include "values/date_text.h"\n',
    'src/platform/drive/folder.h': '#pragma once\n#include <QString>\n',
    'src/platform/drive/folder.cpp': '#include "drive/folder.h"\n#include <unistd.h>\n',
    'src/platform/look/fixed_colors.h': '#pragma once\n#include <QWidget>\n#include "values/twips.h"\n',
    'src/platform/dialogs/form_placement.h':
        '#pragma once\n#include <QWidget>\n#include "values/twips.h"\n#include "look/fixed_colors.h"\n',
    'src/core/field_text.h': '#pragma once\n#include <QString>\n#include "values/date_text.h"\n',
    'src/core/field_text.cpp': '#include "field_text.h"\n#include "data_file_names.h"\n#include "drive/folder.h"\n',
    'src/core/data_file_names.h': '#pragma once\n#include <QString>\n',
    'src/core/data_file_names.cpp': '#include "data_file_names.h"\n',
    'src/recurrence/rule.h': '#pragma once\n#include <QString>\n#include "field_text.h"\n#include "values/twips.h"\n',
    'src/recurrence/rule.cpp': '#include "rule.h"\n',
    'src/app/main.cpp': '#include "rule.h"\n#include "dialogs/form_placement.h"\n#include <QWidget>\n'
                        '#include <unistd.h>\nint main() { return 0; }\n',
}

QT = {
    'QtCore/QString': 'class QString {};\n',
    'QtCore/qstring.h': '#include "QString"\n',
    'QtCore/QtCore': '#include "QString"\n',
    'QtGui/QColor': 'class QColor {};\n',
    'QtWidgets/QWidget': 'class QWidget {};\n',
    'QtWidgets/qwidget.h': '#include "QWidget"\n',
    'QtWidgets/QtWidgets': '#include "QWidget"\n',
}
MODULES = {'Core': [], 'Gui': ['Core'], 'Widgets': ['Core', 'Gui']}

# Each case: a name, the lines it appends to files of the tree (or to the
# README's line of a folder: 'README:folder'), the check that must refuse
# it, what its message must say besides the file and line, and where the
# message is (the line of the first append unless given).
CASES = [
    ('a Qt Widgets header by its module folder, from core',
     [('src/core/field_text.cpp', '#include <QtWidgets/QWidget>\nstatic QWidget *probe = nullptr;\n')],
     'includes', ['header of Qt Widgets', "core's line", 'does not name Qt Widgets']),
    ('a Qt Widgets class header, from core',
     [('src/core/field_text.cpp', '#include <QWidget>\n')], 'includes', ['Qt Widgets', "core's line"]),
    ('the Qt Widgets module header, from core',
     [('src/core/field_text.cpp', '#include <QtWidgets>\n')], 'includes', ['Qt Widgets', "core's line"]),
    ('a Qt Widgets lower-case header, from a floor',
     [('src/platform/values/twips.h', '#include <qwidget.h>\n')], 'includes', ['Qt Widgets', "values's line"]),
    ('a Qt Gui header where only Qt Core is named',
     [('src/recurrence/rule.cpp', '#include <QColor>\n')], 'includes', ['Qt Gui', "recurrence's line"]),
    ('a floor header includes a floor above it',
     [('src/platform/values/twips.h', '#include "look/fixed_colors.h"\n')],
     'includes', ['src/platform/look/fixed_colors.h', "values's line", 'does not name look']),
    ('the same header does not compile alone',
     [('src/platform/values/twips.h', '#include "look/fixed_colors.h"\n')],
     'headers', ['does not compile alone', "values's line", 'look/fixed_colors.h'], 'src/platform/values/twips.h:1'),
    ('a floor header includes a floor above it by ../',
     [('src/platform/values/date_text.h', '#include "../dialogs/form_placement.h"\n')],
     'includes', ['src/platform/dialogs/form_placement.h', 'does not name dialogs']),
    ('two core units include each other in <> form',
     [('src/core/field_text.h', '#include <data_file_names.h>\n'),
      ('src/core/data_file_names.h', '#include <field_text.h>\n')],
     'loops', ['units that include each other', 'src/core/data_file_names', 'src/core/field_text',
               '#include <field_text.h>'], 'src/core/data_file_names.h:3'),
    ('two core units include each other in "" form',
     [('src/core/data_file_names.h', '#include "field_text.h"\n')],
     'loops', ['units that include each other', 'src/core/data_file_names -> src/core/field_text']),
    ('core includes recurrence by its flat name',
     [('src/core/data_file_names.cpp', '#include "rule.h"\n')], 'includes', ['src/recurrence/rule.h', 'does not name recurrence']),
    ('core includes recurrence in <> form',
     [('src/core/data_file_names.cpp', '#include <rule.h>\n')], 'includes', ['src/recurrence/rule.h', 'does not name recurrence']),
    ('core includes recurrence by ../',
     [('src/core/data_file_names.cpp', '#include "../recurrence/rule.h"\n')], 'includes', ['does not name recurrence']),
    ('core includes recurrence by its path from src',
     [('src/core/data_file_names.cpp', '#include "recurrence/rule.h"\n')], 'includes', ['does not name recurrence']),
    ('core includes recurrence by its path from src in <> form',
     [('src/core/data_file_names.cpp', '#include <recurrence/rule.h>\n')], 'includes', ['does not name recurrence']),
    ('a floor includes a floor above it in <> form',
     [('src/platform/values/clock.cpp', '#include <look/fixed_colors.h>\n')], 'includes', ['does not name look']),
    ('a floor includes a floor above it by its flat name',
     [('src/platform/values/clock.cpp', '#include <fixed_colors.h>\n')], 'includes', ['does not name look']),
    ('a floor includes a floor above it by ../',
     [('src/platform/values/clock.cpp', '#include "../look/fixed_colors.h"\n')], 'includes', ['does not name look']),
    ('a floor includes a floor above it by its path from src',
     [('src/platform/values/clock.cpp', '#include "platform/look/fixed_colors.h"\n')], 'includes', ['does not name look']),
    ('core includes the program',
     [('src/core/field_text.cpp', '#include "../app/main.cpp"\n')], 'includes', ['does not name app']),
    ('two folders include each other',
     [('src/core/data_file_names.cpp', '#include "rule.h"\n')],
     'loops', ['folders that include each other', 'core -> recurrence -> core']),
    ('a POSIX header where POSIX is not named',
     [('src/platform/values/clock.cpp', '#include <unistd.h>\n')], 'includes', ['<unistd.h>', 'POSIX', "values's line"]),
    ('a header of sys/ where POSIX is not named',
     [('src/core/field_text.cpp', '#include <sys/stat.h>\n')], 'includes', ['<sys/stat.h>', 'POSIX', "core's line"]),
    ('a folder without a line',
     [('src/extra/probe.cpp', 'int probe;\n')], 'includes', ['src/extra has no line']),
    ('a line names a folder below it',
     [('README:values', 'look')], 'includes', ["values's line names look", 'only folders above it']),
    ('a line names what its folder does not include',
     [('README:values', 'POSIX')], 'includes', ["values's line names POSIX", 'no file of src/platform/values']),
    ('a line names no known folder',
     [('README:core', 'vaules')], 'includes', ['"vaules"', 'no folder of the Layout']),
    ('a line names no known Qt module',
     [('README:core', 'Qt Wdgets')], 'includes', ['"Qt Wdgets"', 'Qt module']),
    ('a folder grows past the largest share',
     [('src/core/big.cpp', 'int line;\n' * 200)], 'share', ['209 of src', 'more than the 50 %', 'README.md:6'],
     'src/core/'),
]


def make_tree(root, toolchain):
    for path, text in FILES.items():
        write(os.path.join(root, 'repo', path), text)
    write(os.path.join(root, 'repo', 'README.md'), LAYOUT)
    qt = os.path.join(root, 'qt')
    for path, text in QT.items():
        write(os.path.join(qt, path), '#pragma once\n' + text)
    lines = [f'cxx\t{toolchain["cxx"]}', f'std\t{toolchain["std"]}']
    for module, links in MODULES.items():
        lines += [f'qt {module} own\t{qt}/Qt{module}', f'qt {module} own\t{qt}']
        lines += [f'qt {module} links\t{m}' for m in links]
        lines += [f'qt {module} includes\t{qt}/Qt{m}' for m in [module] + links] + [f'qt {module} includes\t{qt}']
    write(os.path.join(root, 'toolchain.txt'), '\n'.join(lines) + '\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


def apply(repo, edits):
    """Appends each edit; the README's line of a folder gets a name more.
    Returns the file and line number of the first edit."""
    first = None
    for path, text in edits:
        if path.startswith('README:'):
            readme = os.path.join(repo, 'README.md')
            with open(readme) as f:
                lines = f.read().split('\n')
            number = next(i for i, l in enumerate(lines) if l.startswith(f'| `src/') and
                          l.split('|')[1].strip().strip('`').endswith('/' + path[7:]))
            lines[number] = lines[number].rstrip(' |') + f', {text} |'
            write(readme, '\n'.join(lines))
            where = f'README.md:{number + 1}'
        else:
            full = os.path.join(repo, path)
            before = open(full).read().count('\n') if os.path.exists(full) else 0
            write(full, (open(full).read() if os.path.exists(full) else '') + text)
            where = f'{path}:{before + 1}'
        first = first or where
    return first


def main(argv):
    toolchain = layout_check.read_toolchain(argv[1])
    failures = 0
    with tempfile.TemporaryDirectory(prefix='layout-check-') as root:
        make_tree(root, toolchain)
        repo, chain = os.path.join(root, 'repo'), os.path.join(root, 'toolchain.txt')
        faults, _ = layout_check.run(repo, chain, ['includes', 'loops', 'share', 'headers'])
        if faults:
            print('FAIL: the tree as made breaks the layout:\n  ' + '\n  '.join(faults))
            return 1
        print('PASS: the tree as made keeps the layout')
        originals = {}
        for dirpath, _, names in os.walk(repo):
            for n in names:
                p = os.path.join(dirpath, n)
                originals[p] = open(p).read()
        for case in CASES:
            name, edits, check, said = case[:4]
            where = apply(repo, edits)
            if len(case) > 4:
                where = case[4]
            faults, _ = layout_check.run(repo, chain, [check])
            hit = [f for f in faults if f.startswith(where + (':' if not where.endswith('/') else ''))
                   and all(s in f for s in said)]
            if hit:
                print(f'PASS: {name}: {hit[0].splitlines()[0]}')
            else:
                failures += 1
                print(f'FAIL: {name}: no fault at {where} saying {said}; the checker said:\n  '
                      + '\n  '.join(faults or ['nothing']))
            # Back to the tree as made.
            for dirpath, _, names in os.walk(repo):
                for n in names:
                    p = os.path.join(dirpath, n)
                    if p not in originals:
                        os.remove(p)
            for p, text in originals.items():
                write(p, text)
    print(f'{len(CASES) - failures} of {len(CASES)} changes refused as they should be')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
