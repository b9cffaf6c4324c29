// The launcher (src/app/launcher_main.cpp) keeps the documents folder in the per-user
// tree it used before only where the planner keeps records there: its Data
// folder holds one of the record files this store reads. Each record file is
// taken by its name here, so that the launcher's list of them cannot fall
// behind the store's; a Data folder with none of them (empty, or with only
// Preferences.ini) leaves the user's documents folder in use.

#include "record_store.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace tst_launcher_earlier_place {

class TestLauncherEarlierPlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void documentsFolder_data();
    void documentsFolder();
};

void TestLauncherEarlierPlace::documentsFolder_data()
{
    QTest::addColumn<QStringList>("files"); // in the earlier place's Data folder
    QTest::addColumn<bool>("earlierKept");
    for (int i = 0; i < kRecordFileCount; ++i) {
        const QString name = recordFileName(RecordFile(i));
        QTest::newRow(qPrintable(name)) << QStringList{QStringLiteral("Preferences.ini"), name} << true;
    }
    QTest::newRow("an empty Data folder") << QStringList() << false;
    QTest::newRow("only Preferences.ini") << QStringList{QStringLiteral("Preferences.ini")} << false;
    QTest::newRow("only a backup folder") << QStringList{QStringLiteral("Backup/")} << false;
}

void TestLauncherEarlierPlace::documentsFolder()
{
    QFETCH(QStringList, files);
    QFETCH(bool, earlierKept);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QDir root(tmp.path());
    const QString home = root.filePath(QStringLiteral("home"));
    const QString earlier = home + QStringLiteral("/.local/share/brindlecove/drive/device/documents");
    const QDir data(earlier + QStringLiteral("/Brindlecove/Data"));
    QVERIFY(QDir().mkpath(data.path()));
    for (const QString &name : files) {
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(data.mkpath(name));
        } else {
            QFile f(data.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }

    // A program that only says the documents folder it was given.
    const QString say = root.filePath(QStringLiteral("say"));
    {
        QFile f(say);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s' \"$U3_DEVICE_DOCUMENT_PATH\"\n");
    }
    QVERIFY(QFile::setPermissions(say, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"BRINDLECOVE_DRIVE", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR",
                             "U3_HOST_EXEC_PATH", "U3_DEVICE_PATH", "U3_DEVICE_EXEC_PATH",
                             "U3_DEVICE_DOCUMENT_PATH", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess launcher;
    launcher.setProcessEnvironment(env);
    launcher.start(QStringLiteral(BRINDLECOVE_LAUNCHER), {say, root.filePath(QStringLiteral("no own files"))});
    QVERIFY(launcher.waitForFinished(60000));
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QVERIFY2(launcher.exitCode() == 0, launcher.readAllStandardError().constData());
    const QString chosen = QString::fromLocal8Bit(launcher.readAllStandardOutput());
    QCOMPARE(chosen, earlierKept ? earlier : home + QStringLiteral("/Documents"));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestLauncherEarlierPlace)

} // namespace tst_launcher_earlier_place
#include "tst_launcher_earlier_place.moc"
