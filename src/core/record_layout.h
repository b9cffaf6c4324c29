#pragma once

#include "data_file_names.h"
#include "record_lists.h"

#include <QString>

#include <span>

// The byte layout of the seven record files: one table per file that names
// each field of a record with its offset, width and kind, in the order the
// fields lie in the record. The writers, the loaders and the record lengths
// all read these tables; no other code names an offset.

inline constexpr int kMaxRecords = 32767; // records numbers are 16-bit

// The bytes of one record: where its last field ends.
int recordLength(RecordFile file);

enum class FieldKind : quint8
{
    Number,   // a record number, ID or link: decimal digits
    Text,     // a short text
    Date,     // a date text, yyyy/MM/dd as the writers store it
    LongText, // free text that lines may break: a class's or a record's notes
    Spare,    // read by no one: NUL bytes, or blanks in Terms.txt and Classes.txt
};

// One field of a record of the file whose lists are `Lists`.
template<typename Lists>
struct FieldLayout
{
    const char *name; // as the format names it: "RecordNo", "Date"
    int offset;
    int width;
    FieldKind kind;
    // The list the loaders keep it in: none for a spare field, and none for
    // a note's text, which is read when it is needed.
    FieldList Lists::*list = nullptr;

    constexpr int end() const { return offset + width; }
};

template<typename Lists>
struct RecordLayout
{
    char spare; // the byte a writer fills the spare fields with
    std::span<const FieldLayout<Lists>> fields;

    constexpr int length() const { return fields.back().end(); }

    // The field kept in `list`.
    constexpr const FieldLayout<Lists> &field(FieldList Lists::*list) const
    {
        for (const FieldLayout<Lists> &f : fields) {
            if (f.list == list)
                return f;
        }
        throw "no field is kept in this list"; // not a constant: a compile error where evaluated so
    }

    // The record's free text, listed or not.
    constexpr const FieldLayout<Lists> &longText() const
    {
        for (const FieldLayout<Lists> &f : fields) {
            if (f.kind == FieldKind::LongText)
                return f;
        }
        throw "the record has no long text";
    }

    // Calls op(list) for each field list of `lists`, in the fields' order.
    template<typename ListsType, typename Op>
    void forEachList(ListsType &lists, Op op) const
    {
        for (const FieldLayout<Lists> &f : fields) {
            if (f.list)
                op(lists.*(f.list));
        }
    }
    void clear(Lists &lists) const { forEachList(lists, [](FieldList &l) { l.clear(); }); }
    void reserve(Lists &lists, int n) const { forEachList(lists, [n](FieldList &l) { l.reserve(n); }); }
    void truncate(Lists &lists, int n) const { forEachList(lists, [n](FieldList &l) { l.truncate(n); }); }
};

namespace recordlayout {

using K = FieldKind;

inline constexpr FieldLayout<TermLists> kTermFields[] = {
    {"ID", 0, 5, K::Number, &TermLists::TermID},
    {"Name", 5, 35, K::Text, &TermLists::TermName},
    {"Start", 40, 15, K::Date, &TermLists::TermStart},
    {"End", 55, 15, K::Date, &TermLists::TermEnd},
    {"spare", 70, 15, K::Spare},
    {"spare", 85, 15, K::Spare},
};

inline constexpr FieldLayout<ClassLists> kClassFields[] = {
    {"ID", 0, 5, K::Number, &ClassLists::ClassID},
    {"TermLink", 5, 5, K::Number, &ClassLists::ClassTermLink},
    {"Name", 10, 25, K::Text, &ClassLists::ClassName},
    {"ForeColor", 35, 20, K::Text, &ClassLists::ClassForeColor},
    {"BackColor", 55, 20, K::Text, &ClassLists::ClassBackColor},
    {"Notes", 75, 500, K::LongText, &ClassLists::ClassNotes},
    {"spare", 575, 20, K::Spare},
    {"spare", 595, 20, K::Spare},
};

inline constexpr FieldLayout<AssignmentLists> kAssignmentFields[] = {
    {"RecordNo", 0, 5, K::Number, &AssignmentLists::AssignmentRecordNo},
    {"ID", 5, 5, K::Number, &AssignmentLists::AssignmentID},
    {"ClassLink", 10, 5, K::Number, &AssignmentLists::AssignmentClassLink},
    {"Date", 15, 15, K::Date, &AssignmentLists::AssignmentDate},
    {"Type", 30, 10, K::Text, &AssignmentLists::AssignmentType},
    {"Difficulty", 40, 10, K::Text, &AssignmentLists::AssignmentDifficulty},
    {"EstTime", 50, 7, K::Text, &AssignmentLists::AssignmentEstTime},
    {"Description", 57, 50, K::Text, &AssignmentLists::AssignmentDescription},
    {"Done", 107, 5, K::Text, &AssignmentLists::AssignmentDone},
    {"Grade", 112, 5, K::Text, &AssignmentLists::AssignmentGrade},
    {"Weight", 117, 3, K::Text, &AssignmentLists::AssignmentWeight},
    {"Reminder", 120, 20, K::Text, &AssignmentLists::AssignmentReminder},
    {"spare", 140, 20, K::Spare},
};

inline constexpr FieldLayout<StudySessionLists> kStudySessionFields[] = {
    {"RecordNo", 0, 5, K::Number, &StudySessionLists::StudySessionRecordNo},
    {"LinkID", 5, 5, K::Number, &StudySessionLists::StudySessionLinkID},
    {"Length", 10, 10, K::Text, &StudySessionLists::StudySessionLength},
    {"Date", 20, 15, K::Date, &StudySessionLists::StudySessionDate},
    {"spare", 35, 10, K::Spare},
    {"spare", 45, 10, K::Spare},
};

inline constexpr FieldLayout<NoteLists> kNoteFields[] = {
    {"RecordNo", 0, 5, K::Number, &NoteLists::NoteRecordNo},
    {"LinkID", 5, 5, K::Number, &NoteLists::NoteLinkID},
    {"spare", 10, 20, K::Spare},
    {"spare", 30, 20, K::Spare},
    {"Text", 50, 1450, K::LongText},
};

inline constexpr FieldLayout<TaskLists> kTaskFields[] = {
    {"RecordNo", 0, 5, K::Number, &TaskLists::TaskRecordNo},
    {"ID", 5, 5, K::Number, &TaskLists::TaskID},
    {"Description", 10, 60, K::Text, &TaskLists::TaskDescription},
    {"DateExists", 70, 5, K::Text, &TaskLists::TaskDateExists},
    {"Date", 75, 15, K::Date, &TaskLists::TaskDate},
    {"Type", 90, 10, K::Text, &TaskLists::TaskType},
    {"Priority", 100, 10, K::Text, &TaskLists::TaskPriority},
    {"Done", 110, 5, K::Text, &TaskLists::TaskDone},
    {"Notes", 115, 845, K::LongText, &TaskLists::TaskNotes},
    {"Reminder", 960, 20, K::Text, &TaskLists::TaskReminder},
    {"spare", 980, 20, K::Spare},
};

inline constexpr FieldLayout<EventLists> kEventFields[] = {
    {"RecordNo", 0, 5, K::Number, &EventLists::EventRecordNo},
    {"ID", 5, 5, K::Number, &EventLists::EventID},
    {"Date", 10, 15, K::Date, &EventLists::EventDate},
    {"Description", 25, 60, K::Text, &EventLists::EventDescription},
    {"Type", 85, 10, K::Text, &EventLists::EventType},
    {"Time", 95, 10, K::Text, &EventLists::EventTime},
    {"Recurrence", 105, 5, K::Text, &EventLists::EventRecurrence},
    {"SameDate", 110, 5, K::Text, &EventLists::EventSameDate},
    {"RepeatNumber", 115, 10, K::Text, &EventLists::EventRepeatNumber},
    {"RepeatDay", 125, 10, K::Text, &EventLists::EventRepeatDay},
    {"RepeatDaily", 135, 10, K::Text, &EventLists::EventRepeatDaily},
    {"End", 145, 5, K::Text, &EventLists::EventEnd},
    {"EndDate", 150, 15, K::Date, &EventLists::EventEndDate},
    {"Notes", 165, 795, K::LongText, &EventLists::EventNotes},
    {"Reminder", 960, 20, K::Text, &EventLists::EventReminder},
    {"spare", 980, 20, K::Spare},
};

} // namespace recordlayout

inline constexpr RecordLayout<TermLists> kTermRecord{' ', recordlayout::kTermFields};
inline constexpr RecordLayout<ClassLists> kClassRecord{' ', recordlayout::kClassFields};
inline constexpr RecordLayout<AssignmentLists> kAssignmentRecord{'\0', recordlayout::kAssignmentFields};
inline constexpr RecordLayout<StudySessionLists> kStudySessionRecord{'\0', recordlayout::kStudySessionFields};
inline constexpr RecordLayout<NoteLists> kNoteRecord{'\0', recordlayout::kNoteFields};
inline constexpr RecordLayout<TaskLists> kTaskRecord{'\0', recordlayout::kTaskFields};
inline constexpr RecordLayout<EventLists> kEventRecord{'\0', recordlayout::kEventFields};

// Calls op(layout) with the layout of `file`.
template<typename Op>
constexpr decltype(auto) withRecordLayout(RecordFile file, Op op)
{
    switch (file) {
    case RecordFile::Terms:
        return op(kTermRecord);
    case RecordFile::Classes:
        return op(kClassRecord);
    case RecordFile::Assignments:
        return op(kAssignmentRecord);
    case RecordFile::StudySessions:
        return op(kStudySessionRecord);
    case RecordFile::Notes:
        return op(kNoteRecord);
    case RecordFile::Tasks:
        return op(kTaskRecord);
    case RecordFile::Events:
        break;
    }
    return op(kEventRecord);
}
