// Asked to end from outside (SIGTERM, SIGINT, SIGHUP): the window closes and
// the program ends, also with a dialog open.

#include "quit_signals.h"
#include "test_main.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <csignal>

namespace tst_quit_signals {

class TestQuitSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalEndsTheProgramWithADialogOpen_data();
    void signalEndsTheProgramWithADialogOpen();
    void aMessageOfTheShutDownIsNotWaitedFor();
};

void TestQuitSignals::signalEndsTheProgramWithADialogOpen_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("ownedDialog");
    QTest::newRow("SIGTERM, dialog without owner") << SIGTERM << false;
    QTest::newRow("SIGTERM, dialog owned by the window") << SIGTERM << true;
    QTest::newRow("SIGINT, dialog without owner") << SIGINT << false;
    QTest::newRow("SIGHUP, dialog without owner") << SIGHUP << false;
}

void TestQuitSignals::signalEndsTheProgramWithADialogOpen()
{
    QFETCH(int, signal);
    QFETCH(bool, ownedDialog);
    QWidget window;
    window.show();
    // A message box shown while the program is not the active one has no
    // owner: a window of its own that closing the main window leaves open.
    QWidget dialog(ownedDialog ? &window : nullptr, Qt::Dialog);
    dialog.show();

    int closes = 0;
    QuitSignals quitSignals([&] {
        ++closes;
        window.close();
    });
    QVERIFY(quitSignals.isActive());

    int dialogLoop = -2;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [signal] { ::raise(signal); });
        QEventLoop modal; // the dialog's own loop, as in exec()
        dialogLoop = modal.exec();
    });
    // Only if the program did not end: a test that fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(closes, 1);
    QVERIFY(!window.isVisible());
    QCOMPARE(dialogLoop, 0);
}

// The shut-down a signal starts may show a message (what it could not
// write, told on standard error as well): its loop ends at once, as the
// session that sent the signal may be ending.
void TestQuitSignals::aMessageOfTheShutDownIsNotWaitedFor()
{
    QWidget window;
    window.show();
    bool shownAtShutDown = false;
    QuitSignals quitSignals([&] {
        window.close();
        QEventLoop message; // the message box's own loop, as in exec()
        message.exec();
        shownAtShutDown = true;
    });
    QVERIFY(quitSignals.isActive());
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    bool waited = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [&waited] {
        waited = true;
        QCoreApplication::exit(99);
    });
    guard.start(5000);
    QApplication::exec();
    QVERIFY(shownAtShutDown);
    QVERIFY(!waited);
}

BRINDLECOVE_TEST_MAIN(TestQuitSignals)

} // namespace tst_quit_signals
#include "tst_quit_signals.moc"
