/*
 * Checks how list columns and rows are laid out in a grid, how a mouse position becomes a row, and
 * how the scroll range and row clicks are worked out. The tests are plain arithmetic: they pass a
 * GridSize and a mode's column table to layoutListColumns and compare the ListLayout that comes
 * back, or call SetupGridScrollBar and rowClick with bare numbers. Lengths are in twips, 15 to a
 * pixel, except in fields whose names end in Px. Rows and scroll positions count from 1, headers
 * from 0. A slot ending in _data supplies the cases for the slot of the same name.
 */
#include "list_layout.h"
#include "test_main.h"

#include <QtTest>

namespace tst_list_layout {

namespace {

// A grid of outer width w with a one-pixel border, `height` twips high inside.
GridSize grid(int w, int height)
{
    // One pixel of border, 15 twips, comes off on the left and on the right, so 9000 outside
    // leaves 8970 inside. The height is already the inner one and loses nothing.
    GridSize g;
    g.outerWidth = w;
    g.areaWidth = w - 30;
    g.areaHeight = height;
    return g;
}

} // namespace

class TestListLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void homeworkColumnsAtNineThousandTwips()
    {
        const ListLayout l = layoutListColumns(listColumns(ViewMode::Homework), grid(9000, 3000));
        // The fixed columns take 5820. From 9000, less 255 for the scroll bar strip and 5820, plus
        // 45, 2970 remains to share: column 1 gets 35 % of it (1039.5) and column 3 gets 65 %
        // (1930.5).
        const double widths[] = {420, 1039.5, 1200, 1930.5, 1050, 675, 1050, 675, 750};
        // Neighbours overlap by a pixel: 0 + 420 - 15 = 405, then 405 + 1039.5 - 15 = 1429.5.
        const double lefts[] = {0, 405, 1429.5, 2614.5, 4530, 5565, 6225, 7260, 7920};
        for (int k = 0; k < kHeaderCount; ++k) {
            QCOMPARE(l.headers[size_t(k)].width, widths[k]);
            QCOMPARE(l.headers[size_t(k)].left, lefts[k]);
            QVERIFY(l.headers[size_t(k)].shown);
        }
    }

    void shownAndPlacedHeaders_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shown");
        // An index, while shown is a count, so 9 shown normally means 8 placed last. Equal values
        // mean that one hidden header has a position too.
        QTest::addColumn<int>("lastPlaced");
        QTest::addColumn<QString>("captions");
        QTest::newRow("homework") << int(ViewMode::Homework) << 9 << 8
                                  << "#|Class|Type|Description|Difficulty|Time|Due|Done|Grade";
        QTest::newRow("study") << int(ViewMode::StudySessions) << 8 << 7
                               << "#|Class|Type|Description|Difficulty|Time|Done On|Due";
        // Tasks and Events place the hidden header 6 too: a line closes their last column.
        QTest::newRow("tasks") << int(ViewMode::Tasks) << 6 << 6 << "#|Name|Type|Priority|Date|Done";
        QTest::newRow("events") << int(ViewMode::Events) << 6 << 6 << "#|Name|Type|Date|Time|Recurrence";
        QTest::newRow("reminders") << int(ViewMode::Reminders) << 7 << 6 << "#|For|Class|Type|Description|When|Date";
    }
    void shownAndPlacedHeaders()
    {
        QFETCH(int, mode);
        QFETCH(int, shown);
        QFETCH(int, lastPlaced);
        QFETCH(QString, captions);
        const ListColumnTable &table = listColumns(ViewMode(mode));
        const ListLayout l = layoutListColumns(table, grid(9000, 3000));
        QStringList got;
        for (int k = 0; k < table.shown; ++k)
            got << table.columns[size_t(k)].caption;
        QCOMPARE(got.join(QLatin1Char('|')), captions);
        QCOMPARE(l.shown, shown);
        QCOMPARE(l.lastHeader, lastPlaced);
        // Runs over all header slots, not just the placed ones, so header 6 of Tasks must have a
        // position and still report that it is not shown.
        for (int k = 0; k < kHeaderCount; ++k)
            QCOMPARE(l.headers[size_t(k)].shown, k < shown);
        // Each placed header starts one pixel before the previous one ends.
        for (int k = 1; k <= lastPlaced; ++k)
            QCOMPARE(l.headers[size_t(k)].left,
                     l.headers[size_t(k - 1)].left + l.headers[size_t(k - 1)].width - 15);
    }

    void sharesLeaveHalfAPercentInTheNarrowTables()
    {
        // Homework's shares fill the width; Tasks leave 0.5 % of the spare width empty.
        const ListLayout tasks = layoutListColumns(listColumns(ViewMode::Tasks), grid(9000, 3000));
        // The fixed columns are 288 pixels or 4320 twips, so the spare width is 9000 - 255 - 4320
        // + 45 = 4470. The name column gets 4447.65 of it and 22.35 stays empty.
        const double spare = 9000 - 255 - (28 + 75 + 70 + 70 + 45) * 15 + 45;
        QCOMPARE(tasks.headers[1].width, spare * 0.995);
    }

    void visibleRowsAreTheWholeRowsThatAreRuled_data()
    {
        // Only whole pitches of 330 are ruled, and the first one goes to the header. A height of
        // 3000 holds 9 pitches, so 2970 is ruled and 8 rows are visible.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("ruled");
        QTest::addColumn<int>("visible");
        QTest::newRow("exact pitches") << 3300 << 3300 << 9;
        QTest::newRow("remainder below a header") << 3000 << 2970 << 8;
        // The remainder equals the header band: the row below it is not ruled
        // and is neither painted nor clickable, so it is not counted.
        QTest::newRow("remainder of 315") << 3300 + 315 << 3300 << 9;
        QTest::newRow("remainder of 300") << 3300 + 300 << 3300 << 9;
        // One pitch fits into 400, and the header uses it up.
        QTest::newRow("header only") << 400 << 330 << 0;
    }
    void visibleRowsAreTheWholeRowsThatAreRuled()
    {
        QFETCH(int, height);
        QFETCH(int, ruled);
        QFETCH(int, visible);
        const ListLayout l = layoutListColumns(listColumns(ViewMode::Homework), grid(9000, height));
        QCOMPARE(l.ruledHeight, ruled);
        QCOMPARE(l.GridRowsHeightPx, ruled / 15);
        // The header band is 21 pixels (315 twips) but a row is 22 (330), so the rows end one
        // pixel above the end of the ruling: with 9 rows, 315 + 9 * 330 = 3285 of 3300.
        QCOMPARE(l.HeaderHeightPx, 21);
        QCOMPARE(l.VisibleRowCount, visible);
        QVERIFY(l.rowTop(visible + 1) <= l.ruledHeight);      // the last counted row ends within the ruling
        QVERIFY(l.rowTop(visible + 2) > l.ruledHeight);       // the next one does not
        QCOMPARE(l.rowLines().size(), qsizetype(visible + 1)); // a line above each row and below the last
    }

    void pressAndReleaseRows_data()
    {
        // A press needs both coordinates and answers 999 in the scroll bar strip or below the last
        // whole row. A press on or above the header counts as row 1, where a release gives 0.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("released");
        // Grid 8970 x 3300 inside: rows of 330 below a 315 band, 9 whole rows.
        QTest::newRow("header band") << 4000 << 100 << 1 << 0;
        QTest::newRow("first row") << 4000 << 400 << 1 << 1;
        // 645 is 315 + 330, the line that closes row 1; a row owns its lower line, not its upper
        // one.
        QTest::newRow("row line belongs above") << 4000 << 645 << 1 << 1;
        QTest::newRow("second row") << 4000 << 660 << 2 << 2;
        QTest::newRow("last whole row") << 4000 << 3285 << 9 << 9;
        QTest::newRow("below the ruling") << 4000 << 3299 << 999 << 0;
        // 8715 is the first x inside the strip, 8714 the last one outside. A release looks at y
        // alone, so it still finds row 1 here.
        QTest::newRow("scroll bar strip") << 8970 - 255 << 400 << 999 << 1;
        QTest::newRow("left of the strip") << 8970 - 256 << 400 << 1 << 1;
        QTest::newRow("above the grid") << 4000 << -50 << 1 << 0;
    }
    void pressAndReleaseRows()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        const ListLayout l = layoutListColumns(listColumns(ViewMode::Homework), grid(9000, 3300));
        // QTEST compares with the named column of the current case, which is why the expected rows
        // are not fetched above.
        QTEST(l.pressRow(x, y), "pressed");
        QTEST(l.releaseRow(y), "released");
    }

    void scrollBarRange_data()
    {
        // The maximum is the top row that puts the last item at the bottom: items - visible + 1,
        // so 40 - 9 + 1 = 32. A page is one row less than the view, but at least 1.
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("topRow");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("pageStep");
        QTest::addColumn<int>("newTop");
        // When everything fits, the bar is disabled and the top row goes back to 1, whatever it
        // was before.
        QTest::newRow("fits") << 5 << 9 << 3 << false << 1 << 1 << 1;
        QTest::newRow("fits exactly") << 9 << 9 << 1 << false << 1 << 1 << 1;
        QTest::newRow("one more") << 10 << 9 << 1 << true << 2 << 8 << 1;
        QTest::newRow("keeps the top") << 40 << 9 << 12 << true << 32 << 8 << 12;
        // A top row of 35 is cut to the maximum of 32.
        QTest::newRow("top past the end") << 40 << 9 << 35 << true << 32 << 8 << 32;
        QTest::newRow("one visible row") << 3 << 1 << 2 << true << 3 << 1 << 2;
    }
    void scrollBarRange()
    {
        QFETCH(int, items);
        QFETCH(int, visible);
        QFETCH(int, topRow);
        const ScrollSetup s = SetupGridScrollBar(items, visible, topRow);
        QTEST(s.enabled, "enabled");
        QCOMPARE(s.minimum, 1);
        QTEST(s.maximum, "maximum");
        QCOMPARE(s.singleStep, 1);
        QTEST(s.pageStep, "pageStep");
        QTEST(s.TopRow, "newTop");
    }

    void clickOpensTheRowAtItsListPosition_data()
    {
        // The list position is topRow + r - 1, so visible row 3 under top row 12 is 14. It opens
        // only if that position is within the number of rows.
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("topRow");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("position");
        QTest::newRow("first row") << 1 << 1 << 3 << true << 1;
        QTest::newRow("last row") << 3 << 1 << 3 << true << 3;
        QTest::newRow("below the last row") << 4 << 1 << 3 << false << 4;
        QTest::newRow("empty list") << 1 << 1 << 0 << false << 1;
        QTest::newRow("scrolled") << 3 << 12 << 20 << true << 14;
        // Rows removed while scrolled: visible row 3 is past the end.
        QTest::newRow("scrolled past the end") << 3 << 12 << 13 << false << 14;
    }
    void clickOpensTheRowAtItsListPosition()
    {
        QFETCH(int, r);
        QFETCH(int, topRow);
        QFETCH(int, rows);
        QFETCH(bool, opens);
        const RowClick click = rowClick(r, topRow, rows);
        QCOMPARE(click.kind == RowClick::OpenRow, opens);
        // The position is filled in for clicks that open nothing as well.
        QTEST(click.position, "position");
    }
};

BRINDLECOVE_TEST_GUILESS_MAIN(TestListLayout)

} // namespace tst_list_layout
#include "tst_list_layout.moc"
