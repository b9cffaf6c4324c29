/*
 * Drives NewEvent and EditEvent against a RecordStore and its Events.txt, with
 * ScriptedPlannerForms in place of the editor: a test queues the EventResult a user would have
 * entered, or queues nothing to cancel. An EventDrive writes the starting records and loads them,
 * and the tests then compare the lists in memory, the 1000-byte records in the file and the
 * parameters the editor was opened with. List positions and record numbers both start at 1.
 * Deletion takes the same path as an edit, with a special name as its only sign.
 */
#include "../core/record_test_fixture.h"
#include "event_flows.h"
#include "fake_planner_forms.h"
#include "record_store.h"
#include "test_main.h"
#include "test_support.h"

#include <QFile>
#include <QTest>

namespace tst_event_flows {

namespace {

// Differs from the event dates used below, so a stored date that came from the clock instead of
// the editor would fail its comparison.
const QDate kToday(2026, 3, 10);

// A one-off event record.
QByteArray onceRec(int no, const QByteArray &description, const QByteArray &date = "2008/03/29")
{
    // Record number and ID get the same digits, as in the records NewEvent stores.
    const QByteArray n = QByteArray::number(no);
    // Each entry is an offset, a length and a text. The fields follow one another without gaps, as
    // in 85 + 10 = 95, up to byte 980 of 1000. recordFields reads by the same layout, so the two
    // must change together.
    return recordOf(1000, '\0',
                    {{0, 5, n},
                     {5, 5, n},
                     {10, 15, date},
                     {25, 60, description},
                     {85, 10, "Birthday"},
                     {95, 10, "None"},
                     {105, 5, "None"},
                     {110, 5, "True"},
                     {115, 10, "First"},
                     {125, 10, "Day"},
                     {135, 10, "FFFFFFF"},
                     {145, 5, "False"},
                     {150, 15, date},
                     {165, 795, ""},
                     {960, 20, "None"}});
}

// A monthly event on "The Second Friday" of 8 March 2024, Monday and Friday
// ticked, no end (the end date shown kept all the same).
EventResult monthlyResult(const QString &name)
{
    EventResult r;
    r.TextBoxEvent = name;
    r.ComboType = QStringLiteral("Recreation");
    r.ComboTime = QStringLiteral("4:15 pm");
    r.ComboRemindMe = QStringLiteral("2 Days");
    r.TextBoxNotes = QStringLiteral("Gym\r\nShoes");
    r.StoreEventDate = QDate(2024, 3, 8);
    RecurrenceSettings &s = r.recurrence;
    s.Recurrence = Recurrence::Monthly;
    s.Weekdays = weekdaysOfMask(QStringLiteral("TFFFTFF"));
    s.Monthly = RepeatChoice{false, "Second", "Friday"};
    // Differs from the monthly choice in every part, so a record built from the wrong one cannot
    // match the expected "False", "Second", "Friday".
    s.Yearly = RepeatChoice{true, "Last", "Day"};
    s.EndOn = false;
    s.StoreEndDate = QDate(2024, 9, 8);
    return r;
}

// The date is not the day the tests pass to NewEvent along with this result, so finding 2026/04/01
// in a record shows that the date comes from the editor's result.
EventResult namedResult(const QString &name)
{
    EventResult r;
    r.TextBoxEvent = name;
    r.StoreEventDate = QDate(2026, 4, 1);
    r.recurrence.StoreEndDate = QDate(2026, 4, 1);
    return r;
}

// Adds the events to the RecordDrive fixture: it loads them on construction and reads them back
// both from the lists and from the raw file, so that a test can check that the two agree.
struct EventDrive : RecordDrive
{
    explicit EventDrive(const QByteArray &records = {})
    {
        // The file has to be written before LoadEvents reads it. Without records nothing is
        // written, and the store starts with no events.
        if (!records.isEmpty())
            write(QStringLiteral("Events.txt"), records);
        store.LoadEvents();
    }
    QByteArray eventsFile() const { return read(QStringLiteral("Events.txt")); }
    // Record 2 is bytes 1000 to 1999. Past the end of the file mid returns an empty array, so a
    // record that was not written shows up as a failed comparison.
    QByteArray recordBytes(int recordNo) const { return eventsFile().mid((recordNo - 1) * 1000, 1000); }
    // The list items of one event, in the order of the record's fields.
    QStringList itemsAt(int i) const
    {
        const EventLists &e = store.events;
        // The order is that of recordFields, notes before reminder, so one expected list can serve
        // for the lists and for the file.
        return {e.EventRecordNo.at(i),     e.EventID.at(i),           e.EventDate.at(i),
                e.EventDescription.at(i),  e.EventType.at(i),         e.EventTime.at(i),
                e.EventRecurrence.at(i),   e.EventSameDate.at(i),     e.EventRepeatNumber.at(i),
                e.EventRepeatDay.at(i),    e.EventRepeatDaily.at(i),  e.EventEnd.at(i),
                e.EventEndDate.at(i),      e.EventNotes.at(i),        e.EventReminder.at(i)};
    }
};

// The record's fields with trailing blanks and NULs removed, in record order.
QStringList recordFields(const QByteArray &record)
{
    const int layout[][2] = {{0, 5},    {5, 5},    {10, 15},  {25, 60},   {85, 10},
                             {95, 10},  {105, 5},  {110, 5},  {115, 10},  {125, 10},
                             {135, 10}, {145, 5},  {150, 15}, {165, 795}, {960, 20}};
    QStringList fields;
    for (const auto &f : layout) {
        QByteArray text = record.mid(f[0], f[1]);
        // Only the end is stripped, since leading blanks belong to the value. Blanks typed at the
        // end of a text cannot be told from padding and go as well.
        while (text.endsWith(' ') || text.endsWith('\0'))
            text.chop(1);
        fields.append(QString::fromLatin1(text));
    }
    return fields;
}

} // namespace

// The fixed clock is a member, so it lives as long as the test object and covers all the tests.
// Each test builds its own EventDrive and forms, so none depends on what another one stored.
class TestEventFlows : public QObject
{
    Q_OBJECT

    ScopedFixedClock m_clock{QDateTime(kToday, QTime(8, 0))};

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void cancelledEditorChangesNothing_data();
    void cancelledEditorChangesNothing();
    void newEventIsAppendedAndStored();
    void failedAppendLeavesListsAsTheyWere();
    void editOpensEditorWithTheStoredEvent();
    void editReplacesInPlaceAndRewritesTheRecord();
    void deleteIsStoredAsAnEditAndSkippedAtNextLoad();
    void editOutsideTheListsOpensNothing();
};

void TestEventFlows::cancelledEditorChangesNothing_data()
{
    QTest::addColumn<bool>("edit");
    QTest::newRow("new") << false;
    QTest::newRow("edit") << true;
}

void TestEventFlows::cancelledEditorChangesNothing()
{
    QFETCH(bool, edit);
    EventDrive d(eventRec(1) + eventRec(2, "Recital"));
    const QByteArray before = d.eventsFile();
    ScriptedPlannerForms forms; // nothing queued: the editor is cancelled

    const bool stored = edit ? EditEvent(d.store, forms, 2) : NewEvent(d.store, forms, QDate(2026, 4, 1));
    QVERIFY(!stored);
    // One request shows that the flow got as far as the editor. Without this check an early
    // return, as for a position outside the lists, would pass too.
    QCOMPARE(forms.eventAsked.size(), 1);
    QCOMPARE(d.store.events.count(), 2);
    QCOMPARE(d.itemsAt(2)[3], QStringLiteral("Recital"));
    QCOMPARE(d.store.NextEventRecord(), 3);
    QCOMPARE(d.eventsFile(), before);
    // Loading alone does not mark the file as changed, and neither does a cancelled editor.
    QVERIFY(!d.store.changed(RecordFile::Events));
}

void TestEventFlows::newEventIsAppendedAndStored()
{
    EventDrive d(eventRec(1) + eventRec(2));
    ScriptedPlannerForms forms;
    // The name has blanks at both ends to show what happens to each: the list keeps both, the file
    // only the leading ones.
    forms.queueEvent(monthlyResult(QStringLiteral("  Swim club ")));

    // The selected day is only what the editor is opened with. The result carries 8 March 2024,
    // and that is the date stored.
    QVERIFY(NewEvent(d.store, forms, QDate(2026, 3, 20)));

    // The editor opened compact on the selected day.
    const EventParams &asked = forms.eventAsked.first();
    QCOMPARE(asked.EditMode, DialogMode::New);
    QVERIFY(asked.FormSmall);
    QCOMPARE(asked.ClickedDate, QDate(2026, 3, 20));

    // Record number and ID are the counter before the save; it moves on.
    // A monthly event stores its monthly setting, the ticks, and the end date
    // although it has no end.
    const QStringList expected = {"3",        "3",       "2024/03/08", "  Swim club ", "Recreation",
                                  "4:15 pm",  "Month",   "False",      "Second",       "Friday",
                                  "TFFFTFF",  "False",   "2024/09/08", "Gym\r\nShoes", "2 Days"};
    QCOMPARE(d.store.NextEventRecord(), 4);
    QCOMPARE(d.store.events.count(), 3);
    QCOMPARE(d.itemsAt(3), expected);
    // Two records were there and one was added: 3 * 1000 bytes. A record of any other length would
    // shift the ones appended after it.
    QCOMPARE(d.eventsFile().size(), 3000);
    QStringList inFile = expected;
    inFile[3] = QStringLiteral("  Swim club"); // trailing blanks are the field's padding
    QCOMPARE(recordFields(d.recordBytes(3)), inFile);
    QVERIFY(d.store.changed(RecordFile::Events));

    // An empty file: the first event is record 1.
    EventDrive empty;
    // The same forms object serves a second store here. It adds another entry to eventAsked, which
    // is why the first one is checked before this point.
    forms.queueEvent(namedResult(QStringLiteral("First")));
    QVERIFY(NewEvent(empty.store, forms, kToday));
    QCOMPARE(empty.itemsAt(1).mid(0, 2), QStringList({"1", "1"}));
    QCOMPARE(empty.store.NextEventRecord(), 2);
}

void TestEventFlows::failedAppendLeavesListsAsTheyWere()
{
    EventDrive d(eventRec(1));
    // Without write permission the append fails while the file can still be read. This needs an
    // account that is bound by file permissions; root on Unix can write all the same.
    QVERIFY(QFile::setPermissions(d.path(QStringLiteral("Events.txt")), QFileDevice::ReadOwner));
    ScriptedPlannerForms forms;
    forms.queueEvent(namedResult(QStringLiteral("Lost")));

    // The dialog was not cancelled: the caller still redraws.
    QVERIFY(NewEvent(d.store, forms, kToday));
    QCOMPARE(d.messages.count(), 1);
    QVERIFY(d.messages.last().text.contains(QStringLiteral("Error writing the file: Events.txt")));
    const EventLists &e = d.store.events;
    // The lists run in parallel, one position per event. If a single one kept an entry of the
    // failed event, later events would be read with fields of different records, so every list is
    // counted.
    for (const FieldList *list :
         {&e.EventRecordNo, &e.EventID, &e.EventDate, &e.EventDescription, &e.EventType, &e.EventTime,
          &e.EventRecurrence, &e.EventSameDate, &e.EventRepeatNumber, &e.EventRepeatDay, &e.EventRepeatDaily,
          &e.EventEnd, &e.EventEndDate, &e.EventNotes, &e.EventReminder})
        QCOMPARE(list->count(), 1);
    // The number must not move on either: the file still holds one record, and record 2 has to be
    // the next one written.
    QCOMPARE(d.store.NextEventRecord(), 2);

    // Once the file can be written again the next event takes that number.
    QVERIFY(QFile::setPermissions(d.path(QStringLiteral("Events.txt")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    forms.queueEvent(namedResult(QStringLiteral("Kept")));
    QVERIFY(NewEvent(d.store, forms, kToday));
    // "Lost" is not tried again. "Kept" stands at position 2 in the lists and directly after
    // record 1 in the file, so the failed attempt left nothing in between.
    QCOMPARE(d.itemsAt(2).mid(0, 4), QStringList({"2", "2", "2026/04/01", "Kept"}));
    QCOMPARE(recordFields(d.recordBytes(2)).mid(0, 4), QStringList({"2", "2", "2026/04/01", "Kept"}));
}

void TestEventFlows::editOpensEditorWithTheStoredEvent()
{
    // The event date is written with dots and the end date with dashes, unlike the slashes
    // NewEvent stores. Both must still reach the editor as valid dates.
    EventDrive d(eventRec(1, "Practice", "2008.03.29", "2008-12-31") + onceRec(2, "Birthday party"));
    ScriptedPlannerForms forms;
    // Nothing is queued, so both editors are cancelled. Only the parameters they were opened with
    // matter here.
    EditEvent(d.store, forms, 1);
    EditEvent(d.store, forms, 2);
    QCOMPARE(forms.eventAsked.size(), 2);

    // A weekly event opens expanded.
    const EventParams &p = forms.eventAsked.first();
    QCOMPARE(p.EditMode, DialogMode::Edit);
    QVERIFY(!p.FormSmall);
    QCOMPARE(p.tempEventDate, QDate(2008, 3, 29));
    QCOMPARE(p.tempEventDescription, QStringLiteral("Practice"));
    QCOMPARE(p.tempEventType, QStringLiteral("Personal"));
    QCOMPARE(p.tempEventTime, QStringLiteral("7:30 pm"));
    QCOMPARE(p.tempEventReminder, QStringLiteral("1 Day"));
    const StoredRecurrence &r = p.tempEventRecurrence;
    // A weekly event is stored with the text "Day", and its ticks are in RepeatDaily. The "Day" in
    // RepeatDay is something else: with "First" it forms the repeat choice, which the record holds
    // for a weekly event too.
    QCOMPARE(r.Recurrence, QStringLiteral("Day"));
    QCOMPARE(r.SameDate, QStringLiteral("False"));
    QCOMPARE(r.RepeatNumber, QStringLiteral("First"));
    QCOMPARE(r.RepeatDay, QStringLiteral("Day"));
    QCOMPARE(r.RepeatDaily, QStringLiteral("TFTFTFF"));
    QCOMPARE(r.End, QStringLiteral("True"));
    QCOMPARE(r.EndDate, QDate(2008, 12, 31));
    QCOMPARE(p.tempEventNotes, QStringLiteral("bring tickets"));

    // A one-off event opens compact.
    QVERIFY(forms.eventAsked.last().FormSmall);
    QCOMPARE(forms.eventAsked.last().tempEventRecurrence.Recurrence, QStringLiteral("None"));
}

void TestEventFlows::editReplacesInPlaceAndRewritesTheRecord()
{
    // The edited event has a neighbour on each side, so a write that starts too early or runs too
    // long is noticed.
    EventDrive d(onceRec(1, "One") + onceRec(2, "Two") + onceRec(3, "Three"));
    const QByteArray before = d.eventsFile();
    ScriptedPlannerForms forms;
    forms.queueEvent(monthlyResult(QStringLiteral("Two, changed")));

    QVERIFY(EditEvent(d.store, forms, 2));

    // Same place, same record number and ID; the neighbours are untouched.
    const QStringList expected = {"2",       "2",     "2024/03/08", "Two, changed", "Recreation",
                                  "4:15 pm", "Month", "False",      "Second",       "Friday",
                                  "TFFFTFF", "False", "2024/09/08", "Gym\r\nShoes", "2 Days"};
    QCOMPARE(d.store.events.count(), 3);
    QCOMPARE(d.itemsAt(1)[3], QStringLiteral("One"));
    QCOMPARE(d.itemsAt(3)[3], QStringLiteral("Three"));
    QCOMPARE(d.itemsAt(2), expected);
    // Three records give 4 as the next number, and an edit does not use one up.
    QCOMPARE(d.store.NextEventRecord(), 4);
    const QByteArray after = d.eventsFile();
    QCOMPARE(after.size(), 3000);
    // Bytes 0 to 999 and 2000 to 2999 are compared raw, padding included, so rewriting a neighbour
    // with equal fields but other padding would also fail.
    QCOMPARE(after.left(1000), before.left(1000));
    QCOMPARE(after.mid(2000), before.mid(2000));
    QCOMPARE(recordFields(after.mid(1000, 1000)), expected);
}

void TestEventFlows::deleteIsStoredAsAnEditAndSkippedAtNextLoad()
{
    EventDrive d(onceRec(1, "Keep") + onceRec(2, "Drop"));
    ScriptedPlannerForms forms;
    // Deleting is an edit whose result has the mark as its name. ValidateEvent refuses that name
    // for an event that is entered, which keeps it free for this use.
    EventResult r = namedResult(kDeletedRecordMark);
    forms.queueEvent(r);
    QVERIFY(EditEvent(d.store, forms, 2));

    QCOMPARE(recordFields(d.recordBytes(2))[3], QStringLiteral("DELETED RECORD"));
    // The deleted event keeps its place until the next start.
    QCOMPARE(d.store.events.count(), 2);

    // A second store on the same paths stands for the next start: it knows only what the file
    // holds.
    RecordStore reloaded(d.paths);
    QVERIFY(reloaded.LoadEvents());
    QCOMPARE(reloaded.events.count(), 1);
    QCOMPARE(reloaded.events.EventDescription.at(1), QStringLiteral("Keep"));
    // One event is left, yet the next number is 3. The deleted record still takes up bytes 1000 to
    // 1999, so numbering follows the records in the file and not the length of the lists.
    QCOMPARE(reloaded.NextEventRecord(), 3);
}

void TestEventFlows::editOutsideTheListsOpensNothing()
{
    EventDrive d(onceRec(1, "Only"));
    ScriptedPlannerForms forms;
    // With one event the only valid position is 1. The calls try the values just below and just
    // above it, and both must return false before an editor is opened.
    QVERIFY(!EditEvent(d.store, forms, 0));
    QVERIFY(!EditEvent(d.store, forms, 2));
    QVERIFY(forms.eventAsked.isEmpty());
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestEventFlows)

} // namespace tst_event_flows
#include "tst_event_flows.moc"
