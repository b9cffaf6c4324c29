// The retained drawing surface and the single-instance lock.

#include "app_fixture.h"
#include "drive/instance_lock.h"
#include "test_main.h"

#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_platform_pieces {

// Checks the drawing surface, whose drawing calls count in twips at fifteen to a layout pixel, and
// the lock that lets one holder at a time own a lock file. The drawing tests draw in twips and
// read pixels back, from the surface's retained image or from grab(), which shows what a repaint
// puts on the screen. The lock tests work on paths in temporary directories of their own and set
// two holders against each other within this one process. Each test builds its own surface or
// lock, so none depends on what another left behind.
class TestPlatformPieces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void drawingStaysWhileHiddenAndResized();
    void drawingCallsTakeTwips();
    void textIsMeasuredAndPlacedInTwips();
    void designFontsMapToLookAlikes_data();
    void designFontsMapToLookAlikes();
    void borderKeepsDrawingInside();
    void clickReportsTwips();

    void secondHolderIsRefused();
    void lockOfEndedProcessIsTakenOver();
    void releasedLockCanBeTakenAgain();
};

void TestPlatformPieces::drawingStaysWhileHiddenAndResized()
{
    DrawingSurface surface;
    surface.setGeometry(0, 0, 40, 30); // hidden: no resize event yet
    surface.setBackColor(Qt::white);
    surface.filledBox(0, 0, 150, 150, Qt::red);
    // The image already has the widget's size although no resize event has come, so the drawing
    // calls cannot rely on that event to size it.
    QCOMPARE(surface.image().size(), QSize(40, 30));

    surface.show();
    surface.resize(60, 50);
    // 75 twips are pixel 5, inside the red box that ends at pixel 10. Pixel (50, 40) lies outside
    // the former 40 x 30 image, so it shows that ground gained by resizing takes the back colour.
    QCOMPARE(surface.pixelAt(75, 75), QColor(Qt::red));
    QCOMPARE(surface.pixelAt(50 * 15, 40 * 15), QColor(Qt::white));
    QCOMPARE(surface.scaleWidth(), 60 * 15);

    // A repaint copies the image; it does not erase it.
    surface.repaint();
    QCOMPARE(surface.grab().toImage().pixelColor(5, 5), QColor(Qt::red));
}

void TestPlatformPieces::drawingCallsTakeTwips()
{
    DrawingSurface surface;
    surface.resize(100, 40);
    surface.setBackColor(QColor(240, 240, 240));
    surface.line(0, 45, 1500, 45, QColor(160, 160, 160));
    surface.filledBox(300, 150, 450, 300, Qt::blue);

    // 45 twips / 15 is row 3; row 2 just above must keep the back colour.
    QCOMPARE(surface.image().pixelColor(50, 3), QColor(160, 160, 160));
    QCOMPARE(surface.image().pixelColor(50, 2), QColor(240, 240, 240));
    // The box runs from 300 / 15 = 20 to 450 / 15 = 30 across and from 10 to 20 down.
    QCOMPARE(surface.image().pixelColor(20, 10), QColor(Qt::blue));
    QCOMPARE(surface.image().pixelColor(30, 20), QColor(Qt::blue)); // both corners are filled
    QCOMPARE(surface.image().pixelColor(31, 20), QColor(240, 240, 240));
    // 1500 twips are column 100, one past the last column, 99. Outside the image the answer is an
    // invalid colour.
    QVERIFY(!surface.pixelAt(1500, 0).isValid());

    surface.clear();
    QCOMPARE(surface.pixelAt(300, 150), QColor(240, 240, 240));
}

void TestPlatformPieces::textIsMeasuredAndPlacedInTwips()
{
    DrawingSurface surface;
    surface.resize(200, 30);
    surface.setDrawFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, 11 when rounded.
    QCOMPARE(surface.drawFont().pixelSize(), 11);
    const int width = surface.textWidth(QStringLiteral("Homework Mode"));
    QCOMPARE(width % 15, 0);
    QCOMPARE(width, 15 * QFontMetrics(surface.drawFont()).horizontalAdvance(QStringLiteral("Homework Mode")));

    surface.text(150, 90, QStringLiteral("Homework Mode"));
    // Ink lies right of x = 150 twips and below y = 90 twips, within the width.
    int leftmost = INT_MAX, rightmost = -1, top = INT_MAX;
    const QImage image = surface.image();
    // Only dark pixels count as ink, so the pale edges of smoothed letters are passed over. If
    // nothing was drawn, leftmost stays INT_MAX and the check below fails.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 128) {
                leftmost = qMin(leftmost, x);
                rightmost = qMax(rightmost, x);
                top = qMin(top, y);
            }
    // 150 twips are pixel 10; the two pixels of slack allow for the blank a letter may have on its
    // left.
    QVERIFY(leftmost >= 10 && leftmost <= 12);
    QVERIFY(rightmost < 10 + width / 15);
    QVERIFY(top >= 6);
}

void TestPlatformPieces::designFontsMapToLookAlikes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("lookAlike");
    // Arial's metric twin for both sans fonts of the design, so captions
    // keep their widths; Verdana is wide and keeps a wide face.
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("Verdana") << "Verdana" << "DejaVu Sans";
}

void TestPlatformPieces::designFontsMapToLookAlikes()
{
    QFETCH(QString, family);
    QFETCH(QString, lookAlike);
    installFontSubstitutions();
    // QFontInfo names the font really found on the machine, where QFont::family() would only
    // repeat the name asked for.
    QCOMPARE(QFontInfo(designFont(family, 8.25)).family(), lookAlike);
}

void TestPlatformPieces::borderKeepsDrawingInside()
{
    DrawingSurface surface;
    surface.resize(50, 50);
    surface.setBorder(true);
    // The border takes one pixel on each side, 50 - 2 = 48, and moves the origin of the drawing to
    // widget pixel (1, 1).
    QCOMPARE(surface.drawingArea(), QRect(1, 1, 48, 48));
    QCOMPARE(surface.scaleWidth(), 48 * 15);
    surface.filledBox(0, 0, 0, 0, Qt::green);
    const QImage shown = surface.grab().toImage();
    QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::green));
    QVERIFY(shown.pixelColor(0, 0) != QColor(Qt::green));
}

void TestPlatformPieces::clickReportsTwips()
{
    DrawingSurface surface;
    surface.resize(40, 40);
    surface.show();
    QSignalSpy pressed(&surface, &DrawingSurface::mousePressed);
    QSignalSpy clicked(&surface, &DrawingSurface::clicked);

    QTest::mouseClick(&surface, Qt::LeftButton, {}, QPoint(10, 20));
    QCOMPARE(pressed.count(), 1);
    // The signal's second argument is the place in twips: 10 * 15 = 150 and 20 * 15 = 300.
    QCOMPARE(pressed.first().at(1).toPoint(), QPoint(150, 300));
    QCOMPARE(clicked.count(), 1);

    // A press that ends outside is no click.
    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(clicked.count(), 1);
}

void TestPlatformPieces::secondHolderIsRefused()
{
    QTemporaryDir dir;
    // The directory "sub" does not exist yet, so taking the lock has to create it first.
    const QString path = dir.filePath(QStringLiteral("sub/brindlecove.lock"));
    InstanceLock first(path);
    QVERIFY(first.tryAcquire());
    QVERIFY(first.isHeld());

    // A plain QLockFile is refused too, so the lock is one that Qt's own class recognises. The 0
    // means no waiting.
    QLockFile second(path);
    QVERIFY(!second.tryLock(0));
    InstanceLock third(path);
    QVERIFY(!third.tryAcquire());
}

void TestPlatformPieces::lockOfEndedProcessIsTakenOver()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brindlecove.lock"));
    QVERIFY(writeLockOfEndedProcess(path));

    InstanceLock lock(path);
    QVERIFY(lock.tryAcquire());
}

void TestPlatformPieces::releasedLockCanBeTakenAgain()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brindlecove.lock"));
    {
        InstanceLock first(path);
        QVERIFY(first.tryAcquire());
    }
    // The first lock went out of scope without release(), so its destructor must have given the
    // file up.
    InstanceLock again(path);
    QVERIFY(again.tryAcquire());
    again.release();
    QVERIFY(!again.isHeld());
    QVERIFY(!QFile::exists(path));
    QVERIFY(InstanceLock::defaultLockFilePath().endsWith(QStringLiteral(".lock")));
}

BRINDLECOVE_TEST_MAIN(TestPlatformPieces)

} // namespace tst_platform_pieces
#include "tst_platform_pieces.moc"
