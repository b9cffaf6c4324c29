#include "dialog_support.h"
#include "test_support.h"

#include <QPlainTextEdit>
#include <QTest>

// The notes boxes' limit: what does not fit is refused, and nothing already
// in the box is lost.
class TestDialogSupport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void notesLimitRefusesWhatDoesNotFit_data();
    void notesLimitRefusesWhatDoesNotFit();
    void notesLimitKeepsAProgramsText();
    void typedNotesKeepEveryCharacter_data();
    void typedNotesKeepEveryCharacter();
};

void TestDialogSupport::notesLimitRefusesWhatDoesNotFit_data()
{
    QTest::addColumn<QString>("before"); // the box's text, within the width of 20
    QTest::addColumn<int>("cursor");     // where the insertion goes
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");

    const QString full = QStringLiteral("abcdefghijklmnopqrst");
    QTest::newRow("typing at the end of a full box") << full << 20 << "u" << full << 20;
    QTest::newRow("typing in the middle of a full box") << full << 5 << "X" << full << 5;
    QTest::newRow("pasting into the middle keeps what fits")
        << QStringLiteral("abcdefghijklmnopq") << 3 << "12345" << "abc123defghijklmnopq" << 6;
    QTest::newRow("a line break takes two") << QStringLiteral("abcdefghijklmnopqr") << 18 << "s\nt"
                                            << "abcdefghijklmnopqrs" << 19;
    QTest::newRow("a line break that fits") << QStringLiteral("abcdefghijklmnopqr") << 9 << "\n"
                                            << "abcdefghi\njklmnopqr" << 10;
    QTest::newRow("never half a surrogate pair")
        << QStringLiteral("abcdefghijklmnopqr") << 18 << QStringLiteral("x\U0001F600") << "abcdefghijklmnopqrx"
        << 19;
    QTest::newRow("what fits goes in whole") << QStringLiteral("abc") << 1 << "123" << "a123bc" << 4;
}

void TestDialogSupport::notesLimitRefusesWhatDoesNotFit()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);

    QPlainTextEdit box;
    limitStoredNotes(&box, 20);
    box.setPlainText(before);
    int changes = 0;
    connect(&box, &QPlainTextEdit::textChanged, &box, [&changes] { ++changes; });
    QTextCursor c = box.textCursor();
    c.setPosition(cursor);
    box.setTextCursor(c);
    box.insertPlainText(inserted); // as a paste or a key press inserts
    QCOMPARE(box.toPlainText(), after);
    QCOMPARE(box.textCursor().position(), cursorAfter);
    QCOMPARE(changes, 1);
}

void TestDialogSupport::notesLimitKeepsAProgramsText()
{
    QPlainTextEdit box;
    limitStoredNotes(&box, 10);
    const QString longer = QStringLiteral("0123456789\nabc");
    box.setPlainText(longer);
    QCOMPARE(box.toPlainText(), longer);
    // It can be shortened, but it cannot grow.
    box.moveCursor(QTextCursor::End);
    box.insertPlainText(QStringLiteral("d"));
    QCOMPARE(box.toPlainText(), longer);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.toPlainText(), QStringLiteral("0123456789\nab"));
    box.insertPlainText(QStringLiteral("c"));
    QCOMPARE(box.toPlainText(), QStringLiteral("0123456789\nab"));
}

void TestDialogSupport::typedNotesKeepEveryCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how");
    const QString nbsp = QStringLiteral("10\u00A0am\n\u00A0room\u00A0B\u00A0");
    QTest::newRow("set by the program") << nbsp << "set";
    QTest::newRow("typed") << QStringLiteral("\u00A0room\u00A0B\u00A0") << "typed";
    QTest::newRow("pasted") << nbsp << "pasted";
    QTest::newRow("blank lines") << QStringLiteral("\n\na\n\n") << "pasted";
}

void TestDialogSupport::typedNotesKeepEveryCharacter()
{
    QFETCH(QString, text);
    QFETCH(QString, how);
    QPlainTextEdit box;
    limitStoredNotes(&box, 100);
    box.show();
    if (how == QLatin1String("set"))
        box.setPlainText(text);
    else if (how == QLatin1String("typed"))
        typeText(&box, text);
    else
        box.insertPlainText(text);
    QCOMPARE(typedNotes(&box), text);
    QString stored = text;
    QCOMPARE(notesForRecord(typedNotes(&box)), stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

QTEST_MAIN(TestDialogSupport)
#include "tst_dialog_support.moc"
