/*
 * RecordingFlows turns an EditRecord call into a text with the editor's name and the record's
 * index, which shows where each reminder kind leads. Kinds travel through the table as int and are
 * cast back; comparing the whole list also rules out a second call.
 */
#include "list_fixture.h"
#include "test_main.h"

#include <QtTest>

namespace tst_list_flows {

class TestListFlows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reminderKindOpensItsEditor_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("call");
        QTest::newRow("homework") << int(ReminderKind::Homework) << QStringLiteral("EditAssignment 7");
        QTest::newRow("task") << int(ReminderKind::Task) << QStringLiteral("EditTask 7");
        QTest::newRow("event") << int(ReminderKind::Event) << QStringLiteral("EditEvent 7");
    }
    void reminderKindOpensItsEditor()
    {
        QFETCH(int, kind);
        QFETCH(QString, call);
        RecordingFlows flows;
        flows.EditRecord(ReminderKind(kind), 7);
        QCOMPARE(flows.calls, QStringList{call});
    }
};

BRINDLECOVE_TEST_GUILESS_MAIN(TestListFlows)

} // namespace tst_list_flows
#include "tst_list_flows.moc"
