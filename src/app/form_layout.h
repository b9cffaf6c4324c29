#pragma once

#include "twips.h"

#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <span>

// The small windows of src/app (tip of the day, about box) place their
// controls from one table each, in twips within the client area. Placing a
// control also names it, so tests find it by the name in the table.
struct FormPlacement
{
    const char *objectName;
    int left, top, width, height;
};

inline QSize twipsSize(int width, int height) { return {twips::toPixels(width), twips::toPixels(height)}; }

inline QRect placementRect(const FormPlacement &p)
{
    return {twips::toPixels(p.left), twips::toPixels(p.top), twips::toPixels(p.width), twips::toPixels(p.height)};
}

template <class W>
W *placed(W *widget, std::span<const FormPlacement> table, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    for (const FormPlacement &p : table)
        if (qstrcmp(p.objectName, name) == 0)
            widget->setGeometry(placementRect(p));
    return widget;
}

inline void setWindowColor(QWidget *w, const QColor &color, QPalette::ColorRole role = QPalette::Window)
{
    QPalette pal = w->palette();
    pal.setColor(role, color);
    w->setPalette(pal);
}

// A plain coloured label from the table: the decorative panels of a window.
inline QLabel *colouredPanel(QWidget *form, std::span<const FormPlacement> table, const char *name,
                             const QColor &color)
{
    auto *panel = placed(new QLabel(form), table, name);
    panel->setAutoFillBackground(true);
    setWindowColor(panel, color);
    return panel;
}
