// The drawing surfaces and the pictures the program draws, on a screen at
// device pixel ratio 2: they are drawn at the full resolution of the screen,
// not at one device pixel per layout pixel and then enlarged.

#include "app_fixture.h"
#include "stash_images.h"
#include "test_main.h"

#include <QApplication>
#include <QtTest>

namespace tst_pixel_ratio {

namespace {

// True when some 2 x 2 block of device pixels (one layout pixel at ratio 2)
// is not of one colour: the image holds detail finer than a layout pixel. An
// image drawn at ratio 1 and enlarged has none.
bool hasDetailFinerThanLayoutPixels(const QImage &image)
{
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c)
                return true;
        }
    }
    return false;
}

} // namespace

class TestPixelRatio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useTestLocale();
        installFontSubstitutions();
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    void surfaceDrawsAtScreenRatio();
    void picturesAreDrawnAtScreenRatio();
    void mainWindowSurfacesAreSharp();
};

void TestPixelRatio::surfaceDrawsAtScreenRatio()
{
    DrawingSurface surface;
    surface.resize(200, 30);
    surface.setBackColor(QColor(240, 240, 240));
    surface.show();
    QCOMPARE(surface.devicePixelRatioF(), 2.0);

    surface.line(0, 45, 3000, 45, QColor(160, 160, 160));
    surface.filledBox(300, 150, 450, 300, Qt::blue);
    surface.setDrawFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    surface.text(900, 90, QStringLiteral("Homework Mode"));

    // Twips still measure layout pixels; the image holds two device pixels
    // for each of them.
    QCOMPARE(surface.scaleWidth(), 200 * 15);
    QCOMPARE(surface.image().size(), QSize(400, 60));
    QCOMPARE(surface.image().devicePixelRatio(), 2.0);
    QCOMPARE(surface.pixelAt(300, 150), QColor(Qt::blue));
    QCOMPARE(surface.pixelAt(450, 300), QColor(Qt::blue));
    QCOMPARE(surface.pixelAt(465, 300), QColor(240, 240, 240));
    QCOMPARE(surface.pixelAt(750, 45), QColor(160, 160, 160));
    QVERIFY(!surface.pixelAt(3000, 0).isValid());
    QVERIFY(hasDetailFinerThanLayoutPixels(surface.image()));

    // What reaches the screen is the image itself, not a reduced copy.
    const QImage shown = surface.grab().toImage();
    QCOMPARE(shown.size(), QSize(400, 60));
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), surface.image().convertToFormat(QImage::Format_RGB32));

    // A picture handed to the surface keeps its resolution.
    DrawingSurface button;
    button.resize(48, 36);
    button.setPicture(stash::barButton(stash::Glyph::Homework, false, button.size()));
    QCOMPARE(button.image().size(), QSize(96, 72));
    QVERIFY(hasDetailFinerThanLayoutPixels(button.image()));
}

void TestPixelRatio::picturesAreDrawnAtScreenRatio()
{
    const QSize size(48, 36);
    const QList<QPair<const char *, QImage>> pictures = {
        {"mode bar button", stash::barButton(stash::Glyph::Events, false, size)},
        {"tile", stash::tilePicture(stash::Glyph::StudySessions, QStringLiteral("Study Sessions"), QSize(73, 75))},
        {"arrow", stash::arrow(true, false, size)},
        {"padlock", stash::padlock(size)},
    };
    for (const auto &[name, picture] : pictures) {
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QVERIFY2(pictureSize(picture) == size || QByteArray(name) == "tile", name);
        QCOMPARE(picture.size(), pictureSize(picture) * 2);
        QVERIFY2(hasDetailFinerThanLayoutPixels(picture), name);
    }
}

void TestPixelRatio::mainWindowSurfacesAreSharp()
{
    StartedPlanner planner;
    writeTerms(planner.drive, {{"1", "Spring 2026", "2026/01/12", "2026/05/29"}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    // The screen is 400 x 300 layout pixels: the window shrinks onto it.
    QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));

    // Every surface of the window holds its drawing at the screen's ratio.
    for (const DrawingSurface *surface : w.findChildren<DrawingSurface *>()) {
        if (!surface->isVisibleTo(&w))
            continue;
        QVERIFY2(surface->image().devicePixelRatio() == 2.0, qPrintable(surface->objectName()));
        const QSize area(surface->scaleWidth() / 15, surface->scaleHeight() / 15);
        QVERIFY2(surface->image().size() == area * 2, qPrintable(surface->objectName()));
    }
    // The status bar's text, the list's header band, the mode bar and the
    // calendar's arrows carry detail finer than a layout pixel.
    for (const DrawingSurface *surface :
         {w.picStatusBar, w.picColHeader[0], w.PictureBarHomework, w.PictureBarEvents, w.picCalMonthUp, w.picHelp})
        QVERIFY2(hasDetailFinerThanLayoutPixels(surface->image()), qPrintable(surface->objectName()));
}

namespace {

int runAtRatioTwo(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestPixelRatio test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

} // namespace

BRINDLECOVE_TEST_RUNNER(runAtRatioTwo)

} // namespace tst_pixel_ratio

#include "tst_pixel_ratio.moc"
