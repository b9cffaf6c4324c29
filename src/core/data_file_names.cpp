/*
 * Maps each record file to its name on the drive and back, through one table.
 */
#include "data_file_names.h"

namespace {

// Indexed by the RecordFile value, so the order must match the enum: Classes is 1 and gives
// "Classes.txt".
constexpr const char *kRecordFileNames[kRecordFileCount] = {
    "Terms.txt", "Classes.txt", "Assignments.txt", "StudySessions.txt", "Notes.txt", "Tasks.txt", "Events.txt",
};

} // namespace

QString recordFileName(RecordFile file) { return QString::fromLatin1(kRecordFileNames[size_t(file)]); }

std::optional<RecordFile> recordFileNamed(const QString &name)
{
    for (int i = 0; i < kRecordFileCount; ++i) {
        if (name == QLatin1String(kRecordFileNames[i]))
            return RecordFile(i);
    }
    return std::nullopt;
}

QString backupGenerationName(RecordFile file, int generation)
{
    return recordFileName(file).chopped(4) // without ".txt"
           + QStringLiteral("_backup%1.txt").arg(generation);
}
