#pragma once

// Drives a text box (a notes box or a one-line box) as a user does, one step
// at a time: keys, pastes, drops from another program and input-method
// commits. Header only.

#include "test_support.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

// Where character position `at` of `box` lies: the widget that takes the
// mouse there (a notes box's viewport) and the point in it.
inline std::pair<QWidget *, QPoint> pointAt(QWidget *box, int at)
{
    if (auto *notes = qobject_cast<QPlainTextEdit *>(box)) {
        QTextCursor c(notes->document());
        c.setPosition(std::clamp(at, 0, notes->document()->characterCount() - 1));
        return {notes->viewport(), notes->cursorRect(c).center()};
    }
    QPoint point;
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        at = std::min(at, int(line->text().size()));
        for (int x = 0; x < line->width(); ++x) {
            point = QPoint(x, line->height() / 2);
            if (line->cursorPositionAt(point) == at)
                break;
        }
    }
    return {box, point};
}

// Drops `text` from another program at character position `at` of `box`.
inline void dropText(QWidget *box, int at, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    const auto [target, point] = pointAt(box, at);
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

// Selects the characters from `from` to `to` of `box` and drags them with
// the mouse to character position `at`, as a user does: a press on the
// selection, a move that starts the drag, a move to the place and a release
// there. The box starts the drag itself, so the drop comes from inside it.
inline void dragInside(QWidget *box, int from, int to, int at)
{
    if (auto *notes = qobject_cast<QPlainTextEdit *>(box)) {
        QTextCursor c(notes->document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        notes->setTextCursor(c);
    } else if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->setSelection(from, to - from);
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QFAIL("the offscreen platform runs no drags: run under QT_QPA_PLATFORM=minimal");
    const auto [source, press] = pointAt(box, from + (to - from + 1) / 2);
    const auto [target, drop] = pointAt(box, at);
    const QPoint globalDrop = target->mapToGlobal(drop);
    // The drag runs its own event loop: the rest of the gesture comes from it.
    bool dragged = false;
    QTimer gesture;
    gesture.setSingleShot(true);
    QObject::connect(&gesture, &QTimer::timeout, source, [source, globalDrop, &dragged] {
        dragged = true;
        QWidget *window = source->window();
        const QPoint inWindow = window->mapFromGlobal(globalDrop);
        QMouseEvent move(QEvent::MouseMove, inWindow, inWindow, globalDrop, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, inWindow, inWindow, globalDrop, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    });
    gesture.start(0);
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, press);
    const QPoint away = press + QPoint(QApplication::startDragDistance() + 5, 0);
    QMouseEvent start(QEvent::MouseMove, away, source->mapToGlobal(away), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(source, &start);
    if (!dragged) // the box started no drag
        QTest::mouseRelease(source, Qt::LeftButton, Qt::NoModifier, away);
}

// Where the cursor of `box` stands, as a character position.
inline int cursorAt(QWidget *box)
{
    if (auto *notes = qobject_cast<QPlainTextEdit *>(box))
        return notes->textCursor().position();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->cursorPosition();
    return 0;
}

// Pastes `text` through the box's context menu: the clipboard holds it, a
// right click opens the menu, and its Paste is chosen.
inline void menuPaste(QWidget *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    const auto [target, point] = pointAt(box, cursorAt(box));
    QContextMenuEvent e(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
    QCoreApplication::sendEvent(target, &e);
    QMenu *menu = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
            menu = m;
    QVERIFY2(menu, "no context menu");
    QAction *paste = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QLatin1String("&Paste")))
            paste = a;
    QVERIFY2(paste, "no Paste in the context menu");
    paste->trigger();
    menu->close();
}

// Pastes `text` as the selection clipboard, with a middle click at the
// cursor (on a platform with a selection clipboard).
inline void middlePaste(QWidget *box, const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        QFAIL("this platform has no selection clipboard");
    clipboard->setText(QStringLiteral("(not the selection)")); // a paste of the wrong one shows
    clipboard->setText(text, QClipboard::Selection);
    const auto [target, point] = pointAt(box, cursorAt(box));
    QTest::mouseClick(target, Qt::MiddleButton, Qt::NoModifier, point);
}

// Whether `step` pastes the selection clipboard, which only some platforms
// (X11) have.
inline bool pastesSelection(const QString &step)
{
    return step.startsWith(QLatin1String("middle-paste")) || step.startsWith(QLatin1String("selection-paste"));
}

// An input method's commit of `text` at the cursor.
inline void commitText(QWidget *box, const QString &text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(box, &e);
}

// One step: "home", "end" (the box's start and end: Ctrl+Home and Ctrl+End
// in a notes box), "right", "sel" (Shift+Right), "del", "bs", "enter",
// "undo" (Ctrl+Z), "redo" (Ctrl+Y), "copy" (Ctrl+C), "paste" (Ctrl+V),
// "type:TEXT", "paste:TEXT" (TEXT put on the clipboard, then Ctrl+V),
// "drop:N:TEXT" (at character N), "im:TEXT", "key:TEXT" (one key press that brings TEXT),
// "drag:FROM:TO:AT" (a drag inside the box, on a platform that runs drags); "step*N" repeats a step without
// text.
// More keys: "left", "all" (Ctrl+A), "cut" (Ctrl+X), "redo-z" (Ctrl+Shift+Z),
// "ctrl-bs", "ctrl-del", "word-left", "word-right" (Ctrl+arrows), "sel-left",
// "sel-word", "sel-word-left", "sel-home", "sel-end" (with Shift). The other
// ways to paste TEXT: "insert-paste:TEXT" (Shift+Insert), "menu-paste:TEXT"
// (the context menu), "middle-paste:TEXT" (the selection clipboard and a
// middle click at the cursor), "selection-paste:TEXT" (the selection
// clipboard and Ctrl+Shift+Insert, X11's key for it), "drop-here:TEXT"
// (dropped at the cursor).
inline void typingStep(QWidget *box, const QString &step)
{
    if (const qsizetype star = step.lastIndexOf(QLatin1Char('*')); star > 0 && !step.contains(QLatin1Char(':'))) {
        for (int i = step.mid(star + 1).toInt(); i > 0; --i)
            typingStep(box, step.left(star));
        return;
    }
    const Qt::KeyboardModifiers whole = qobject_cast<QPlainTextEdit *>(box) ? Qt::ControlModifier : Qt::NoModifier;
    const QString arg = step.section(QLatin1Char(':'), 1);
    if (step == QLatin1String("home"))
        QTest::keyClick(box, Qt::Key_Home, whole);
    else if (step == QLatin1String("end"))
        QTest::keyClick(box, Qt::Key_End, whole);
    else if (step == QLatin1String("right"))
        QTest::keyClick(box, Qt::Key_Right);
    else if (step == QLatin1String("left"))
        QTest::keyClick(box, Qt::Key_Left);
    else if (step == QLatin1String("all"))
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    else if (step == QLatin1String("cut"))
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    else if (step == QLatin1String("redo-z"))
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    else if (step == QLatin1String("ctrl-bs"))
        QTest::keyClick(box, Qt::Key_Backspace, Qt::ControlModifier);
    else if (step == QLatin1String("ctrl-del"))
        QTest::keyClick(box, Qt::Key_Delete, Qt::ControlModifier);
    else if (step == QLatin1String("word-left"))
        QTest::keyClick(box, Qt::Key_Left, Qt::ControlModifier);
    else if (step == QLatin1String("word-right"))
        QTest::keyClick(box, Qt::Key_Right, Qt::ControlModifier);
    else if (step == QLatin1String("sel-left"))
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    else if (step == QLatin1String("sel-word"))
        QTest::keyClick(box, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    else if (step == QLatin1String("sel-word-left"))
        QTest::keyClick(box, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    else if (step == QLatin1String("sel-home"))
        QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier | whole);
    else if (step == QLatin1String("sel-end"))
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier | whole);
    else if (step == QLatin1String("sel"))
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    else if (step == QLatin1String("del"))
        QTest::keyClick(box, Qt::Key_Delete);
    else if (step == QLatin1String("bs"))
        QTest::keyClick(box, Qt::Key_Backspace);
    else if (step == QLatin1String("enter"))
        QTest::keyClick(box, Qt::Key_Return);
    else if (step == QLatin1String("undo"))
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    else if (step == QLatin1String("redo"))
        QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    else if (step.startsWith(QLatin1String("type:")))
        typeText(box, arg);
    else if (step == QLatin1String("copy"))
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    else if (step == QLatin1String("paste"))
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    else if (step.startsWith(QLatin1String("paste:")))
        pasteText(box, arg);
    else if (step.startsWith(QLatin1String("insert-paste:"))) {
        QGuiApplication::clipboard()->setText(arg);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (step.startsWith(QLatin1String("selection-paste:"))) {
        if (!QGuiApplication::clipboard()->supportsSelection())
            QFAIL("this platform has no selection clipboard");
        QGuiApplication::clipboard()->setText(QStringLiteral("(not the selection)"));
        QGuiApplication::clipboard()->setText(arg, QClipboard::Selection);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (step.startsWith(QLatin1String("menu-paste:")))
        menuPaste(box, arg);
    else if (step.startsWith(QLatin1String("middle-paste:")))
        middlePaste(box, arg);
    else if (step.startsWith(QLatin1String("drop-here:")))
        dropText(box, cursorAt(box), arg);
    else if (step.startsWith(QLatin1String("drop:")))
        dropText(box, arg.section(QLatin1Char(':'), 0, 0).toInt(), arg.section(QLatin1Char(':'), 1));
    else if (step.startsWith(QLatin1String("key:")))
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, arg, Qt::NoModifier);
    else if (step.startsWith(QLatin1String("drag:")))
        dragInside(box, arg.section(QLatin1Char(':'), 0, 0).toInt(), arg.section(QLatin1Char(':'), 1, 1).toInt(),
                   arg.section(QLatin1Char(':'), 2, 2).toInt());
    else if (step.startsWith(QLatin1String("im:")))
        commitText(box, arg);
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}
