#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

class RecordStore;

// HTML export of the month calendar: the texts of all cells of the month are
// filled in a fixed order, then copied into a template whose k-th "~" line
// receives the cell that a placement map names for entry k. Pure functions
// returning text.

inline constexpr int kExportCellCount = 304; // cells 0 to 302 are used
inline constexpr int kCalendarPlaceholders = 303;

enum class CalendarExport
{
    Homework,
    Tasks,
    Events
};

using CalendarCellMap = std::array<int, kExportCellCount>;

// Builds both placement maps; the main window's load calls it once.
void InitCalendarExportMaps();
const CalendarCellMap &HomeworkCalendarCellMap();
const CalendarCellMap &TaskEventCalendarCellMap();

// The export cell store: texts and colours ("gray" for a day of another
// month), filled cell after cell from ExportCellIndex.
struct ExportCells
{
    std::array<QString, kExportCellCount> ExportCellText;
    std::array<QString, kExportCellCount> ExportCellColor;
    int ExportCellIndex = 0;

    void fill(const QString &text, const QString &color = QString());
};

// What the calendar export reads of the main window.
struct CalendarExportInput
{
    std::array<QDate, 42> CalDates; // the grid, row by row from the top left
    QStringList dayHeaders;         // the full weekday names of the seven columns
    QDate ClickedDate;
    QDate today;
};

struct CalendarExportSpec
{
    QString titleSuffix; // " Homework Calendar" ...
    QString dialogTitle;
    QString templateName;
};
const CalendarExportSpec &calendarExportSpec(CalendarExport kind);

// The month name of the grid's month and the calendar's name, ".html"; the
// task and event names sanitised for a file name.
QString ProposedCalendarFileName(CalendarExport kind, const CalendarExportInput &input);

// The fill steps, each from the store's field lists.
void FillHomeworkCalendarHeader(ExportCells &cells, const CalendarExportInput &input);
void FillTaskCalendarHeader(ExportCells &cells, const CalendarExportInput &input);
void FillEventCalendarHeader(ExportCells &cells, const CalendarExportInput &input);
void FillCalendarDayNumbers(ExportCells &cells, const CalendarExportInput &input);
void FillCalendarStudyTimes(ExportCells &cells, const CalendarExportInput &input, const RecordStore &store);
void FillHomeworkCalendarItems(ExportCells &cells, const CalendarExportInput &input,
                               const RecordStore &store);
void FillTaskCalendarItems(ExportCells &cells, const CalendarExportInput &input, const RecordStore &store);
void FillEventCalendarItems(ExportCells &cells, const CalendarExportInput &input, const RecordStore &store);

// All fill steps of an export in their order: cells 0 to 302.
ExportCells FillCalendarCells(CalendarExport kind, const CalendarExportInput &input,
                              const RecordStore &store);

// The page: each template line with its "~" replaced by its cell, and the
// class switches applied to the template's own text on that line, never to
// the cell's. "~" lines past the 303rd keep their text. Lines end with CR LF.
QString RenderCalendarExport(const QString &templateText, CalendarExport kind, const ExportCells &cells);

// "0:45", "2:05", "12:30".
QString calendarTimeText(int minutes);
