#pragma once

#include <QString>

// The four folders that the launcher hands the program through the
// environment, as the smart-drive launchpad did.
struct U3Environment
{
    QString hostExecPath;       // U3_HOST_EXEC_PATH: process marker files, videos
    QString devicePath;         // U3_DEVICE_PATH: the data drive
    QString deviceExecPath;     // U3_DEVICE_EXEC_PATH: help file, HTML templates
    QString deviceDocumentPath; // U3_DEVICE_DOCUMENT_PATH: root of the data folder

    static U3Environment fromProcessEnvironment();
};

inline constexpr const char *kU3HostExecPath = "U3_HOST_EXEC_PATH";
inline constexpr const char *kU3DevicePath = "U3_DEVICE_PATH";
inline constexpr const char *kU3DeviceExecPath = "U3_DEVICE_EXEC_PATH";
inline constexpr const char *kU3DeviceDocumentPath = "U3_DEVICE_DOCUMENT_PATH";
