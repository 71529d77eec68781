/*
 * Switches the context menu of a widget off and on by installing and deleting an event filter. The
 * filter is found again by its object name among the box's direct children, so no list of changed
 * boxes is kept.
 */
#include "platform/ModRidTextMenu.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

namespace {
constexpr const char* kFilterName = "RidMenuWndProc";

class RidMenuFilter : public QObject {
public:
    explicit RidMenuFilter(QObject* parent) : QObject(parent) { setObjectName(kFilterName); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return RidMenuWndProc(watched, event); }
};

// Null when no direct child has the name, or when the named child is of another type. `box` must
// not be null.
RidMenuFilter* FindFilter(QWidget* box) {
    return dynamic_cast<RidMenuFilter*>(box->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly));
}
}  // namespace

bool RidMenuWndProc(QObject* /*box*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::ContextMenu:
            return true;
        case QEvent::MouseButtonPress:
            return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
        default:
            return false;
    }
}

int RidTextMenu(QWidget* box) {
    if (box == nullptr || FindFilter(box) != nullptr) return 0;
    box->installEventFilter(new RidMenuFilter(box));
    return 0;
}

int RestoreTextMenu(QWidget* box) {
    if (box == nullptr) return 0;
    if (RidMenuFilter* filter = FindFilter(box)) {
        box->removeEventFilter(filter);
        // Deleting it also removes it from the box's children, so a later RidTextMenu installs a
        // new one.
        delete filter;
    }
    return 0;
}
