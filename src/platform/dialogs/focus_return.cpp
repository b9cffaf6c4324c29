#include "dialogs/focus_return.h"

#include "access/focus_told.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

FocusReturn::FocusReturn(QWidget *fallback)
{
    QWidget *window = QApplication::activeWindow();
    if (!window && fallback)
        window = fallback->window();
    m_window = window;
    if (window)
        m_focus = window->focusWidget();
}

void FocusReturn::restore()
{
    if (m_done)
        return;
    m_done = true;
    if (!m_window || !m_window->isVisible() || m_window->isMinimized())
        return;
    // The focus widget first: in a window that is not active yet it is where
    // the focus goes when the window becomes active. The reason is that of a
    // window becoming active, so a focus mark shows again only if a key had
    // brought the focus there.
    // A focus the answer moved meanwhile (a question's Yes acted on in the
    // window) stays where it was put.
    const QWidget *now = m_window->focusWidget();
    if (m_focus && (!now || now == m_focus) && m_focus->window() == m_window && m_focus->isVisible() &&
        m_focus->isEnabled() && m_focus->focusPolicy() != Qt::NoFocus && QApplication::focusWidget() != m_focus)
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
    if (QApplication::activeWindow() != m_window)
        m_window->activateWindow();
}

int execModal(QDialog &dialog)
{
    FocusReturn back(dialog.parentWidget());
    ActiveToldAfterAnswer answer(dialog);
    return dialog.exec();
}
