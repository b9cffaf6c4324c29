// frmMain made, loaded at start (Form_Load) and unloaded at the end; the
// steps of a redraw it hosts; the start day and the active term. Its place
// and preferences: frm_main_window.cpp; the status bar: frm_main_status.cpp;
// the mode switch: frm_main_modes.cpp.

#include "frm_main.h"

#include "access/accessible_controls.h"
#include "active_term.h"
#include "calendar_box.h"
#include "calendar_export.h"
#include "homework_side_panels.h"
#include "look/color_literal.h"
#include "look/drawing_surface.h"
#include "look/fixed_colors.h"
#include "named_colors.h"
#include "study_timer_panel.h"
#include "tile_button.h"
#include "values/clock.h"
#include "values/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The starting size of the main window: 9600 x 7215 twips.
constexpr int kMainDesignWidth = 9600;
constexpr int kDesignHeight = 7215;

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
    m_windowCalendar = std::make_unique<WindowCalendar>(mainCalendar());
    m_calendar = m_windowCalendar.get();
    m_homeworkPanels = std::make_unique<HomeworkSidePanels>(store, *ComboGPA, *TextBoxMinimum, *TextBoxSuggested,
                                                            mainCalendar().colours.ColorPaleRed);
    m_panels = m_homeworkPanels.get();
    connectCommands();
    wireNewCommands();
    wireTermCommands();
    // The program may also end without the window being closed (the session
    // ends, the application is told to quit): the unload still runs.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Form_Unload(); });
}

frmMain::~frmMain() { Form_Unload(); }

void frmMain::setListView(ListViewService *service) { m_list = service ? service : m_listView.get(); }
void frmMain::setCalendar(CalendarService *service) { m_calendar = service ? service : m_windowCalendar.get(); }
void frmMain::setHomeworkPanels(HomeworkPanelService *service)
{
    m_panels = service ? service : m_homeworkPanels.get();
}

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
    // A save cut off in an earlier run is put back before anything is read.
    store.PutBackUnfinishedSave();
    store.LoadTermsAndClasses();
    const bool homeworkLoaded = store.LoadAssignmentsNotesAndStudySessions();
    store.LoadTasks();
    store.LoadEvents();
    warnOfFailedStartWrites(paths);

    // 12. Sort and list state.
    MouseDownRow = kNoRow;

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

void frmMain::TimerTip_Timer()
{
    TimerTip->stop();
    ShowTipOfTheDay();
}

// ---------------------------------------------------------------------------
// Flows opened from the list

// EditAssignment: frm_main_terms.cpp. EditTask and EditEvent:
// frm_main_planner.cpp. NewAssignment, NewTask and NewEvent:
// frm_main_new_commands.cpp.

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
