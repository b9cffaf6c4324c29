#pragma once

#include "list_columns.h"
#include "list_flows.h"
#include "view_modes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class RecordStore;

// One mode's list as the list frame sees it: rows built from the field lists
// under the List and Range choices, the caption above the list, the summary
// boxes, the sort, the cells of each row and what a click on a row opens.
// The frame (ListView) runs the same steps for every mode: build, sort,
// count, scroll set-up, header band, visible rows.
//
// Adding a mode's list: derive from ModeList, keep the rows in a QList of the
// mode's row struct, and fill in the functions below; the columns come from
// listColumns(mode), and the list's cells and sort keys go by their names.

// What the builders read of the main window.
struct ListChoices
{
    QDate ClickedDate;
    QString list;  // the text of ComboList
    QString range; // the text of ComboDateRange
    QString ActiveTermName;
    bool operator==(const ListChoices &) const = default;
};

// The text and back colour (a colour literal, "&HBBGGRR") of one summary box.
struct SummaryFill
{
    SummaryBox box;
    QString text;
    QString backColor;
    bool operator==(const SummaryFill &) const = default;
};

// What a build leaves for the window: the caption of LabelTop and the boxes.
struct ListBuild
{
    QString title;
    QList<SummaryFill> summary;
};

// How one cell is drawn, and what the HTML export prints in its place.
struct ListCell
{
    enum Kind
    {
        Text,   // drawn whole, also when wider than its column
        Fitted, // cut at the last character that fits (fitText)
        Check   // a check box, ticked when `checked`
    };
    Kind kind = Text;
    QString text;
    bool checked = false;
    // The export's text where it is not what the list shows (a "None" the
    // list leaves blank, say).
    std::optional<QString> page;

    static ListCell plain(QString text) { return {Text, std::move(text), false, std::nullopt}; }
    static ListCell fitted(QString text) { return {Fitted, std::move(text), false, std::nullopt}; }
    static ListCell check(bool on) { return {Check, QString(), on, std::nullopt}; }
    ListCell printed(QString pageText) &&
    {
        page = std::move(pageText);
        return std::move(*this);
    }

    // What the export prints: the page text, else a ticked box as "Yes" and
    // an empty one as nothing, else the whole text (never cut).
    QString pageText() const &
    {
        if (page)
            return *page;
        if (kind == Check)
            return checked ? QStringLiteral("Yes") : QString();
        return text;
    }
    QString pageText() &&
    {
        if (page)
            return std::move(*page);
        if (kind == Check)
            return checked ? QStringLiteral("Yes") : QString();
        return std::move(text);
    }
};

class ModeList
{
public:
    explicit ModeList(const RecordStore &store) : m_store(store) {}
    virtual ~ModeList() = default;

    virtual ViewMode mode() const = 0;

    // Replaces the rows by those the choices select, in builder order.
    virtual ListBuild build(const ListChoices &choices) = 0;
    // Puts the rows in order of a column (1 ascending, 2 descending).
    virtual void sort(int SortColumn, int SortDirection) = 0;
    virtual int rowCount() const = 0;

    // Row `position` (1-based, in display order): its colour names and the
    // cell under header `column` (1 to the mode's last column): the cell of
    // the column listColumns(mode()) places there.
    virtual QString foreColor(int position) const = 0;
    virtual QString backColor(int position) const = 0;
    virtual ListCell cell(int position, int column) const = 0;
    // The name of the column under header `column`.
    ListColumnName columnAt(int column) const { return listColumns(mode()).nameAt(column); }

    // A click on row `position`: opens its record.
    virtual void openRow(int position, ListFlows &flows) const = 0;
    // A click below the last row: a new record, or nothing.
    virtual void openBelowRows(ListFlows &) const {}

protected:
    const RecordStore &store() const { return m_store; }

private:
    const RecordStore &m_store;
};

// A mode whose rows are not built yet: no rows, no caption, no boxes.
class EmptyModeList : public ModeList
{
public:
    EmptyModeList(const RecordStore &store, ViewMode mode) : ModeList(store), m_mode(mode) {}
    ViewMode mode() const override { return m_mode; }
    ListBuild build(const ListChoices &) override { return {}; }
    void sort(int, int) override {}
    int rowCount() const override { return 0; }
    QString foreColor(int) const override { return {}; }
    QString backColor(int) const override { return {}; }
    ListCell cell(int, int) const override { return {}; }
    void openRow(int, ListFlows &) const override {}

private:
    ViewMode m_mode;
};

// What a row opens, or what a click below the rows starts: the editor's
// kind and the record (0 for a new one). Two rows that open the same record
// (the days of a recurring event, the sessions of one assignment) are the
// same record to the keyboard, which keeps the current row on it across
// refreshes.
struct RowRecord
{
    enum Kind
    {
        None,
        Assignment,
        Task,
        Event
    };
    Kind kind = None;
    int recordIndex = 0;
    bool operator==(const RowRecord &) const = default;
};

// The record row `position` opens: what openRow asks of the flows.
RowRecord rowRecord(const ModeList &list, int position);
// What a click below the last row starts: a new record of the mode, or None.
RowRecord newRecordOf(const ModeList &list);

// --- Shared pieces of the builders and cells -------------------------------

// The width of a text in the row font, in twips. The painter measures with
// the grid's font; tests pass a fixed measure.
using TextWidth = std::function<int(const QString &)>;

// A long free text fitted to a column `columnWidth` twips wide: the value
// and one blank, cut from the end until it is no wider than the column less
// 105 twips. No ellipsis; an empty text when nothing fits.
QString fitText(const QString &value, double columnWidth, const TextWidth &width);

// ClockText of a number of minutes (0 or more): "02:05". Hours from 100 on
// show as 99, with the true minutes (123 h 5 min give "99:05").
QString clockTextOfMinutes(int minutes);

// "0", "12": a count in a summary box.
inline QString countText(int n) { return QString::number(n); }

// The active term's name as the list captions use it: "" when there is no
// active term (no name, or the mark of a deleted term).
bool hasActiveTerm(const QString &ActiveTermName);
