#pragma once

// Records what Qt's accessibility sends to a screen reader, as Qt's own
// accessibility tests do: while a recorder lives, every update event is kept
// (its type, the object it is about and, for table changes, the change), and
// accessibility counts as active, so that Qt passes them on.
//
//     AccessibleEvents events;           // after the factory is installed
//     ... refresh the list ...
//     QVERIFY(events.has(QAccessible::TableModelChanged, picGrid));

#include "access/accessible_surface.h"

#include <QAccessible>
#include <QList>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QObject>
#include <QPointer>
#include <QStringList>

struct RecordedAccessibleEvent
{
    QAccessible::Event type;
    QPointer<QObject> object;
    int child = -1;
    // QAccessibleTableModelChangeEvent's change, where it is one.
    QAccessibleTableModelChangeEvent::ModelChangeType change = QAccessibleTableModelChangeEvent::ModelReset;
    int firstRow = -1, lastRow = -1;
    // The text inserted, or the announcement's message.
    QString text = QString();
};

// The event by which tellReader() (accessible_surface.h) tells a reader
// something: an announcement where Qt has them, else text inserted.
#if BRINDLECOVE_READER_ANNOUNCEMENTS
inline constexpr QAccessible::Event kToldEvent = QAccessible::Announcement;
#else
inline constexpr QAccessible::Event kToldEvent = QAccessible::TextInserted;
#endif

class AccessibleEvents
{
public:
    AccessibleEvents()
    {
        s_current = this;
        m_was = QAccessible::installUpdateHandler(&AccessibleEvents::record);
        // As Qt's own accessibility tests do: no platform reader is there,
        // so the platform's bridge is told that one is.
        if (QPlatformAccessibility *bridge = QGuiApplicationPrivate::platformIntegration()->accessibility())
            bridge->setActive(true);
    }
    ~AccessibleEvents()
    {
        QAccessible::installUpdateHandler(m_was);
        if (QPlatformAccessibility *bridge = QGuiApplicationPrivate::platformIntegration()->accessibility())
            bridge->setActive(false);
        s_current = nullptr;
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    const QList<RecordedAccessibleEvent> &all() const { return m_events; }
    void clear() { m_events.clear(); }
    int count(QAccessible::Event type, const QObject *object = nullptr) const
    {
        int n = 0;
        for (const RecordedAccessibleEvent &e : m_events)
            n += e.type == type && (!object || e.object == object);
        return n;
    }
    bool has(QAccessible::Event type, const QObject *object = nullptr) const { return count(type, object) > 0; }
    // What was told a reader on `object` (kToldEvent), in order.
    QStringList told(const QObject *object) const
    {
        QStringList texts;
        for (const RecordedAccessibleEvent &e : m_events) {
            if (e.type == kToldEvent && e.object == object)
                texts << e.text;
        }
        return texts;
    }

private:
    static void record(QAccessibleEvent *event)
    {
        if (!s_current)
            return;
        RecordedAccessibleEvent r{event->type(), event->object(), event->child()};
        if (event->type() == QAccessible::TableModelChanged) {
            auto *change = static_cast<QAccessibleTableModelChangeEvent *>(event);
            r.change = change->modelChangeType();
            r.firstRow = change->firstRow();
            r.lastRow = change->lastRow();
        } else if (event->type() == QAccessible::TextInserted) {
            r.text = static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
        }
#if BRINDLECOVE_READER_ANNOUNCEMENTS
        else if (event->type() == QAccessible::Announcement) {
            r.text = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
        }
#endif
        s_current->m_events.append(r);
    }

    inline static AccessibleEvents *s_current = nullptr;
    QList<RecordedAccessibleEvent> m_events;
    QAccessible::UpdateHandler m_was = nullptr;
};
