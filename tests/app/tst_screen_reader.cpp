// What a screen reader reads of the list over the desktop's accessibility
// bus (AT-SPI): the planner runs on X with Qt's bridge on, and a reader
// written with pyatspi reads the list's table in every mode. The rows must be
// the ones the list shows, with the texts Qt's own accessibility gives them.
//
// Runs under `own_session.sh xvfb-run` (tests/app/CMakeLists.txt): the
// session bus starts the accessibility bus and its registry when asked.

#include "../core/record_test_fixture.h"
#include "app_fixture.h"
#include "test_main.h"

#include "accessibility.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace tst_screen_reader {

namespace {

// Term "Spring 2026" with class "Algebra", three assignments (one done), two
// sessions, two tasks and two events around 2026/03/10.
void writeRecords(const StartedPlanner &p)
{
    p.drive.initPaths();
    p.drive.writeDataFile(QStringLiteral("Terms.txt"), termRec("1", "Spring 2026", "2026/01/12", "2026/05/29"));
    p.drive.writeDataFile(QStringLiteral("Classes.txt"), classRec("1", "1", "Algebra"));
    p.drive.writeDataFile(QStringLiteral("Assignments.txt"),
                          assignmentRec(1, "1", "Worksheet 4", "2026/03/10")
                              + assignmentRec(2, "1", "Chapter 7 review", "2026/03/12")
                              + assignmentRec(3, "1", "Quiz prep", "2026/03/11"));
    p.drive.writeDataFile(QStringLiteral("StudySessions.txt"),
                          sessionRec(1, "1", "2026/03/09") + sessionRec(2, "2", "2026/03/10"));
    p.drive.writeDataFile(QStringLiteral("Tasks.txt"),
                          taskRec(1, "Buy printer paper", "2026/03/10") + taskRec(2, "Return library books", "2026/03/11"));
    p.drive.writeDataFile(QStringLiteral("Events.txt"),
                          eventRec(1, "Band practice", "2026/03/10") + eventRec(2, "Dentist", "2026/03/13"));
}

// The table of `iface` as Qt's accessibility gives it.
QJsonObject qtTable(QAccessibleInterface *iface)
{
    QAccessibleTableInterface *table = iface->tableInterface();
    QJsonArray headers, cells, checked;
    for (int c = 0; c < table->columnCount(); ++c)
        headers.append(table->columnDescription(c));
    for (int r = 0; r < table->rowCount(); ++r) {
        QJsonArray texts, ticks;
        for (int c = 0; c < table->columnCount(); ++c) {
            QAccessibleInterface *cell = table->cellAt(r, c);
            texts.append(cell ? cell->text(QAccessible::Name) : QString());
            ticks.append(cell && cell->state().checked);
        }
        cells.append(texts);
        checked.append(ticks);
    }
    return {{QStringLiteral("rows"), table->rowCount()},
            {QStringLiteral("columns"), table->columnCount()},
            {QStringLiteral("headers"), headers},
            {QStringLiteral("cells"), cells},
            {QStringLiteral("checked"), checked}};
}

// Runs the reader while the planner answers it; its tables, or an error.
QJsonArray readOverTheBus(QString *error)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(BRINDLECOVE_READ_TABLE), QCoreApplication::applicationName()});
    if (!reader.waitForStarted()) {
        *error = QStringLiteral("the reader did not start");
        return {};
    }
    // The planner must go on answering the reader's calls while it reads.
    if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 60000)) {
        reader.kill();
        reader.waitForFinished();
        *error = QStringLiteral("the reader took over a minute");
        return {};
    }
    const QByteArray out = reader.readAllStandardOutput();
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        *error = QString::fromUtf8(reader.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(out).array();
}

} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs X and the accessibility bus: run through ctest");
        if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("needs a D-Bus session: run through ctest");
        QCoreApplication::setApplicationName(QStringLiteral("brindlecove-screen-reader-test"));
        useTestLocale();
        installFontSubstitutions();
        installAccessibility();
    }

    void theListReachesTheReader_data()
    {
        QTest::addColumn<ViewMode>("mode");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("text"); // a text one of the rows shows
        QTest::newRow("homework") << ViewMode::Homework << 3 << QStringLiteral("Chapter 7 review");
        QTest::newRow("study sessions") << ViewMode::StudySessions << 2 << QStringLiteral("Worksheet 4");
        QTest::newRow("tasks") << ViewMode::Tasks << 2 << QStringLiteral("Return library books");
        QTest::newRow("events") << ViewMode::Events << -1 << QStringLiteral("Dentist");
        QTest::newRow("reminders") << ViewMode::Reminders << -1 << QStringLiteral("Buy printer paper");
    }

    void theListReachesTheReader()
    {
        QFETCH(ViewMode, mode);
        QFETCH(int, rows);
        QFETCH(QString, text);
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.modeCommand(mode);

        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(w.picGrid);
        QVERIFY(grid && grid->tableInterface());
        const QJsonObject expected = qtTable(grid);
        if (rows >= 0)
            QCOMPARE(expected.value(QStringLiteral("rows")).toInt(), rows);
        QCOMPARE(expected.value(QStringLiteral("rows")).toInt(), w.ItemCount);
        QVERIFY2(QJsonDocument(expected).toJson().contains(text.toUtf8()), qPrintable(text));

        QString error;
        const QJsonArray tables = readOverTheBus(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QJsonObject read;
        for (const QJsonValue &t : tables) {
            if (t.toObject().value(QStringLiteral("headers")) == expected.value(QStringLiteral("headers")))
                read = t.toObject();
        }
        QVERIFY2(!read.isEmpty(), QJsonDocument(tables).toJson().constData());
        for (const char *key : {"rows", "columns", "cells", "checked"})
            QCOMPARE(read.value(QLatin1String(key)), expected.value(QLatin1String(key)));
    }
};

BRINDLECOVE_TEST_MAIN(TestScreenReader)

} // namespace tst_screen_reader
#include "tst_screen_reader.moc"
