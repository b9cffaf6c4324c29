/*
 * Holds text helpers for the mode lists and finds out which record a row stands for without
 * opening it. For that it runs the list's own openRow or openBelowRows against flows that only
 * write the request down, so the answer follows what a click would do.
 */
#include "mode_list.h"

#include "record_store.h"

QString fitText(const QString &value, double columnWidth, const TextWidth &width)
{
    QString text = value + QLatin1Char(' ');
    const double room = columnWidth - 105;
    // With a room of 900 and 200 twips a character, "Essay" and its blank measure 1200 and are cut
    // to "Essa", 800.
    while (!text.isEmpty() && width(text) > room)
        text.chop(1);
    return text;
}

QString clockTextOfMinutes(int minutes)
{
    // Every text from "00:00" to "99:59" made once: the builders ask for one
    // per row.
    static const QList<QString> texts = [] {
        QList<QString> all;
        all.reserve(100 * 60);
        for (int m = 0; m < 100 * 60; ++m)
            all.append(encoding::clockText(m / 60, m % 60));
        return all;
    }();
    const int m = qMax(0, minutes);
    // 6125 minutes are 102 h 5 min: index 99 * 60 + 5, "99:05". The highest index is 5999, the
    // last text made.
    return texts.at(qMin(99, m / 60) * 60 + m % 60);
}

bool hasActiveTerm(const QString &ActiveTermName)
{
    return !ActiveTermName.isEmpty() && ActiveTermName != kDeletedRecordMark;
}

namespace {

// Flows that only note what they were asked.
class RecordAsked : public ListFlows
{
public:
    void EditAssignment(int i) override { asked = {RowRecord::Assignment, i}; }
    void NewAssignment() override { asked = {RowRecord::Assignment, 0}; }
    void EditTask(int i) override { asked = {RowRecord::Task, i}; }
    void NewTask() override { asked = {RowRecord::Task, 0}; }
    void EditEvent(int i) override { asked = {RowRecord::Event, i}; }
    void NewEvent() override { asked = {RowRecord::Event, 0}; }

    // Stays None when no flow is called, as for a position outside the rows.
    RowRecord asked;
};

} // namespace

RowRecord rowRecord(const ModeList &list, int position)
{
    RecordAsked flows;
    // openRow may index its rows unchecked: in ReminderList position 0 would read index -1.
    if (position >= 1 && position <= list.rowCount())
        list.openRow(position, flows);
    return flows.asked;
}

RowRecord newRecordOf(const ModeList &list)
{
    RecordAsked flows;
    list.openBelowRows(flows);
    return flows.asked;
}
