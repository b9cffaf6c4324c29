/*
 * Fills a NotesBox by setting, typing or inserting text, then checks that typedNotes() gives the
 * same text back and notesForRecord() changes only its line ends.
 */
#include "dialogs/dialog_support.h"
#include "input/typing_limits.h"
#include "test_main.h"
#include "test_support.h"

#include <QPlainTextEdit>
#include <QTest>

namespace tst_dialog_support {

// What a notes box holds is the text as typed.
class TestDialogSupport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void typedNotesKeepEveryCharacter_data();
    void typedNotesKeepEveryCharacter();
};

void TestDialogSupport::typedNotesKeepEveryCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how");
    // QPlainTextEdit's toPlainText() turns U+00A0 into a plain space, so a box read that way would
    // fail these rows.
    const QString nbsp = QStringLiteral("10\u00A0am\n\u00A0room\u00A0B\u00A0");
    QTest::newRow("set by the program") << nbsp << "set";
    QTest::newRow("typed") << QStringLiteral("\u00A0room\u00A0B\u00A0") << "typed";
    QTest::newRow("pasted") << nbsp << "pasted";
    // Trimming at either end, or merging empty lines, would show here.
    QTest::newRow("blank lines") << QStringLiteral("\n\na\n\n") << "pasted";
}

void TestDialogSupport::typedNotesKeepEveryCharacter()
{
    QFETCH(QString, text);
    QFETCH(QString, how);
    NotesBox box(100);
    box.show();
    // Any other word in the "how" column counts as pasted; that text goes in at the cursor of a
    // still empty box, without the clipboard.
    if (how == QLatin1String("set"))
        box.setPlainText(text);
    else if (how == QLatin1String("typed"))
        typeText(&box, text);
    else
        box.insertPlainText(text);
    QCOMPARE(typedNotes(&box), text);
    // replace() changes the string in place, hence the copy; "\n\na\n\n" grows from 5 characters
    // to 9.
    QString stored = text;
    QCOMPARE(notesForRecord(typedNotes(&box)), stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

BRINDLECOVE_TEST_MAIN(TestDialogSupport)

} // namespace tst_dialog_support
#include "tst_dialog_support.moc"
