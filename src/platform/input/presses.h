#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <type_traits>

// What a press may do, however it comes (a click, a key, a screen reader's
// press): the same as a click. A window that a modal dialog blocks takes no
// click, so it takes no press of any other kind either.

// Whether a modal dialog blocks the window that holds `widget`: a dialog
// modal for the whole program blocks every window but itself and the
// windows it owns; a dialog modal for its window blocks the windows it
// stands over.
bool isBlockedByModal(const QWidget *widget);

// Whether a press on `widget` may act now: it is there, enabled, and its
// window is not blocked.
bool pressMayAct(const QWidget *widget);

// A screen reader's press on `widget`: `press` runs once the reader's call
// has returned (what it opens may be a modal dialog, and the call must not
// wait for it to close), and only if the press may act both when it is made
// and when it runs (a dialog may have opened in between). A press on a
// widget that is gone by then is dropped.
void queuePress(QWidget *widget, std::function<void()> press);

// A menu command of the window that holds `where`: `handler` (a member of
// `context`, or a callable) runs when `action` is triggered, unless a modal
// dialog blocks that window. A click or a key cannot reach a blocked
// window's menus, and a reader's press on them does nothing either
// (accessible_menus.h); any other trigger that comes through is dropped.
// A checkable item's mark is its command's to set: Qt turns it over before
// the command is asked, so a dropped trigger puts it back.
template<typename Context, typename Handler>
void connectCommand(QAction *action, const QWidget *where, Context *context, Handler handler)
{
    QObject::connect(action, &QAction::triggered, context,
                     [action = QPointer<QAction>(action), where = QPointer<const QWidget>(where), context,
                      handler](bool checked) {
        if (!where || isBlockedByModal(where)) {
            if (action && action->isCheckable())
                action->setChecked(!checked);
            return;
        }
        if constexpr (std::is_member_function_pointer_v<Handler>)
            (context->*handler)();
        else
            handler();
    });
}

// The same, for a command of the window `context` itself.
template<typename Context, typename Handler>
void connectCommand(QAction *action, Context *context, Handler handler)
{
    connectCommand(action, context, context, handler);
}

// Return and Enter on a focused push button press it, as Space does, also
// where the button is not a dialog's default (the editors have none, so that
// Return in a box presses nothing). Installed once for the program.
void pressButtonsOnReturn();

// Home and End in an open menu go to its first and its last item, as Up and
// Down choose them from a menu with no current item (Qt's own rule: no
// separator, no hidden item, a greyed one only where the style allows), so
// that a reader hears the item as it hears one reached by an arrow. Qt's
// menu takes both keys and acts on them only in a menu that scrolls (Qt
// 6.4.2 and 6.8.2 alike).
// Installed once for the program.
void homeAndEndInMenus();

// One editor at a time: an editor asked for while another one is open (by a
// press, a key, a menu, a click that reached a window beneath it) does not
// open, so that no record is ever open in two editors, and no editor beneath
// another one writes over what the top one saved.
//
//     const OneEditor editor;
//     if (!editor.open())
//         return;
class OneEditor
{
public:
    OneEditor();
    ~OneEditor();
    OneEditor(const OneEditor &) = delete;
    OneEditor &operator=(const OneEditor &) = delete;

    // False when another editor was open already: this one must not open.
    bool open() const { return m_open; }
    // Whether an editor is open now.
    static bool anyOpen();

private:
    bool m_open;
};

// Installs one `Filter`, an event filter made with the application as its
// parent, on the application: once for the program, however often asked.
template<typename Filter> void installOnApplication()
{
    static QPointer<Filter> installed;
    QCoreApplication *app = QCoreApplication::instance();
    if (installed || !app)
        return;
    installed = new Filter(app);
    app->installEventFilter(installed);
}

// Whether `event` is a plain Space, Return or Enter: the keys that press a
// button.
bool isPressKey(const QKeyEvent *event);
