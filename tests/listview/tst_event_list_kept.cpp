// The Events list keeps each event's rule and occurrences between builds and
// makes them again only for the events whose fields changed, or all of them
// when the range moves; its rows, counts and order must be what a fresh list
// gives.

#include "event_list.h"
#include "list_fixture.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <vector>

namespace tst_event_list_kept {

namespace {

// A fixed day instead of the clock's, so that the generated dates and the ranges asked for are the
// same on every run.
const QDate kToday(2026, 3, 10);

// Events of every recurrence and rule around kToday, some deleted, some whose
// date or rule does not read.
void generate(ListFixture &f, QRandomGenerator &random)
{
    // Each call draws one number from the shared generator, so adding, dropping or moving a pick
    // shifts the draws of everything made after it.
    auto pick = [&](const QStringList &texts) { return texts.at(int(random.bounded(texts.size()))); };
    EventLists &e = f.store.events;
    for (int i = 0; i < 400; ++i) {
        EventSpec s;
        s.description = QStringLiteral("Event %1").arg(i);
        // Hits i = 0, 31, 62 and so on up to 372. Event 0 also gets the unreadable date below, so
        // one event is both deleted and undated.
        if (i % 31 == 0)
            s.description = kDeletedRecordMark;
        s.type = pick({"Class", "Birthday", "None", "Work"});
        s.time = pick({"None", "8:00 am", "7:30 pm"});
        s.recurrence = pick({"None", "Day", "Month", "Year", "None"});
        // From 300 days before kToday to 99 days after it, so a rule may start long before a range
        // or after it.
        s.date = datetext::format(kToday.addDays(int(random.bounded(400)) - 300));
        if (i % 43 == 0)
            s.date = QStringLiteral("someday");
        s.weekdays = pick({"TFTFTFF", "FFFFFFT", "TTTTTTT", "FFFFFFF"});
        s.reminder = pick({"None", "2 Days"});
        const int n = f.addEvent(s);
        // The rest of the rule is written straight into the lists, at the row number addEvent
        // returned.
        e.EventSameDate.replace(n, pick({"True", "False"}));
        e.EventRepeatNumber.replace(n, pick({"First", "Second", "Last", "Fifth"}));
        e.EventRepeatDay.replace(n, pick({"Day", "Monday", "Friday"}));
        e.EventEnd.replace(n, pick({"False", "False", "True"}));
        e.EventEndDate.replace(n, datetext::format(kToday.addDays(int(random.bounded(60)) - 20)));
    }
}

// The first event of this recurrence whose rule reads, not ending, dated
// before kToday: every range from kToday on meets it.
int firstRecurring(const EventLists &e, const QString &recurrence)
{
    // Records count from 1, which leaves 0 free to mean that no event fits; the caller checks for
    // it before editing.
    for (int i = 1; i <= e.count(); ++i) {
        const QDate date = datetext::parse(e.EventDate.at(i));
        // EventEnd must be false and EventSameDate true so that the edits that flip them really
        // change the record. The date must lie before 10 February 2026, a full month before
        // kToday.
        if (e.EventRecurrence.at(i) == recurrence && e.EventDescription.at(i) != kDeletedRecordMark &&
            date.isValid() && date < kToday.addMonths(-1) && e.EventEnd.at(i) == kFalseText &&
            e.EventSameDate.at(i) == kTrueText)
            return i;
    }
    return 0;
}

// Returns an empty text when the kept list agrees with the fresh ones under every choice, or else
// the place of the first difference. The kept list is carried through all the builds and sorts,
// while each choice gets a new list that remembers nothing.
QString compareWithFresh(EventList &kept, const RecordStore &store, const QList<ListChoices> &choices)
{
    for (const ListChoices &c : choices) {
        EventList fresh(store);
        const ListBuild expected = fresh.build(c);
        for (int column = 0; column <= 5; ++column) {
            for (const int direction : {kSortAscending, kSortDescending}) {
                // Building before each sort repeats the same choice twelve times in a row, so a
                // build with nothing changed is checked too, and the sort starts from the
                // builder's order.
                const ListBuild got = kept.build(c);
                const QString where = QStringLiteral("list %1, range %2, day %3, column %4, direction %5")
                                          .arg(c.list, c.range, c.ClickedDate.toString(Qt::ISODate))
                                          .arg(column)
                                          .arg(direction);
                if (got.title != expected.title || got.summary != expected.summary)
                    return QStringLiteral("title or boxes, ") + where;
                // After the first round the fresh list is still sorted by the previous column or
                // direction. Without a new build, ties could keep that order and differ from the
                // kept list.
                fresh.build(c);
                fresh.sort(column, direction);
                kept.sort(column, direction);
                if (kept.rows() != fresh.rows() || kept.rowCount() != fresh.rowCount())
                    return QStringLiteral("rows, ") + where;
            }
        }
    }
    return {};
}

} // namespace

class TestEventListKept : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void keptOccurrencesFollowEveryEdit()
    {
        ListFixture f;
        QRandomGenerator random(2525);
        generate(f, random);
        EventLists &e = f.store.events;
        // A copy taken before any edit. Putting it back near the end changes many records at once
        // and takes the count from 395 (400 + 1 - 5 - 1) to 400 again.
        const EventLists older = e;
        const int weekly = firstRecurring(e, QStringLiteral("Day"));
        const int monthly = firstRecurring(e, QStringLiteral("Month"));
        QVERIFY(weekly > 0 && monthly > 0);
        const std::vector<std::pair<const char *, std::function<void()>>> edits = {
            {"no edit", [] {}},
            {"date", [&] { e.EventDate.replace(3, QStringLiteral("2026/03/12")); }},
            {"recurrence", [&] { e.EventRecurrence.replace(4, QStringLiteral("Day")); }},
            {"weekdays", [&] { e.EventRepeatDaily.replace(weekly, QStringLiteral("FTFTFTF")); }},
            {"end", [&] { e.EventEnd.replace(weekly, kTrueText); }},
            {"end date", [&] { e.EventEndDate.replace(weekly, QStringLiteral("2026/03/20")); }},
            {"by the day of the month",
             [&] {
                 // The next steps build on this one: the rule goes by "Day", then by "Last" and
                 // "Day", then by "Last" and "Friday", and at last back to its own date. The
                 // number and day are edited while EventSameDate is false.
                 e.EventSameDate.replace(monthly, kFalseText);
                 e.EventRepeatDay.replace(monthly, QStringLiteral("Day"));
             }},
            {"repeat number", [&] { e.EventRepeatNumber.replace(monthly, QStringLiteral("Last")); }},
            {"repeat day", [&] { e.EventRepeatDay.replace(monthly, QStringLiteral("Friday")); }},
            {"same date", [&] { e.EventSameDate.replace(monthly, kTrueText); }},
            {"deleted", [&] { e.EventDescription.replace(11, kDeletedRecordMark); }},
            {"type", [&] { e.EventType.replace(12, QStringLiteral("Class")); }},
            {"reminder", [&] { e.EventReminder.replace(13, QStringLiteral("30 Days")); }},
            {"every field of one event",
             [&] {
                 const int i = 14;
                 e.EventDate.replace(i, QStringLiteral("2026/03/01"));
                 e.EventRecurrence.replace(i, QStringLiteral("Month"));
                 e.EventSameDate.replace(i, kTrueText);
                 e.EventEnd.replace(i, kFalseText);
                 e.EventDescription.replace(i, QStringLiteral("Monthly"));
             }},
            {"new event", [&] { f.addEvent({QStringLiteral("New"), QStringLiteral("Class"), QStringLiteral("None"),
                                            QStringLiteral("Day"), QStringLiteral("2026/03/02"),
                                            QStringLiteral("TFFFFFF")}); }},
            {"last events removed", [&] { e.truncate(e.count() - 5); }},
            {"a removal inside",
             [&] {
                 // An event is one row across parallel lists, so all of them must lose row 20
                 // together. Every later event then moves up by one, and what was kept for row 21
                 // now belongs to row 20.
                 for (FieldList *l : {&e.EventRecordNo, &e.EventID, &e.EventDate, &e.EventDescription, &e.EventType,
                                      &e.EventTime, &e.EventRecurrence, &e.EventSameDate, &e.EventRepeatNumber,
                                      &e.EventRepeatDay, &e.EventRepeatDaily, &e.EventEnd, &e.EventEndDate,
                                      &e.EventNotes, &e.EventReminder})
                     l->removeAt(20);
             }},
            {"all events replaced", [&] { e = older; }},
            {"no edit again", [] {}},
        };
        QList<ListChoices> choices;
        // Four ranges by three days make twelve choices. 10 and 11 March share a month while 10
        // February does not, so between builds the range sometimes moves to another month and
        // sometimes stays within it.
        for (const QString &range : {kRangeMonth, kRangeDay, kRangeWeek, kRangeYear}) {
            for (const QDate day : {kToday, kToday.addDays(1), kToday.addMonths(-1)})
                choices.append({day, kListAll, range, QStringLiteral("Spring")});
        }
        choices.append({kToday, kListClasses, kRangeMonth, QStringLiteral("Spring")});
        choices.append({kToday, kListOtherEvents, kRangeWeek, QStringLiteral("Spring")});
        // Made once, before the loop: a list made inside it would have nothing left from the step
        // before.
        EventList kept(f.store);
        for (const auto &[step, edit] : edits) {
            edit();
            const QString fault = compareWithFresh(kept, f.store, choices);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(step, fault)));
        }
    }
};

BRINDLECOVE_TEST_GUILESS_MAIN(TestEventListKept)

} // namespace tst_event_list_kept
#include "tst_event_list_kept.moc"
