#pragma once

// Lists with the behaviour of the classic list box and drop-down list controls the dialogs are
// written against:
// - a list starts with no selection (ListIndex -1) and keeps none after it is filled;
// - Click is raised when the user picks an item (a drop-down list also when the pick is the item
//   already chosen) and when code changes ListIndex (or Text) to
//   another item; filling, clearing and removing items raise nothing;
// - removing or clearing the selected item leaves no selection.
// The list helpers of the data model work on the VbList interface, so they take either kind.

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

class VbList {
public:
    virtual ~VbList() = default;

    virtual int ListCount() const = 0;
    // Item i; "" when i is out of range.
    virtual QString List(int i) const = 0;
    virtual void SetList(int i, const QString& text) = 0;
    // -1 = no selection.
    virtual int ListIndex() const = 0;
    // Selects item i (-1 or any index out of range: no selection). Raises Click when the selection
    // changes.
    virtual void SetListIndex(int i) = 0;
    // The selected item's text (an editable drop-down: the text in its box).
    virtual QString Text() const = 0;
    // Selects the first item equal to the text (raising Click when that changes the selection); an
    // editable drop-down takes any text into its box. A text no item equals leaves a list as it is.
    virtual void SetText(const QString& text) = 0;
    // Appends the item, or inserts it at index; the selection stays on the item it was on.
    virtual void AddItem(const QString& text, int index = -1) = 0;
    virtual void RemoveItem(int i) = 0;
    virtual void Clear() = 0;
    // A number kept with each item (0 for a new item).
    virtual int ItemData(int i) const = 0;
    virtual void SetItemData(int i, int value) = 0;
    // The index of the item added last (-1 before any).
    virtual int NewIndex() const = 0;
};

// A drop-down list (not editable unless setEditable(true), which gives the drop-down combo with a
// text box).
class VbComboBox : public QComboBox, public VbList {
    Q_OBJECT
public:
    explicit VbComboBox(QWidget* parent = nullptr);

    int ListCount() const override;
    QString List(int i) const override;
    void SetList(int i, const QString& text) override;
    int ListIndex() const override;
    void SetListIndex(int i) override;
    QString Text() const override;
    void SetText(const QString& text) override;
    void AddItem(const QString& text, int index = -1) override;
    void RemoveItem(int i) override;
    void Clear() override;
    int ItemData(int i) const override;
    void SetItemData(int i, int value) override;
    int NewIndex() const override { return newIndex_; }
    // Appends the items in one step (a long list fills much faster than item by item); raises
    // nothing and leaves the selection as AddItem does.
    void AddItems(const QStringList& texts);

    void showPopup() override;

signals:
    // A pick by the user or a change of ListIndex by code.
    void Click();
    // The text of an editable drop-down changed by typing or by code.
    void Change();

private:
    void OnIndexChanged(int index);
    int quiet_ = 0;  // > 0 while the list is changed without raising events
    int newIndex_ = -1;
    int indexAtPopup_ = -1;  // the chosen item when the drop-down opened
};

// A list box. With SetCheckStyle(true) every item carries a check box, and Selected(i) is its
// tick (the check-box list style).
class VbListBox : public QListWidget, public VbList {
    Q_OBJECT
public:
    explicit VbListBox(QWidget* parent = nullptr);

    int ListCount() const override;
    QString List(int i) const override;
    void SetList(int i, const QString& text) override;
    int ListIndex() const override;
    void SetListIndex(int i) override;
    QString Text() const override;
    void SetText(const QString& text) override;
    void AddItem(const QString& text, int index = -1) override;
    void RemoveItem(int i) override;
    void Clear() override;
    int ItemData(int i) const override;
    void SetItemData(int i, int value) override;
    int NewIndex() const override { return newIndex_; }

    void SetCheckStyle(bool on);
    bool CheckStyle() const { return checkStyle_; }
    // The tick of item i in check style, otherwise whether it is selected.
    bool Selected(int i) const;
    // Sets the tick (check style; raises ItemCheck when it changes) or the selection of item i.
    void SetSelected(int i, bool on);

    // The height in pixels that shows `rows` items in the list's font, frame included.
    int HeightForRows(int rows) const;
    // Keeps the list exactly as high as `rows` items need, whatever its font (0: the height it is
    // given). Its top, left and width stay; the height follows later changes of font and style.
    void SetVisibleRows(int rows);

signals:
    void Click();
    // A tick of item i changed (check style), by the user or by code.
    void ItemCheck(int i);

protected:
    void changeEvent(QEvent* event) override;

private:
    void OnRowChanged(int row);
    void OnItemChanged(QListWidgetItem* item);
    void FitRows();
    int quiet_ = 0;
    int newIndex_ = -1;
    bool checkStyle_ = false;
    int visibleRows_ = 0;
};

// Empties the list and fills it with the items in their order, raising nothing; no item is chosen.
void FillList(VbList& list, const QStringList& items);
// The list's items in their order.
QStringList ListItems(const VbList& list);
