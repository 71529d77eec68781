/*
 * Creates and names the labels, lists and text boxes of the signalling dialogs, places them in
 * twips and fetches their captions from the language file.
 */
#include "signalling/SignallingControls.h"

#include "datamodel/ModFunLang.h"
#include "platform/DialogControls.h"

QLabel* MakeLabel(QWidget* parent, const QString& name) {
    // The Qt parent owns the widget and deletes it, so callers keep a plain pointer.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

void SetLabelFor(QLabel* label, QWidget* control, const QString& caption) {
    // The text goes in first, since the label's size and right-aligned position depend on it.
    label->setText(caption);
    PlaceCaptionLeftOf(label, control, 100);
    SetBuddyCaption(label, control);
}

VbComboBox* MakeList(QWidget* parent, const QString& name, double left, double top, double width) {
    auto* list = new VbComboBox(parent);
    list->setObjectName(name);
    MoveTwips(list, left, top, width, 300);
    return list;
}

VbTextBox* MakeTextBox(QWidget* parent, const QString& name, double left, double top, double width,
                       double height, const KeyRule& rule, int maxLength) {
    auto* box = new VbTextBox(parent);
    box->setObjectName(name);
    box->SetKeyRule(rule);
    box->SetMaxLength(maxLength);
    MoveTwips(box, left, top, width, height);
    return box;
}

QString OptionText(int key) { return GetLangFileText(QStringLiteral("OPTION"), QString::number(key)); }
