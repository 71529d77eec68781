#pragma once

// Dialog layout in the classic units, sizes and positions in twips (15 to a pixel); the command
// buttons every dialog uses; and the accessible names of controls whose caption stands beside
// them.

#include <QString>

class QAbstractButton;
class QLabel;
class QPushButton;
class QWidget;

inline constexpr int kTwipsPerPixel = 15;
// Twips to whole pixels (half to even) and back.
int TwipsToPixels(double twips);
inline double PixelsToTwips(int pixels) { return pixels * double(kTwipsPerPixel); }

// Places the control at left, top, width and height in twips of its parent.
void MoveTwips(QWidget* control, double left, double top, double width, double height);
// The same, but never lower than the control's font needs (a drop-down list, whose height the
// form does not give, is placed with a height of 0).
void MoveTwipsFitted(QWidget* control, double left, double top, double width, double height = 0);

// A command button named objectName on parent, placed at the given twips. Enter moves on to the
// next control; it never presses a button, so the button is neither default nor auto-default.
QPushButton* MakeCommandButton(QWidget* parent, const char* objectName, double left, double top, double width,
                               double height);

// Sizes the caption to its text and puts it gapTwips left of the control, centred on it.
void PlaceCaptionLeftOf(QWidget* caption, const QWidget* control, double gapTwips);
// PlaceCaptionLeftOf, and the label names the control (SetBuddyCaption).
void PlaceBuddyCaption(QLabel* label, QWidget* control, double gapTwips);

// The label's caption names the control beside it (a text box, list or grid): the label becomes
// its buddy (its access key moves the focus there) and its caption, without the "&" marks, the
// control's accessible name. Call it again after the caption changes.
void SetBuddyCaption(QLabel* label, QWidget* control);

// A caption as it is read out: without the "&" that marks its access key ("&&" stands for "&"),
// and without an access key written after the word in brackets, as Chinese captions have it:
// "新建(&N)" reads "新建", "打开(&O)..." reads "打开...", as "&New" reads "New".
QString CaptionWithoutAccessMarks(const QString& caption);

// An icon-only tool button is named by its tool tip (without access marks, as a caption is), and
// stays so when the tool tip changes.
void NameByToolTip(QAbstractButton* button);
