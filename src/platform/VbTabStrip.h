#pragma once

// The classic tab control: a fixed number of tabs laid out in rows of TabsPerRow (the first row on
// top, the tabs of a row sharing its width), each with a caption and a page for its controls.
// - Tab() is the tab in front; SetTab brings a tab to the front. Click(previousTab) is raised
//   whenever another tab comes to the front, by the user (a click, the arrow keys on the tabs) or
//   by code.
// - A disabled tab is drawn greyed and the user cannot bring it to the front; code still can.
// - Page(i) holds the controls of tab i. A page covers the whole control, so a control on a tab is
//   placed in the tab control's own coordinates (below the tab rows), as on the classic control.
//   Only the page in front is shown; the controls on the other pages keep their own visibility
//   switch (read it with isHidden()).
// - Each page is named by its tab's caption for accessibility, the tab rows by the caption of
//   the tab in front.
// QTabBar cannot wrap into rows and always has one tab in front per bar, so the rows are one small
// widget of their own, drawn in the style of the tab bar.

#include <QString>
#include <QWidget>
#include <vector>

class VbTabStrip : public QWidget {
    Q_OBJECT
public:
    VbTabStrip(int tabs, int tabsPerRow, QWidget* parent = nullptr);

    int Tabs() const { return static_cast<int>(pages_.size()); }
    int TabsPerRow() const { return tabsPerRow_; }
    int Tab() const { return tab_; }
    // Out-of-range indexes are ignored.
    void SetTab(int index);
    QString TabCaption(int index) const;
    void SetTabCaption(int index, const QString& caption);
    bool TabEnabled(int index) const;
    void SetTabEnabled(int index, bool enabled);
    QWidget* Page(int index) const;
    // The height of the tab rows, in pixels; the pages' controls lie below it.
    int TabRowsHeight() const;

signals:
    void Click(int previousTab);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class TabRows;
    friend class TabRows;
    struct TabInfo {
        QString caption;
        bool enabled = true;
    };
    void Layout();
    // The next enabled tab from index in the direction step (+1 or -1); index when there is none.
    int NextEnabled(int index, int step) const;

    int tabsPerRow_;
    int tab_ = 0;
    std::vector<TabInfo> tabs_;
    std::vector<QWidget*> pages_;
    TabRows* rows_;
};
