/*
 * Decides what the term editor may store, words its rename and delete questions, and finds the
 * color cell at a point. The checks stop at the first problem. Names are compared in the form they
 * will have on disk, cut to the field's width, because two long names can differ on screen and
 * still be stored alike.
 */
#include "term_schedule.h"

#include "dialogs/dialog_support.h"
#include "record_store.h"
#include "values/codec1252.h"

void ClassSchedule::append(int id, const QString &name, const QString &foreColor, const QString &backColor,
                           const QString &notes)
{
    tempClassIDArray.append(id);
    tempClassNameArray.append(name);
    tempClassForeColorArray.append(foreColor);
    tempClassBackColorArray.append(backColor);
    tempClassNotesArray.append(notes);
}

namespace termschedule {

QString renameClassQuestion(const QString &originalName, const QString &newName)
{
    return QStringLiteral("You have changed the name of this class. If you have created assignments for '") +
           originalName + QStringLiteral("', they will now be for '") + newName +
           QStringLiteral("'.\r\n\r\nClick 'Yes' to rename this class.");
}

QString deleteClassQuestion(const QString &originalName)
{
    return QStringLiteral("Are you sure you want to Delete '") + originalName +
           QStringLiteral("'? If you have assignments for '") + originalName +
           QStringLiteral("', they will also be Deleted.");
}

QString withoutTrailingBlanks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

// The second trim is needed because the cut can end on a blank: at a width of 5, "Fall 2024"
// becomes "Fall " and then "Fall".
QString storedName(const QString &name, int width)
{
    return withoutTrailingBlanks(codec1252::storedForm(withoutTrailingBlanks(name).left(width)));
}

QString newTermName(QDate today)
{
    const int month = today.month();
    QString season;
    if (month >= 2 && month <= 4)
        season = QStringLiteral("Spring");
    else if (month >= 5 && month <= 7)
        season = QStringLiteral("Summer");
    else if (month >= 8 && month <= 10)
        season = QStringLiteral("Fall");
    else
        season = QStringLiteral("Winter");
    // The year is that of the date itself: December 2024 gives "Winter 2024", January 2025 "Winter
    // 2025".
    return season + QLatin1Char(' ') + QString::number(today.year());
}

std::optional<ScheduleProblem> ValidateTerm(const QString &termName, QDate start, QDate end,
                                            TermEditMode mode, const QStringList &previousTermNames,
                                            const QString &thisTermsPreviousName)
{
    const QString termField = QStringLiteral("TextBoxTermName");
    // An end on the start day is refused; the next day is the earliest accepted.
    if (!start.isValid() || !end.isValid() || start.daysTo(end) < 1)
        return ScheduleProblem{QStringLiteral("TextboxTermEnd"), kEndBeforeStart};
    if (termName.trimmed().isEmpty())
        return ScheduleProblem{termField, kEnterTermName};
    if (const QString unstorable = codec1252::unstorableLineMessage(termName); !unstorable.isNull())
        return ScheduleProblem{termField, unstorable};

    const QString name = storedName(termName, kTermNameWidth);
    // A term stored under this mark would count as deleted and be left out of the chooser.
    if (name == kDeletedRecordMark)
        return ScheduleProblem{termField, kDuplicateTerm};
    const QString own = storedName(thisTermsPreviousName, kTermNameWidth);
    for (const QString &previous : previousTermNames) {
        const QString other = storedName(previous, kTermNameWidth);
        // Keeping its own name is no clash for an edited term. A new term based on another gets no
        // such pass, so the base term's name is a duplicate for it.
        if (mode == TermEditMode::Edit && other == own)
            continue;
        if (other == name)
            return ScheduleProblem{termField, kDuplicateTerm};
    }
    return std::nullopt;
}

ClassNameCheck CheckClassName(const QString &name, const QString &originalClassName, int selectedClassID,
                              TermEditMode mode, const ClassSchedule &schedule)
{
    if (name.trimmed().isEmpty())
        return ClassNameCheck::Empty;

    // Names as Classes.txt keeps them, without regard to case and blanks.
    const auto keyOf = [](const QString &n) { return storedName(n, kClassNameWidth).trimmed().toLower(); };
    const QString key = keyOf(name);
    if (key == kDeletedRecordMark.toLower())
        return ClassNameCheck::Duplicate;
    // The class being edited is passed over by its ID, so it cannot clash with itself. This runs
    // before the rename test, so a change to a taken name is reported as a duplicate.
    for (int i = 0; i < schedule.count(); ++i) {
        if (schedule.tempClassIDArray.at(i) != selectedClassID && keyOf(schedule.tempClassNameArray.at(i)) == key)
            return ClassNameCheck::Duplicate;
    }

    // Compared exactly, unlike the duplicate check: "math" changed to "Math" counts as renamed.
    if (mode == TermEditMode::Edit && !originalClassName.isEmpty() && name != originalClassName)
        return ClassNameCheck::Renamed;
    return ClassNameCheck::Ok;
}

std::optional<ScheduleProblem> UnstorableClassText(const QString &name, const QString &notes)
{
    for (const auto &[field, message] :
         {std::pair{QStringLiteral("TextBoxClassName"), codec1252::unstorableLineMessage(name)},
          std::pair{QStringLiteral("TextBoxNotes"), codec1252::unstorableMessage(notes)}}) {
        if (!message.isNull())
            return ScheduleProblem{field, message};
    }
    if (const auto tooLong = notesBeyondWidth(QStringLiteral("TextBoxNotes"), notes, kClassNotesWidth))
        return ScheduleProblem{tooLong->field, tooLong->message};
    return std::nullopt;
}

std::optional<int> ColorGridIndex(int x, int y)
{
    // Tested before the division, which rounds towards 0: x = -100 would otherwise land in column
    // 1.
    if (x < 0 || y < 0)
        return std::nullopt;
    // The first column c with x <= 150 c, the first row r with y <= 150 r.
    const int c = qMax(1, (x + kColorGridCell - 1) / kColorGridCell);
    const int r = qMax(1, (y + kColorGridCell - 1) / kColorGridCell);
    if (c > kColorGridColumns || r > kColorGridRows)
        return std::nullopt;
    // Cells count from 1, row by row. With 150 per cell, x = 150 is still column 1 and x = 151 is
    // column 2; in row 2 that gives the number of columns plus 2.
    return (r - 1) * kColorGridColumns + c;
}

} // namespace termschedule
