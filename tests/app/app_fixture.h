#pragma once

// A planner started on a temporary drive, for the tests of the main window.

#include "app_forms.h"
#include "frm_main.h"
#include "look/drawing_surface.h"
#include "record_format.h"
#include "startup.h"
#include "test_support.h"
#include "tip_of_the_day.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// The items of a combo box, in order.
inline QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Writes the lock file a planner leaves when it crashes: it names a process
// that has ended. False when no such process could be made.
inline bool writeLockOfEndedProcess(const QString &lockFilePath)
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    if (!ended.waitForStarted())
        return false;
    const qint64 pid = ended.processId();
    if (pid <= 0 || !ended.waitForFinished())
        return false;
    QFile lock(lockFilePath);
    if (!lock.open(QIODevice::WriteOnly))
        return false;
    lock.write(QByteArray::number(pid) + "\nbrindlecove\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    return true;
}

// A term row for a Terms.txt written before start-up.
struct TermRow
{
    const char *id;
    const char *name;
    const char *start;
    const char *end;
};

inline void writeTerms(const TempDrive &drive, std::initializer_list<TermRow> rows)
{
    RecordStore store(drive.initPaths());
    for (const TermRow &row : rows) {
        store.terms.TermID.append(QString::fromLatin1(row.id));
        store.terms.TermName.append(QString::fromLatin1(row.name));
        store.terms.TermStart.append(QString::fromLatin1(row.start));
        store.terms.TermEnd.append(QString::fromLatin1(row.end));
    }
    store.SaveTermsAndClasses();
}

// Every file and folder under `root`, relative, sorted.
inline QStringList treeOf(const QString &root)
{
    QStringList entries;
    const QDir base(root);
    std::function<void(const QString &)> walk = [&](const QString &path) {
        for (const QFileInfo &info : QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                              QDir::Name)) {
            entries << base.relativeFilePath(info.filePath());
            if (info.isDir())
                walk(info.filePath());
        }
    };
    walk(root);
    return entries;
}

struct StoredAssignment
{
    const char *classLink;
    QDate due;
    const char *estTime;
    const char *grade;
    const char *weight;
    const char *studied; // one session's length, or nullptr
};

// Term 1 "Spring 2026" with the classes X (1), Y (2) and Chemistry and
// Physics (3), and the assignments given, stored on the drive before the
// planner starts.
inline void writeHomework(const TempDrive &drive, std::initializer_list<StoredAssignment> rows)
{
    RecordStore store(drive.initPaths());
    store.LoadTermsAndClasses();
    store.LoadAssignmentsNotesAndStudySessions();
    store.terms.TermID.append(QStringLiteral("1"));
    store.terms.TermName.append(QStringLiteral("Spring 2026"));
    store.terms.TermStart.append(QStringLiteral("2026/01/12"));
    store.terms.TermEnd.append(QStringLiteral("2026/05/08"));
    const char *names[] = {"X", "Y", "Chemistry and Physics"};
    for (int c = 0; c < 3; ++c) {
        store.classes.ClassID.append(QString::number(c + 1));
        store.classes.ClassTermLink.append(QStringLiteral("1"));
        store.classes.ClassName.append(QString::fromLatin1(names[c]));
        store.classes.ClassForeColor.append(QStringLiteral("Black"));
        store.classes.ClassBackColor.append(QStringLiteral("White"));
        store.classes.ClassNotes.append(QString());
    }
    QVERIFY(store.SaveTermsAndClasses());
    for (const StoredAssignment &row : rows) {
        const QString number = QString::number(store.NextAssignmentRecord());
        AssignmentBuffer &b = store.CurrentAssignment;
        b.CurrentAssignmentRecordNo = number;
        b.CurrentAssignmentID = number;
        b.CurrentAssignmentClassLink = QString::fromLatin1(row.classLink);
        b.CurrentAssignmentDate = row.due;
        b.CurrentAssignmentType = QStringLiteral("Assignment");
        b.CurrentAssignmentDifficulty = QStringLiteral("Average");
        b.CurrentAssignmentEstTime = QString::fromLatin1(row.estTime);
        b.CurrentAssignmentDescription = QStringLiteral("Work");
        b.CurrentAssignmentDone = QStringLiteral("False");
        b.CurrentAssignmentGrade = QString::fromLatin1(row.grade);
        b.CurrentAssignmentWeight = QString::fromLatin1(row.weight);
        b.CurrentAssignmentReminder = QStringLiteral("1 Day");
        QVERIFY(store.SaveAssignmentRecord(0));
        if (row.studied) {
            StudySessionWorkSet &s = store.StudySessionWork;
            s.clear();
            s.StudySessionWorkRecordNo.append(QString::number(store.NextStudySessionRecord()));
            s.StudySessionWorkLinkID.append(number);
            s.StudySessionWorkLength.append(QString::fromLatin1(row.studied));
            s.StudySessionWorkDate.append(QStringLiteral("2026/03/09"));
            QVERIFY(store.SaveStudySessionRecord(0, 1));
        }
    }
}

// Answers for the tip of the day and the about box without a window: the tip
// window is closed at once (its box ticked, the index moved on by one) unless
// `tipAnswer` says otherwise.
class RecordingAppForms : public AppForms
{
public:
    TipParams showTip(QWidget *, const TipParams &in, const QString &contactPageAddress) override
    {
        tipsShown.append(in);
        contactPages.append(contactPageAddress);
        return tipAnswer ? *tipAnswer : TipParams{nextTipIndex(in.tempCurrentTip), kYes};
    }
    void showAbout(QWidget *, const QString &webSiteAddress) override { aboutShown.append(webSiteAddress); }

    QList<TipParams> tipsShown;
    QStringList contactPages;
    QStringList aboutShown;
    std::optional<TipParams> tipAnswer;
};

// Starts the planner the way main() does, on a temporary drive, with its own
// instance lock, a fixed clock and a recording message service.
class StartedPlanner
{
public:
    static constexpr qint64 kPid = 4242;

    explicit StartedPlanner(QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(9, 30))) : clock(std::move(now))
    {
        inputs.env = drive.env();
        inputs.lockFilePath = lockDir.filePath(QStringLiteral("brindlecove.lock"));
        inputs.processId = kPid;
        inputs.showSplash = false;
    }

    Startup::Outcome start()
    {
        const Startup::Outcome outcome = startup.run(inputs);
        if (startup.window())
            startup.window()->setAppForms(&forms);
        return outcome;
    }
    frmMain &window() const { return *startup.window(); }

    QString markerPath() const { return QDir(drive.env().hostExecPath).filePath(QStringLiteral("4242.PID")); }
    QString dataPath() const { return QDir(drive.env().deviceDocumentPath).filePath(QStringLiteral("Brindlecove/Data")); }
    QString dataFile(const QString &name) const { return QDir(dataPath()).filePath(name); }

    TempDrive drive;
    QTemporaryDir lockDir;
    RecordingMessageService messages;
    RecordingAppForms forms;
    ScopedFixedClock clock;
    StartupInputs inputs;
    Startup startup;
};

// Records what the window's redraws call, in order.
class RecordingViews : public ListViewService, public CalendarService, public HomeworkPanelService
{
public:
    explicit RecordingViews(frmMain &window) : m_window(window) {}

    void layoutList(ViewMode mode) override
    {
        calls << QStringLiteral("L%1").arg(int(mode));
        if (onLayout)
            onLayout();
    }
    void refreshList(ViewMode mode) override { calls << QStringLiteral("B%1").arg(int(mode)); }
    void DrawCalendar() override
    {
        calls << QStringLiteral("C");
        m_window.CalendarDate = m_window.ClickedDate;
    }
    void RefreshGPA() override { calls << QStringLiteral("G"); }
    void ComputeSuggestedStudyTime(QDate) override { calls << QStringLiteral("St"); }

    void attach()
    {
        m_window.setListView(this);
        m_window.setCalendar(this);
        m_window.setHomeworkPanels(this);
    }

    QStringList calls;
    std::function<void()> onLayout;

private:
    frmMain &m_window;
};
