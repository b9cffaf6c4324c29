#pragma once

#include "dialogs/dialog_support.h"
#include "record_layout.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the assignment editor is opened with and what it gives back, its
// value lists, its OK rules and its study-time sums. No widget code: the
// flows and their tests use these without a window.

// The widths of the record fields the boxes feed.
inline constexpr int kAssignmentDescriptionWidth =
    kAssignmentRecord.field(&AssignmentLists::AssignmentDescription).width;
inline constexpr int kAssignmentNotesWidth = kNoteRecord.longText().width; // as stored: a line break takes two
// The most study sessions one assignment can have.
inline constexpr int kMaxStudySessions = 99;

// The lists of the editor's boxes, in their order.
const QStringList &assignmentTypes();        // "Assignment", "Test", ... "Project"
const QStringList &assignmentDifficulties(); // "Easy", "Average", "Hard"
const QStringList &assignmentEstTimes();     // "00 : 05" ... "49 : 55", "50 : 00" (600)
const QStringList &studySessionLengths();    // "00 : 05" ... "09 : 55", "10 : 00" (120)
const QStringList &assignmentGrades();       // " ", "A", "A-", ... "E" (14)
const QStringList &assignmentWeights();      // "1" ... "100"
const QStringList &assignmentReminders();    // "1 Day", "2 Days" ... "30 Days"

// What a new assignment starts with, and what a stored value outside its
// list becomes.
inline const QString kDefaultEstTime = QStringLiteral("00 : 30");
inline const QString kDefaultSessionLength = QStringLiteral("00 : 30");
inline const QString kNoGrade = QStringLiteral(" ");
inline const QString kDefaultWeight = QStringLiteral("5");

// A stored grade that is not one of the 14 items shows " ".
QString normalisedGrade(const QString &stored);
// A stored weight is kept when it is a whole number from 1 to 100, written
// as the list writes it; anything else shows "5".
QString normalisedWeight(const QString &stored);
// The entry of `list` equal to `text`, or nothing.
std::optional<QString> listEntry(const QStringList &list, const QString &text);

// The study sessions of one assignment as the editor holds them: four
// parallel lists, item 0 the session listed first (the newest added).
struct StudySessionArrays
{
    // The session's record number; 0 for a session added in this showing,
    // -1 for a stored one whose number does not read.
    QList<int> tempStudySessionRecordNoArray;
    // The assignment's ID; 0 for a session added in this showing.
    QList<int> tempStudySessionLinkIDArray;
    QStringList tempStudySessionLengthArray; // DurationText
    QStringList tempStudySessionDateArray;   // yyyy/MM/dd

    int count() const { return int(tempStudySessionRecordNoArray.size()); }
    bool isEmpty() const { return count() == 0; }
    void append(int recordNo, int linkID, const QString &length, const QString &date);
    void prepend(int recordNo, int linkID, const QString &length, const QString &date);
    void removeAt(int i);
    bool operator==(const StudySessionArrays &) const = default;
};

// The dialog's parameter block.
struct AssignmentParams
{
    DialogMode EditMode = DialogMode::New;
    bool FormSmall = true;  // opens compact (study-session area hidden)
    QString ActiveTermName; // for the class box's caption
    QDate ClickedDate;      // a new assignment's due date

    QStringList tempClassNameArray; // the active term's classes, in list order

    // For "Edit": the stored fields as the lists hold them.
    QString tempAssignmentClassName;
    QDate tempAssignmentDate; // invalid when the stored date does not read (today is shown)
    QString tempAssignmentType, tempAssignmentDifficulty, tempAssignmentEstTime, tempAssignmentDescription,
        tempAssignmentDone, tempAssignmentGrade, tempAssignmentWeight, tempAssignmentReminder;
    QString tempAssignmentNotes; // line breaks as stored: CR LF
    StudySessionArrays sessions; // last stored first
};

// What the caller reads after OK or a confirmed Delete.
struct AssignmentResult
{
    int ComboClassNameList = -1; // the chosen class's position in tempClassNameArray; -1: none
    QString ClassName;           // its text
    QDate tempAssignmentDate;
    QString ComboTypeList = QStringLiteral("Assignment");
    QString ComboDifficulty = QStringLiteral("Average");
    QString ComboEstTime = kDefaultEstTime;
    QString TextBoxDescription;
    bool CheckBoxDone = false;
    QString ComboGrade = kNoGrade;
    QString ComboWeight = kDefaultWeight;
    QString ComboRemindMe = QStringLiteral("1 Day");
    QString TextBoxNotes; // line breaks as stored: CR LF; "" means no note
    StudySessionArrays sessions;
    bool DeleteFlag = false;
};

// The OK checks in their order; the first that fails. `UpdateEstimateFlag`
// is the editor's: the sessions cover the whole estimate. After the empty
// description, a description that would read back as the deleted mark and
// any text the records cannot hold are refused.
std::optional<FieldProblem> ValidateAssignment(const AssignmentResult &shown, bool UpdateEstimateFlag);

// The count, total and time left of the study-session area.
struct StudyTimes
{
    QString LabelStudySessions; // "Study Sessions: 05"
    QString TextBoxTotalTime;   // DurationText, hours capped at 99
    QString TextBoxTimeLeft;    // DurationText, "00 : 00" while done
    bool UpdateEstimateFlag = false; // the estimate less the sessions is 0 or less
    QString TimeLeftBackColor;  // "Honeydew" while done, else "MistyRose"
};
StudyTimes computeStudyTimes(const QStringList &lengths, const QString &estTime, bool done);

// A row of the session list: the length, four blanks and the date as
// "dddd, MMM d, yyyy" (nothing when the date does not read).
QString studySessionRow(const QString &length, const QString &dateText);

// The messages and questions of the assignment editor; `T` is the type shown.
namespace assignmentmsg {
QString selectClass(const QString &T);
QString addDescription(const QString &T);
// The description that marks deleted assignments: "There is already an
// Assignment with this name."
QString deletedMark(const QString &T);
QString cancelNew(const QString &T);
QString cancelEdit(const QString &T);
QString confirmDelete(const QString &T);
QString confirmDeleteSessions(const QString &T);
inline const QString kStudiedTooLong = QStringLiteral(
    "You have studied longer than the Estimated Time.\r\n\r\n"
    "Increase the Estimated Time so the Time Left is more than zero.");
inline const QString kSessionBeforeDone = QStringLiteral("Add a Study Session before checking 'Done'.");
inline const QString kUncheckDone = QStringLiteral("Uncheck 'Done' to Add or Delete Study Sessions.");
inline const QString kSessionLimit = QStringLiteral("99 Study Sessions is the limit for one assignment.");
inline const QString kConfirmDeleteSession = QStringLiteral("Are you sure you want to Delete this Study Session?");
inline const QString kNoTerm = QStringLiteral("There is no Term selected. Do you want to set the active Term?");
inline const QString kNoClasses =
    QStringLiteral("This Term has no classes. Do you want to edit the Class Schedule?");
} // namespace assignmentmsg
