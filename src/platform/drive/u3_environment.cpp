/*
 * Reads the four folder variables out of one snapshot of the process environment; a variable that
 * is not set leaves its field empty, and no folder is checked.
 */
#include "drive/u3_environment.h"

#include <QProcessEnvironment>

U3Environment U3Environment::fromProcessEnvironment()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    U3Environment u3;
    u3.hostExecPath = env.value(QString::fromLatin1(kU3HostExecPath));
    u3.devicePath = env.value(QString::fromLatin1(kU3DevicePath));
    u3.deviceExecPath = env.value(QString::fromLatin1(kU3DeviceExecPath));
    u3.deviceDocumentPath = env.value(QString::fromLatin1(kU3DeviceDocumentPath));
    return u3;
}
