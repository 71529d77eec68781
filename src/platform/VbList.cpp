/*
 * Fits Qt's combo box and list widget to the VbList interface and decides which Qt signals become
 * classic events. Both classes count silenced work in quiet_: Quietly raises it around a change,
 * and the handlers of Qt's signals emit only while it is 0. SetListIndex runs outside Quietly, so
 * a selection by code reaches Click by the same path as one by the user. FillList and ListItems
 * use the interface alone and so serve both kinds.
 */
#include "platform/VbList.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace {
// Runs f with the list's own events held back.
template <typename F>
void Quietly(int& quiet, F f) {
    // A count and not a flag, so a nested call does not end the silence of the outer one.
    ++quiet;
    f();
    --quiet;
}
constexpr int kItemDataRole = Qt::UserRole + 1;
}  // namespace

// ---- VbComboBox ------------------------------------------------------------------------------

VbComboBox::VbComboBox(QWidget* parent) : QComboBox(parent) {
    // Otherwise Enter in an editable box would add the typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, &VbComboBox::OnIndexChanged);
    connect(this, &QComboBox::editTextChanged, this, [this](const QString&) {
        if (quiet_ == 0) emit Change();
    });
    // Picking the item already chosen changes no index, but is a pick all the same.
    connect(this, &QComboBox::activated, this, [this](int index) {
        // Opened on item 2 and 2 picked: the index stays, so Click is raised here. With 3 picked,
        // the index change has raised it already and 3 differs from 2, so it comes once.
        if (quiet_ == 0 && index == indexAtPopup_ && index == currentIndex()) emit Click();
        // With -1 an activation that no popup preceded, such as by arrow key, matches no index.
        indexAtPopup_ = -1;
    });
}

void VbComboBox::showPopup() {
    indexAtPopup_ = currentIndex();
    QComboBox::showPopup();
}

void VbComboBox::OnIndexChanged(int) {
    if (quiet_ == 0) emit Click();
}

int VbComboBox::ListCount() const { return count(); }

QString VbComboBox::List(int i) const { return i >= 0 && i < count() ? itemText(i) : QString(); }

void VbComboBox::SetList(int i, const QString& text) {
    if (i < 0 || i >= count()) return;
    // Renaming the chosen item of an editable list rewrites its box too, which would raise Change.
    Quietly(quiet_, [&] { setItemText(i, text); });
}

int VbComboBox::ListIndex() const { return currentIndex(); }

void VbComboBox::SetListIndex(int i) {
    if (i < 0 || i >= count()) i = -1;
    if (i == currentIndex()) return;
    setCurrentIndex(i);  // raises Click through currentIndexChanged
}

QString VbComboBox::Text() const {
    return isEditable() ? currentText() : (currentIndex() >= 0 ? currentText() : QString());
}

void VbComboBox::SetText(const QString& text) {
    const int i = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (isEditable()) {
        if (i >= 0)
            SetListIndex(i);
        else
            Quietly(quiet_, [&] { setCurrentIndex(-1); });
        // The box can still differ: when the item found was already chosen, SetListIndex returned
        // at once and left text typed over it.
        if (currentText() != text) setEditText(text);  // raises Change
        return;
    }
    if (i >= 0) SetListIndex(i);
}

void VbComboBox::AddItem(const QString& text, int index) {
    Quietly(quiet_, [&] {
        const int before = currentIndex();
        const QString edit = isEditable() ? currentText() : QString();
        if (index < 0 || index > count()) index = count();
        insertItem(index, text);
        // Qt chooses the first item put into an empty combo box and overwrites the box with it, so
        // both are put back. An existing selection needs no help: Qt moves it along, from 2 to 3
        // when an item goes in at 0.
        if (before < 0 && currentIndex() != -1) {
            setCurrentIndex(-1);
            if (isEditable()) setEditText(edit);
        }
        newIndex_ = index;
    });
}

void VbComboBox::AddItems(const QStringList& texts) {
    if (texts.isEmpty()) return;
    Quietly(quiet_, [&] {
        const int before = currentIndex();
        const QString edit = isEditable() ? currentText() : QString();
        insertItems(count(), texts);
        if (before < 0 && currentIndex() != -1) {
            setCurrentIndex(-1);
            if (isEditable()) setEditText(edit);
        }
        newIndex_ = count() - 1;
    });
}

void VbComboBox::RemoveItem(int i) {
    if (i < 0 || i >= count()) return;
    Quietly(quiet_, [&] {
        const int before = currentIndex();
        removeItem(i);
        // Qt chooses a neighbour when the current item goes. Removing another item keeps the
        // choice, renumbered: 2 becomes 1 when item 0 goes.
        if (before == i) setCurrentIndex(-1);
    });
}

void VbComboBox::Clear() {
    Quietly(quiet_, [&] {
        clear();
        setCurrentIndex(-1);
    });
    newIndex_ = -1;
}

int VbComboBox::ItemData(int i) const {
    return i >= 0 && i < count() ? itemData(i, kItemDataRole).toInt() : 0;
}

void VbComboBox::SetItemData(int i, int value) {
    if (i >= 0 && i < count()) setItemData(i, value, kItemDataRole);
}

// ---- VbListBox -------------------------------------------------------------------------------

VbListBox::VbListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::currentRowChanged, this, &VbListBox::OnRowChanged);
    connect(this, &QListWidget::itemChanged, this, &VbListBox::OnItemChanged);
}

void VbListBox::OnRowChanged(int) {
    if (quiet_ == 0) emit Click();
}

void VbListBox::OnItemChanged(QListWidgetItem* item) {
    // Qt sends this one signal for a new text or stored number as well as for a tick, so the
    // methods that change those must run in Quietly.
    if (quiet_ == 0 && checkStyle_) emit ItemCheck(row(item));
}

int VbListBox::ListCount() const { return count(); }

QString VbListBox::List(int i) const { return i >= 0 && i < count() ? item(i)->text() : QString(); }

void VbListBox::SetList(int i, const QString& text) {
    if (i < 0 || i >= count()) return;
    Quietly(quiet_, [&] { item(i)->setText(text); });
}

int VbListBox::ListIndex() const { return currentRow(); }

void VbListBox::SetListIndex(int i) {
    if (i < 0 || i >= count()) i = -1;
    if (i == currentRow()) return;
    setCurrentRow(i);  // raises Click through currentRowChanged
}

QString VbListBox::Text() const { return currentRow() >= 0 ? item(currentRow())->text() : QString(); }

void VbListBox::SetText(const QString& text) {
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == text) {
            SetListIndex(i);
            return;
        }
}

void VbListBox::AddItem(const QString& text, int index) {
    Quietly(quiet_, [&] {
        const int before = currentRow();
        if (index < 0 || index > count()) index = count();
        auto* it = new QListWidgetItem(text);
        if (checkStyle_) {
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        }
        insertItem(index, it);
        if (before < 0 && currentRow() != -1) setCurrentRow(-1);
        newIndex_ = index;
    });
}

void VbListBox::RemoveItem(int i) {
    if (i < 0 || i >= count()) return;
    Quietly(quiet_, [&] {
        const int before = currentRow();
        // takeItem gives the item up to the caller, who must delete it.
        delete takeItem(i);
        if (before == i) setCurrentRow(-1);
    });
}

void VbListBox::Clear() {
    Quietly(quiet_, [&] {
        clear();
        setCurrentRow(-1);
    });
    newIndex_ = -1;
}

int VbListBox::ItemData(int i) const {
    return i >= 0 && i < count() ? item(i)->data(kItemDataRole).toInt() : 0;
}

void VbListBox::SetItemData(int i, int value) {
    if (i >= 0 && i < count()) Quietly(quiet_, [&] { item(i)->setData(kItemDataRole, value); });
}

void VbListBox::SetCheckStyle(bool on) {
    checkStyle_ = on;
    Quietly(quiet_, [&] {
        for (int i = 0; i < count(); ++i) {
            QListWidgetItem* it = item(i);
            if (on) {
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(Qt::Unchecked);
            } else {
                it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
                // Clearing the flag alone would leave the box drawn; it goes with its state.
                it->setData(Qt::CheckStateRole, QVariant());
            }
        }
    });
}

int VbListBox::HeightForRows(int rows) const {
    // An empty list has no row to measure and takes the font's height. Three rows of 16 pixels
    // with spacing 2 and frame 1 give 48 + 8 + 2 = 58.
    const int row = count() > 0 ? sizeHintForRow(0) : fontMetrics().height();
    const int n = std::max(rows, 0);
    return n * std::max(row, 1) + (spacing() > 0 ? (n + 1) * spacing() : 0) + 2 * frameWidth();
}

void VbListBox::SetVisibleRows(int rows) {
    visibleRows_ = std::max(rows, 0);
    FitRows();
}

void VbListBox::FitRows() {
    if (visibleRows_ > 0) resize(width(), HeightForRows(visibleRows_));
}

void VbListBox::changeEvent(QEvent* event) {
    // The base class goes first, so the row height is measured after it has handled the change.
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitRows();
}

bool VbListBox::Selected(int i) const {
    if (i < 0 || i >= count()) return false;
    return checkStyle_ ? item(i)->checkState() == Qt::Checked : item(i)->isSelected();
}

void VbListBox::SetSelected(int i, bool on) {
    if (i < 0 || i >= count()) return;
    if (checkStyle_) {
        const Qt::CheckState want = on ? Qt::Checked : Qt::Unchecked;
        if (item(i)->checkState() != want) item(i)->setCheckState(want);  // raises ItemCheck
    } else {
        Quietly(quiet_, [&] { item(i)->setSelected(on); });
    }
}

// ---- Filling ---------------------------------------------------------------------------------

void FillList(VbList& list, const QStringList& items) {
    list.Clear();
    // One by one, as the interface has no bulk call; AddItems belongs to VbComboBox.
    for (const QString& item : items) list.AddItem(item);
}

QStringList ListItems(const VbList& list) {
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i) items.append(list.List(i));
    return items;
}
