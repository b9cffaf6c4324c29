// frmMain's place on the screen and the preferences that keep it: the
// starting place, the one read from Preferences.ini, the window kept on the
// screen, the list frame fitted to the window, and what is written back.

#include "frm_main.h"

#include "dialogs/form_placement.h"
#include "look/drawing_surface.h"
#include "values/twips.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>

void frmMain::centreWindow()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Integer division truncating toward zero; a screen smaller than the
    // window gives a negative edge, which is used as it is.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void frmMain::applyPreferences()
{
    Preferences prefs;
    prefs.FormMainState = kWindowNormal;
    prefs.FormMainLocationX = x();
    prefs.FormMainLocationY = y();
    prefs.FormMainSizeX = width();
    prefs.FormMainSizeY = height();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(640, 480);
    // A data folder no longer at its path is not read: as a missing file,
    // every setting keeps its default.
    if (::dataFolderReady(paths))
        ReadPreferences(paths.data(), screenSize, prefs);

    move(prefs.FormMainLocationX, prefs.FormMainLocationY);
    resize(prefs.FormMainSizeX, prefs.FormMainSizeY);
    if (prefs.FormMainState == kWindowMaximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    PreferredTermName = prefs.ActiveTerm;
    StartDayOfWeek = prefs.StartDayofWeek;
    ShowTipsAtStartup = prefs.ShowTipsAtStartup;
    CurrentTip = prefs.CurrentTip;
    keepOnScreen();
}

void frmMain::keepOnScreen()
{
    const QScreen *screen = this->screen();
    if (!screen || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    // Centred or restored, no part of the window lies off the screen's
    // available area: it moves onto it, and shrinks when it is larger.
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    // A screen smaller than the starting size lowers the smallest size too.
    setMinimumSize(QSize(MinWindowWidth, MinWindowHeight).boundedTo(available.size().shrunkBy(margins)));
    const QRect fitted = fitOnScreen(frame, available);
    if (fitted == frame)
        return;
    resize(fitted.size().shrunkBy(margins));
    move(fitted.topLeft());
}

Preferences frmMain::currentPreferences() const
{
    Preferences prefs;
    if (isMaximized())
        prefs.FormMainState = kWindowMaximised;
    else if (isMinimized())
        prefs.FormMainState = kWindowMinimised;
    else
        prefs.FormMainState = kWindowNormal;
    if (prefs.FormMainState == kWindowNormal) {
        prefs.FormMainLocationX = x();
        prefs.FormMainLocationY = y();
        prefs.FormMainSizeX = width();
        prefs.FormMainSizeY = height();
    }
    prefs.ActiveTerm = ActiveTermName;
    prefs.StartDayofWeek = StartDayOfWeek;
    prefs.ShowTipsAtStartup = ShowTipsAtStartup;
    prefs.CurrentTip = CurrentTip;
    return prefs;
}

QSize frmMain::innerSize()
{
    // A hidden window lays out its children only when shown: bring the
    // client area up to date with the window's size first.
    if (QLayout *l = layout()) {
        l->invalidate();
        l->activate();
    }
    return centralWidget()->size();
}

void frmMain::placeListFrame()
{
    GridMargin = 100;
    const QSize inner = innerSize();
    const int innerWidth = twips::fromPixels(inner.width());
    const int innerHeight = twips::fromPixels(inner.height());
    const int statusHeight = twips::fromPixels(picStatusBar->height());

    const int gridHeight = qMax(0, innerHeight - 2650 - statusHeight - GridMargin);
    const int gridWidth = qMax(0, innerWidth - 2 * GridMargin);
    picGrid->setGeometry(twips::toPixels(GridMargin), twips::toPixels(2650), twips::toPixels(gridWidth),
                         twips::toPixels(gridHeight));
    picGrid->raise();
    const QRect area = picGrid->drawingArea();
    VSGridScroll->setGeometry(area.right() + 1 - VSGridScroll->width(), area.top(), VSGridScroll->width(),
                              area.height());
    picGrid->clear();

    picStatusBar->setGeometry(0, twips::toPixels(innerHeight - 300), inner.width(), twips::toPixels(300));
    picStatusBar->raise();
    DrawStatusBar();
}

void frmMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The window manager's frame is known once the window is on the screen:
    // the placement is checked again with it, once.
    if (m_loaded && !m_frameChecked && frameGeometry() != geometry()) {
        m_frameChecked = true;
        keepOnScreen();
    }
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (isMinimized())
        return;
    RefreshView(RefreshReason::Resize);
}

bool frmMain::writePreferences() { return savePreferences(paths, currentPreferences()); }
