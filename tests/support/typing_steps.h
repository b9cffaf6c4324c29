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

#include <algorithm>

// Drops `text` from another program at character position `at` of `box`.
inline void dropText(QWidget *box, int at, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    QWidget *target = box;
    QPoint point;
    if (auto *notes = qobject_cast<QPlainTextEdit *>(box)) {
        QTextCursor c(notes->document());
        c.setPosition(std::min(at, notes->document()->characterCount() - 1));
        point = notes->cursorRect(c).center();
        target = notes->viewport();
    } else if (auto *line = qobject_cast<QLineEdit *>(box)) {
        at = std::min(at, int(line->text().size()));
        for (int x = 0; x < line->width(); ++x) {
            point = QPoint(x, line->height() / 2);
            if (line->cursorPositionAt(point) == at)
                break;
        }
    }
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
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
// "undo" (Ctrl+Z), "redo" (Ctrl+Y), "type:TEXT", "paste:TEXT" (Ctrl+V),
// "drop:N:TEXT" (at character N), "im:TEXT"; "step*N" repeats a step without
// text.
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
    else if (step.startsWith(QLatin1String("paste:")))
        pasteText(box, arg);
    else if (step.startsWith(QLatin1String("drop:")))
        dropText(box, arg.section(QLatin1Char(':'), 0, 0).toInt(), arg.section(QLatin1Char(':'), 1));
    else if (step.startsWith(QLatin1String("im:")))
        commitText(box, arg);
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}
