// The focus ring stands out on every colour: round a black cell among white
// ones (the selected day), a dark class colour, a light cell, mid greys.
// Measured from the pixels drawn with and without it.

#include "input/focus_mark.h"
#include "input/input_modality.h"
#include "ring_contrast.h"
#include "test_main.h"

#include <QPainter>
#include <QTest>

namespace tst_focus_ring {

namespace {

// A cell of colour `inside` in a field of colour `outside`, with the ring
// round the cell, in the gap about it (as round a calendar day) or over
// its own edge (as round a row or a palette cell).
class Cells : public QWidget
{
public:
    Cells(QColor inside, QColor outside, QRect cell) : m_inside(inside), m_outside(outside), m_cell(cell)
    {
        setFocusPolicy(Qt::StrongFocus);
        resize(80, 60);
        mark = new FocusMark(this);
    }
    QRect cell() const { return m_cell; }
    FocusMark *mark = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_outside);
        p.fillRect(m_cell, m_inside);
    }

private:
    QColor m_inside, m_outside;
    QRect m_cell;
};

} // namespace

class TestFocusRing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standsOutOnEveryColour_data();
    void standsOutOnEveryColour();
};

void TestFocusRing::standsOutOnEveryColour_data()
{
    QTest::addColumn<QColor>("inside");
    QTest::addColumn<QColor>("outside");
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<int>("gap"); // the ring's distance outside the cell
    const QRect day(20, 20, 20, 15); // a calendar day's cell
    const QRect row(10, 20, 60, 15);
    const QRect small(30, 25, 12, 10); // a palette cell
    QTest::newRow("the black selected day among white") << QColor(Qt::black) << QColor(Qt::white) << day << 1;
    QTest::newRow("a white day among white") << QColor(Qt::white) << QColor(Qt::white) << day << 1;
    QTest::newRow("a dark class colour") << QColor(0, 0, 128) << QColor(Qt::white) << day << 1;
    QTest::newRow("a dark class colour among black") << QColor(0, 0, 128) << QColor(Qt::black) << day << 1;
    QTest::newRow("mid grey among mid grey") << QColor(128, 128, 128) << QColor(128, 128, 128) << day << 1;
    QTest::newRow("yellow among silver") << QColor(Qt::yellow) << QColor(192, 192, 192) << day << 1;
    QTest::newRow("a light row, the ring on its edge") << QColor(255, 255, 225) << QColor(Qt::white) << row << 0;
    QTest::newRow("a dark row, the ring on its edge") << QColor(0, 0, 128) << QColor(Qt::white) << row << 0;
    QTest::newRow("a small dark cell") << QColor(128, 0, 0) << QColor(Qt::black) << small << 0;
    QTest::newRow("a small light cell") << QColor(255, 255, 0) << QColor(Qt::white) << small << 0;
}

void TestFocusRing::standsOutOnEveryColour()
{
    QFETCH(QColor, inside);
    QFETCH(QColor, outside);
    QFETCH(QRect, cell);
    QFETCH(int, gap);
    Cells w(inside, outside, cell);
    const QRect ring = cell.adjusted(-gap, -gap, gap, gap);
    w.mark->setRing(ring);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.setFocus(Qt::TabFocusReason);
    InputModality::instance().setKeyboard(true);
    QVERIFY(w.mark->isShown());
    const QImage with = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    InputModality::instance().setKeyboard(false);
    QVERIFY(!w.mark->isShown());
    const QImage without = w.grab().toImage().convertToFormat(QImage::Format_RGB32);

    for (const RingCut &cut : ringCuts(with, without, ring, cell.center())) {
        // A line two pixels thick where there is room, drawn in a colour
        // that stands out 3:1 against what is inside and what is outside.
        QVERIFY2(cut.changed >= (qMin(ring.width(), ring.height()) >= 16 ? 2 : 1),
                 qPrintable(QString::number(cut.changed)));
        QVERIFY2(cut.againstInside >= 3.0, qPrintable(QString::number(cut.againstInside)));
        QVERIFY2(cut.againstOutside >= 3.0, qPrintable(QString::number(cut.againstOutside)));
    }
}

BRINDLECOVE_TEST_MAIN(TestFocusRing)

} // namespace tst_focus_ring
#include "tst_focus_ring.moc"
