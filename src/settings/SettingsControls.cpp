/*
 * Creates numbered lists with labels, places controls in a column and reads a list's choice as a
 * byte.
 */
#include "settings/SettingsControls.h"

#include <algorithm>

#include "platform/DialogControls.h"

void MakeListArray(QWidget* window, VbComboBox** lists, QLabel** labels, int count,
                   const std::function<void(int index)>& onClick) {
    for (int i = 0; i < count; ++i) {
        lists[i] = new VbComboBox(window);
        lists[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        labels[i] = new QLabel(window);
        labels[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        // Captures onClick and i by copy, since the parameter and the loop variable are gone when
        // a click arrives.
        QObject::connect(lists[i], &VbComboBox::Click, window, [onClick, i] { onClick(i); });
    }
}

QWidget* StackControls(const std::vector<QWidget*>& controls, double left, double top, double width,
                       double height, double step, QWidget* after) {
    QWidget* previous = after;
    double y = top;
    for (QWidget* control : controls) {
        MoveTwips(control, left, y, width, height);
        // Without after, the first control has no predecessor to chain to.
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
        y += step;
    }
    return previous;
}

// Without the max, no choice (-1) would become 255.
uint8_t ChosenPosition(const VbList& list) { return static_cast<uint8_t>(std::max(list.ListIndex(), 0)); }
