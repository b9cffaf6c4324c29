#pragma once

#include <QString>

// Row colours of tasks and events, as colour names of the named-colour table:
// "Black" text on a back colour chosen by the record's Type. One table per
// record type, shared by the Tasks, Events and Today's Reminders lists.

// White as a colour literal: the count boxes' back colour when not tinted.
inline const QString kColorWhiteLiteral = QStringLiteral("&HFFFFFF");

// The text colour of every task and event row.
const QString &typeRowForeColor();

// The back colour of a row of no known type: "White".
const QString &plainRowBackColor();

// Back colour of an event row by the event's Type; "White" for "None" and any
// text not in the table. Types are compared exactly.
const QString &eventTypeBackColor(const QString &type);

// Back colour of a task row by the task's Type; "White" for "None" and any
// text not in the table.
const QString &taskTypeBackColor(const QString &type);
