/*
 * Places dialog controls given in twips and gives them accessible names. The placing functions all
 * convert through TwipsToPixels, and the naming ones all pass their text through
 * CaptionWithoutAccessMarks. PlaceBuddyCaption joins the two halves; it needs the control in its
 * final place, since the caption's position is worked out from the control's current geometry.
 */
#include "platform/DialogControls.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <algorithm>
#include <cmath>

// With the default rounding mode 37.5 twips (2.5 pixels) give 2, and 52.5 twips (3.5 pixels) give
// 4.
int TwipsToPixels(double twips) { return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel)); }

void MoveTwips(QWidget* control, double left, double top, double width, double height) {
    // Position and size are rounded separately: left 20 and width 20 give 1 and 1, so the right
    // edge is at 2, though 40 twips alone round to 3.
    control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                         TwipsToPixels(height));
}

void MoveTwipsFitted(QWidget* control, double left, double top, double width, double height) {
    // The size hint is in pixels and is turned into twips before the comparison; 25 pixels become
    // 375 twips and come back as 25.
    MoveTwips(control, left, top, width, std::max(height, PixelsToTwips(control->sizeHint().height())));
}

QPushButton* MakeCommandButton(QWidget* parent, const char* objectName, double left, double top, double width,
                               double height) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    b->setDefault(false);
    MoveTwips(b, left, top, width, height);
    return b;
}

void PlaceCaptionLeftOf(QWidget* caption, const QWidget* control, double gapTwips) {
    // The caption must have its new size first, because the move uses its width and height. Both
    // positions are relative to a parent, so the two widgets need the same one.
    caption->adjustSize();
    caption->move(control->x() - caption->width() - TwipsToPixels(gapTwips),
                  control->y() + (control->height() - caption->height()) / 2);
}

void PlaceBuddyCaption(QLabel* label, QWidget* control, double gapTwips) {
    PlaceCaptionLeftOf(label, control, gapTwips);
    SetBuddyCaption(label, control);
}

namespace {
bool IsOpeningBracket(QChar c) { return c == u'(' || c == u'\uFF08'; }
bool IsClosingBracket(QChar c) { return c == u')' || c == u'\uFF09'; }

// An access key written after the word in brackets, "(&N)" (or in full-width brackets), at i.
bool BracketedAccessKeyAt(const QString& caption, qsizetype i) {
    return i + 3 < caption.size() && IsOpeningBracket(caption[i]) && caption[i + 1] == u'&' &&
           caption[i + 2] != u'&' && !IsClosingBracket(caption[i + 2]) && IsClosingBracket(caption[i + 3]);
}
}  // namespace

QString CaptionWithoutAccessMarks(const QString& caption) {
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (BracketedAccessKeyAt(caption, i)) {  // goes whole, with the blank before it
            while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
            // Three here and one from the loop pass the four characters of the key: "Open (&O)..."
            // gives "Open...".
            i += 3;
            continue;
        }
        // In "A && B" the first "&" is skipped and the second kept; a single "&" at the very end
        // stays.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;  // the marked (or second) character
        name += caption[i];
    }
    return name;
}

namespace {

class ToolTipName : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTipChange) {
            auto* w = static_cast<QWidget*>(watched);
            w->setAccessibleName(CaptionWithoutAccessMarks(w->toolTip()));
        }
        // The event is only watched, so the button still handles it.
        return false;
    }
};
}  // namespace

void SetBuddyCaption(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    control->setAccessibleName(CaptionWithoutAccessMarks(label->text()));
}

void NameByToolTip(QAbstractButton* button) {
    // Named at once, since the filter sees only later changes.
    button->setAccessibleName(CaptionWithoutAccessMarks(button->toolTip()));
    if (!button->findChild<ToolTipName*>(QString(), Qt::FindDirectChildrenOnly))
        button->installEventFilter(new ToolTipName(button));
}
