/*
 * Looks up the preloaded fault library's control functions by name at run time, so a program
 * running without it still links and simply arms nothing.
 */
#include "fs_fault.h"

#include <dlfcn.h>

namespace {

using ArmFn = int (*)(const char *, const char *);
using CallsFn = long (*)(const char *);
using FiredFn = long (*)();

template<typename F>
F lookup(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

ArmFn armFn() { return lookup<ArmFn>("brindlecove_fault_arm"); }

} // namespace

bool FsFault::available() { return armFn() != nullptr; }

FsFault::FsFault(const char *spec, const QString &pathFilter)
{
    if (const ArmFn arm = armFn()) {
        const QByteArray filter = pathFilter.toLocal8Bit();
        m_armed = arm(spec, filter.isEmpty() ? nullptr : filter.constData()) == 0;
    }
}

FsFault::~FsFault()
{
    // A null list clears the faults, the filter and the counts together.
    if (const ArmFn arm = armFn())
        arm(nullptr, nullptr);
}

long FsFault::calls(const char *op) const
{
    const auto fn = lookup<CallsFn>("brindlecove_fault_calls");
    // -1 also answers an unknown name, and "short" is one: those calls count under "write".
    return fn ? fn(op) : -1;
}

long FsFault::fired() const
{
    const auto fn = lookup<FiredFn>("brindlecove_fault_fired");
    return fn ? fn() : -1;
}
