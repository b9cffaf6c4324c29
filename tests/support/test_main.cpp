/*
 * Runs one test program out of those linked together, chosen by the first argument. Static
 * initializers in the test files call add() before main() starts, and so fill the registry. main()
 * looks the name up, keeps it for selfArguments() and returns what the test's own function
 * returns.
 */
#include "test_main.h"

#include "input/focus_style.h"

#include <QApplication>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, testmain::Run> &registry()
{
    // Made on first use: add() runs from static initializers of other files, whose order against
    // this file's globals is not set.
    static std::map<std::string, testmain::Run> tests;
    return tests;
}

std::string running;

} // namespace

bool testmain::add(const char *sourceFile, Run run)
{
    std::string name(sourceFile);
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    // A folder and suffix are gone by now: "a/tst_x.cpp" is held as "tst_x". A second file of the
    // same name leaves the first in place.
    registry().emplace(name, run);
    return true;
}

void testmain::applicationMade()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        FocusRingStyle::install();
}

QStringList testmain::selfArguments(const QStringList &arguments)
{
    return QStringList{QString::fromStdString(running)} + arguments;
}

int main(int argc, char *argv[])
{
    const auto found = argc >= 2 ? registry().find(argv[1]) : registry().end();
    if (found == registry().end()) {
        std::fprintf(stderr, "Usage: %s TEST [Qt Test's arguments]\nTests:", argv[0]);
        for (const auto &[name, run] : registry())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    running = found->first;
    // Qt Test reads the arguments after the test's name as its own.
    std::vector<char *> arguments(argv, argv + argc + 1);
    // {T, tst_x, -v, null} becomes {T, -v, null} with a count of 2; the closing null stays, as for
    // any argv.
    arguments.erase(arguments.begin() + 1);
    int count = argc - 1;
    return found->second(count, arguments.data());
}
