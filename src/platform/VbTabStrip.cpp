/*
 * Draws a tab control whose tabs wrap into rows and shows one page widget per tab. The strip holds
 * the captions, enabled flags, front index and pages; the nested widget above the pages computes
 * the tab rectangles, paints them and turns clicks and arrow keys into SetTab calls. SetTab is
 * where the front tab changes, for user and code alike. New captions and enabled flags only ask
 * for a repaint, while size, font and style changes go through Layout.
 */
#include "platform/VbTabStrip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>

namespace {
constexpr int kCaptionMargin = 3;          // pixels
constexpr double kSmallestCaption = 0.75;  // of the font size, for a caption too long for its tab
}  // namespace

class VbTabStrip::TabRows : public QWidget {
public:
    explicit TabRows(VbTabStrip* strip) : QWidget(strip), strip_(strip) {
        setFocusPolicy(Qt::TabFocus);
        setObjectName(QStringLiteral("TabRows"));
    }

    // Rounds up, so a part-filled last row counts: 7 tabs at 3 per row give (7 + 2) / 3 = 3. The
    // strip's constructor keeps the divisor at 1 or more.
    int Rows() const { return (strip_->Tabs() + strip_->tabsPerRow_ - 1) / strip_->tabsPerRow_; }

    int RowHeight() const {
        QStyleOptionTab opt;
        opt.initFrom(this);
        opt.shape = QTabBar::RoundedNorth;
        const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this);
        // Only the height of the result is used, so the text width can be 0. The widget's own font
        // counts, not the reduced caption font.
        const QSize text(0, fontMetrics().height() + vframe);
        return style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, text, this).height();
    }

    // Both edges are cut from the full width, so neighbours meet without gaps and a full row ends
    // at the right edge: 100 pixels at 3 per row give the edges 0, 33, 66 and 100.
    QRect TabRect(int index) const {
        const int per = strip_->tabsPerRow_;
        const int row = index / per;
        const int col = index % per;
        const int x0 = width() * col / per;
        const int x1 = width() * (col + 1) / per;
        return QRect(x0, row * RowHeight(), x1 - x0, RowHeight());
    }

    int TabAt(const QPoint& at) const {
        for (int i = 0; i < strip_->Tabs(); ++i)
            if (TabRect(i).contains(at)) return i;
        return -1;
    }

protected:
    // The font of the captions: a smaller one when a caption is too long for its tab, so that the
    // tabs of a long row still tell themselves apart.
    QFont CaptionFont() const {
        QFont captionFont = font();
        const double smallest = captionFont.pointSizeF() * kSmallestCaption;
        // The first column has the rounded-down share of the width, so no other column is narrower
        // and one measurement serves all tabs.
        const int room = TabRect(0).width() - 2 * kCaptionMargin;
        auto fits = [&](const QFont& f) {
            for (const TabInfo& tab : strip_->tabs_)
                if (QFontMetrics(f).size(Qt::TextShowMnemonic, tab.caption).width() > room) return false;
            return true;
        };
        // One size for all tabs, down by half a point: from 9 points the limit is 6.75, so 7 is
        // the last size tried. A font set in pixels reports -1 points, which ends the loop at
        // once.
        while (!fits(captionFont) && captionFont.pointSizeF() - 0.5 >= smallest)
            captionFont.setPointSizeF(captionFont.pointSizeF() - 0.5);
        return captionFont;
    }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        const int per = strip_->tabsPerRow_;
        const QFont captionFont = CaptionFont();
        for (int i = 0; i < strip_->Tabs(); ++i) {
            QStyleOptionTab opt;
            opt.initFrom(this);
            opt.shape = QTabBar::RoundedNorth;
            opt.rect = TabRect(i);
            opt.text = strip_->tabs_[i].caption;
            const int col = i % per;
            // The last tab closes its row even if the row is not full: with 7 tabs at 3 per row,
            // tab 6 is drawn as an only tab.
            const bool last = col == per - 1 || i == strip_->Tabs() - 1;
            opt.position = col == 0 && last ? QStyleOptionTab::OnlyOneTab
                           : col == 0       ? QStyleOptionTab::Beginning
                           : last           ? QStyleOptionTab::End
                                            : QStyleOptionTab::Middle;
            // initFrom took these states from the whole widget; left in, every tab would show the
            // focus or the hover at once.
            opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
            if (i == strip_->tab_) {
                opt.state |= QStyle::State_Selected;
                if (hasFocus()) opt.state |= QStyle::State_HasFocus;
            }
            if (!strip_->tabs_[i].enabled || !isEnabled()) {
                opt.state &= ~QStyle::State_Enabled;
                opt.palette.setCurrentColorGroup(QPalette::Disabled);
            }
            // The shape as the style draws it; the caption with a narrow margin.
            painter.drawControl(QStyle::CE_TabBarTabShape, opt);
            const QRect textRect = opt.rect.adjusted(kCaptionMargin, 0, -kCaptionMargin, 0);
            painter.setFont(captionFont);
            const QString caption =
                QFontMetrics(captionFont)
                    .elidedText(opt.text, Qt::ElideRight, textRect.width(), Qt::TextShowMnemonic);
            painter.drawItemText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, opt.palette,
                                 opt.state & QStyle::State_Enabled, caption, QPalette::WindowText);
            painter.setFont(font());
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        const int i = TabAt(event->position().toPoint());
        // SetTab accepts disabled tabs, so the user's clicks are filtered here. TabAt gives -1 in
        // the empty end of a part-filled last row.
        if (i >= 0 && strip_->tabs_[i].enabled) strip_->SetTab(i);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
        if (step == 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        // With no enabled tab further on, NextEnabled returns the current index and SetTab does
        // nothing, so the arrows stop at the ends.
        strip_->SetTab(strip_->NextEnabled(strip_->tab_, step));
    }

private:
    VbTabStrip* strip_;
};

VbTabStrip::VbTabStrip(int tabs, int tabsPerRow, QWidget* parent)
    : QWidget(parent), tabsPerRow_(std::max(tabsPerRow, 1)), tabs_(std::max(tabs, 1)) {
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("Page%1").arg(i));
        page->setHidden(i != 0);
        pages_.push_back(page);
    }
    rows_ = new TabRows(this);
    setFocusProxy(rows_);
    Layout();
}

void VbTabStrip::SetTab(int index) {
    if (index < 0 || index >= Tabs() || index == tab_) return;
    const int previous = tab_;
    tab_ = index;
    pages_[index]->show();
    pages_[previous]->hide();
    rows_->setAccessibleName(tabs_[index].caption);
    rows_->update();
    // Emitted last, so a handler finds Tab(), the pages and the accessible name already switched.
    emit Click(previous);
}

QString VbTabStrip::TabCaption(int index) const {
    return index >= 0 && index < Tabs() ? tabs_[index].caption : QString();
}

void VbTabStrip::SetTabCaption(int index, const QString& caption) {
    if (index < 0 || index >= Tabs()) return;
    tabs_[index].caption = caption;
    pages_[index]->setAccessibleName(caption);
    if (index == tab_) rows_->setAccessibleName(caption);
    rows_->update();
}

bool VbTabStrip::TabEnabled(int index) const { return index >= 0 && index < Tabs() && tabs_[index].enabled; }

void VbTabStrip::SetTabEnabled(int index, bool enabled) {
    if (index < 0 || index >= Tabs()) return;
    tabs_[index].enabled = enabled;
    rows_->update();
}

QWidget* VbTabStrip::Page(int index) const { return index >= 0 && index < Tabs() ? pages_[index] : nullptr; }

int VbTabStrip::TabRowsHeight() const { return rows_->Rows() * rows_->RowHeight(); }

// Starts beside index and does not wrap: with tab 1 disabled, a step of 1 from tab 0 gives 2. step
// must not be 0, or the loop would not advance.
int VbTabStrip::NextEnabled(int index, int step) const {
    for (int i = index + step; i >= 0 && i < Tabs(); i += step)
        if (tabs_[i].enabled) return i;
    return index;
}

void VbTabStrip::Layout() {
    rows_->setGeometry(0, 0, width(), TabRowsHeight());
    for (QWidget* page : pages_) page->setGeometry(rect());
    // The pages cover the tab area too; under them, the rows would lose their clicks to the front
    // page.
    rows_->raise();
}

void VbTabStrip::resizeEvent(QResizeEvent*) { Layout(); }

void VbTabStrip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Layout();
    QWidget::changeEvent(event);
}

void VbTabStrip::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = QTabBar::RoundedNorth;
    // The frame starts on the last pixel line of the rows so that the two join: rows 48 pixels
    // high put its top at 47.
    frame.rect = rect().adjusted(0, TabRowsHeight() - 1, 0, 0);
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}
