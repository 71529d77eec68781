#pragma once

// Localisation of a whole window from the language-text numbers stored in it.

#include <QWidget>

// Localises the window and every control in it, in place:
// - the window's title: text of its Tag (a Tag that is not a number keeps the title);
// - the window's font: name text 20, size text 21; every control gets the window's font;
// - QLabel: text of its Tag (Tag not a number: kept);
// - menu items (QMenu titles and menu QActions): text of the Tag when numeric, otherwise, when the
//   caption is a number, that number is moved into the Tag and the caption becomes its text;
// - tab bars (also inside QTabWidget): each tab's caption is the text of the tab's Tag (its
//   QTabBar::tabData) and its tooltip the text of the number in its tooltip;
// - tool bars: each button's tooltip is the text of the number in it (so it is localised once);
// - other controls: when the leading number of the Tag is above 0, the caption (button text, group
//   box title) becomes its text; the same with the leading number of the tooltip.
// A tooltip takes its text without the "&" that marks an access key (menu texts serve as tooltips
// too), as CaptionWithoutAccessMarks gives it.
// Every step that cannot be done is skipped; the rest goes on.
void LoadFormLangText(QWidget* window);
