#pragma once

// Takes the context menu away from chosen text boxes, so that nothing can be cut or pasted
// through it. Each box gets a small event filter of its own that swallows the right mouse button
// press and the context-menu request; every other event reaches the box unchanged. The filter is
// a child of the box, so a box destroyed without RestoreTextMenu leaves nothing behind.

class QEvent;
class QObject;
class QWidget;

// Installs the filter on the box (once, however often it is called). Returns 0.
int RidTextMenu(QWidget* box);

// Removes the filter again: the box opens its ordinary context menu. Returns 0.
int RestoreTextMenu(QWidget* box);

// The filter's decision for one event: true when the event is swallowed (right button pressed,
// context menu requested by mouse or keyboard), false when it is passed on to the box.
bool RidMenuWndProc(QObject* box, QEvent* event);
