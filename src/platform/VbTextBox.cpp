#include "platform/VbTextBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QSet>
#include <QValidator>
#include <algorithm>

bool IsDigitChar(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsFrequencyChar(char32_t c) { return IsDigitChar(c) || c == U'.'; }
bool IsHexChar(char32_t c) { return IsDigitChar(c) || (c >= U'A' && c <= U'F'); }
bool IsDtmfChar(char32_t c) { return IsDigitChar(c) || (c >= U'A' && c <= U'D') || c == U'*' || c == U'#'; }
bool IsNameTextChar(char32_t c) { return c >= 32 && c <= 126 && c != U'\\' && c != U'~'; }
bool IsUpperAlnumChar(char32_t c) { return IsDigitChar(c) || (c >= U'A' && c <= U'Z'); }
bool IsUpperNameChar(char32_t c) { return IsUpperAlnumChar(c) || c == U' '; }
bool IsLetterDigitChar(char32_t c) { return IsUpperAlnumChar(c) || (c >= U'a' && c <= U'z'); }
bool IsDigitOrAChar(char32_t c) { return IsDigitChar(c) || c == U'A'; }

bool KeyRuleTakes(const KeyRule& rule, char32_t& c) {
    char32_t entered = c;
    if (rule.upperCase && entered >= U'a' && entered <= U'z') entered -= U'a' - U'A';
    if (rule.takes && !rule.takes(entered)) return false;
    c = entered;
    return true;
}

namespace {
// The first n characters of text, never ending inside a surrogate pair.
QString LeftWhole(const QString& text, qsizetype n) {
    if (n >= text.size()) return text;
    if (n > 0 && text[n - 1].isHighSurrogate()) --n;
    return text.left(std::max<qsizetype>(n, 0));
}
}  // namespace

// Text that reaches the box other than by a key: only what the user's edit added is checked, so
// that a text code put there is kept. Each added character comes in, in its order, when a key
// would enter it there: it passes the rules a key meets, fits the maximum length and leaves a text
// that passes the store check; otherwise it is left out. An edit that adds characters of which
// none comes in leaves the text as it was, as a refused key does (a selection it would replace
// stays). The edit is fixed up rather than refused: a refused undo would leave the line edit
// taking the next edit unchecked.
class TextRuleValidator : public QValidator {
public:
    explicit TextRuleValidator(VbTextBox* box) : QValidator(box), box_(box) {}

    State validate(QString& input, int& pos) const override {
        const int maxLength = box_->maxLength_;
        if (!box_->isModified()) {  // set by code: kept, cut as a line edit cuts it
            if (input.size() > maxLength) {
                input = LeftWhole(input, maxLength);
                pos = std::min(pos, static_cast<int>(input.size()));
            }
            return Acceptable;
        }
        const QString& before = box_->shown_;
        qsizetype head = 0;
        while (head < input.size() && head < before.size() && input[head] == before[head]) ++head;
        qsizetype tail = 0;
        while (tail < input.size() - head && tail < before.size() - head &&
               input[input.size() - 1 - tail] == before[before.size() - 1 - tail])
            ++tail;
        const QString added = input.mid(head, input.size() - head - tail);
        const QString kept = Kept(added, input.left(head), input.right(tail), maxLength);
        if (!added.isEmpty() && kept.isEmpty()) {
            input = before;  // nothing came in: not even a selection it would replace goes
            pos = static_cast<int>(std::min(head, before.size()));
        } else if (kept != added) {
            input = input.left(head) + kept + input.right(tail);
            pos = static_cast<int>(head + kept.size());
        }
        return !box_->storeCheck_ || box_->storeCheck_(input) ? Acceptable : Invalid;
    }

private:
    // The characters of added that come in between front and back, as keys would enter them.
    QString Kept(const QString& added, const QString& front, const QString& back, int maxLength) const {
        const qsizetype room = maxLength - front.size() - back.size();
        QString kept;
        // A character the store check refused is refused again until another one comes in: a long
        // paste into a box with little room asks the check once per different character.
        QSet<char32_t> overflowing;
        for (char32_t c : added.toUcs4()) {
            if (kept.size() >= room) break;
            if (!box_->Takes(c) || overflowing.contains(c)) continue;
            const QString one = QString::fromUcs4(&c, 1);
            if (kept.size() + one.size() > room) continue;
            if (box_->storeCheck_ && !box_->storeCheck_(front + kept + one + back)) {
                overflowing.insert(c);
                continue;
            }
            kept += one;
            overflowing.clear();
        }
        return kept;
    }

    VbTextBox* box_;
};

VbTextBox::VbTextBox(QWidget* parent) : QLineEdit(parent) {
    setValidator(new TextRuleValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // An edit whose every added character was left out ends where it began: no change.
        if (text == shown_) return;
        shown_ = text;
        emit Change();
    });
}

void VbTextBox::SetMaxLength(int length) {
    maxLength_ = std::clamp(length, 0, kNoLimit);
    QLineEdit::setMaxLength(kNoLimit);
    if (text().size() > maxLength_) setText(LeftWhole(text(), maxLength_));  // as a line edit cuts it
}

QVariant VbTextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImMaximumTextLength) return maxLength_;
    return QLineEdit::inputMethodQuery(query);
}

bool VbTextBox::Fits(char32_t c) const {
    QString after = text();
    qsizetype at = cursorPosition();
    if (hasSelectedText()) {
        at = selectionStart();
        after.remove(at, selectedText().size());
    }
    after.insert(at, QString::fromUcs4(&c, 1));
    return after.size() <= maxLength_ && (!storeCheck_ || storeCheck_(after));
}

bool VbTextBox::Takes(char32_t& c) const {
    if (c < 32 || c == 127) return false;  // no control character is text
    if (c > 127 ? asciiOnly_ : !KeyRuleTakes(rule_, c)) return false;
    return !characterCheck_ || characterCheck_(c);
}

namespace {
bool IsClipboardKey(const QKeyEvent* event) {
    return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
           event->matches(QKeySequence::Paste);
}
}  // namespace

void VbTextBox::keyPressEvent(QKeyEvent* event) {
    if (!clipboardKeys_ && IsClipboardKey(event)) {
        event->accept();
        return;
    }
    int ascii = VbKeyAscii(event);
    const int typed = ascii;
    if (ascii >= 32 && ascii != 127) {
        char32_t c = static_cast<char32_t>(ascii);
        if (!Takes(c)) {
            event->accept();
            return;
        }
        ascii = static_cast<int>(c);
    }
    if (OnKeyPress && ascii >= 0) {
        OnKeyPress(ascii);
        if (ascii == 0) {
            event->accept();
            return;
        }
    }
    if (ascii >= 32 && ascii != 127 && !Fits(static_cast<char32_t>(ascii))) {
        event->accept();
        return;
    }
    if (ascii != typed && ascii >= 32) {
        const char32_t c = static_cast<char32_t>(ascii);
        insert(QString::fromUcs4(&c, 1));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

namespace {
// A focus change that is no move between the window's controls.
bool WindowOrPopup(const QFocusEvent* event) {
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}
}  // namespace

void VbTextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (hasFocus_ && WindowOrPopup(event)) return;
    hasFocus_ = true;
    // A click that brings the focus places the cursor when it is released: select after it.
    if (event->reason() == Qt::MouseFocusReason)
        selectOnRelease_ = true;
    else
        selectAll();
    emit GotFocus();
}

void VbTextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (WindowOrPopup(event)) return;
    selectOnRelease_ = false;
    if (!hasFocus_) return;
    hasFocus_ = false;
    emit LostFocus();
}

void VbTextBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnRelease_ && event->button() == Qt::LeftButton) {
        selectOnRelease_ = false;
        if (!hasSelectedText()) selectAll();
    }
}
