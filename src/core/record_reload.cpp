// A change of active term right after the homework files were loaded: the
// note index does not depend on the term, so it is kept instead of read again.

#include "record_store.h"

bool RecordStore::ReloadAssignmentsAndStudySessionsKeepingNotes()
{
    const auto files = {RecordFile::Assignments, RecordFile::Notes, RecordFile::StudySessions};
    // Wherever the full load stops before the notes, it leaves none.
    if (!beginLoad(files)) {
        notes.clear();
        return false;
    }
    if (!readAssignmentsFile()) {
        notes.clear();
        return failLoad(files, RecordFile::Assignments);
    }
    if (!readStudySessionsFile())
        return failLoad(files, RecordFile::StudySessions);
    return true;
}
