#pragma once

// A window around a list grid for the tests of the list's widget: it is the
// list's host and its flows, and notes what the list asked of them.

#include "list_fixture.h"
#include "list_view.h"
#include "look/drawing_surface.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <functional>

// The grid of a window: 9000 twips wide, `height` pixels high with its border.
class FakeWindow : public ListHost, public ListFlows
{
public:
    explicit FakeWindow(int height = 243)
    {
        grid = new DrawingSurface(&window);
        grid->setBorder(true);
        grid->setGeometry(0, 0, 600, 40);
        for (int k = 0; k < kHeaderCount; ++k) {
            controls.picColHeader[size_t(k)] = new DrawingSurface(grid);
            controls.picColHeader[size_t(k)]->resize(0, 21);
        }
        scroll = new QScrollBar(Qt::Vertical, grid);
        scroll->resize(17, 40);
        controls.picGrid = grid;
        controls.VSGridScroll = scroll;
        m_height = height;
        window.resize(600, height);
        window.show();
    }

    // ListHost
    ListMetrics &listMetrics() override { return metrics; }
    std::optional<ViewMode> listMode() const override { return mode; }
    ListChoices listChoices() const override
    {
        ++builds;
        return choices;
    }
    SortChoice listSort() const override { return sort; }
    void setListSort(SortChoice s) override { sort = s; }
    void setListTitle(const QString &t) override { title = t; }
    void setSummaryBox(const SummaryFill &fill) override { boxes.append(fill); }
    void placeListFrame() override
    {
        grid->setGeometry(0, 0, 600, m_height);
        const QRect area = grid->drawingArea();
        scroll->setGeometry(area.right() + 1 - scroll->width(), area.top(), scroll->width(), area.height());
        grid->clear();
    }
    ListFlows &listFlows() override { return *this; }

    // ListFlows
    void EditAssignment(int i) override { flow(QStringLiteral("EditAssignment %1").arg(i)); }
    void NewAssignment() override { flow(QStringLiteral("NewAssignment")); }
    void EditTask(int i) override { flow(QStringLiteral("EditTask %1").arg(i)); }
    void NewTask() override { flow(QStringLiteral("NewTask")); }
    void EditEvent(int i) override { flow(QStringLiteral("EditEvent %1").arg(i)); }
    void NewEvent() override { flow(QStringLiteral("NewEvent")); }

    void flow(const QString &call)
    {
        calls << call;
        if (duringFlow)
            duringFlow();
    }

    QWidget window;
    DrawingSurface *grid = nullptr;
    QScrollBar *scroll = nullptr;
    ListControls controls;

    ListMetrics metrics;
    std::optional<ViewMode> mode = ViewMode::Homework;
    ListChoices choices{QDate(2026, 3, 10), QStringLiteral("All"), QStringLiteral("Term"), QStringLiteral("Spring")};
    SortChoice sort{7, 1};
    QString title;
    QList<SummaryFill> boxes;
    QStringList calls;
    mutable int builds = 0;
    std::function<void()> duringFlow;

private:
    int m_height;
};

// Assignments 1..n in class 1 ("Algebra", white on RoyalBlue), the first
// one done.
inline void addAssignments(ListFixture &f, int n)
{
    f.addClass(1, QStringLiteral("Algebra"), QStringLiteral("White"), QStringLiteral("RoyalBlue"));
    for (int j = 1; j <= n; ++j)
        f.addAssignment({j, 1, QStringLiteral("2026/03/10"), QStringLiteral("Test"), QStringLiteral("Hard"),
                         QStringLiteral("01 : 00"), QStringLiteral("Item %1").arg(j),
                         j == 1 ? QStringLiteral("True") : QStringLiteral("False")});
}

// Shows the list the way the window's redraw does.
inline void redraw(ListView &view, ViewMode mode)
{
    view.layoutList(mode);
    view.refreshList(mode);
}

// A press and release in the middle of visible row r.
inline QPoint rowPoint(const ListView &view, int r) { return {3000, view.layout().rowTop(r) + 165}; }

inline void click(ListView &view, QPoint at)
{
    view.picGrid_MouseDown(at);
    view.picGrid_MouseUp(at);
}

// The window for the keys: a button before the grid in the tab chain, the
// window active and the button focused, so that Tab brings the focus to the
// grid as a user's Tab does.
struct KeyWindow
{
    FakeWindow w;
    QPushButton *before = nullptr;

    KeyWindow()
    {
        before = new QPushButton(QStringLiteral("Before"), &w.window);
        before->setGeometry(0, 250, 80, 20);
        w.window.resize(600, 280);
        before->show();
        before->setFocus();
        w.window.activateWindow();
    }
    bool active() { return QTest::qWaitForWindowActive(&w.window); }
    void tabIn() { QTest::keyClick(before, Qt::Key_Tab); }
};
