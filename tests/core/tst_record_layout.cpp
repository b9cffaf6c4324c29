// The layout tables of the seven record files: each covers its record from
// the first byte to the last without a gap or an overlap, and names every
// field list of its record type once; a record written through the writers
// with every field full gives each field back through the loaders.

#include "record_layout.h"
#include "record_store.h"
#include "record_test_fixture.h"
#include "test_main.h"

#include <QTest>

namespace tst_record_layout {

namespace {

// The record store's lists of a layout's record type.
TermLists &listsOf(RecordStore &s, const RecordLayout<TermLists> &) { return s.terms; }
// The layout argument is not used, only its type: it selects the overload, so the generic lambdas
// below can get the matching lists from whatever layout they are given. A new record type needs
// its own overload, or those lambdas do not compile.
ClassLists &listsOf(RecordStore &s, const RecordLayout<ClassLists> &) { return s.classes; }
AssignmentLists &listsOf(RecordStore &s, const RecordLayout<AssignmentLists> &) { return s.assignments; }
StudySessionLists &listsOf(RecordStore &s, const RecordLayout<StudySessionLists> &) { return s.studySessions; }
NoteLists &listsOf(RecordStore &s, const RecordLayout<NoteLists> &) { return s.notes; }
TaskLists &listsOf(RecordStore &s, const RecordLayout<TaskLists> &) { return s.tasks; }
EventLists &listsOf(RecordStore &s, const RecordLayout<EventLists> &) { return s.events; }

// The numbers of the test's records, linked as the loaders need them: the
// class is in term 21001, which is active; the assignment is in that class;
// its session and its note link to it.
QString numberOf(RecordFile file, const QString &name)
{
    struct Number
    {
        RecordFile file;
        const char *name;
        const char *value;
    };
    // Links repeat the ID they point to: the class has TermLink 21001, the assignment ClassLink
    // 21002, the session and the note LinkID 21004. Within one record no number occurs twice, so
    // swapped number fields still show. All stay below 32767.
    static const Number numbers[] = {
        {RecordFile::Terms, "ID", "21001"},
        {RecordFile::Classes, "ID", "21002"},
        {RecordFile::Classes, "TermLink", "21001"},
        {RecordFile::Assignments, "RecordNo", "21003"},
        {RecordFile::Assignments, "ID", "21004"},
        {RecordFile::Assignments, "ClassLink", "21002"},
        {RecordFile::StudySessions, "RecordNo", "21005"},
        {RecordFile::StudySessions, "LinkID", "21004"},
        {RecordFile::Notes, "RecordNo", "1"},
        {RecordFile::Notes, "LinkID", "21004"},
        {RecordFile::Tasks, "RecordNo", "21007"},
        {RecordFile::Tasks, "ID", "21008"},
        {RecordFile::Events, "RecordNo", "21009"},
        {RecordFile::Events, "ID", "21010"},
    };
    for (const Number &n : numbers) {
        if (n.file == file && name == QLatin1String(n.name))
            return QString::fromLatin1(n.value);
    }
    // A number field without a row in the table comes out empty, and its round trip then proves
    // little. A new number field needs a row above.
    return {};
}

// The text of field `index` of the test's record of `file`: as wide as the
// field, ending in a byte that is not a blank, and unlike every other
// field's, so that a field written or read in a neighbour's place shows.
template<typename Lists>
QString valueOf(RecordFile file, const FieldLayout<Lists> &f, int index)
{
    const QString name = QString::fromLatin1(f.name);
    switch (f.kind) {
    case FieldKind::Number:
        return numberOf(file, name);
    case FieldKind::Date:
        // The index makes two dates in one record differ: field 2 gets 2031/07/12, field 12 gets
        // 2031/07/22. July ends at 31, so this works up to index 21; beyond that the date is
        // invalid and its text empty.
        return QDate(2031, 7, 10 + index).toString(QStringLiteral("yyyy/MM/dd"));
    case FieldKind::Text:
    case FieldKind::LongText:
        break;
    case FieldKind::Spare:
        return {};
    }
    // The name, an accented letter and a euro sign come first, then letters up to the width. The
    // last place goes to a capital for the index. With the name "Type", width 12 and index 3 the
    // result is "Type é€ ijkD". The euro sign is not in Latin-1, so a plain Latin-1 conversion
    // would lose it. In a field of width 1 only the capital is left.
    QString text = name + QStringLiteral(" \u00e9\u20ac ");
    while (text.size() < f.width)
        text += QChar(u'a' + char16_t(text.size() % 26));
    text.truncate(f.width - 1);
    return text + QChar(u'A' + char16_t(index));
}

template<typename Lists>
QString valueOf(RecordFile file, const RecordLayout<Lists> &layout, FieldList Lists::*list)
{
    // The reference must point into layout.fields itself: the index is found by subtracting the
    // array's start from the field's address, and a copy would make that meaningless. The same
    // index comes from the loop in writtenRecordReadsBack(), so both sides compute the same text.
    const FieldLayout<Lists> &f = layout.field(list);
    return valueOf(file, f, int(&f - layout.fields.data()));
}

// Writes one record of every file through the store's writers, each field
// with its valueOf().
void writeEveryFile(RecordStore &s)
{
    // Terms and classes go straight into the store's lists and are saved together, while the
    // record types below pass through edit buffers or work lists. Fields without a list have
    // nothing to append to and are skipped.
    for (const FieldLayout<TermLists> &f : kTermRecord.fields) {
        if (f.list)
            (s.terms.*(f.list)).append(valueOf(RecordFile::Terms, kTermRecord, f.list));
    }
    for (const FieldLayout<ClassLists> &f : kClassRecord.fields) {
        if (f.list)
            (s.classes.*(f.list)).append(valueOf(RecordFile::Classes, kClassRecord, f.list));
    }
    // A failing QVERIFY returns from this helper only, not from the test that called it. The
    // caller therefore asks currentTestFailed() before it goes on.
    QVERIFY(s.SaveTermsAndClasses());

    using A = AssignmentLists;
    const auto assignment = [](FieldList A::*list) {
        return valueOf(RecordFile::Assignments, kAssignmentRecord, list);
    };
    AssignmentBuffer &a = s.CurrentAssignment;
    a.CurrentAssignmentRecordNo = assignment(&A::AssignmentRecordNo);
    a.CurrentAssignmentID = assignment(&A::AssignmentID);
    a.CurrentAssignmentClassLink = assignment(&A::AssignmentClassLink);
    // The buffer holds a QDate, so the text is parsed here and the writer has to turn it back into
    // the same yyyy/MM/dd form. A date that fails to parse would show up as a mismatch on reading
    // back.
    a.CurrentAssignmentDate = QDate::fromString(assignment(&A::AssignmentDate), QStringLiteral("yyyy/MM/dd"));
    a.CurrentAssignmentType = assignment(&A::AssignmentType);
    a.CurrentAssignmentDifficulty = assignment(&A::AssignmentDifficulty);
    a.CurrentAssignmentEstTime = assignment(&A::AssignmentEstTime);
    a.CurrentAssignmentDescription = assignment(&A::AssignmentDescription);
    a.CurrentAssignmentDone = assignment(&A::AssignmentDone);
    a.CurrentAssignmentGrade = assignment(&A::AssignmentGrade);
    a.CurrentAssignmentWeight = assignment(&A::AssignmentWeight);
    a.CurrentAssignmentReminder = assignment(&A::AssignmentReminder);
    QVERIFY(s.SaveAssignmentRecord(0));

    using S = StudySessionLists;
    const auto session = [](FieldList S::*list) {
        return valueOf(RecordFile::StudySessions, kStudySessionRecord, list);
    };
    // Sessions are saved from a set of parallel lists and not from a single-record buffer. Each of
    // the four gets one entry, which keeps them the same length.
    StudySessionWorkSet &w = s.StudySessionWork;
    w.StudySessionWorkRecordNo.append(session(&S::StudySessionRecordNo));
    w.StudySessionWorkLinkID.append(session(&S::StudySessionLinkID));
    w.StudySessionWorkLength.append(session(&S::StudySessionLength));
    w.StudySessionWorkDate.append(session(&S::StudySessionDate));
    QVERIFY(s.SaveStudySessionRecord(0, 1));

    // The note text has no list, so it cannot be named by a member pointer as the other fields
    // are. Its layout comes from longText() and its index from its address in the field array.
    const FieldLayout<NoteLists> &text = kNoteRecord.longText();
    s.CurrentNote = NoteBuffer{valueOf(RecordFile::Notes, kNoteRecord, &NoteLists::NoteRecordNo),
                               valueOf(RecordFile::Notes, kNoteRecord, &NoteLists::NoteLinkID),
                               valueOf(RecordFile::Notes, text, int(&text - kNoteRecord.fields.data()))};
    QVERIFY(s.SaveNoteRecord(0));

    using T = TaskLists;
    const auto task = [](FieldList T::*list) { return valueOf(RecordFile::Tasks, kTaskRecord, list); };
    TaskBuffer &t = s.CurrentTask;
    t.CurrentTaskRecordNo = task(&T::TaskRecordNo);
    t.CurrentTaskID = task(&T::TaskID);
    t.CurrentTaskDescription = task(&T::TaskDescription);
    t.CurrentTaskDateExists = task(&T::TaskDateExists);
    t.CurrentTaskDate = QDate::fromString(task(&T::TaskDate), QStringLiteral("yyyy/MM/dd"));
    t.CurrentTaskType = task(&T::TaskType);
    t.CurrentTaskPriority = task(&T::TaskPriority);
    t.CurrentTaskDone = task(&T::TaskDone);
    t.CurrentTaskNotes = task(&T::TaskNotes);
    t.CurrentTaskReminder = task(&T::TaskReminder);
    QVERIFY(s.SaveTaskRecord(0));

    using E = EventLists;
    const auto event = [](FieldList E::*list) { return valueOf(RecordFile::Events, kEventRecord, list); };
    EventBuffer &e = s.CurrentEvent;
    e.CurrentEventRecordNo = event(&E::EventRecordNo);
    e.CurrentEventID = event(&E::EventID);
    e.CurrentEventDate = QDate::fromString(event(&E::EventDate), QStringLiteral("yyyy/MM/dd"));
    e.CurrentEventDescription = event(&E::EventDescription);
    e.CurrentEventType = event(&E::EventType);
    e.CurrentEventTime = event(&E::EventTime);
    e.CurrentEventRecurrence = event(&E::EventRecurrence);
    e.CurrentEventSameDate = event(&E::EventSameDate);
    e.CurrentEventRepeatNumber = event(&E::EventRepeatNumber);
    e.CurrentEventRepeatDay = event(&E::EventRepeatDay);
    e.CurrentEventRepeatDaily = event(&E::EventRepeatDaily);
    e.CurrentEventEnd = event(&E::EventEnd);
    // The end date has another index than the event's own date and so another day of July; a
    // mix-up of the two shows when they are read back.
    e.CurrentEventEndDate = QDate::fromString(event(&E::EventEndDate), QStringLiteral("yyyy/MM/dd"));
    e.CurrentEventNotes = event(&E::EventNotes);
    e.CurrentEventReminder = event(&E::EventReminder);
    QVERIFY(s.SaveEventRecord(0));
}

} // namespace

class TestRecordLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void fieldsTileTheRecord_data();
    void fieldsTileTheRecord();
    // Both tests run over the same seven files. The length and spare columns are simply not
    // fetched by the second one.
    void writtenRecordReadsBack_data() { fieldsTileTheRecord_data(); }
    void writtenRecordReadsBack();
};

void TestRecordLayout::fieldsTileTheRecord_data()
{
    QTest::addColumn<RecordFile>("file");
    QTest::addColumn<int>("length");
    // The byte expected in layout.spare: a blank for terms and classes, a zero byte for the other
    // five files.
    QTest::addColumn<char>("spare");
    QTest::newRow("Terms.txt") << RecordFile::Terms << 100 << ' ';
    QTest::newRow("Classes.txt") << RecordFile::Classes << 615 << ' ';
    QTest::newRow("Assignments.txt") << RecordFile::Assignments << 160 << '\0';
    QTest::newRow("StudySessions.txt") << RecordFile::StudySessions << 55 << '\0';
    QTest::newRow("Notes.txt") << RecordFile::Notes << 1500 << '\0';
    QTest::newRow("Tasks.txt") << RecordFile::Tasks << 1000 << '\0';
    QTest::newRow("Events.txt") << RecordFile::Events << 1000 << '\0';
}

void TestRecordLayout::fieldsTileTheRecord()
{
    QFETCH(RecordFile, file);
    QFETCH(int, length);
    QFETCH(char, spare);
    // The row's tag is itself the expected file name, so renaming a row breaks this check.
    QCOMPARE(recordFileName(file), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(recordLength(file), length);
    withRecordLayout(file, [&](const auto &layout) {
        using Lists = std::remove_cvref_t<decltype(listsOf(std::declval<RecordStore &>(), layout))>;
        QCOMPARE(layout.spare, spare);
        // end is where the next field has to begin. Two fields of width 5 and 10 must start at 0
        // and 5 and leave end at 15. One equality thus catches a gap, an overlap and fields out of
        // order.
        int end = 0;
        int longTexts = 0;
        // Collects the lists met so far. No list may occur twice, and at the end their number must
        // equal the number of lists in the record type; together this means that each is named
        // exactly once. That number is worked out from sizeof, which holds only while the record
        // type consists of FieldList members and nothing else.
        QList<FieldList Lists::*> listed;
        for (const auto &f : layout.fields) {
            const QByteArray where = QByteArray(f.name) + " at " + QByteArray::number(f.offset);
            QVERIFY2(f.offset == end, where.constData());
            // A field of width 0 would pass the offset check and leave end unchanged, so it needs
            // a check of its own.
            QVERIFY2(f.width > 0, where.constData());
            end = f.end();
            longTexts += f.kind == FieldKind::LongText;
            // Spare fields are listed nowhere; every other field but the note
            // text has a list of its own.
            if (f.kind == FieldKind::Spare)
                QVERIFY2(!f.list, where.constData());
            else if (f.kind != FieldKind::LongText)
                QVERIFY2(f.list, where.constData());
            if (f.list) {
                QVERIFY2(!listed.contains(f.list), where.constData());
                listed.append(f.list);
            }
            if (f.kind == FieldKind::Number)
                QVERIFY2(f.width == 5, where.constData()); // "32767", "-1"
        }
        // The offset checks do not see bytes left over after the last field; this one does.
        QCOMPARE(end, length);
        // longText() hands back a single field, so a layout may have no more than one.
        QVERIFY(longTexts <= 1);
        // Every list of the record type is in the table.
        QCOMPARE(qsizetype(listed.size()), qsizetype(sizeof(Lists) / sizeof(FieldList)));
    });
}

void TestRecordLayout::writtenRecordReadsBack()
{
    QFETCH(RecordFile, file);
    RecordDrive d;
    // All files are written for each row, not just the one under test, because assignments,
    // sessions and notes link to records in other files.
    writeEveryFile(d.store);
    if (QTest::currentTestFailed())
        return;

    // A second store on the same paths starts without the values just written, so what it holds
    // afterwards came from the files.
    RecordStore loaded(d.paths);
    QVERIFY(loaded.LoadTermsAndClasses());
    // The term has to be made active after the terms are loaded and before the assignments are,
    // since the test's class, and through it the assignment, belongs to this term.
    loaded.ActiveTermID = numberOf(RecordFile::Terms, QStringLiteral("ID")).toInt();
    QVERIFY(loaded.LoadAssignmentsNotesAndStudySessions());
    QVERIFY(loaded.LoadTasks());
    QVERIFY(loaded.LoadEvents());
    QCOMPARE(d.messages.count(), 0);
    // The file must be exactly one record long, with nothing before or after it.
    QCOMPARE(d.read(recordFileName(file)).size(), recordLength(file));

    withRecordLayout(file, [&](const auto &layout) {
        auto &lists = listsOf(loaded, layout);
        QCOMPARE(lists.count(), 1);
        // Counting by index is deliberate: valueOf() builds the index into its text and dates, so
        // i must be the field's place in the layout. The single record is found at position 1, not
        // 0.
        for (int i = 0; i < int(layout.fields.size()); ++i) {
            const auto &f = layout.fields[size_t(i)];
            if (f.list)
                QCOMPARE((lists.*(f.list)).at(1), valueOf(file, f, i));
        }
    });
    // The loop above passes over the note text because it has no list. It is fetched separately
    // into CurrentNote and compared in full.
    if (file == RecordFile::Notes) {
        QVERIFY(loaded.ReadNoteRecord(1));
        const FieldLayout<NoteLists> &text = kNoteRecord.longText();
        QCOMPARE(loaded.CurrentNote.CurrentNoteText,
                 valueOf(file, text, int(&text - kNoteRecord.fields.data())));
    }
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestRecordLayout)

} // namespace tst_record_layout
#include "tst_record_layout.moc"
