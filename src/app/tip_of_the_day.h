#pragma once

#include <QString>

// The tip of the day's texts and the order it goes through them.

// The highest tip index: there are 31 tips, 0 to 30.
inline constexpr int kTotalTips = 30;

// The text of tip `index`; outside 0 to 30 the text asking for questions,
// with the contact page's address.
QString tipText(int index, const QString &contactPageAddress);

// The index shown after `index`: one more, 0 once that passes `totalTips`.
// Counts in int, so any stored index (also -32768 or 32767) has a successor;
// a negative index climbs back to 0 one step at a time.
int nextTipIndex(int index, int totalTips = kTotalTips);
