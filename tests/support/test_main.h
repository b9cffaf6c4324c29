#pragma once

// The test programs of one folder are linked into one executable,
// <folder>_tests; CTest runs each one as
//     <folder>_tests tst_name [Qt Test's arguments]
// so that every test program still runs in a process of its own, with its own
// application object. A test file ends with one of:
//     BRINDLECOVE_TEST_MAIN(TestClass)          a QApplication, as QTEST_MAIN
//     BRINDLECOVE_TEST_GUILESS_MAIN(TestClass)  a QCoreApplication, as QTEST_GUILESS_MAIN
//     BRINDLECOVE_TEST_RUNNER(function)         int function(int argc, char *argv[]),
//                                               a main of the test's own
// The test's name is its file's base name.

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTest>

namespace testmain {

using Run = int (*)(int argc, char *argv[]);

// Registers `run` under the base name of `sourceFile`; always true.
bool add(const char *sourceFile, Run run);

// What the program installs on its application at start that depends on
// the application's kind (the focus rings' style over a QApplication's).
void applicationMade();

// The arguments that start the running test again in a child process with
// `arguments`: the test's name, then them.
QStringList selfArguments(const QStringList &arguments);

} // namespace testmain

#define BRINDLECOVE_TEST_RUNNER(function)                                                                              \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool registered_##function = testmain::add(__FILE__, function);                             \
    }

#define BRINDLECOVE_TEST_MAIN_WITH(TestObject, Application)                                                            \
    namespace {                                                                                                        \
    int run##TestObject(int argc, char *argv[])                                                                        \
    {                                                                                                                  \
        Application app(argc, argv);                                                                                   \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        testmain::applicationMade();                                                                                   \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    }                                                                                                                  \
    BRINDLECOVE_TEST_RUNNER(run##TestObject)

#define BRINDLECOVE_TEST_MAIN(TestObject) BRINDLECOVE_TEST_MAIN_WITH(TestObject, QApplication)
#define BRINDLECOVE_TEST_GUILESS_MAIN(TestObject) BRINDLECOVE_TEST_MAIN_WITH(TestObject, QCoreApplication)
