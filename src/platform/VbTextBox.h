#pragma once

// The classic one-line text box.
//
// Events: KeyPress gets the character code by reference before the character is entered (0 drops
// it, another code is entered in its place); Change follows every change of the text, by the user
// or by code; GotFocus and LostFocus follow the focus moving between the controls of the window.
// The window losing activation (another window, a message box) or a popup opening (a menu, a
// list's drop-down) is no focus move: the box raises neither, and a box that gets the focus back
// that way raises no GotFocus either.
//
// Rules, checked in this order for a typed key: the clipboard keys (copy, cut and paste, as
// Ctrl+C/X/V or Ctrl/Shift+Insert, Shift+Delete) do nothing unless SetClipboardKeys allows them;
// characters above 127 are refused unless SetAsciiOnly(false); a printable character (32 to 126)
// must pass the box's key rule (a lower-case letter may first be taken as its capital); then the
// KeyPress handler. Control characters (Backspace, ...) pass the rules. Text that arrives in any
// other way (paste from a menu, middle-click, drag and drop, an input method) goes through the
// same rules, character by character: what a key would not enter is left out. Text set by code
// is kept as it is, cut to the maximum length as a line edit cuts it. The maximum length
// (SetMaxLength) holds for every way: the characters the rules refuse are left out first, then
// what does not fit is cut, so a paste keeps every allowed character that fits. Getting the focus
// selects the whole text.
//
// SetCharacterCheck adds a test that every character (typed or arriving otherwise) must pass
// besides the rules above; a character that fails it is refused or left out like one the rules
// refuse. SetStoreCheck adds a check of the whole text that the box's owner makes when it stores
// the text (StoreCheckPasses), such as the bytes a record's field holds. The user's edits keep it:
// a key that would make the text fail it is refused, and of text arriving otherwise each
// character comes in, in its order, when a key would enter it there, so a paste keeps what typing
// the same characters keeps. An edit of which nothing comes in leaves the text as it was.

#include <QLineEdit>
#include <QString>
#include <functional>

#include "platform/VbKeys.h"

// The printable characters (32 to 126) a box takes. A rule without a predicate takes them all.
struct KeyRule {
    bool (*takes)(char32_t c) = nullptr;
    bool upperCase = false;  // a lower-case letter is taken as its capital first
};

bool IsDigitChar(char32_t c);        // "0" to "9"
bool IsFrequencyChar(char32_t c);    // "0" to "9" and "."
bool IsHexChar(char32_t c);          // "0" to "9", "A" to "F"
bool IsDtmfChar(char32_t c);         // "0" to "9", "A" to "D", "*", "#"
bool IsNameTextChar(char32_t c);     // every printable character but "\" and "~"
bool IsUpperNameChar(char32_t c);    // "A" to "Z", "0" to "9" and the blank
bool IsLetterDigitChar(char32_t c);  // "a" to "z", "A" to "Z", "0" to "9"
bool IsUpperAlnumChar(char32_t c);   // "A" to "Z", "0" to "9"
bool IsDigitOrAChar(char32_t c);     // "0" to "9" and "A"

inline constexpr KeyRule kAnyText{};
inline constexpr KeyRule kDigits{&IsDigitChar};
inline constexpr KeyRule kFrequency{&IsFrequencyChar};
inline constexpr KeyRule kHex{&IsHexChar, true};
inline constexpr KeyRule kDtmf{&IsDtmfChar, true};
inline constexpr KeyRule kNameText{&IsNameTextChar};
inline constexpr KeyRule kUpperName{&IsUpperNameChar, true};
inline constexpr KeyRule kLettersDigits{&IsLetterDigitChar};
inline constexpr KeyRule kUpperAlnum{&IsUpperAlnumChar, true};
inline constexpr KeyRule kDigitsAndA{&IsDigitOrAChar, true};

// The one test of a printable character (32 to 126) against a rule: false when the rule refuses
// it, otherwise true with c turned into the character the box enters.
bool KeyRuleTakes(const KeyRule& rule, char32_t& c);

class VbTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit VbTextBox(QWidget* parent = nullptr);

    void SetKeyRule(const KeyRule& rule) { rule_ = rule; }
    // The maximum length in characters, the box's own. The line edit's own maximum (setMaxLength)
    // would cut pasted or dropped text before the refused characters are left out: it stays
    // without a limit, and the box applies this one after its rules.
    void SetMaxLength(int length);
    int MaxLength() const { return maxLength_; }
    // The line edit's own names are not the box's: a caller holding the box cannot reach them.
    void setMaxLength(int) = delete;
    int maxLength() const = delete;
    // On (the default): characters above 127 are refused.
    void SetAsciiOnly(bool on) { asciiOnly_ = on; }
    // Off (the default): the clipboard keys do nothing.
    void SetClipboardKeys(bool allowed) { clipboardKeys_ = allowed; }
    void SetCharacterCheck(std::function<bool(char32_t c)> check) { characterCheck_ = std::move(check); }
    void SetStoreCheck(std::function<bool(const QString& text)> check) { storeCheck_ = std::move(check); }
    bool StoreCheckPasses() const { return !storeCheck_ || storeCheck_(text()); }

    // Whether the box enters the character (and as which one), by the rules above.
    bool Takes(char32_t& c) const;

    KeyPressHandler OnKeyPress;

signals:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    friend class TextRuleValidator;
    // The text with the character typed in place of the selection, or at the cursor, keeps to the
    // maximum length and passes the store check.
    bool Fits(char32_t c) const;
    static constexpr int kNoLimit = 32767;  // a line edit's own default
    KeyRule rule_;
    int maxLength_ = kNoLimit;
    bool asciiOnly_ = true;
    bool clipboardKeys_ = false;
    std::function<bool(char32_t)> characterCheck_;
    std::function<bool(const QString&)> storeCheck_;
    QString shown_;          // the text before the edit under way
    bool hasFocus_ = false;  // the focus as the classic events see it
    bool selectOnRelease_ = false;
};
