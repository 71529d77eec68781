/*
 * Forwards mouse events to optional callbacks, passing the x position converted from pixels to
 * twips.
 */
#include "platform/SplitterStrip.h"

#include <QMouseEvent>

#include "platform/DialogControls.h"

SplitterStrip::SplitterStrip(QWidget* parent) : QWidget(parent) { setCursor(Qt::SizeHorCursor); }

void SplitterStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnMouseDown) OnMouseDown(PixelsToTwips(event->position().x()));
}

void SplitterStrip::mouseMoveEvent(QMouseEvent* event) {
    // No button is checked: without mouse tracking, Qt sends moves only while one is held.
    if (OnMouseMove) OnMouseMove(PixelsToTwips(event->position().x()));
}

void SplitterStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnMouseUp) OnMouseUp(PixelsToTwips(event->position().x()));
}
