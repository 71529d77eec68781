#pragma once

// Dialog layout in the classic units: sizes and positions in twips (15 to a pixel), and the
// command buttons every dialog uses.

class QPushButton;
class QWidget;

inline constexpr int kTwipsPerPixel = 15;
// Twips to whole pixels (half to even) and back.
int TwipsToPixels(double twips);
inline double PixelsToTwips(int pixels) { return pixels * double(kTwipsPerPixel); }

// A command button named objectName on parent, placed at the given twips. Enter moves on to the
// next control; it never presses a button, so the button is neither default nor auto-default.
QPushButton* MakeCommandButton(QWidget* parent, const char* objectName, double left, double top, double width,
                               double height);

// Sizes the caption to its text and puts it gapTwips left of the control, centred on it.
void PlaceCaptionLeftOf(QWidget* caption, const QWidget* control, double gapTwips);
