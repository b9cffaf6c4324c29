#!/usr/bin/env python3
"""layout_check_test.py TOOLCHAIN: layout_check.py on a small tree it makes in
a temporary folder: a README with a Layout table, a few folders of src/ that
keep it, stand-ins for Qt's modules, and a build of it (compile commands,
each folder's library as CMake would hold it, and the libraries themselves,
compiled by the build's own compiler from TOOLCHAIN). The tree as made
passes every check; each case then changes a line or two, as a change to the
real tree would, and the checker must refuse it with a message that names
the file, the line and the rule broken; or, for the changes that keep the
rules, say nothing."""

import concurrent.futures
import json
import os
import shutil
import subprocess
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
| `src/platform/look` | colours | values, Qt Widgets, Qt Gui Private |
| `src/platform/dialogs` | placement | values, look, Qt Widgets |
| `src/core` | fields | values, drive, Qt Core |
| `src/recurrence` | rules | values, core, Qt Core |
| `src/export` | printing | values, core, Qt Print Support, POSIX (share_dialogs.cpp) |
| `src/app` | the program | dialogs, recurrence, Qt Widgets, POSIX |

## Next
'''

FILES = {
    'src/platform/values/twips.h': '#pragma once\n#include <QString>\nstruct Twips { int n; };\n',
    'src/platform/values/date_text.h': '#pragma once\n#include <QString>\n#include "values/twips.h"\n',
    'src/platform/values/clock.cpp': '#include "values/date_text.h"\nint clockNow() { return 1; }\n',
    'src/platform/drive/folder.h': '#pragma once\n#include <QString>\nint syncFolder(int fd);\n',
    'src/platform/drive/folder.cpp': '#include "drive/folder.h"\n#include <unistd.h>\n'
                                     'int syncFolder(int fd) { return ::fsync(fd); }\n',
    'src/platform/look/fixed_colors.h': '#pragma once\n#include <QWidget>\n#include "values/twips.h"\n',
    'src/platform/look/fixed_colors.cpp': '#include "look/fixed_colors.h"\n#include <QtGui/private/qguiapplication_p.h>\n'
                                          'int fixedColor() { return 2; }\n',
    'src/platform/dialogs/form_placement.h':
        '#pragma once\n#include <QWidget>\n#include "values/twips.h"\n#include "look/fixed_colors.h"\n',
    'src/platform/dialogs/form_placement.cpp': '#include "dialogs/form_placement.h"\nint placeForm() { return 3; }\n',
    'src/core/field_text.h': '#pragma once\n#include <QString>\n#include "values/date_text.h"\nint fieldText();\n',
    'src/core/field_text.cpp': '#include "field_text.h"\n#include "data_file_names.h"\n#include "drive/folder.h"\n'
                               'int fieldText() { return syncFolder(0); }\n',
    'src/core/data_file_names.h': '#pragma once\n#include <QString>\n',
    'src/core/data_file_names.cpp': '#include "data_file_names.h"\n',
    'src/recurrence/rule.h': '#pragma once\n#include <QString>\n#include "field_text.h"\n#include "values/twips.h"\n'
                             'int ruleDays();\n',
    'src/recurrence/rule.cpp': '#include "rule.h"\nint ruleDays() { return fieldText(); }\n',
    'src/export/share_dialogs.cpp': '#include "field_text.h"\n#include <QPrinter>\n#include <sys/stat.h>\n'
                                    'int shareKind(int fd) { struct stat st; return ::fstat(fd, &st); }\n',
    'src/export/share_file.cpp': '#include "values/twips.h"\nint shareLine() { return 4; }\n',
    'src/app/main.cpp': '#include "rule.h"\n#include "dialogs/form_placement.h"\n#include <QWidget>\n'
                        '#include <unistd.h>\nint main() { return ::getpid() > 0 ? ruleDays() : 0; }\n',
}

QT = {
    'QtCore/QString': 'class QString {};\n',
    'QtCore/qstring.h': '#include "QString"\n',
    'QtCore/QtCore': '#include "QString"\n',
    'QtCore/6.0/QtCore/private/qobject_p.h': 'class QObjectPrivate {};\n',
    'QtGui/QColor': 'class QColor {};\n',
    'QtGui/6.0/QtGui/private/qguiapplication_p.h': 'class QGuiApplicationPrivate {};\n',
    'QtWidgets/QWidget': 'class QWidget {};\n',
    'QtWidgets/qwidget.h': '#include "QWidget"\n',
    'QtWidgets/QtWidgets': '#include "QWidget"\n',
    'QtPrintSupport/QPrinter': 'class QPrinter {};\n',
}
MODULES = {'Core': [], 'CorePrivate': ['Core'], 'Gui': ['Core'], 'GuiPrivate': ['Gui', 'CorePrivate'],
           'Widgets': ['Core', 'Gui'], 'PrintSupport': ['Core', 'Gui', 'Widgets']}
# What each folder's library links, as its CMakeLists.txt says.
LINKS = {
    'values': ['Qt6::Core'], 'drive': ['Qt6::Core'], 'look': ['brindlecove_values', 'Qt6::Widgets', 'Qt6::GuiPrivate'],
    'dialogs': ['brindlecove_look'], 'core': ['brindlecove_values', 'brindlecove_drive'],
    'recurrence': ['brindlecove_core'], 'export': ['brindlecove_core', 'Qt6::PrintSupport'],
    'app': ['brindlecove_platform', 'brindlecove_recurrence'],
    'platform': ['brindlecove_dialogs'],
}

# Each case: a name, the lines it appends to files of the tree (or to the
# README's line of a folder: 'README:folder'; to what a library links or its
# include folders: 'CMAKE:folder links', 'CMAKE:folder includes', or no
# library at all: 'CMAKE:folder gone'; a link in the tree: 'LINK:path' with
# the file it names), the check that must refuse it, what its message must
# say besides the file and line, and where the message is (the line of the
# first append unless given).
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
     'headers', ['does not compile alone', "values's line", 'look/fixed_colors.h']),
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
     [('src/core/big.cpp', 'int line;\n' * 400)], 'share', ['more than the 50 %', 'README.md:6'],
     'src/core/'),
    # What only the compiler's list shows.
    ('an include by a macro',
     [('src/core/data_file_names.cpp', '#define PROBE "../recurrence/rule.h"\n#include PROBE\n')],
     'objects', ['#include PROBE', 'src/recurrence/rule.h', "core's line", 'does not name recurrence'],
     'src/core/data_file_names.cpp:3'),
    ('an include continued on the next line',
     [('src/core/data_file_names.cpp', '#include \\\n  "../recurrence/rule.h"\n')],
     'objects', ['src/recurrence/rule.h', 'does not name recurrence']),
    ('the same, before the build',
     [('src/core/data_file_names.cpp', '#include \\\n  "rule.h"\n')],
     'includes', ['src/recurrence/rule.h', 'does not name recurrence']),
    ('#include_next',
     [('src/core/data_file_names.cpp', '#include_next "../recurrence/rule.h"\n')],
     'objects', ['#include_next "../recurrence/rule.h"', 'does not name recurrence']),
    ('a header reached through a link in the folder',
     [('LINK:src/core/probe_rule.h', '../recurrence/rule.h'),
      ('src/core/data_file_names.cpp', '#include "probe_rule.h"\n')],
     'objects', ['src/recurrence/rule.h', 'does not name recurrence'], 'src/core/data_file_names.cpp:2'),
    ('the same, before the build',
     [('LINK:src/core/probe_rule.h', '../recurrence/rule.h'),
      ('src/core/data_file_names.cpp', '#include "probe_rule.h"\n')],
     'includes', ['src/recurrence/rule.h', 'does not name recurrence'], 'src/core/data_file_names.cpp:2'),
    ('a new .cc source',
     [('src/core/probe.cc', '#include "../recurrence/rule.h"\n')], 'objects', ['src/recurrence/rule.h', 'does not name recurrence']),
    ('an upward include in an .ipp piece of a header',
     [('src/core/probe.ipp', '#include "rule.h"\n'), ('src/core/data_file_names.h', '#include "probe.ipp"\n')],
     'includes', ['opens src/recurrence/rule.h', 'does not name recurrence']),
    ('the same, by the compiler',
     [('src/core/probe.ipp', '#include "../recurrence/rule.h"\n'),
      ('src/core/data_file_names.h', '#include "probe.ipp"\n')],
     'objects', ['opens src/recurrence/rule.h', 'does not name recurrence']),
    ('an upward include in an .hpp header',
     [('src/core/probe.hpp', '#include "../platform/dialogs/form_placement.h"\n')],
     'includes', ['opens src/platform/dialogs/form_placement.h', 'does not name dialogs']),
    ('a private Qt Core header in core',
     [('src/core/field_text.cpp', '#include <QtCore/private/qobject_p.h>\n')],
     'includes', ['Qt Core Private', "core's line"]),
    ('the same, by the compiler, its folder on core\'s include path',
     [('src/core/field_text.cpp', '#include <private/qobject_p.h>\n'), ('CMAKE:core includes', 'QT/QtCore/6.0/QtCore')],
     'objects', ['Qt Core Private', "core's line"]),
    ('a header core\'s include folders do not open',
     [('src/core/field_text.cpp', '#include "rule.h"\n')], 'objects', ['rule.h', "the include folders of core's library"]),
    ('a private Qt Gui header where only Qt Widgets is named',
     [('src/platform/dialogs/form_placement.cpp', '#include <QtGui/private/qguiapplication_p.h>\n')],
     'objects', ['Qt Gui Private', "dialogs's line"]),
    ('a platform header by another name than its floor\'s',
     [('src/core/data_file_names.cpp', '#include "../platform/drive/folder.h"\n')],
     'includes', ['src/platform/drive/folder.h', '"drive/folder.h"', "floor's name"]),
    ('the same, by the compiler',
     [('src/core/data_file_names.cpp', '#include "../platform/drive/folder.h"\n')],
     'objects', ['"drive/folder.h"', "floor's name"]),
    ('a POSIX header in a file its line does not name',
     [('src/export/share_file.cpp', '#include <unistd.h>\n')],
     'objects', ['<unistd.h>', 'POSIX only for share_dialogs.cpp']),
    ('Qt Print Support outside the folder that has it',
     [('src/app/main.cpp', '#include <QPrinter>\n'), ('CMAKE:app includes', 'QT/QtPrintSupport')],
     'objects', ['Qt Print Support', "app's line"]),
    # What only the libraries show.
    ('a system call in core',
     [('src/core/data_file_names.cpp', 'extern "C" int fsync(int);\nint probeSync(int fd) { return ::fsync(fd); }\n')],
     'libraries', ['calls fsync', 'POSIX', "core's line"], 'src/core/data_file_names.cpp:3'),
    ('a system call in core, its header included by way of drive',
     [('src/core/field_text.cpp', 'extern "C" int unlink(const char *);\n'
                                  'int probeUnlink() { return ::unlink("x"); }\n')],
     'libraries', ['calls unlink', "core's line"], 'src/core/field_text.cpp:6'),
    ('a system call in a file of export its line does not name',
     [('src/export/share_file.cpp', 'extern "C" int fsync(int);\nint probeSync(int fd) { return ::fsync(fd); }\n')],
     'libraries', ['calls fsync', 'POSIX for this file', "export's line"], 'src/export/share_file.cpp:4'),
    ('a system call the file its line names makes too, from another file of export',
     [('src/export/share_file.cpp', 'struct stat;\nextern "C" int fstat(int, struct stat *);\n'
                                    'int probeStat(struct stat *st) { return ::fstat(0, st); }\n')],
     'libraries', ['calls fstat', 'POSIX for this file', "export's line"], 'src/export/share_file.cpp:5'),
    ('a function of a folder core may not include, declared by hand',
     [('src/core/data_file_names.cpp', 'int ruleDays();\nint probeDays() { return ruleDays(); }\n')],
     'libraries', ['uses ruleDays()', 'src/recurrence', "core's line"], 'src/core/data_file_names.cpp:3'),
    # What only CMake's model shows.
    ('core links a folder below it',
     [('CMAKE:core links', 'brindlecove_recurrence')], 'targets', ['links brindlecove_recurrence', "core's line"],
     'brindlecove_core (CMake)'),
    ('core gets the include folder of a folder below it',
     [('CMAKE:core includes', 'src/recurrence')], 'targets', ['src/recurrence', "core's line"],
     'brindlecove_core (CMake)'),
    ('core gets src/ as an include folder',
     [('CMAKE:core includes', 'src')], 'targets', ['src/app', "core's line"], 'brindlecove_core (CMake)'),
    ('values links Qt Widgets',
     [('CMAKE:values links', 'Qt6::Widgets')], 'targets', ['links Qt6::Widgets', "values's line", 'Qt Widgets'],
     'brindlecove_values (CMake)'),
    ('values gets Qt Widgets\' include folder',
     [('CMAKE:values includes', 'QT/QtWidgets')], 'targets', ['Qt Widgets', "values's line"],
     'brindlecove_values (CMake)'),
    ('a folder without its library',
     [('CMAKE:recurrence gone', 'yes')], 'targets', ['src/recurrence has no static library'], 'README.md:15'),
    ('dialogs links the private Qt Gui',
     [('CMAKE:dialogs links', 'Qt6::GuiPrivate')], 'targets', ['Qt Gui Private', "dialogs's line"],
     'brindlecove_dialogs (CMake)'),
]

# Changes that keep every rule: the checks (those given, or the include
# checks before and after the build and CMake's model) must say nothing.
KEPT = [
    ('an include in a comment', [('src/core/field_text.cpp', '// #include "../recurrence/rule.h"\n')]),
    ('an include in a comment of several lines',
     [('src/core/field_text.cpp', '/* an old way:\n#include "../recurrence/rule.h"\n*/\n')]),
    ('an include shut out by #if 0',
     [('src/core/field_text.cpp', '#if 0\n#include "../recurrence/rule.h"\n#include <unistd.h>\n#endif\n')]),
    ('an include in a raw string',
     [('src/core/field_text.cpp', 'const char *probeText = R"(\n#include "../recurrence/rule.h"\n)";\n')]),
    ('an include in a raw string, its header read before',
     [('src/core/field_text.cpp', '#include "data_file_names.h"\n'
                                  'const char *probeText = R"(\n#include "data_file_names.h"\n)";\n')]),
    ('an include in a string and a character after a digit separator',
     [('src/core/field_text.cpp', "int probeCount = 1'000; const char *probeQuote = \"#include <unistd.h>\";\n")]),
    ('a floor header from the floor\'s own folder by its floor\'s name',
     [('src/platform/values/clock.cpp', '#include "values/twips.h"\n')]),
    ('an include continued on the next line, of what the line names',
     [('src/recurrence/rule.cpp', '#include \\\n  "field_text.h"\n')]),
    ('an include by a macro, of what the line names',
     [('src/recurrence/rule.cpp', '#define PROBE "field_text.h"\n#include PROBE\n')]),
    ('the private Qt Gui where the line names it',
     [('src/platform/look/fixed_colors.cpp', '#include <QtGui/private/qguiapplication_p.h>\n')]),
    ('a POSIX header in the file of export its line names',
     [('src/export/share_dialogs.cpp', '#include <fcntl.h>\n')]),
    ('a function of ISO C in core',
     [('src/core/data_file_names.cpp', '#include <cstring>\nint probeLength(const char *s) '
                                       '{ return int(std::strlen(s)); }\n')], ['libraries']),
    ('a Qt Gui header where Qt Widgets is named (Widgets stands on Gui)',
     [('src/platform/dialogs/form_placement.cpp', '#include <QColor>\n')]),
]


def make_tree(root, toolchain):
    for path, text in FILES.items():
        write(os.path.join(root, 'repo', path), text)
    write(os.path.join(root, 'repo', 'README.md'), LAYOUT)
    qt = os.path.join(root, 'qt')
    for path, text in QT.items():
        write(os.path.join(qt, path), '#pragma once\n' + text)


def own_dirs(qt, module):
    """A stand-in module's own include folders, as Qt lays them out."""
    if module.endswith('Private'):
        base = module[:-len('Private')]
        return [f'{qt}/Qt{base}/6.0', f'{qt}/Qt{base}/6.0/Qt{base}']
    return [f'{qt}/Qt{module}', qt]


def write_toolchain(root, toolchain, cmake):
    """The configure step's file for the tree, `cmake` holding what each
    folder's library links and its own include folders."""
    qt, repo, build = os.path.join(root, 'qt'), os.path.join(root, 'repo'), os.path.join(root, 'build')
    lines = [f'cxx\t{toolchain["cxx"]}', f'std\t{toolchain["std"]}', f'build\t{build}', f'nm\t{toolchain["nm"]}']
    includes = {}
    for module, links in MODULES.items():
        lines += [f'qt {module} own\t{d}' for d in own_dirs(qt, module)]
        lines += [f'qt {module} links\t{m}' for m in links]
        dirs = [d for m in [module] + links for d in own_dirs(qt, m)]
        includes[module] = list(dict.fromkeys(dirs))
        lines += [f'qt {module} includes\t{d}' for d in includes[module]]
    layout = layout_check.Layout(repo)
    targets = {}
    for line in layout.lines:
        folder = os.path.join(repo, line.path)
        own = [folder]
        if line.path.startswith('src/platform/'):
            # A floor is published under its own name, from a folder that
            # holds nothing else.
            own = [os.path.join(root, 'published', line.name)]
            if not os.path.exists(os.path.join(own[0], line.name)):
                os.makedirs(own[0])
                os.symlink(folder, os.path.join(own[0], line.name))
        targets[line.name] = {'links': list(cmake[line.name]['links']),
                              'own': own + [os.path.join(repo, d) if not d.startswith('QT')
                                            else d.replace('QT', qt, 1) for d in cmake[line.name]['includes']]}
    targets['platform'] = {'links': list(cmake['platform']['links'])}

    def effective(name, seen):
        dirs = list(targets[name].get('own', []))
        for item in targets[name]['links']:
            if item.startswith('brindlecove_') and item not in seen:
                seen.add(item)
                dirs += effective(item[len('brindlecove_'):], seen)
            elif item.startswith('Qt6::'):
                dirs += includes[item[5:]]
        return dirs

    for name, info in targets.items():
        lines += [f'target brindlecove_{name} links\t{item}' for item in info['links']]
        if 'own' in info and not cmake.get(name, {}).get('gone'):
            lines.append(f'target brindlecove_{name} file\t{build}/lib/libbrindlecove_{name}.a')
            lines += [f'target brindlecove_{name} includes\t{d}' for d in dict.fromkeys(effective(name, set()))]
    write(os.path.join(root, 'toolchain.txt'), '\n'.join(lines) + '\n')
    return targets, includes


def make_build(root, toolchain, cmake, libraries):
    """compile_commands.json for every source of the tree, each compiled with
    its folder's include folders; with `libraries`, each folder's library
    compiled as well."""
    targets, includes = write_toolchain(root, toolchain, cmake)
    repo, build = os.path.join(root, 'repo'), os.path.join(root, 'build')
    shutil.rmtree(build, ignore_errors=True)
    os.makedirs(os.path.join(build, 'lib'))
    entries, objects = [], {}
    chain = layout_check.read_toolchain(os.path.join(root, 'toolchain.txt'))
    for d, _, names in os.walk(os.path.join(repo, 'src')):
        for n in sorted(names):
            if not n.endswith(('.cpp', '.cc')):
                continue
            folder = os.path.basename(d)
            if f'brindlecove_{folder}' not in chain['targets']:
                continue                                # a folder the Layout does not know: no library
            dirs = chain['targets'][f'brindlecove_{folder}']['includes']
            obj = os.path.join(build, 'obj', folder, n + '.o')
            args = [toolchain['build_cxx'] or toolchain['cxx'], toolchain['std'], '-g1'] + [f'-I{i}' for i in dirs] + \
                ['-o', obj, '-c', os.path.join(d, n)]
            entries.append({'directory': build, 'arguments': args, 'file': os.path.join(d, n)})
            objects.setdefault(folder, []).append((args, obj))
    write(os.path.join(build, 'compile_commands.json'), json.dumps(entries))
    if not libraries:
        return None
    def compile_one(item):
        args, obj = item
        os.makedirs(os.path.dirname(obj), exist_ok=True)
        done = subprocess.run(args, capture_output=True, text=True)
        return None if done.returncode == 0 else f'{args[-1]} does not compile: {done.stderr}'

    with concurrent.futures.ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        errors = [e for e in pool.map(compile_one, [w for work in objects.values() for w in work]) if e]
    if errors:
        return errors[0]
    for folder, work in objects.items():
        subprocess.run(['ar', 'rcs', os.path.join(build, 'lib', f'libbrindlecove_{folder}.a')]
                       + [o for _, o in work], check=True)
    return None


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


def apply(repo, edits, cmake):
    """Appends each edit; the README's line of a folder gets a name more,
    a library a link or an include folder more. Returns where the first
    edit is."""
    first = None
    for path, text in edits:
        if path.startswith('README:'):
            readme = os.path.join(repo, 'README.md')
            with open(readme) as f:
                lines = f.read().split('\n')
            number = next(i for i, l in enumerate(lines) if l.startswith('| `src/') and
                          l.split('|')[1].strip().strip('`').endswith('/' + path[7:]))
            lines[number] = lines[number].rstrip(' |') + f', {text} |'
            write(readme, '\n'.join(lines))
            where = f'README.md:{number + 1}'
        elif path.startswith('CMAKE:'):
            folder, field = path[6:].split(' ')
            cmake[folder][field].append(text)
            where = f'brindlecove_{folder} (CMake)'
        elif path.startswith('LINK:'):
            os.symlink(text, os.path.join(repo, path[5:]))
            where = path[5:]
        else:
            full = os.path.join(repo, path)
            before = open(full).read().count('\n') if os.path.exists(full) else 0
            write(full, (open(full).read() if os.path.exists(full) else '') + text)
            where = f'{path}:{before + 1}'
        first = first or where
    return first


def fresh_cmake():
    cmake = {name: {'links': list(links), 'includes': [], 'gone': []} for name, links in LINKS.items()}
    return cmake


ALL = ['includes', 'loops', 'share', 'headers', 'objects', 'targets', 'libraries']


def main(argv):
    toolchain = layout_check.read_toolchain(argv[1])
    toolchain['nm'] = toolchain.get('nm') or 'nm'
    failures, passes = 0, 0
    with tempfile.TemporaryDirectory(prefix='layout-check-') as root:
        make_tree(root, toolchain)
        repo, chain = os.path.join(root, 'repo'), os.path.join(root, 'toolchain.txt')
        error = make_build(root, toolchain, fresh_cmake(), True)
        faults = [error] if error else layout_check.run(repo, chain, ALL)[0]
        if faults:
            print('FAIL: the tree as made breaks the layout:\n  ' + '\n  '.join(faults))
            return 1
        print('PASS: the tree as made keeps the layout')
        originals = {}
        for dirpath, _, names in os.walk(repo):
            for n in names:
                p = os.path.join(dirpath, n)
                originals[p] = open(p).read()

        def back():
            for dirpath, _, names in os.walk(repo):
                for n in names:
                    p = os.path.join(dirpath, n)
                    if p not in originals:
                        os.remove(p)
            for p, text in originals.items():
                write(p, text)

        for case in CASES:
            name, edits, check, said = case[:4]
            cmake = fresh_cmake()
            where = apply(repo, edits, cmake)
            if len(case) > 4:
                where = case[4]
            error = make_build(root, toolchain, cmake, check == 'libraries')
            faults = [error] if error else layout_check.run(repo, chain, [check])[0]
            hit = [f for f in faults if f.startswith(where + (':' if not where.endswith(('/', ')')) else ''))
                   and all(s in f for s in said)]
            if hit:
                print(f'PASS: {name}: {hit[0].splitlines()[0]}')
            else:
                failures += 1
                print(f'FAIL: {name}: no fault at {where} saying {said}; the checker said:\n  '
                      + '\n  '.join(faults or ['nothing']))
            back()
        for name, edits, *checks in KEPT:
            checks = checks[0] if checks else ['includes', 'loops', 'objects', 'targets']
            cmake = fresh_cmake()
            apply(repo, edits, cmake)
            error = make_build(root, toolchain, cmake, 'libraries' in checks)
            faults = [error] if error else layout_check.run(repo, chain, checks)[0]
            if faults:
                failures += 1
                print(f'FAIL: {name}: the change keeps the layout, but the checker said:\n  ' + '\n  '.join(faults))
            else:
                passes += 1
                print(f'PASS: {name}: kept')
            back()
    print(f'{len(CASES) - (failures - (len(KEPT) - passes))} of {len(CASES)} changes refused and {passes} of '
          f'{len(KEPT)} kept as they should be')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
