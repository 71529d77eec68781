#include "platform/DialogControls.h"

#include <QPushButton>
#include <QString>
#include <cmath>

int TwipsToPixels(double twips) { return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel)); }

QPushButton* MakeCommandButton(QWidget* parent, const char* objectName, double left, double top, double width,
                               double height) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    return b;
}

void PlaceCaptionLeftOf(QWidget* caption, const QWidget* control, double gapTwips) {
    caption->adjustSize();
    caption->move(control->x() - caption->width() - TwipsToPixels(gapTwips),
                  control->y() + (control->height() - caption->height()) / 2);
}
