#pragma once

// Small pieces the signalling dialogs build their controls with.

#include <QLabel>
#include <QString>
#include <QWidget>

#include "platform/VbList.h"
#include "platform/VbTextBox.h"

// A label on parent with the given object name (empty caption; captions come at loading).
QLabel* MakeLabel(QWidget* parent, const QString& name);

// The caption of a control's label: the text, the label sized to it and placed right-aligned
// 100 twips before the control, level with it, and naming the control.
void SetLabelFor(QLabel* label, QWidget* control, const QString& caption);

// A pick-only drop-down list at the given twips (height 300).
VbComboBox* MakeList(QWidget* parent, const QString& name, double left, double top, double width);

// A text box at the given twips with its key rule and maximum length.
VbTextBox* MakeTextBox(QWidget* parent, const QString& name, double left, double top, double width,
                       double height, const KeyRule& rule, int maxLength);

// The text of a key of section "OPTION" of the current language file ("" when it is missing).
QString OptionText(int key);
