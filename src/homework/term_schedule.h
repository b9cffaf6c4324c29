#pragma once

#include "record_layout.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The term and class-schedule editor without its window: what it is shown
// with, what its OK gives back, and the rules its OK buttons apply.

enum class TermEditMode
{
    New,
    NewBasedOn,
    Edit
};

// The widths the record files keep: the name boxes take no more.
inline constexpr int kTermNameWidth = kTermRecord.field(&TermLists::TermName).width;
inline constexpr int kClassNameWidth = kClassRecord.field(&ClassLists::ClassName).width;
inline constexpr int kClassNotesWidth = kClassRecord.field(&ClassLists::ClassNotes).width;

// A new term runs ten weeks from today.
inline constexpr int kNewTermDays = 70;

// The classes of one term as five parallel lists; index i (from 0) of each
// is one class. A deleted class keeps its place with the name
// "DELETED RECORD".
struct ClassSchedule
{
    QList<int> tempClassIDArray;
    QStringList tempClassNameArray;
    QStringList tempClassForeColorArray;
    QStringList tempClassBackColorArray;
    QStringList tempClassNotesArray; // line breaks as CR LF, as stored

    int count() const { return int(tempClassIDArray.size()); }
    void append(int id, const QString &name, const QString &foreColor, const QString &backColor,
                const QString &notes);
    bool operator==(const ClassSchedule &) const = default;
};

// The parameter block of frmCourseSchedule.
struct CourseScheduleParams
{
    TermEditMode EditMode = TermEditMode::New;
    QString tempTermName;
    QDate tempTermStart;
    QDate tempTermEnd;
    ClassSchedule classes;
    int NextClassID = 1;
    QStringList tempPreviousTermNamesArray; // names of the terms not deleted
    QString ThisTermsPreviousName;          // the name the term was chosen under
};

// What the dialog gives back after OK or a confirmed Delete.
struct CourseScheduleResult
{
    TermEditMode EditMode = TermEditMode::New;
    bool DeleteFlag = false;
    QString TermName; // TextBoxTermName as typed
    QDate tempTermStart;
    QDate tempTermEnd;
    ClassSchedule classes;
    int NextClassID = 1;
};

// A refused input: the control to put the focus in, and the message.
struct ScheduleProblem
{
    QString field;
    QString message;
    bool operator==(const ScheduleProblem &) const = default;
};

namespace termschedule {

inline const QString kEndBeforeStart =
    QStringLiteral("The Term End Date must be later then the Term Start Date.");
inline const QString kEnterTermName = QStringLiteral("Enter a name for the Term.");
inline const QString kDuplicateTerm = QStringLiteral("There is already a Term with this name.");
inline const QString kEnterClassName = QStringLiteral("Enter a name for this class.");
inline const QString kDuplicateClass = QStringLiteral("There is already a class with this name.");
inline const QString kDeleteClass = QStringLiteral("Delete this class?");
inline const QString kCancelChanges = QStringLiteral("Cancel changes to this Term's Class Schedule?");
inline const QString kDeleteTerm = QStringLiteral(
    "Delete this Term? All assignments for classes in this Class Schedule will also be deleted.");
inline const QString kDeleteTermSure = QStringLiteral("Are you sure? This action cannot be undone!");

// The rename question and the second question before a class of a stored
// term is deleted.
QString renameClassQuestion(const QString &originalName, const QString &newName);
QString deleteClassQuestion(const QString &originalName);

// The text with its trailing blanks removed (other white space stays).
QString withoutTrailingBlanks(const QString &text);
// A name as its record keeps it: trailing blanks removed, cut to `width`,
// each character without a byte in the record's code page read as "?".
QString storedName(const QString &name, int width);

// "Winter 2007", "Spring ...", "Summer ...", "Fall ..." by today's month.
QString newTermName(QDate today);

// The OK of the dialog, its rules in order: the end must lie after the
// start, the name must not be blank, and no other live term may carry the
// name. Names are compared as Terms.txt keeps them; a term may not be named
// "DELETED RECORD", which marks deleted terms, nor hold a character that
// Terms.txt cannot (refused after the blank name, with the characters named).
std::optional<ScheduleProblem> ValidateTerm(const QString &termName, QDate start, QDate end,
                                            TermEditMode mode, const QStringList &previousTermNames,
                                            const QString &thisTermsPreviousName);

// The OK of the class editor. `selectedClassID` is the class being edited
// (or the ID an added class will take); the other classes of `schedule`,
// deleted ones included, must not carry the name, compared as Classes.txt
// keeps them and without regard to case and surrounding blanks. Renamed: an existing class of a stored term
// got another name, and the user is asked first.
enum class ClassNameCheck
{
    Ok,
    Empty,
    Duplicate,
    Renamed
};
ClassNameCheck CheckClassName(const QString &name, const QString &originalClassName, int selectedClassID,
                              TermEditMode mode, const ClassSchedule &schedule);

// The class editor's name or notes (CR LF between lines) when it holds a
// character that Classes.txt cannot, with the message naming the characters,
// or notes longer than the record's field; the name first.
std::optional<ScheduleProblem> UnstorableClassText(const QString &name, const QString &notes);

// The colour (1 to 140) under a press on the colour grid at (x, y) twips:
// 14 cells of 150 twips to a row, 10 rows; a press on a cell's right or
// lower border belongs to that cell. Nothing outside the grid.
std::optional<int> ColorGridIndex(int x, int y);
inline constexpr int kColorGridColumns = 14;
inline constexpr int kColorGridRows = 10;
inline constexpr int kColorGridCell = 150;

} // namespace termschedule
