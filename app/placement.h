#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Top-left corner of a window frame of frameSize centred in an available
// screen area. A frame larger than the area keeps its top-left corner inside
// it, so the title bar can always be reached.
QPoint framePosition(const QRect& available, const QSize& frameSize);

// Shows a top-level window with its whole frame, title bar included, centred
// in the available area of its screen.
void showCentredOnScreen(QWidget& window);
