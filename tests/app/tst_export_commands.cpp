#include "../export/fake_export_dialogs.h"
#include "app_fixture.h"

#include <QAction>
#include <QTest>

class TestExportCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void printScreenPrintsTheWindowOncePerCopy();
};

void TestExportCommands::printScreenPrintsTheWindowOncePerCopy()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    FakeExportDialogs dialogs;
    QVERIFY(w.MenuPrintScreen->isEnabled());

    w.MenuPrintScreen->trigger(); // cancelled
    QVERIFY(!QFile::exists(dialogs.pdfPath()));

    dialogs.printCopies(3);
    w.MenuPrintScreen->trigger();
    QCOMPARE(dialogs.printRequests.size(), 2);
    QCOMPARE(planner.messages.count(), 0);
    QCOMPARE(dialogs.printedPages(), 3);
}

QTEST_MAIN(TestExportCommands)
#include "tst_export_commands.moc"
