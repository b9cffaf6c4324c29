#include "frm_main.h"

#include "access/accessible_controls.h"
#include "active_term.h"
#include "calendar_box.h"
#include "calendar_export.h"
#include "dialogs/form_placement.h"
#include "homework_panels.h"
#include "look/color_literal.h"
#include "look/drawing_surface.h"
#include "look/fixed_colors.h"
#include "named_colors.h"
#include "study_time.h"
#include "study_timer_panel.h"
#include "tile_button.h"
#include "values/clock.h"
#include "values/date_text.h"
#include "values/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace {

// The starting size of the main window: 9600 x 7215 twips.
constexpr int kMainDesignWidth = 9600;
constexpr int kDesignHeight = 7215;

const QColor kButtonFace(240, 240, 240);

} // namespace

frmMain::frmMain(const U3Environment &environment, qint64 processId, QWidget *parent)
    : QMainWindow(parent), env(environment), ProcessID(processId)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_QuitOnClose);
    createMenus();
    createControls();
    m_listView = std::make_unique<ListView>(static_cast<ListHost &>(*this), store,
                                            ListControls{picGrid, picColHeader, VSGridScroll});
    m_list = m_listView.get();
    connectCalendar();
    connectCommands();
    wireTermCommands();
    wirePlannerCommands();
    // The program may also end without the window being closed (the session
    // ends, the application is told to quit): the unload still runs.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Form_Unload(); });
}

frmMain::~frmMain() { Form_Unload(); }

void frmMain::setListView(ListViewService *service) { m_list = service ? service : m_listView.get(); }
void frmMain::setCalendar(CalendarService *service) { m_calendar = service ? service : &m_windowCalendar; }
void frmMain::setHomeworkPanels(HomeworkPanelService *service) { m_panels = service ? service : &m_homeworkPanels; }

// ---------------------------------------------------------------------------
// Load

bool frmMain::Form_Load()
{
    if (m_loaded)
        return true;

    // 1. Context help numbers.
    assignHelpContextIds();

    // 2. Timers off, study timer at zero, no record file written yet.
    TimerButton->stop();
    Timer1->stop();
    studyTimer->timer().reset();
    studyTimer->ShowStudyTimer();
    for (int f = 0; f < kRecordFileCount; ++f)
        store.state(RecordFile(f)).changed = false;
    RowHeight = 22;

    // 3. Starting size and caption, centred on the screen.
    resize(twips::toPixels(kMainDesignWidth), twips::toPixels(kDesignHeight));
    setWindowTitle(QStringLiteral("Brindlecove Homework System"));
    centreWindow();

    // 4. The window cannot be made smaller than its starting size.
    MinWindowWidth = width();
    MinWindowHeight = height();
    setMinimumSize(MinWindowWidth, MinWindowHeight);

    // 5.-8. Calendar colours and layout.
    mainCalendar().InitCalendarLayout();
    NamedColorTable::InitColorByName();
    NamedColorTable::InitColorNames();
    InitCalendarExportMaps();

    // 9.
    ButtonRepeatInterval = 300;
    mainCalendar().repeat().ButtonRepeatInterval = ButtonRepeatInterval;
    TimerButton->setInterval(ButtonRepeatInterval);
    ClickedDate = Clock::instance().today();
    CalendarDate = ClickedDate;
    GridMargin = 100;
    TopRow = 1;
    picStatusBar->raise();

    // 10. The process marker. Without it the program still runs; the
    // launchpad only loses track of it.
    createProcessMarker(env.hostExecPath, ProcessID);

    // 11. Data folders and record files.
    if (!InitDataPaths(env, paths)) {
        ::deleteProcessMarker(env.hostExecPath, ProcessID);
        return false;
    }
    store.setPaths(paths);
    // A data folder that can be read but not written is named now, before
    // anything is typed; the records are read as they are, and each save is
    // refused with its own message.
    warnIfDataFolderNotWritable(paths);
    RemoveLeftoverSaveFiles(paths);
    store.LoadTermsAndClasses();
    const bool homeworkLoaded = store.LoadAssignmentsNotesAndStudySessions();
    store.LoadTasks();
    store.LoadEvents();
    warnOfFailedStartWrites(paths);

    // 12. Sort and list state.
    MouseDownRow = 999;

    // 13. The editor dialogs, loaded hidden.
    m_homeworkDialogs.load();

    // 14. The remembered List and Range choices start at their defaults.
    m_modes.InitViewSelections();

    // 15.-18. The active term, then Homework mode. Its homework is read again
    // for the term, but the note index just read whole (nothing written
    // since) is kept unless that load failed: a damaged file is read, and
    // reported, again. The window is not shown yet, and the mode switch runs
    // every step of the term's redraw (the same five, with the List and Range
    // choices the window will show), so the term's own redraw is left out:
    // what it drew would be drawn over.
    applyPreferences();
    m_loaded = true;
    ApplyStartDayOfWeek();
    takeActiveTerm(PreferredTermName,
                   m_startShortcuts && homeworkLoaded ? NoteIndex::KeepLoaded : NoteIndex::Read);
    if (!m_startShortcuts)
        RefreshView(RefreshReason::NewTerm);
    SetHomeworkMode();

    // 19. The tip of the day, once, shortly after the window shows.
    TimerTip->setSingleShot(true);
    TimerTip->start();
    return true;
}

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

void frmMain::TimerTip_Timer()
{
    TimerTip->stop();
    ShowTipOfTheDay();
}

// ---------------------------------------------------------------------------
// Flows opened from the list

// EditAssignment and NewAssignment: frm_main_terms.cpp.
// EditTask, NewTask, EditEvent and NewEvent: frm_main_planner.cpp.

// ---------------------------------------------------------------------------
// Redraw

void frmMain::RefreshView(RefreshReason reason)
{
    if (!m_loaded)
        return;
    m_refresh.RefreshView(reason);
}

// The mode is kept in one place, the switch; the mode items' marks and
// the mode bar show it.
std::optional<ViewMode> frmMain::mode() const
{
    return m_modes.mode();
}

void frmMain::restoreDay()
{
    ClickedDate = CalendarDate;
    LoadedMonth = 13;
}

void frmMain::forceMarks() { LoadedMonth = 13; }
void frmMain::today() { ClickedDate = Clock::instance().today(); }
void frmMain::drawCalendar() { m_calendar->DrawCalendar(); }
void frmMain::layoutList(ViewMode m) { m_list->layoutList(m); }
void frmMain::buildList(ViewMode m) { m_list->refreshList(m); }
void frmMain::refreshGPA() { m_panels->RefreshGPA(); }
void frmMain::computeStudyTime() { m_panels->ComputeSuggestedStudyTime(ClickedDate); }

void HomeworkSidePanels::RefreshGPA() { showGradeAverages(m_gradeAverages.items(), *m_window.ComboGPA); }

HomeworkSidePanels::HomeworkSidePanels(frmMain &window) : m_window(window), m_gradeAverages(window.store), m_studyTime(window.store)
{
}

void HomeworkSidePanels::ComputeSuggestedStudyTime(QDate day)
{
    showStudyTime(m_studyTime.studyTime(day), *m_window.TextBoxMinimum, *m_window.TextBoxSuggested,
                  m_window.mainCalendar().colours.ColorPaleRed);
}

ListChoices frmMain::listChoices() const
{
    return {ClickedDate, ComboList->currentText(), ComboDateRange->currentText(), ActiveTermName};
}

void frmMain::setListTitle(const QString &title)
{
    LabelTop->setText(title);
    if (LabelTop->accessibleName() != title)
        LabelTop->setAccessibleName(title);
}

void frmMain::setSummaryBox(const SummaryFill &fill)
{
    QLineEdit *box = summaryBox(fill.box);
    box->setText(fill.text);
    if (const std::optional<QColor> color = colorFromLiteral(fill.backColor)) {
        setFixedColors(box, *color, Qt::black);
    }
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

// ---------------------------------------------------------------------------
// Status bar

void frmMain::DrawStatusBar()
{
    DrawingSurface *bar = picStatusBar;
    bar->setBackColor(kButtonFace);
    const int w = bar->scaleWidth();
    const int h = bar->scaleHeight();
    bar->line(0, 45, w, 45, QColor(160, 160, 160));
    bar->line(0, h - 15, w, h - 15, QColor(255, 255, 255));
    bar->line(0, 45, 0, h, QColor(160, 160, 160));
    bar->line(w - 15, 45, w - 15, h, QColor(255, 255, 255));
    bar->setTextColor(Qt::black);
    bar->setDrawFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    bar->text(150, 90, StatusTexts.value(1));
    const QDateTime now = Clock::instance().now();
    const QString clock = QString(datetext::longDate(now.date()) + QStringLiteral("      ") +
                                  datetext::mediumTime(now.time()));
    bar->text(w - bar->textWidth(clock) - 150, 90, clock);
    // The same texts for a screen reader.
    QStringList texts;
    for (const QString &text : {StatusTexts.value(1), clock})
        if (!text.trimmed().isEmpty())
            texts << text.simplified();
    const QString name = texts.join(QStringLiteral(", "));
    if (bar->accessibleName() != name)
        bar->setAccessibleName(name);
}

// ---------------------------------------------------------------------------
// Modes

void frmMain::showModeChecks()
{
    for (ViewMode m : kViewModes)
        modeMenu(m)->setChecked(m_modes.isChecked(m));
}

void frmMain::modeCommand(ViewMode target)
{
    if (!m_loaded)
        return;
    // A checkable menu item has ticked or unticked itself already: the marks
    // follow the mode shown until the switch sets them.
    showModeChecks();
    if (const std::optional<ModeSwitchPlan> plan =
            m_modes.chooseMode(target, ComboList->currentText(), ComboDateRange->currentText()))
        applyModeSwitch(*plan);
}

void frmMain::setMode(ViewMode target)
{
    applyModeSwitch(m_modes.beginSwitch(target, ComboList->currentText(), ComboDateRange->currentText()));
}

void frmMain::applyTint(const QString &literal)
{
    if (const std::optional<QColor> color = colorFromLiteral(literal))
        PictureBoxViewMenus->setBackColor(*color);
}

void frmMain::applyModeSwitch(const ModeSwitchPlan &plan)
{
    const ModeTable &table = *plan.table;

    // Menus: check marks, Edit items, export captions.
    showModeChecks();
    MenuClassSchedule->setEnabled(table.editMenu.MenuClassSchedule);
    MenuNewAssignment->setEnabled(table.editMenu.MenuNewAssignment);
    MenuNewTask->setEnabled(table.editMenu.MenuNewTask);
    MenuNewEvent->setEnabled(table.editMenu.MenuNewEvent);
    MenuExportCalendar->setText(table.exportCalendarCaption);
    MenuExportList->setText(table.exportListCaption);

    // Mode bar faces.
    for (ViewMode m : kViewModes) {
        const ModeBarButton &bar = modeTable(m).modeBar;
        modeBarButton(m)->setPicture(stashImage(m == plan.to ? bar.stashDown : bar.stashUp));
        modeBarButton(m)->setChecked(m == plan.to);
    }

    // Tile and side panel.
    const std::array<QWidget *, kTileControlCount> tile = {ButtonNewAssignment, ButtonNewTask, ButtonNewEvent,
                                                           PictureBoxStudySessions, PictureBoxReminders};
    for (int i = 0; i < kTileControlCount; ++i)
        tile[size_t(i)]->setVisible(table.tileShown[size_t(i)]);
    tile[size_t(table.frontTile)]->raise();
    tile[size_t(table.frontTile)]->show();
    // A New button left shown behind the mode's picture takes no focus.
    for (QWidget *button : {static_cast<QWidget *>(ButtonNewAssignment), static_cast<QWidget *>(ButtonNewTask),
                            static_cast<QWidget *>(ButtonNewEvent)})
        button->setFocusPolicy(button == tile[size_t(table.frontTile)] ? Qt::TabFocus : Qt::NoFocus);
    PictureBoxTerm->move(twips::toPixels(kSidePanelLeft), twips::toPixels(kSidePanelTop));
    PictureBoxTerm->setVisible(table.sidePanel == SidePanel::PictureBoxTerm);
    PictureBoxStudyTime->setVisible(table.sidePanel == SidePanel::PictureBoxStudyTime);
    if (table.showsViewMenus)
        PictureBoxViewMenus->show();

    // List and Range items, then the choices remembered for the mode.
    ComboList->clear();
    ComboList->addItems(table.listItems);
    ComboDateRange->clear();
    ComboDateRange->addItems(table.rangeItems);
    ComboList->setCurrentIndex(ComboList->findText(plan.restored.list));
    ComboDateRange->setCurrentIndex(ComboDateRange->findText(plan.restored.range));
    if (plan.tint)
        applyTint(*plan.tint);

    // Summary labels and boxes.
    for (const SummaryRow &row : table.summaryRows) {
        QLabel *label = summaryLabel(row.label);
        label->setGeometry(twips::toPixels(kSummaryLabelLeft), twips::toPixels(row.labelTop),
                           twips::toPixels(kSummaryLabelWidth), twips::toPixels(kSummaryLabelHeight));
        label->setText(row.caption);
        fitCaption(label, designFont(QStringLiteral("MS Sans Serif"), 8.25).pixelSize(),
                   twips::toPixels(kSummaryBoxLeft - kSummaryLabelLeft));
        label->show();
        QLineEdit *box = summaryBox(row.box);
        box->move(twips::toPixels(kSummaryBoxLeft), twips::toPixels(row.boxTop));
        nameByLabel(box, label);
    }
    if (table.hidesFinishedLabel())
        LabelFinishedAssignments->hide();
    for (int b = 0; b < kSummaryBoxCount; ++b)
        m_summaryBoxes[size_t(b)]->setVisible(table.showsBox(SummaryBox(b)));

    // Status bar.
    StatusTexts[1] = table.statusText;
    DrawStatusBar();

    m_modes.finishSwitch();
    RefreshView(RefreshReason::ModeChange);
    picLock->setVisible(table.picLockShown);
    // The locked calendar, drawn greyed, takes no key: no tab stop, as a
    // greyed control.
    for (QWidget *part : std::initializer_list<QWidget *>{picCalMonthDown, picCalMonthUp, picCalendar, picToday,
                                                          picTomorrow, picCalDayDown, picCalDayUp})
        part->setFocusPolicy(table.picLockShown ? Qt::NoFocus : Qt::TabFocus);
}

void frmMain::ComboList_Click()
{
    const ComboClickOutcome outcome = m_modes.ComboList_Click(ComboList->currentText(), m_refresh.reason());
    if (outcome.tint)
        applyTint(*outcome.tint);
    if (outcome.refresh)
        RefreshView(RefreshReason::ViewChange);
}

void frmMain::ComboDateRange_Click()
{
    const ComboClickOutcome outcome = m_modes.ComboDateRange_Click(m_refresh.reason());
    if (outcome.refresh)
        RefreshView(RefreshReason::ViewChange);
}

// ---------------------------------------------------------------------------
// Start day and active term

void frmMain::ApplyStartDayOfWeek() { mainCalendar().ApplyStartDayOfWeek(); }

void frmMain::SetActiveTerm(const QString &termName)
{
    takeActiveTerm(termName);
    RefreshView(RefreshReason::NewTerm);
}

void frmMain::takeActiveTerm(const QString &termName, NoteIndex notes)
{
    const ActiveTermResult result = ::SetActiveTerm(store, termName, notes);
    ActiveTermName = result.ActiveTermName;
    ActiveTermStart = result.ActiveTermStart;
    ActiveTermEnd = result.ActiveTermEnd;
    LabelTerm->setText(result.LabelTerm);
    LabelDaysLeft->setText(result.LabelDaysLeft);
    // The panel a reader enters names the term it shows.
    PictureBoxTerm->setAccessibleName(QStringLiteral("Active Term: %1").arg(result.LabelTerm));
}

// ---------------------------------------------------------------------------
// Unload

void frmMain::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void frmMain::Form_Unload()
{
    if (!m_loaded || m_shutdown.hasRun())
        return;
    m_shutdownOutcome = m_shutdown.run(*this);
}

void frmMain::stopTimers()
{
    Timer1->stop();
    TimerButton->stop();
    TimerTip->stop();
    TimerStatusBar->stop();
}

bool frmMain::deleteProcessMarker() { return ::deleteProcessMarker(env.hostExecPath, ProcessID); }
bool frmMain::dataFolderReady() { return ::dataFolderReady(paths); }

bool frmMain::writePreferences() { return savePreferences(paths, currentPreferences()); }
bool frmMain::rotateBackups() { return RotateBackups(paths, store); }
void frmMain::nameFailedWrites() { warnOfFailedExitWrites(paths); }

void frmMain::restoreWindowProcedure() { setMinimumSize(0, 0); }

void frmMain::unloadForms()
{
    while (!m_loadedForms.isEmpty()) {
        QWidget *form = m_loadedForms.takeLast();
        form->hide();
        form->deleteLater();
    }
}
