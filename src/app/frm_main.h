#pragma once

#include "active_term.h"
#include "app_forms.h"
#include "data_paths.h"
#include "drive/u3_environment.h"
#include "homework_dialogs.h"
#include "list_columns.h"
#include "list_flows.h"
#include "main_calendar.h"
#include "main_window_services.h"
#include "preferences.h"
#include "program_settings.h"
#include "record_store.h"
#include "refresh_plan.h"
#include "shutdown.h"
#include "view_modes.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class CalendarBox;
class DrawingSurface;
class HomeworkSidePanels;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;
class QTimer;
class TileButton;
class QPushButton;
class StudyTimerPanel;

// The main window: the mode bar, the tile of New buttons, the summary boxes,
// the term and study-time panels, the List and Range boxes, the month
// calendar, the list grid and the status bar. Its members and controls keep
// the names the rest of the program knows them by.
class frmMain : public QMainWindow,
                public ListFlows,
                public ListMetrics,
                private ListHost,
                private RefreshSteps,
                private ShutdownSteps,
                private MainCalendarHost
{
    Q_OBJECT

public:
    explicit frmMain(const U3Environment &env, qint64 processId = QCoreApplication::applicationPid(),
                     QWidget *parent = nullptr);
    ~frmMain() override;

    // The window's load: sizes and centres the window, lays out the calendar,
    // writes the process marker, makes the data folders ready, loads the
    // record files, reads Preferences.ini, sets the start day and the active
    // term and opens Homework mode. False when the data folder could not be
    // made ready: the message has been shown, the marker is gone and the
    // program must end.
    bool Form_Load();
    bool isLoaded() const { return m_loaded; }
    // Set off before Form_Load, the load reads the note index again for the
    // active term and redraws for it before Homework mode's redraw, as a
    // later change of term does. What the window shows and keeps is the same
    // either way; tests compare the two.
    void setStartShortcuts(bool on) { m_startShortcuts = on; }

    // The unload: stops the timers, deletes the process marker, writes
    // Preferences.ini and rotates the backups. Runs once, whether the window
    // is closed by File > Exit, by its close box or by the program quitting.
    void Form_Unload();
    const ShutdownOutcome &shutdownOutcome() const { return m_shutdownOutcome; }

    // The list, calendar and homework panel code the redraw calls. Not owned;
    // nullptr puts the window's own back.
    void setListView(ListViewService *service);
    void setCalendar(CalendarService *service);
    void setHomeworkPanels(HomeworkPanelService *service);
    // The homework dialogs the flows show; nullptr puts the real ones back.
    void setHomeworkForms(HomeworkForms *forms);
    HomeworkForms &homeworkForms() const { return *m_homeworkForms; }

    // --- Redraw -------------------------------------------------------------
    // Asks for a redraw for `reason`; one asked for while a redraw runs is
    // queued after it.
    void RefreshView(RefreshReason reason);
    RefreshReason refreshReason() const { return m_refresh.reason(); }
    const RefreshDispatcher &dispatcher() const { return m_refresh; }

    // --- Modes --------------------------------------------------------------
    // The mode shown: the first checked mode menu.
    std::optional<ViewMode> mode() const;
    const ModeSwitch &modes() const { return m_modes; }
    int SortColumn() const { return m_modes.SortColumn(); }
    int SortDirection() const { return m_modes.SortDirection(); }
    bool ModeSwitching() const { return m_modes.ModeSwitching(); }

    void SetHomeworkMode() { setMode(ViewMode::Homework); }
    void SetStudySessionMode() { setMode(ViewMode::StudySessions); }
    void SetTaskMode() { setMode(ViewMode::Tasks); }
    void SetEventMode() { setMode(ViewMode::Events); }
    void SetReminderMode() { setMode(ViewMode::Reminders); }
    // The mode menus and mode bar buttons: nothing when the mode is shown.
    void modeCommand(ViewMode target);

    void ComboList_Click();
    void ComboDateRange_Click();

    // --- Calendar, term and status bar ---------------------------------------
    void ApplyStartDayOfWeek();
    // The month calendar's drawing, handlers, CalDates and day marks.
    MainCalendar &mainCalendar() { return *m_mainCalendar; }
    // Makes `termName` the active term (its homework loaded, the term panel
    // filled) and redraws with "NewTerm".
    void SetActiveTerm(const QString &termName);
    // Edit > "Class Schedule..." and "Select Term": the term chooser and editor.
    void ShowClassSchedule();
    void DrawStatusBar();
    // The frame of the list: places the grid, its scroll bar and the status
    // bar for the window's size, clears the grid and repaints the status bar.
    void placeListFrame() override;
    // The list of the mode shown, with its rows as last painted.
    ListView &listView() const { return *m_listView; }
    // The client area below the menu bar, in pixels.
    QSize innerSize();

    // --- Help, videos, web page, tip of the day, about box ---------------------
    // The Help menu, the web and "?" buttons (frm_main_commands.cpp).
    void MenuHelpDB_Click();
    void OpenHelpTopic(int topic);
    void MenuVideo1_Click();
    void MenuVideo2_Click();
    void MenuVideo3_Click();
    void OpenHomeworkHelpPage();
    void picHelp_Click();
    void MenuShowTips_Click();
    void MenuAbout_Click();
    // Shows the tip window when ShowTipsAtStartup is "Yes" and keeps its end
    // state in ShowTipsAtStartup and CurrentTip.
    void ShowTipOfTheDay();
    // How the tip window and the about box are shown; nullptr puts the modal
    // windows back. Not owned.
    void setAppForms(AppForms *forms) { m_forms = forms ? forms : &m_modalForms; }

    // --- Export, sharing and printing (frm_main_export.cpp) ---------------------
    void MenuPrintScreen_Click();
    void MenuExportCalendar_Click();
    void MenuExportList_Click();
    void ExportHomeworkList();
    void ExportStudySessionList();
    void ExportTaskList();
    void ExportEventList();
    void ExportReminderList();

    // --- Flows a click on the list opens --------------------------------------
    // Each opens its editor, one editor at a time, and redraws with
    // "NewRecord" unless the editor was cancelled. The New flows also run
    // from their Edit menu items and tile buttons (frm_main_new_commands.cpp);
    // the edit flows are in frm_main_terms.cpp (assignments) and
    // frm_main_planner.cpp (tasks and events).
    void EditAssignment(int recordIndex) override;
    void NewAssignment() override;
    void EditTask(int recordIndex) override;
    void NewTask() override;
    void EditEvent(int recordIndex) override;
    void NewEvent() override;
    enum class NewCommand { Assignment, Task, Event };

    // --- Members ------------------------------------------------------------
    U3Environment env;
    DataPaths paths;
    RecordStore store;
    qint64 ProcessID = 0;
    // Help viewer, video player and web addresses, from Settings.ini.
    ProgramSettings settings;

    QDate ClickedDate;
    QDate CalendarDate;
    int LoadedMonth = 0;

    // RowHeight, TopRow, MouseDownRow, HeaderHeightPx, GridRowsHeightPx,
    // VisibleRowCount and ItemCount: ListMetrics.
    int GridMargin = 100;
    int ButtonRepeatInterval = 300;

    QString StartDayOfWeek = kStartMonday;
    QString ShowTipsAtStartup = kYes;
    int CurrentTip = 0;
    QString PreferredTermName;

    QString ActiveTermName;
    QDate ActiveTermStart;
    QDate ActiveTermEnd;

    int MinWindowWidth = 0;
    int MinWindowHeight = 0;

    // Entry 1 is the mode text at the left of the status bar.
    QStringList StatusTexts{QString(), QString()};

    // --- Controls -----------------------------------------------------------
    DrawingSurface *PictureBarReminders = nullptr, *PictureBarHomework = nullptr,
                   *PictureBarStudySessions = nullptr, *PictureBarTasks = nullptr, *PictureBarEvents = nullptr;
    DrawingSurface *PictureBarWeb = nullptr, *picHelp = nullptr;
    QLabel *LabelTime = nullptr;
    QPushButton *ButtonStart = nullptr, *ButtonReset = nullptr;
    // The study timer on LabelTime, ButtonStart, ButtonReset and Timer1.
    StudyTimerPanel *studyTimer = nullptr;

    DrawingSurface *picCalDayDown = nullptr, *picCalDayUp = nullptr;
    QLabel *LabelTop = nullptr;

    TileButton *ButtonNewAssignment = nullptr, *ButtonNewTask = nullptr, *ButtonNewEvent = nullptr;
    DrawingSurface *PictureBoxStudySessions = nullptr, *PictureBoxReminders = nullptr;

    QLabel *LabelTotalAssignments = nullptr, *LabelFinishedAssignments = nullptr, *LabelTimeRemaining = nullptr;
    QLineEdit *TextBoxTotalAssignments = nullptr, *TextBoxFinishedAssignments = nullptr,
              *TextBoxTimeRemaining = nullptr, *TextBoxStudySessions = nullptr, *TextBoxStudyTime = nullptr,
              *TextBoxTotalTasks = nullptr, *TextBoxFinishedTasks = nullptr, *TextBoxClasses = nullptr,
              *TextBoxOtherEvents = nullptr, *TextBoxAssignments = nullptr, *TextBoxTasks = nullptr,
              *TextBoxEvents = nullptr;

    DrawingSurface *PictureBoxTerm = nullptr;
    QLabel *LabelTerm = nullptr, *LabelDaysLeft = nullptr, *LabelGPA = nullptr;
    QPushButton *ButtonSelectTerm = nullptr;
    QComboBox *ComboGPA = nullptr;

    DrawingSurface *PictureBoxStudyTime = nullptr;
    QLabel *LabelStudy = nullptr, *LabelRecommended = nullptr, *LabelMinimum = nullptr;
    QLineEdit *TextBoxSuggested = nullptr, *TextBoxMinimum = nullptr;

    DrawingSurface *PictureBoxViewMenus = nullptr;
    QLabel *LabelList = nullptr, *LabelRange = nullptr;
    QComboBox *ComboList = nullptr, *ComboDateRange = nullptr;

    CalendarBox *picCalendar = nullptr;
    DrawingSurface *picCalMonthDown = nullptr, *picCalMonthName = nullptr,
                   *picCalMonthUp = nullptr, *picToday = nullptr, *picTomorrow = nullptr, *picLock = nullptr;
    QLabel *LabelMonth = nullptr, *LabelCalDayBG = nullptr, *LabelToday = nullptr, *LabelTomorrow = nullptr,
           *LabelCalTileBorder = nullptr;
    std::array<QLabel *, 7> LabelCalDay{};
    std::array<QLabel *, 42> LabelCalDate{};

    DrawingSurface *picGrid = nullptr;
    std::array<DrawingSurface *, 9> picColHeader{};
    QScrollBar *VSGridScroll = nullptr;

    DrawingSurface *picStatusBar = nullptr;

    QTimer *TimerStatusBar = nullptr, *TimerButton = nullptr, *Timer1 = nullptr, *TimerTip = nullptr;

    QMenu *MenuFile = nullptr, *MenuExport = nullptr, *MenuEdit = nullptr, *MenuOptions = nullptr,
          *MenuStartDay = nullptr, *MenuHelp = nullptr, *MenuVideos = nullptr;
    QAction *MenuReminders = nullptr, *MenuHomework = nullptr, *MenuStudySessions = nullptr, *MenuTasks = nullptr,
            *MenuEvents = nullptr, *MenuExportCalendar = nullptr, *MenuExportList = nullptr,
            *MenuPrintScreen = nullptr, *MenuExit = nullptr;
    QAction *MenuClassSchedule = nullptr, *MenuNewAssignment = nullptr, *MenuNewTask = nullptr,
            *MenuNewEvent = nullptr;
    QAction *MenuStartSat = nullptr, *MenuStartSun = nullptr, *MenuStartMon = nullptr;
    QAction *MenuHelpDB = nullptr, *MenuVideo1 = nullptr, *MenuVideo2 = nullptr, *MenuVideo3 = nullptr,
            *MenuHomeworkHelp = nullptr, *MenuShowTips = nullptr, *MenuAbout = nullptr;

    // The hidden picture holders (picStashHomeworkUp ...), by name.
    DrawingSurface *stash(const QString &name) const { return m_stash.value(name); }
    QImage stashImage(const QString &name) const;

    // The control of a mode's menu and of its mode bar button.
    QAction *modeMenu(ViewMode m) const { return m_modeMenus[size_t(m)]; }
    DrawingSurface *modeBarButton(ViewMode m) const { return m_modeBar[size_t(m)]; }
    QLineEdit *summaryBox(SummaryBox box) const { return m_summaryBoxes[size_t(box)]; }
    QLabel *summaryLabel(SummaryLabel label) const { return m_summaryLabels[size_t(label)]; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // ListHost
    ListMetrics &listMetrics() override { return *this; }
    std::optional<ViewMode> listMode() const override { return mode(); }
    ListChoices listChoices() const override;
    SortChoice listSort() const override { return {SortColumn(), SortDirection()}; }
    void setListSort(SortChoice sort) override { m_modes.setSort(sort.SortColumn, sort.SortDirection); }
    void setListTitle(const QString &title) override;
    void setSummaryBox(const SummaryFill &fill) override;
    ListFlows &listFlows() override { return *this; }

    // RefreshSteps
    std::optional<ViewMode> currentMode() const override { return mode(); }
    void restoreDay() override;
    void forceMarks() override;
    void today() override;
    void drawCalendar() override;
    void layoutList(ViewMode m) override;
    void buildList(ViewMode m) override;
    void refreshGPA() override;
    void computeStudyTime() override;

    // ShutdownSteps
    void stopTimers() override;
    bool deleteProcessMarker() override;
    bool dataFolderReady() override;
    bool writePreferences() override;
    bool rotateBackups() override;
    void nameFailedWrites() override;
    void restoreWindowProcedure() override;
    void unloadForms() override;

    // MainCalendarHost
    std::optional<ViewMode> calendarMode() const override { return mode(); }
    QString calendarListText() const override;
    const RecordStore &calendarRecords() const override { return store; }
    QList<ReminderRow> calendarReminderRows() const override;
    void calendarRefresh(RefreshReason reason) override { RefreshView(reason); }

    // Building the window.
    void createMenus();
    void connectExportCommands();
    void createControls();
    // Tab goes through the controls as they read.
    void setReadingTabOrder();
    void createStash();
    void connectCommands();
    void wireTermCommands();
    // The New commands' menu items and tile buttons (frm_main_new_commands.cpp).
    void wireNewCommands();
    void enableNewCommands(const EditMenuEnabling &editMenu);
    void runNewCommand(NewCommand command);
    void assignHelpContextIds();
    // The calendar box (frm_main_calendar.cpp), and once the timers exist its
    // handlers.
    void createCalendar(QWidget *client);
    void connectCalendar();
    void centreWindow();
    void keepOnScreen();
    void applyPreferences();
    // SetActiveTerm without the redraw.
    void takeActiveTerm(const QString &termName, NoteIndex notes = NoteIndex::Read);
    Preferences currentPreferences() const;

    // Mode switching.
    void setMode(ViewMode target);
    void applyModeSwitch(const ModeSwitchPlan &plan);
    // Its steps, in order (frm_main_modes.cpp).
    void showModeMenus(const ModeTable &table);
    void showModeBar(ViewMode shown);
    void showModeTile(const ModeTable &table);
    void showModeChoices(const ModeTable &table, const ModeSwitchPlan &plan);
    void showModeSummaryRows(const ModeTable &table);
    void lockCalendar(bool locked);
    void showModeChecks();
    void applyTint(const QString &literal);

    void TimerTip_Timer();

    ModeSwitch m_modes{defaultSortColumns()};
    RefreshDispatcher m_refresh{static_cast<RefreshSteps &>(*this)};
    Shutdown m_shutdown;
    ShutdownOutcome m_shutdownOutcome;
    bool m_loaded = false;
    bool m_frameChecked = false; // placement checked with the window manager's frame
    bool m_startShortcuts = true;

    std::unique_ptr<ListView> m_listView;
    std::unique_ptr<MainCalendar> m_mainCalendar;
    std::unique_ptr<WindowCalendar> m_windowCalendar;
    std::unique_ptr<HomeworkSidePanels> m_homeworkPanels;
    ListViewService *m_list = nullptr;
    CalendarService *m_calendar = nullptr;
    HomeworkPanelService *m_panels = nullptr;
    HomeworkDialogs m_homeworkDialogs{this};
    HomeworkForms *m_homeworkForms = &m_homeworkDialogs;

    ModalAppForms m_modalForms;
    AppForms *m_forms = &m_modalForms;

    QHash<QString, DrawingSurface *> m_stash;
    std::array<QAction *, kViewModeCount> m_modeMenus{};
    std::array<DrawingSurface *, kViewModeCount> m_modeBar{};
    std::array<QLineEdit *, kSummaryBoxCount> m_summaryBoxes{};
    std::array<QLabel *, kSummaryLabelCount> m_summaryLabels{};
    QList<QWidget *> m_loadedForms; // editor dialogs, in the order loaded
};
