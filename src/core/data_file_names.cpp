#include "data_file_names.h"

namespace {

constexpr const char *kRecordFileNames[kRecordFileCount] = {
    "Terms.txt", "Classes.txt", "Assignments.txt", "StudySessions.txt", "Notes.txt", "Tasks.txt", "Events.txt",
};

} // namespace

QString recordFileName(RecordFile file) { return QString::fromLatin1(kRecordFileNames[size_t(file)]); }

QString backupGenerationName(RecordFile file, int generation)
{
    return recordFileName(file).chopped(4) // without ".txt"
           + QStringLiteral("_backup%1.txt").arg(generation);
}
