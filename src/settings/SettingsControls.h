#pragma once

// Pieces the settings windows build their controls from.

#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/VbList.h"

// The one column of labelled lists of the scan and alarm dialogs (twips): each label ends
// kColumnLabelGap before its list.
inline constexpr double kColumnListLeft = 2160;
inline constexpr double kColumnListWidth = 3120;
inline constexpr double kColumnListHeight = 315;
inline constexpr double kColumnFirstTop = 240;
inline constexpr double kColumnStep = 420;
inline constexpr double kColumnLabelGap = 100;

// The window's list array Combo1(0..count - 1) with the labels Label1(i): made on the window and
// named "Combo1_i" and "Label1_i"; each list's Click runs onClick(i).
void MakeListArray(QWidget* window, VbComboBox** lists, QLabel** labels, int count,
                   const std::function<void(int index)>& onClick);

// Places the controls one below the other (twips: the first at top, each step lower) and chains
// them in the tab order, the first after `after` when it is given. Returns the last control.
QWidget* StackControls(const std::vector<QWidget*>& controls, double left, double top, double width,
                       double height, double step, QWidget* after = nullptr);

// The position chosen in a list as stored in a byte; 0 when nothing is chosen.
uint8_t ChosenPosition(const VbList& list);
