#pragma once

#include <QRect>

class QPainter;

// The ring itself, filling `outer`: a black band outside a white one, two
// pixels each where the ring has room (one each round a small cell). On a
// light colour the black band stands out, on a dark one the white band,
// whatever lies either side of the ring. Qt's own focus frames are drawn so
// too (FocusRingStyle).
void paintFocusRing(QPainter &p, const QRect &outer);
