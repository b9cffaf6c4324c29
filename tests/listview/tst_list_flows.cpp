#include "list_flows.h"

#include <QtTest>

namespace {

class RecordingFlows : public ListFlows
{
public:
    void EditAssignment(int i) override { calls << QStringLiteral("EditAssignment %1").arg(i); }
    void NewAssignment() override { calls << QStringLiteral("NewAssignment"); }
    void EditTask(int i) override { calls << QStringLiteral("EditTask %1").arg(i); }
    void NewTask() override { calls << QStringLiteral("NewTask"); }
    void EditEvent(int i) override { calls << QStringLiteral("EditEvent %1").arg(i); }
    void NewEvent() override { calls << QStringLiteral("NewEvent"); }

    QStringList calls;
};

} // namespace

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

QTEST_GUILESS_MAIN(TestListFlows)
#include "tst_list_flows.moc"
