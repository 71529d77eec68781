#include "datamodel/Module1.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include "datamodel/ModFunLang.h"
#include "platform/DialogControls.h"
#include "platform/Numbers.h"
#include "platform/Tag.h"

namespace {

// The language text of a text taken as a number, the way a number is read from a Tag or a
// tooltip: nothing when the text is not a number that fits 16 bits.
std::optional<QString> TextOfNumber(const QString& text) {
    const auto n = TextToInt16(text);
    if (!n) return std::nullopt;
    return GetLangText(*n);
}

// The language text of a number in a tooltip, as a tooltip shows it: no access key is marked.
std::optional<QString> TipOfNumber(const QString& text) {
    if (auto t = TextOfNumber(text)) return CaptionWithoutAccessMarks(*t);
    return std::nullopt;
}

// The leading number of a text, rounded: "12abc" counts as 12, no number as 0.
int LeadingNumber(const QString& text) { return ToInt32(Val(text)).value_or(0); }

bool SetCaption(QObject* control, const QString& caption) {
    if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        b->setText(caption);
        return true;
    }
    if (auto* g = qobject_cast<QGroupBox*>(control)) {
        g->setTitle(caption);
        return true;
    }
    if (auto* d = qobject_cast<QDockWidget*>(control)) {
        d->setWindowTitle(caption);
        return true;
    }
    return false;
}

void LocaliseMenuItem(QObject* item, const QString& caption, const std::function<void(const QString&)>& set) {
    const QString tag = GetTag(item);
    if (IsNumeric(tag)) {
        if (auto t = TextOfNumber(tag)) set(*t);
        return;
    }
    // A menu item designed with a number as its caption keeps the number in its Tag.
    QString plain = caption;
    plain.remove(u'&');
    if (IsNumeric(plain)) {
        SetTag(item, plain);
        if (auto t = TextOfNumber(plain)) set(*t);
    }
}

void LocaliseTabBar(QTabBar* bar) {
    for (int i = 0; i < bar->count(); ++i) {
        if (auto t = TextOfNumber(bar->tabData(i).toString())) bar->setTabText(i, *t);
        if (auto t = TipOfNumber(bar->tabToolTip(i))) bar->setTabToolTip(i, *t);
    }
}

void LocaliseToolBar(QToolBar* bar) {
    for (QAction* a : bar->actions()) {
        if (a->isSeparator()) continue;
        if (auto t = TipOfNumber(a->toolTip())) a->setToolTip(*t);
    }
}

bool IsMenuAction(const QAction* a) {
    if (a->menu()) return false;  // the QMenu itself is the menu item
    if (qobject_cast<QMenu*>(a->parent()) || qobject_cast<QMenuBar*>(a->parent())) return true;
    for (QObject* o : a->associatedObjects())
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) return true;
    return false;
}

}  // namespace

void LoadFormLangText(QWidget* window) {
    if (!window) return;

    if (auto t = TextOfNumber(GetTag(window))) window->setWindowTitle(*t);

    QFont font = window->font();
    const QString name = GetLangText(20);
    if (!name.isEmpty()) font.setFamily(name);
    if (const auto size = TextToInt16(GetLangText(21)); size && *size > 0) font.setPointSize(*size);
    window->setFont(font);

    const QList<QObject*> controls = window->findChildren<QObject*>();
    for (QObject* o : controls) {
        if (auto* a = qobject_cast<QAction*>(o)) {
            // Tool-bar buttons are done with their tool bar; an action that is also a menu item
            // gets its caption here.
            if (!IsMenuAction(a)) continue;
            LocaliseMenuItem(a, a->text(), [a](const QString& t) { a->setText(t); });
            continue;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        // Buttons a tool bar makes for its actions are part of that tool bar.
        if (auto* tb = qobject_cast<QToolButton*>(w);
            tb && qobject_cast<QToolBar*>(w->parent()) && tb->defaultAction())
            continue;
        w->setFont(font);

        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (auto t = TextOfNumber(GetTag(label))) label->setText(*t);
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            LocaliseMenuItem(menu, menu->title(), [menu](const QString& t) { menu->setTitle(t); });
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            LocaliseTabBar(tabs);
        } else if (auto* bar = qobject_cast<QToolBar*>(w)) {
            LocaliseToolBar(bar);
        } else if (qobject_cast<QMenuBar*>(w)) {
            // Its items are the menus.
        } else {
            const int k = LeadingNumber(GetTag(w));
            if (k > 0) SetCaption(w, GetLangText(k));
            const int tip = LeadingNumber(w->toolTip());
            if (tip > 0) w->setToolTip(CaptionWithoutAccessMarks(GetLangText(tip)));
        }
    }
}
