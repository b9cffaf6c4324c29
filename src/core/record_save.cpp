// A save of several records that lands whole or not at all: the old bytes of
// everything it writes are kept in the save journal first
// (drive/save_journal.h).

#include "record_store.h"

#include "drive/folder.h"

#include <algorithm>

namespace {

// No journal is there, or one that holds nothing to put back.
bool journalEmpty(const Folder &data)
{
    const std::optional<std::vector<SavedRange>> left = savejournal::read(data, kSaveJournalFileName);
    return left && left->empty();
}

// The record file a range of the journal is of.
RecordFile fileOf(const SavedRange &range) { return recordFileNamed(range.name).value_or(RecordFile::Terms); }

} // namespace

bool RecordStore::saveTogether(const std::function<bool()> &change)
{
    if (m_saving)
        return change();
    // What a failed save gives back: the lists, counters and changed flags.
    const RecordStore before = *this;
    m_saving = true;
    m_saveFailure.reset();
    m_savedRanges.clear();
    bool landed = change() && !m_saveFailure;
    // Every write is on the disk: the journal goes, and with it the way back.
    // A journal that still holds the save would put it back at the next
    // start: the save is put back now instead. One emptied (its sync failed)
    // leaves the save whole either way.
    if (landed && !m_savedRanges.empty() && !savejournal::clear(m_paths.data(), kSaveJournalFileName)
        && !journalEmpty(m_paths.data()))
        landed = failSave(SaveProblem::File, fileOf(m_savedRanges.back()));
    m_saving = false;
    if (landed) {
        m_savedRanges.clear();
        return true;
    }

    terms = before.terms;
    classes = before.classes;
    assignments = before.assignments;
    studySessions = before.studySessions;
    notes = before.notes;
    tasks = before.tasks;
    events = before.events;
    for (size_t i = 0; i < m_state.size(); ++i) {
        m_state[i].next = before.m_state[i].next;
        m_state[i].changed = before.m_state[i].changed;
    }
    const QString reason = takeBackSave();
    m_savedRanges.clear();
    const std::optional<SaveFailure> failure = std::exchange(m_saveFailure, std::nullopt);
    if (failure)
        showSaveFailure(*failure, reason);
    return false;
}

bool RecordStore::failSave(SaveProblem problem, RecordFile file)
{
    if (!m_saving)
        showSaveFailure({problem, file}, {});
    else if (!m_saveFailure)
        m_saveFailure = SaveFailure{problem, file};
    return false;
}

bool RecordStore::keepOldBytes(const SavedRange &range)
{
    if (!savejournal::append(m_paths.data(), kSaveJournalFileName, range, m_savedRanges.empty())) {
        // What the journal holds of this save, when nothing was written yet,
        // is not needed; otherwise putting the save back takes it away.
        if (m_savedRanges.empty())
            savejournal::clear(m_paths.data(), kSaveJournalFileName);
        return false;
    }
    m_savedRanges.push_back(range);
    return true;
}

QString RecordStore::takeBackSave()
{
    if (m_savedRanges.empty())
        return {};
    const Folder &data = m_paths.data();
    const bool putBack = savejournal::putBack(data, m_savedRanges);
    if (putBack)
        savejournal::clear(data, kSaveJournalFileName);
    if (!journalEmpty(data)) {
        // The journal stays, for the next start to put the old bytes back:
        // the lists stay as they were, which is what it will read. A write
        // now could be undone by it, so none is made in this run.
        m_journalLeft = true;
        for (const SavedRange &range : m_savedRanges)
            state(fileOf(range)).refused = true;
        return {};
    }
    // Without a journal what the files hold now is what every later start
    // reads. Those whose old bytes could not all be put back hold what is
    // not known here: they are not written again in this run.
    if (!putBack) {
        for (const SavedRange &range : m_savedRanges)
            state(fileOf(range)).refused = true;
    }
    if (!dataFolderReady(m_paths))
        return {};

    // What the files hold is read again.
    bool written[kRecordFileCount] = {};
    for (const SavedRange &range : m_savedRanges)
        written[size_t(fileOf(range))] = true;
    const auto any = [&written](std::initializer_list<RecordFile> files) {
        for (RecordFile file : files) {
            if (written[size_t(file)])
                return true;
        }
        return false;
    };
    m_readingBack = true;
    m_notReadBack.clear();
    if (any({RecordFile::Terms, RecordFile::Classes})) {
        terms.clear();
        classes.clear();
        LoadTermsAndClasses();
    }
    if (any({RecordFile::Assignments, RecordFile::Notes, RecordFile::StudySessions})) {
        assignments.clear();
        notes.clear();
        studySessions.clear();
        LoadAssignmentsNotesAndStudySessions();
    }
    if (any({RecordFile::Tasks})) {
        tasks.clear();
        LoadTasks();
    }
    if (any({RecordFile::Events})) {
        events.clear();
        LoadEvents();
    }
    m_readingBack = false;
    if (m_notReadBack.empty())
        return {};
    return QStringLiteral("Reading the file %1 again afterwards failed as well: Brindlecove shows its records "
                          "only as far as they could be read.")
        .arg(recordFileName(m_notReadBack.front()));
}

bool RecordStore::PutBackUnfinishedSave()
{
    if (!dataFolderReady(m_paths))
        return true; // the loads tell of the folder
    const Folder &data = m_paths.data();
    std::optional<std::vector<SavedRange>> ranges = savejournal::read(data, kSaveJournalFileName);
    // Only the record files are ever saved through it.
    if (ranges && std::any_of(ranges->begin(), ranges->end(),
                              [](const SavedRange &range) { return !recordFileNamed(range.name); }))
        ranges.reset();
    if (ranges && ranges->empty()) {
        savejournal::clear(data, kSaveJournalFileName); // an empty journal puts nothing back, wherever it stays
        return true;
    }
    if (ranges && savejournal::putBack(data, *ranges) && savejournal::clear(data, kSaveJournalFileName))
        return true;
    m_journalLeft = true;
    if (!ranges) {
        FileErrorMessage(kSaveJournalFileName, QStringLiteral("reading"));
        return false;
    }
    for (const SavedRange &range : *ranges)
        state(fileOf(range)).refused = true;
    showSaveFailure({SaveProblem::File, fileOf(ranges->front())}, {});
    return false;
}
