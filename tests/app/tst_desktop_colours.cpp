// Every window in the desktop's colours: light, dark and black high
// contrast, set as the platform themes set them (the application's palette
// and a ThemeChange to each window, as Qt's own themes do; or, as qt6ct
// does, the palette on each widget as well), before the windows open and
// while they are open. Each text is measured
// from the pixels: its back is the colour most of its box shows, its text
// the pixel that stands out most; it must read at 4.5:1 (3:1 for large bold
// text). Qt's focus frames on the program's coloured backs must stand out at
// 3:1 and go with a click.

#include "app_fixture.h"
#include "calendar_box.h"
#include "date_box.h"
#include "dialog_fixtures.h"
#include "dialogs/editor_dialog.h"
#include "input/input_modality.h"
#include "look/color_literal.h"
#include "look/fixed_colors.h"
#include "popup_date_picker.h"
#include "ring_contrast.h"
#include "test_main.h"
#include "tile_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QStyleOptionComboBox>
#include <QTest>

#include <QScopeGuard>

#include <functional>

namespace tst_desktop_colours {

namespace {

// The palettes a desktop gives: Qt's light one, a dark one like GNOME's
// Adwaita dark, and a high-contrast one of black, white and yellow.
QPalette desktopPalette(const QString &scheme)
{
    if (scheme == QLatin1String("light"))
        return QApplication::style()->standardPalette();
    const bool black = scheme == QLatin1String("black");
    const QColor window = black ? QColor(Qt::black) : QColor(0x35, 0x35, 0x35);
    const QColor base = black ? QColor(Qt::black) : QColor(0x2d, 0x2d, 0x2d);
    const QColor text = Qt::white;
    const QColor disabled = black ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x7f, 0x7f, 0x7f);
    QPalette p(window);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = g == QPalette::Disabled;
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, window);
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::WindowText, off ? disabled : text);
        p.setColor(g, QPalette::Text, off ? disabled : text);
        p.setColor(g, QPalette::ButtonText, off ? disabled : text);
        p.setColor(g, QPalette::BrightText, Qt::white);
        p.setColor(g, QPalette::PlaceholderText, disabled);
        p.setColor(g, QPalette::Highlight, black ? QColor(Qt::yellow) : QColor(0x35, 0x84, 0xe4));
        p.setColor(g, QPalette::HighlightedText, black ? QColor(Qt::black) : QColor(Qt::white));
        p.setColor(g, QPalette::Link, black ? QColor(Qt::yellow) : QColor(0x8a, 0xb4, 0xf8));
        p.setColor(g, QPalette::ToolTipBase, window);
        p.setColor(g, QPalette::ToolTipText, text);
        p.setColor(g, QPalette::Light, black ? QColor(Qt::white) : window.lighter(150));
        p.setColor(g, QPalette::Midlight, window.lighter(125));
        p.setColor(g, QPalette::Mid, black ? QColor(Qt::white) : window.lighter(110));
        p.setColor(g, QPalette::Dark, black ? QColor(Qt::white) : window.darker(150));
        p.setColor(g, QPalette::Shadow, Qt::black);
    }
    return p;
}

// The planner's own dimmed greys, fixed with their backs in every palette: the
// days of the next and last month, a stopped study timer, a date that is not
// in force (a task without a deadline, a recurrence without an end).
bool dimmedOnPurpose(const QColor &text)
{
    static const QList<QRgb> greys = {qRgb(0xa9, 0xa9, 0xa9), qRgb(0xa0, 0xa0, 0xa0), qRgb(128, 128, 128)};
    for (QRgb grey : greys) {
        const QColor g = QColor::fromRgb(grey);
        if (qAbs(text.red() - g.red()) + qAbs(text.green() - g.green()) + qAbs(text.blue() - g.blue()) <= 24)
            return true;
    }
    return false;
}

// The selected day of a marked calendar, white on the dark partner of its
// tint: the planner's own pair, the same in every palette.
bool selectedDay(const QColor &text, const QColor &back)
{
    static const QList<QRgb> partners = {qRgb(0x76, 0x8a, 0xa8), qRgb(0x00, 0xa6, 0x00), qRgb(0xc1, 0x4e, 0x37),
                                         qRgb(0xda, 0xa5, 0x20)};
    return text == QColor(Qt::white) && partners.contains(back.rgb());
}

// Where a control's text lies, in its own pixels; empty when it shows none.
QRect textBox(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text().trimmed().isEmpty() ? QRect() : label->contentsRect();
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->text().trimmed().isEmpty() ? QRect() : box->rect().adjusted(4, 3, -4, -3);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (combo->currentText().trimmed().isEmpty())
            return QRect();
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .adjusted(1, 2, -1, -2);
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        if (button->text().trimmed().isEmpty())
            return QRect();
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            const bool check = qobject_cast<QCheckBox *>(w);
            const int skip = w->style()->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth) +
                             w->style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing);
            return w->rect().adjusted(skip + 1, 0, 0, 0);
        }
        if (qobject_cast<TileButton *>(w))
            return QRect(3, w->height() / 2 + 6, w->width() - 6, w->height() / 2 - 10);
        return w->rect().adjusted(5, 5, -5, -5);
    }
    return QRect();
}

bool largeBold(const QWidget *w)
{
    const QFont f = w->font();
    const qreal px = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96.0 / 72.0;
    return (f.bold() && px >= 18.5) || px >= 24;
}

// The texts of `window` that read under the figure, one line each.
QStringList faintTexts(QWidget *window)
{
    // A text box's selection is drawn in the desktop's highlight colours;
    // the text itself is measured.
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        box->deselect();
    QCoreApplication::processEvents();
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList faults;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window)
            continue;
        const QRect own = textBox(w);
        if (own.isEmpty())
            continue;
        const QRect box = QRect(w->mapTo(window, own.topLeft()), own.size()).intersected(image.rect());
        if (box.width() < 3 || box.height() < 3)
            continue;
        QWidget *top = window->childAt(box.center());
        if (top && top != w && !w->isAncestorOf(top))
            continue; // under another control (an open picker)
        const TextContrast c = textContrast(image, box);
        const double needed = largeBold(w) ? 3.0 : 4.5;
        if (c.ratio >= needed || dimmedOnPurpose(c.text) || selectedDay(c.text, c.back))
            continue;
        faults << QStringLiteral("%1 \"%2\": %3 on %4, %5:1")
                      .arg(w->objectName(), w->property("text").toString().left(30), c.text.name(), c.back.name())
                      .arg(c.ratio, 0, 'f', 2);
    }
    return faults;
}

// The routes a desktop's palette takes into a running program. Qt's own
// platform themes (the gtk3 theme) set the application's palette, then send
// each window a ThemeChange. qt6ct sets the application's palette, then sends
// each widget a ThemeChange and sets the palette on it, whole.
enum class Route { Application, EachWidget };

void applyDesktopPalette(const QPalette &palette, Route route)
{
    QApplication::setPalette(palette);
    for (QWidget *w : QApplication::allWidgets()) {
        if (route == Route::Application && !w->isWindow())
            continue;
        QEvent theme(QEvent::ThemeChange);
        QCoreApplication::sendEvent(w, &theme);
        if (route == Route::EachWidget)
            w->setPalette(palette);
    }
}

// Sets the desktop's palette as a platform theme does, and back to what it
// was when the test ends.
class ScopedPalette
{
public:
    explicit ScopedPalette(Route route = Route::Application) : m_before(QApplication::palette()), m_route(route) {}
    ~ScopedPalette() { applyDesktopPalette(m_before, m_route); }
    void set(const QString &scheme) { applyDesktopPalette(desktopPalette(scheme), m_route); }

private:
    QPalette m_before;
    Route m_route;
};

// Whether a control takes typing: after a click it keeps the frame Qt's
// own style draws round it.
bool takesTyping(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// A planner on a drive with a term, classes, homework, a task and an event,
// so that every mode shows its panels and values.
struct FilledPlanner
{
    StartedPlanner planner;
    bool start()
    {
        const QDate today = planner.clock.today();
        writeHomework(planner.drive, {{"1", today, "01 : 00", "A", "5", "00 : 30"},
                                      {"2", today.addDays(1), "02 : 00", " ", "3", nullptr}});
        if (planner.start() != Startup::Outcome::Running)
            return false;
        frmMain &w = planner.window();
        TaskLists &t = w.store.tasks;
        for (FieldList *f : {&t.TaskRecordNo, &t.TaskID})
            f->append(QStringLiteral("1"));
        t.TaskDescription.append(QStringLiteral("Library books"));
        t.TaskDateExists.append(QStringLiteral("True"));
        t.TaskDate.append(today.toString(QStringLiteral("yyyy/MM/dd")));
        t.TaskType.append(QStringLiteral("Home"));
        t.TaskPriority.append(QStringLiteral("High"));
        t.TaskDone.append(QStringLiteral("False"));
        t.TaskNotes.append(QString());
        t.TaskReminder.append(QStringLiteral("1 Day"));
        w.RefreshView(RefreshReason::NewRecord);
        return true;
    }
};

const ViewMode kModes[] = {ViewMode::Homework, ViewMode::StudySessions, ViewMode::Tasks, ViewMode::Events,
                           ViewMode::Reminders};

QString modeName(ViewMode m)
{
    return modeTable(m).menuCaption;
}

void settle(QWidget *window)
{
    window->show();
    QCoreApplication::processEvents();
}

} // namespace

} // namespace tst_desktop_colours
Q_DECLARE_METATYPE(tst_desktop_colours::Route)
namespace tst_desktop_colours {

class TestDesktopColours : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useTestLocale();
        installFontSubstitutions();
    }

    void everyFixedBackComesWithItsText();
    void mainWindowReads_data();
    void mainWindowReads();
    void dialogsRead_data();
    void dialogsRead();
    void focusFramesShowOnColouredBacks_data();
    void focusFramesShowOnColouredBacks();
    void aClickOnTheStatusBarHidesTheNewButtonsMark();
    void paletteChangesWhileWindowsAreOpen_data();
    void paletteChangesWhileWindowsAreOpen();
};

void TestDesktopColours::everyFixedBackComesWithItsText()
{
    ScopedPalette palette;
    palette.set(QStringLiteral("dark"));
    FilledPlanner p;
    QVERIFY(p.start());
    frmMain &w = p.planner.window();
    settle(&w);
    for (ViewMode m : kModes) {
        w.modeCommand(m);
        const QStringList faults = unpairedColors(&w);
        QVERIFY2(faults.isEmpty(), qPrintable(modeName(m) + QLatin1String(":\n") + faults.join(QLatin1Char('\n'))));
    }
    for (const QString &kind : dialogKinds()) {
        std::unique_ptr<QWidget> dialog = makeDialog(kind);
        settle(dialog.get());
        const QStringList faults = unpairedColors(dialog.get());
        QVERIFY2(faults.isEmpty(), qPrintable(kind + QLatin1String(":\n") + faults.join(QLatin1Char('\n'))));
    }
}

void TestDesktopColours::mainWindowReads_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("setBeforeOpening");
    for (const char *scheme : {"light", "dark", "black"})
        for (const bool before : {true, false})
            QTest::addRow("%s, set %s", scheme, before ? "before opening" : "while open") << scheme << before;
}

void TestDesktopColours::mainWindowReads()
{
    QFETCH(QString, scheme);
    QFETCH(bool, setBeforeOpening);
    ScopedPalette palette;
    if (setBeforeOpening)
        palette.set(scheme);
    FilledPlanner p;
    QVERIFY(p.start());
    frmMain &w = p.planner.window();
    settle(&w);
    if (!setBeforeOpening)
        palette.set(scheme);
    QStringList faults;
    for (ViewMode m : kModes) {
        w.modeCommand(m);
        QCoreApplication::processEvents();
        for (const QString &fault : faintTexts(&w))
            faults << modeName(m) + QLatin1String(": ") + fault;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestDesktopColours::dialogsRead_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("setBeforeOpening");
    QTest::addColumn<QString>("kind");
    for (const char *scheme : {"light", "dark", "black"})
        for (const bool before : {true, false})
            for (const QString &kind : dialogKinds())
                QTest::addRow("%s, %s, set %s", qPrintable(kind), scheme, before ? "before" : "while open")
                    << scheme << before << kind;
}

void TestDesktopColours::dialogsRead()
{
    QFETCH(QString, scheme);
    QFETCH(bool, setBeforeOpening);
    QFETCH(QString, kind);
    ScopedFixedClock clock;
    RecordingMessageService messages;
    ScopedPalette palette;
    if (setBeforeOpening)
        palette.set(scheme);
    std::unique_ptr<QWidget> dialog = makeDialog(kind);
    settle(dialog.get());
    if (!setBeforeOpening)
        palette.set(scheme);
    QCoreApplication::processEvents();
    QStringList faults = faintTexts(dialog.get());
    // The date picker of each editor too.
    const QList<DateBox *> boxes = dialog->findChildren<DateBox *>();
    for (PopupDatePicker *picker : dialog->findChildren<PopupDatePicker *>()) {
        for (DateBox *box : boxes) {
            if (!box->isVisible())
                continue;
            picker->ShowCalendar(box);
            QCoreApplication::processEvents();
            faults << faintTexts(dialog.get());
            picker->HideCalendar();
            break;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestDesktopColours::focusFramesShowOnColouredBacks_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("switchedWhileOpen");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("control");
    const auto rows = [](const char *scheme, bool switched) {
        const char *when = switched ? ", switched while open by each widget" : "";
        const auto row = [&](const char *what, const char *kind, const char *control) {
            QTest::addRow("%s%s: %s", scheme, when, what) << scheme << switched << kind << control;
        };
        row("Done on its red back", "Task", "CheckBoxDone");
        row("Set a Date", "Task", "CheckBoxDeadline");
        row("the class list", "Assignment", "ComboClassNameList");
        row("the due date box", "Assignment", "TextboxDateDue");
        row("the description", "Assignment", "TextBoxDescription");
        row("the notes", "Assignment", "TextBoxNotes");
        row("the task's notes", "Task", "TextBoxNotes");
        row("OK", "Assignment", "ButtonOK");
        row("an option", "Event, recurrence", "RadioRepeatDaily");
    };
    for (const char *scheme : {"light", "dark", "black"})
        rows(scheme, false);
    for (const char *scheme : {"dark", "black"})
        rows(scheme, true);
}

// The control is drawn without and with the focus by key; what the focus
// changed must hold a pixel at 3:1 against the control's own back and one
// at 3:1 against the form's back around it, and a click must take it away.
// A text box the student clicked shows the frame Qt's own style draws.
void TestDesktopColours::focusFramesShowOnColouredBacks()
{
    QFETCH(QString, scheme);
    QFETCH(bool, switchedWhileOpen);
    QFETCH(QString, kind);
    QFETCH(QString, control);
    ScopedFixedClock clock;
    RecordingMessageService messages;
    ScopedPalette palette(switchedWhileOpen ? Route::EachWidget : Route::Application);
    if (!switchedWhileOpen)
        palette.set(scheme);
    // Qt's own style under our rings, to draw the clicked text box as any Qt
    // program does; it outlives the dialog that uses it.
    std::unique_ptr<QStyle> qtOwn;
    std::unique_ptr<QWidget> dialog = makeDialog(kind);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const auto *rings = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(rings);
    qtOwn.reset(QStyleFactory::create(rings->baseStyle()->name()));
    QVERIFY(qtOwn);
    if (switchedWhileOpen) {
        palette.set(scheme);
        QCoreApplication::processEvents();
    }
    auto *target = dialog->findChild<QWidget *>(control);
    QVERIFY2(target && target->isVisible(), qPrintable(control));
    const QRect area = QRect(target->mapTo(dialog.get(), QPoint(0, 0)), target->size()).adjusted(-3, -3, 3, 3);
    const bool typing = takesTyping(target);

    // A text box's caret, which shows wherever the focus came from, is left
    // out of the pictures: the mark lies on its frame.
    const QRect caret = typing ? target->rect().adjusted(7, 7, -1, -1) : QRect();
    const auto picture = [&] {
        QImage image = dialog->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        if (!caret.isEmpty()) {
            const QColor fill = image.pixelColor(caret.center());
            for (int y = caret.top(); y <= caret.bottom(); ++y)
                for (int x = caret.left(); x <= caret.right(); ++x)
                    image.setPixelColor(x, y, fill);
        }
        return image;
    };

    InputModality::instance().setKeyboard(false);
    target->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    const QImage clicked = picture();
    target->clearFocus();
    QCoreApplication::processEvents();
    const QImage without = picture();
    if (!typing)
        QCOMPARE(clicked, without);
    else if (qobject_cast<QLineEdit *>(target))
        QVERIFY2(clicked != without, "no frame after a click");

    InputModality::instance().setKeyboard(true);
    target->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage with = picture();
    QVERIFY2(with != without, "no focus mark");

    // Against what lay there before, inside and outside the mark.
    const QColor inside = textContrast(without, without.rect().adjusted(4, 4, -4, -4)).back;
    const QColor outside = without.pixelColor(0, 0);
    double bestInside = 1.0;
    double bestOutside = 1.0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            bestInside = std::max(bestInside, contrastRatio(with.pixelColor(x, y), inside));
            bestOutside = std::max(bestOutside, contrastRatio(with.pixelColor(x, y), outside));
        }
    }
    QVERIFY2(bestInside >= 3.0 && bestOutside >= 3.0,
             qPrintable(QStringLiteral("inside %1 (%2), outside %3 (%4)")
                            .arg(bestInside, 0, 'f', 2).arg(inside.name()).arg(bestOutside, 0, 'f', 2).arg(outside.name())));

    // A click anywhere hides it; a text box that keeps the focus shows
    // what it showed when clicked.
    QTest::mousePress(dialog.get(), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(dialog.get(), Qt::LeftButton, {}, QPoint(1, 1));
    QCoreApplication::processEvents();
    QCOMPARE(picture(), typing && target->hasFocus() ? clicked : without);

    if (typing) {
        // What a click shows is what Qt's own style draws: its frame round a
        // one-line box, and whatever it draws round a box of many lines.
        target->setStyle(qtOwn.get());
        target->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(clicked, picture());
    }
    InputModality::instance().setKeyboard(true);
}

// Tab to "New Assignment", then a click on the status bar, which takes no
// focus: the button keeps the focus, and its mark goes.
void TestDesktopColours::aClickOnTheStatusBarHidesTheNewButtonsMark()
{
    FilledPlanner p;
    QVERIFY(p.start());
    frmMain &w = p.planner.window();
    settle(&w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget *button = w.ButtonNewAssignment;
    InputModality::instance().setKeyboard(false);
    button->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage unmarked = button->grab().toImage();
    InputModality::instance().setKeyboard(true);
    QCoreApplication::processEvents();
    QVERIFY2(button->grab().toImage() != unmarked, "no mark after a key");

    QTest::mouseClick(w.picStatusBar, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(button->hasFocus());
    QCOMPARE(button->grab().toImage(), unmarked);
    InputModality::instance().setKeyboard(true);
}

void TestDesktopColours::paletteChangesWhileWindowsAreOpen_data()
{
    QTest::addColumn<Route>("route");
    QTest::addRow("the application's palette (the gtk3 theme)") << Route::Application;
    QTest::addRow("each widget's palette (qt6ct)") << Route::EachWidget;
}

// A scheme switched while the planner runs, by the route the theme takes:
// the main window and every dialog open, with the pictures the program
// keeps, take the new colours at once; the fixed backs keep their colours
// and texts; back in the first scheme, every window is as it was.
void TestDesktopColours::paletteChangesWhileWindowsAreOpen()
{
    QFETCH(Route, route);
    ScopedPalette palette(route);
    palette.set(QStringLiteral("light"));
    // A caret that blinks would change the pictures.
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    const auto flashBack = qScopeGuard([flashTime] { QGuiApplication::styleHints()->setCursorFlashTime(flashTime); });

    FilledPlanner p;
    QVERIFY(p.start());
    frmMain &w = p.planner.window();
    settle(&w);
    w.modeCommand(ViewMode::Reminders);
    QList<QWidget *> windows{&w};
    QHash<QWidget *, QString> names{{&w, QStringLiteral("main window")}};
    std::vector<std::unique_ptr<QWidget>> dialogs;
    for (const QString &kind : dialogKinds()) {
        dialogs.push_back(makeDialog(kind));
        settle(dialogs.back().get());
        windows << dialogs.back().get();
        names.insert(dialogs.back().get(), kind);
    }
    QWidget *term = dialogs[size_t(dialogKinds().indexOf(QStringLiteral("Term")))].get();
    QWidget *task = dialogs[size_t(dialogKinds().indexOf(QStringLiteral("Task")))].get();
    auto *picker = task->findChild<PopupDatePicker *>();
    auto *dateBox = task->findChild<DateBox *>(QStringLiteral("TextboxTaskDate"));
    QVERIFY(picker && dateBox);
    picker->ShowCalendar(dateBox);
    QCoreApplication::processEvents();
    // As faintTexts() reads them: no selection in the text boxes.
    QHash<QWidget *, QImage> first;
    for (QWidget *window : std::as_const(windows)) {
        for (QLineEdit *box : window->findChildren<QLineEdit *>())
            box->deselect();
        QCoreApplication::processEvents();
        first.insert(window, window->grab().toImage());
    }

    for (const char *scheme : {"dark", "black", "light"}) {
        palette.set(QString::fromLatin1(scheme));
        QCoreApplication::processEvents();
        QStringList faults;
        for (QWidget *window : std::as_const(windows)) {
            for (const QString &fault : faintTexts(window))
                faults << names[window] + QLatin1String(": ") + fault;
            // A form the program colours keeps its colour.
            if (qobject_cast<EditorDialog *>(window) && window->palette().isBrushSet(QPalette::Active, QPalette::Window) &&
                window->grab(QRect(1, 1, 1, 1)).toImage().pixelColor(0, 0) != first[window].pixelColor(1, 1))
                faults << names[window] + QLatin1String(": the form's colour changed");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1String(scheme) + QLatin1String(":\n") + faults.join(QLatin1Char('\n'))));

        // Qt's own parts on the editor's form keep the desktop's colours:
        // a scroll bar's arrows.
        for (QScrollBar *bar : task->findChildren<QScrollBar *>())
            QCOMPARE(bar->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));

        // The pictures drawn in the desktop's colours follow it: the
        // colour grid's gaps and the picker's.
        const QColor window = QApplication::palette().color(QPalette::Window);
        const QColor base = QApplication::palette().color(QPalette::Base);
        auto *grid = term->findChild<DrawingSurface *>(QStringLiteral("picColorGrid"));
        QVERIFY(grid);
        QCOMPARE(grid->backColor(), window);
        // Cleared to the new back and drawn again: the first cell's colour.
        QCOMPARE(grid->pixelAt(75, 75), colorFromValue(NamedColorTable::foreColorValue(NamedColorTable::ColorNames(1))));
        QCOMPARE(picker->picCalendar->backColor(), base);
    }
    for (QWidget *window : std::as_const(windows))
        QVERIFY2(window->grab().toImage() == first[window], qPrintable(names[window] + QLatin1String(": not as it was")));
}

BRINDLECOVE_TEST_MAIN(TestDesktopColours)

} // namespace tst_desktop_colours
#include "tst_desktop_colours.moc"
