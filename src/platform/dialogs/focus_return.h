#pragma once

#include <QPointer>
#include <QWidget>

class QDialog;

// Where the keyboard was before a dialog or a question opened: the window
// then active and its focus widget. When the dialog closes, whatever its
// answer, that window is made active again with the focus where it was. The
// window system does not always do it: a question answered just before its
// editor closes leaves the window manager asked to activate a window that is
// already gone, and then no window of the program is active.
class FocusReturn
{
public:
    // Remembers the active window, or `fallback`'s window when none is active.
    explicit FocusReturn(QWidget *fallback = nullptr);
    ~FocusReturn() { restore(); }
    FocusReturn(const FocusReturn &) = delete;
    FocusReturn &operator=(const FocusReturn &) = delete;

    // Makes the window active again and gives the focus back, unless the
    // window has been hidden or closed meanwhile; a focus widget that was
    // hidden or disabled meanwhile is left alone (the window gives the focus
    // to what it chooses), and so is a focus moved meanwhile to another
    // control of the window. Runs once; the destructor runs it too.
    void restore();

    QWidget *window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    bool m_done = false;
};

// Every modal dialog of the program is run through this: exec(), then the
// window beneath is active again with the focus where it was.
int execModal(QDialog &dialog);
