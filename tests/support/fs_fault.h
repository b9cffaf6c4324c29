#pragma once

// Test-side control of the file-system fault library (fs_fault_preload.c):
// a test named after FAULT in its folder's brindlecove_test_folder() (tests/
// CMakeLists.txt) runs under it and arms faults case by case:
//
//     FsFault fault("fsync:1:EIO", drive.paths.DataPath);   // armed until it goes
//     QVERIFY(!store.SaveTaskRecord(0));
//     QCOMPARE(fault.fired(), 1);
//
// The fault list is the one of BRINDLECOVE_FAULT: comma-separated OP:N[+|*][:ERR]
// items, OP one of write, short, fsync, fdatasync, rename, link, truncate,
// openwrite; ERR an errno name or number, or KILL (the process dies at that
// call: fork first). Only calls on paths containing `pathFilter` count
// (empty: every regular file and folder). When the object goes the library
// is disarmed. The full description is at the top of fs_fault_preload.c.

#include <QString>

class FsFault
{
public:
    // True when the library is loaded into this process.
    static bool available();

    explicit FsFault(const char *spec, const QString &pathFilter = {});
    ~FsFault();
    FsFault(const FsFault &) = delete;
    FsFault &operator=(const FsFault &) = delete;

    // The fault list was read and armed (false also when the library is missing).
    bool armed() const { return m_armed; }
    // Calls of an OP class ("write", "fsync", ...) that passed the filter
    // since this object armed the library.
    long calls(const char *op) const;
    // Faults injected since then.
    long fired() const;

private:
    bool m_armed = false;
};

// Counts the calls an action makes, with nothing armed: how many writes,
// fsyncs or renames a save does, to fail each of them in turn.
template<typename Action>
long countCalls(const char *op, const QString &pathFilter, Action action)
{
    FsFault probe("", pathFilter);
    action();
    return probe.calls(op);
}

// In a test function: fails the test when the program does not run under
// the fault library (so a fault test never passes by not running).
#define REQUIRE_FS_FAULT()                                                                                             \
    QVERIFY2(FsFault::available(), "run this test as a FAULT test of brindlecove_test_folder (LD_PRELOAD of the fault library)")
