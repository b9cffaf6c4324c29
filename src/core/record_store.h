#pragma once

#include "data_paths.h"
#include "record_layout.h"
#include "record_lists.h"

#include "drive/save_journal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

// The record store: the seven record files' field lists and write buffers
// (record_lists.h), their next-record counters and changed flags, the
// loaders and the writers.

struct RecordFileState
{
    int next = 1;          // next-record counter: the number the next append takes
    bool changed = false;  // written since start-up without a reported error since
    bool refused = false;  // its load failed or was skipped: no writes this run
};

class AssignmentFacts;

// Holds a store's kept assignment facts, made the first time they are asked
// for. The facts are bound to the lists of their own store: a copy of a store
// starts without any.
class KeptAssignmentFacts
{
public:
    KeptAssignmentFacts() noexcept;
    KeptAssignmentFacts(const KeptAssignmentFacts &) noexcept;
    KeptAssignmentFacts &operator=(const KeptAssignmentFacts &) noexcept;
    ~KeptAssignmentFacts();
    std::unique_ptr<AssignmentFacts> facts;
};

class RecordStore : public ChangedRecordFiles
{
public:
    explicit RecordStore(DataPaths paths = {});

    const DataPaths &paths() const { return m_paths; }
    void setPaths(const DataPaths &paths) { m_paths = paths; }

    TermLists terms;
    ClassLists classes;
    AssignmentLists assignments;
    StudySessionLists studySessions;
    NoteLists notes;
    TaskLists tasks;
    EventLists events;

    int ActiveTermID = 0; // 0: no active term; set by SetActiveTerm

    // The stamps of every field list of the seven record types, and the
    // active term: equal as long as no record in memory changed.
    std::vector<quint64> contentStamps() const;

    // What the lists, the reminders, the study time and the grade averages
    // read of the assignments, their study sessions and the classes' IDs
    // (assignment_facts.h), brought up to date with the lists: the one copy
    // of these facts, read once after each change for all of their users.
    const AssignmentFacts &assignmentFacts() const;

    AssignmentBuffer CurrentAssignment;
    NoteBuffer CurrentNote;
    TaskBuffer CurrentTask;
    EventBuffer CurrentEvent;
    StudySessionWorkSet StudySessionWork;

    // Counters and flags, one per file.
    RecordFileState &state(RecordFile file) { return m_state[size_t(file)]; }
    const RecordFileState &state(RecordFile file) const { return m_state[size_t(file)]; }
    int NextTermRecord() const { return state(RecordFile::Terms).next; }
    int NextClassRecord() const { return state(RecordFile::Classes).next; }
    int NextAssignmentRecord() const { return state(RecordFile::Assignments).next; }
    int NextStudySessionRecord() const { return state(RecordFile::StudySessions).next; }
    int NextNoteRecord() const { return state(RecordFile::Notes).next; }
    int NextTaskRecord() const { return state(RecordFile::Tasks).next; }
    int NextEventRecord() const { return state(RecordFile::Events).next; }
    bool changed(RecordFile file) const override { return state(file).changed; }

    // Loaders append to the lists (the caller starts them empty). Each reports
    // its own failure to the user and returns false. Before parsing, every
    // file's counter is set from its size (whole records + 1). A file whose
    // load failed, and the files of the same loader after it, refuse every
    // write for the rest of the run.
    bool LoadTermsAndClasses();
    bool LoadAssignmentsNotesAndStudySessions();
    // LoadAssignmentsNotesAndStudySessions for a new active term, when that
    // load has just run without a failure and nothing was written since: the
    // note index it left (it does not depend on the term) is kept instead of
    // read again. The assignment and session lists are emptied first by the
    // caller. Messages, counters, flags and lists end as the full load leaves
    // them.
    bool ReloadAssignmentsAndStudySessionsKeepingNotes();
    bool LoadTasks();
    bool LoadEvents();

    // Fills CurrentNote from record `recordNo` of Notes.txt. CurrentNote is
    // emptied first, so on failure (reported to the user) it stays empty.
    bool ReadNoteRecord(int recordNo);

    // One save of the student's: a task, an assignment with its note and
    // study sessions, a term with its classes. `change` changes the lists
    // and stores, through the writers below, every record and file the save
    // needs; it returns false at the first writer that fails. The save lands
    // whole or not at all, whatever the order of its writes:
    // - before each write, the old bytes it covers and the file's length are
    //   kept in the save journal (kSaveJournalFileName, drive/save_journal.h)
    //   and synced, so that a write
    //   never starts without them on the disk; once every write is on the
    //   disk the journal is emptied, and the save has landed;
    // - when a write fails (or its journal entry cannot be kept, or the
    //   journal cannot be emptied), everything the save wrote is put back
    //   from the journal, byte for byte, and the journal goes; a save cut off
    //   by a kill or a power cut is put back by the next start
    //   (PutBackUnfinishedSave);
    // - after a failure the lists, counters and changed flags are what they
    //   were before the save, and the lists of the files it wrote are read
    //   again from them: what the files hold decides. The student is told
    //   once, in the failing writer's box, which also says when a file could
    //   not be read again. While a journal stays because the old bytes could
    //   not be put back, the lists stay as they were (the next start puts
    //   those bytes back and reads them) and no record is written in this
    //   run: a write could be undone by it.
    // No flow changes a list or writes a record other than inside one. A
    // writer called outside one is a save of its own; a call inside one
    // joins it. True when the save landed.
    bool saveTogether(const std::function<bool()> &change);

    // At start-up, before the loads: puts back what a save cut off by a kill
    // or a power cut had written (the save journal it left), so that its
    // files are as they were before it. When that fails, the student is told
    // (as for a failed write) and the journal stays for the next start; its
    // files, and every other, are not written in this run. False then.
    bool PutBackUnfinishedSave();

    // Writers: recordNo 0 appends at the file's counter (and advances it),
    // otherwise the record is overwritten. A write succeeds only once every
    // byte is written, flushed and synced; only then is the changed flag set.
    // Each is part of a save (saveTogether), which puts back what it wrote
    // and tells the student when one fails; false then.
    bool SaveAssignmentRecord(int recordNo);
    bool SaveNoteRecord(int recordNo);
    bool SaveTaskRecord(int recordNo);
    bool SaveEventRecord(int recordNo);
    bool SaveStudySessionRecord(int recordNo, int index);
    // Rewrites Terms.txt, then Classes.txt, whole from the lists, each with
    // Folder::saveWhole: each file is the old one or the new one whole at
    // every moment, and the save puts the old one back when the other fails.
    bool SaveTermsAndClasses();

    // Shows the file error for a bare file name and action ("reading" or
    // "writing"), and clears that file's changed flag. `reason`, a sentence,
    // stands between the first line and the advice when given.
    void FileErrorMessage(const QString &fileName, const QString &action, const QString &reason = {});

private:
    bool beginLoad(std::initializer_list<RecordFile> files);
    bool failLoad(std::initializer_list<RecordFile> files, RecordFile failed);
    // One file each, appended to its lists through its load filter; the
    // public loaders above run them in order, and report a failure.
    bool readTermsFile();
    bool readClassesFile();
    bool readAssignmentsFile();
    bool readNotesFile();
    bool readStudySessionsFile();
    bool readTasksFile();
    bool readEventsFile();
    bool writeRecord(RecordFile file, int recordNo, const QByteArray &record);
    bool rewriteWhole(RecordFile file, const QByteArray &bytes);

    // The save that runs (saveTogether). What failed first, shown once the
    // save is put back: the file error, the full file, or the data folder.
    enum class SaveProblem { File, Full, Folder };
    struct SaveFailure
    {
        SaveProblem problem;
        RecordFile file;
    };
    // Keeps the first failure of the save (shown at once outside one); false.
    bool failSave(SaveProblem problem, RecordFile file);
    // Keeps `range` in the journal before the write it covers; false (and
    // the save failed) when it cannot be kept.
    bool keepOldBytes(const SavedRange &range);
    // After a failed save: puts back what it wrote and reads the lists of
    // those files again; the sentence that tells of a file that could not be
    // read again, or none.
    QString takeBackSave();
    // The box of a failed save.
    void showSaveFailure(const SaveFailure &failure, const QString &reason);

    bool m_saving = false;
    std::vector<SavedRange> m_savedRanges;    // the journal of the save that runs
    std::optional<SaveFailure> m_saveFailure; // its first failure
    bool m_journalLeft = false;               // a journal that could not be put back stays: no more writes
    bool m_readingBack = false;               // the loads after a failed save: a failure is kept, not shown
    std::vector<RecordFile> m_notReadBack;
    // Whole records in the file + 1, at most 32,768.
    int counterFromFile(RecordFile file) const;
    void fileFullMessage(RecordFile file, const QString &reason = {});

    DataPaths m_paths;
    QByteArray m_readBuffer; // the loaders read each file through it, a chunk at a time
    std::array<RecordFileState, kRecordFileCount> m_state{};
    mutable KeptAssignmentFacts m_assignmentFacts;
};

// Value encodings.
namespace encoding {

// Lead of a ReminderText: the number in its first two characters, blanks
// trimmed; 0 when not a number ("None" gives 0).
int reminderLead(QStringView reminderText);
int reminderLead(QLatin1StringView reminderText);
// "10 : 00"
QString durationText(int hours, int minutes);
// Hours and minutes of a DurationText; false when it does not read.
bool parseDuration(const QString &text, int &hours, int &minutes);
// The minutes of a DurationText ("01 : 30") or a ClockText ("01:30"):
// hours x 60 + minutes, the hours the number in the first two characters and
// the minutes the number in the last two, each read as parseDuration reads
// it; a part that does not read counts 0. Every reader of a stored or shown
// time reads it through this.
int durationMinutes(QStringView durationText);
int durationMinutes(QLatin1StringView durationText);
// "07:05"; only the last two digits of the hours remain from 100 hours on.
QString clockText(int hours, int minutes);
// A time in minutes as "07:05", the hours shown as 99 from 100 hours on and
// the minutes kept: 7385 minutes show as 99:05. Negative times show as 00:00.
QString clockTextCapped(int totalMinutes);
// "12:05 am"
QString eventTimeText(int hour24, int minute);
QString booleanText(bool value);
bool isTrue(QStringView booleanText);
bool isTrue(QLatin1StringView booleanText);
// A record number, ID or link as a number; false on empty or non-numeric
// text (surrounding blanks are allowed).
bool toRecordNumber(const QString &text, int &value);
// The record number an edit flow rewrites: `text` read as a record number,
// or -1 when it does not read or is below 1. The writers refuse -1 and
// report it; 0 would append a copy of the record.
int recordNumberToRewrite(const QString &text);

} // namespace encoding

// Readers of one field of one record that spare decoding a loaded text
// (FieldList::visit): builds that test every record after a load use them.
namespace fieldread {
// datetext::parse of the text.
QDate dateAt(const FieldList &dates, int i);
// encoding::isTrue of the text.
bool isTrueAt(const FieldList &booleans, int i);
// encoding::reminderLead of the text.
int reminderLeadAt(const FieldList &reminders, int i);
// Whether a Description holds the deleted-record mark.
bool isDeletedAt(const FieldList &descriptions, int i);
// encoding::durationMinutes of the text.
int durationMinutesAt(const FieldList &durations, int i);
} // namespace fieldread

// The one reader of times for code that names it plainly.
using encoding::durationMinutes;
