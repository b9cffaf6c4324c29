/*
 * Checks that a DateBox shows a whole long date in the width it is given, in several locales, and
 * behaves well on entry and in its short form. Each widget test builds a Host, sets a date and
 * compares the box's text, font size or cursor with what is expected. The data rows say whether
 * the box may keep its 11 pixel font or must shrink it. The default QLocale is shared state: one
 * test changes it for each row, and cleanup() puts the test locale back before the next one runs.
 */
#include "date_box.h"
#include "date_box_check.h"
#include "look/drawing_surface.h"
#include "popup_date_picker.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"
#include "values/twips.h"

#include <QDialog>
#include <QFontInfo>
#include <QTest>

namespace tst_date_box {

namespace {

// A date box of the editors' size on a dialog of its own.
struct Host
{
    explicit Host(int widthTwips)
    {
        // Members are initialised in declared order: the dialog first, as both others take its
        // address, then the picker, which the box takes by reference.
        dialog.resize(480, 200);
        box->setNames(QStringLiteral("TextboxDate"), QStringLiteral("picButtonDate"));
        // A pixel at 96 dpi is 15 twips, so a width of 2895 comes to 193 pixels, 2775 to 185 and
        // the height of 315 to 21.
        box->setGeometry(16, 24, twips::toPixels(widthTwips), twips::toPixels(315));
        dialog.show();
    }

    QDialog dialog;
    PopupDatePicker *picker = new PopupDatePicker(&dialog);
    DateBox *box = new DateBox(*picker, &dialog);
};

// The box's design font and its size in pixels.
constexpr int kDesignPixels = 11; // Arial 8.25 point

} // namespace

class TestDateBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs before any box exists, so that fonts are substituted before text is measured.
        installFontSubstitutions();
        useTestLocale();
    }
    void cleanup() { useTestLocale(); }

    void widestDateTakesTheLongestNames_data();
    void widestDateTakesTheLongestNames();
    void showsTheWidestDateWhole_data();
    void showsTheWidestDateWhole();
    void readsFromTheStartWhenEntered();
    void shortForm();
};

void TestDateBox::widestDateTakesTheLongestNames_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QString>("month");
    QTest::newRow("en_US") << "en_US" << "Wednesday" << "September";
    QTest::newRow("en_GB") << "en_GB" << "Wednesday" << "September";
    QTest::newRow("de_DE") << "de_DE" << "Donnerstag" << "September";
}

void TestDateBox::widestDateTakesTheLongestNames()
{
    QFETCH(QString, locale);
    QFETCH(QString, weekday);
    QFETCH(QString, month);
    // The font is passed in because the widest name is a matter of pixels, not of letter count.
    const QString widest = DateBox::widestLongDate(QLocale(locale), designFont(QStringLiteral("Arial"), 8.25));
    QVERIFY2(widest.contains(weekday) && widest.contains(month), qPrintable(widest));
}

void TestDateBox::showsTheWidestDateWhole_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("width"); // twips
    QTest::addColumn<QDate>("date");
    // True expects exactly kDesignPixels; false expects a smaller font that still shows the whole
    // text.
    QTest::addColumn<bool>("designFont"); // the box keeps Arial 8.25
    // The editors' boxes are 2895 twips wide, the study session's 2775.
    const QDate wednesday(2026, 9, 30);
    QTest::newRow("en_US") << "en_US" << 2895 << wednesday << true;
    QTest::newRow("en_GB") << "en_GB" << 2895 << wednesday << true;
    QTest::newRow("de_DE") << "de_DE" << 2895 << QDate(2026, 9, 24) << true;
    QTest::newRow("en_GB narrow") << "en_GB" << 2775 << wednesday << true;
    // Wider than the box holds in the design font.
    QTest::newRow("en_US narrow") << "en_US" << 2775 << wednesday << false;
    QTest::newRow("de_DE narrow") << "de_DE" << 2775 << QDate(2026, 9, 24) << false;
    for (const int width : {2895, 2775}) {
        QTest::addRow("pt_BR %d", width) << "pt_BR" << width << QDate(2026, 11, 23) << false;
        QTest::addRow("fi_FI %d", width) << "fi_FI" << width << QDate(2026, 11, 25) << false;
    }
}

void TestDateBox::showsTheWidestDateWhole()
{
    QFETCH(QString, locale);
    QFETCH(int, width);
    QFETCH(QDate, date);
    QFETCH(bool, designFont);
    // Set before the host is built, so the box is constructed, filled and measured under the row's
    // locale.
    QLocale::setDefault(QLocale(locale));
    Host h(width);
    // Pins the face really in use, since the widths measured below depend on its metrics.
    QCOMPARE(QFontInfo(h.box->font()).family(), QStringLiteral("Liberation Sans"));

    h.box->setDate(date);
    QCOMPARE(h.box->text(), datetext::longDate(date));
    QCOMPARE(dateBoxCutsItsText(h.box), QString());
    h.box->setDate(QDate(2026, 1, 1));
    // Measures the widest text the box itself can name, in case the row's date is not the widest
    // one.
    h.box->setText(DateBox::widestLongDate(QLocale(), h.box->font()));
    QCOMPARE(dateBoxCutsItsText(h.box), QString());
    if (designFont)
        QCOMPARE(h.box->font().pixelSize(), kDesignPixels);
    else
        QVERIFY(h.box->font().pixelSize() < kDesignPixels);
}

void TestDateBox::readsFromTheStartWhenEntered()
{
    Host h(2895);
    QLineEdit other(&h.dialog);
    other.setGeometry(16, 80, 100, 21);
    other.show();
    // Only an active window gives its widgets keyboard focus, so the focus steps below depend on
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&h.dialog));
    h.box->setDate(QDate(2026, 12, 16));
    // Focus must start elsewhere, or the Tab entry below would change nothing.
    other.setFocus();

    // Entered by Tab, a line edit selects its text and scrolls to its end.
    h.box->setFocus(Qt::TabFocusReason);
    QVERIFY(h.box->hasFocus());
    QVERIFY(!h.box->hasSelectedText());
    QCOMPARE(h.box->cursorPosition(), 0);
}

void TestDateBox::shortForm()
{
    Host h(2895);
    h.box->setDate(QDate(2024, 3, 5), DateBox::Form::Short);
    QCOMPARE(h.box->text(), QStringLiteral("3/5/2024"));
    QCOMPARE(h.box->date(), QDate(2024, 3, 5));
    // Without a form argument the same date goes back to the long text.
    h.box->setDate(QDate(2024, 3, 5));
    QCOMPARE(h.box->text(), QStringLiteral("Tuesday, March 5, 2024"));
}

BRINDLECOVE_TEST_MAIN(TestDateBox)

} // namespace tst_date_box
#include "tst_date_box.moc"
