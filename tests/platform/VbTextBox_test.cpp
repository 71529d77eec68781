// The classic text box as a shown widget: the key rules for typed keys and for text that arrives
// by paste, drag and drop or an input method; the clipboard keys; KeyPress, Change, GotFocus and
// LostFocus, which a window losing activation or a popup does not raise.

#include "platform/VbTextBox.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "common/HangLimit.h"
#include "platform/DialogControls.h"
#include "platform/SystemCodePage.h"

namespace {

// The box's maximum length is its own (SetMaxLength, MaxLength): the line edit's, which would cut a
// paste before the box's rules see it, cannot be set or read through the box.
template <class Box>
concept HasLineEditMaxLength = requires(Box& b) {
    // Nothing here runs: the calls need only compile for Box, and the concept is false as soon as
    // one of them does not.
    b.setMaxLength(1);
    b.maxLength();
};
// The control case: it shows that the concept holds for a plain line edit, so the assertion after
// it cannot pass merely because the concept is never true.
static_assert(HasLineEditMaxLength<QLineEdit>);
static_assert(!HasLineEditMaxLength<VbTextBox>);

// A window with two boxes whose focus events go into one list, "a+" for GotFocus and "a-" for
// LostFocus, so that tests can compare the order across both boxes.
class TextBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 200);
        // The window owns the boxes as their parent. This one is made first, so it comes first in
        // the tab order and takes the focus when the window opens.
        a = new VbTextBox(&window);
        a->setObjectName("a");
        a->setGeometry(10, 10, 200, 24);
        b = new VbTextBox(&window);
        b->setObjectName("b");
        b->setGeometry(10, 50, 200, 24);
        for (VbTextBox* box : {a, b}) {
            QObject::connect(box, &VbTextBox::GotFocus,
                             [this, box] { events.push_back(box->objectName() + "+"); });
            QObject::connect(box, &VbTextBox::LostFocus,
                             [this, box] { events.push_back(box->objectName() + "-"); });
        }
        window.show();
        window.activateWindow();
        // Focus reaches a widget only in an active window. A failure here ends SetUp, and the test
        // body is then not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kHangLimitMs));
        // Opening the window already raises focus events. They are kept apart so that a test
        // starts with an empty list.
        onShow = events;
        events.clear();
    }
    // The clipboard outlives the fixture, so text left there could reach the next test.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    QWidget window;
    VbTextBox* a = nullptr;
    VbTextBox* b = nullptr;
    std::vector<QString> events;
    std::vector<QString> onShow;
};

// ---- Key rules -------------------------------------------------------------------------------

// Types the text key by key; a character beyond ASCII comes as a key that carries it.
void Type(QWidget* box, const QString& text) {
    for (QChar c : text) {
        // QTest works out the key code from an ASCII character. Other characters have none it
        // could use, so the event carries them as its text.
        if (c.unicode() < 128)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

struct RuleCase {
    const char* name;
    KeyRule rule;
    QString typed;
    QString entered;
};

// One box serves all cases. Some rules change letters as well as refuse characters: DTMF turns
// "12ab*#ef+. d" into "12AB*#D", dropping e, f, the plus, the dot and the space and raising the
// rest to capitals.
TEST_F(TextBoxes, EachKeyRuleHoldsForTypedKeys) {
    const std::vector<RuleCase> cases{
        {"any text", kAnyText, "aZ 1\\~!", "aZ 1\\~!"},
        {"digits", kDigits, "a1.2 b3-", "123"},
        {"frequency", kFrequency, "145.5a,0", "145.50"},
        {"hexadecimal", kHex, "1aG f9", "1AF9"},
        {"DTMF", kDtmf, "12ab*#ef+. d", "12AB*#D"},
        {"name text", kNameText, "Ab\\~1 %", "Ab1 %"},
        {"upper-case name", kUpperName, "ab 1-_Z", "AB 1Z"},
        {"letters and digits", kLettersDigits, "aB 1-", "aB1"},
        {"upper-case letters and digits", kUpperAlnum, "aB 1-", "AB1"},
        {"digits and A", kDigitsAndA, "a1Bb f9A-", "A19A"},
        {"above 127", kAnyText, QString::fromUtf8("é中x"), "x"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        a->clear();
        a->SetKeyRule(c.rule);
        a->setFocus();
        Type(a, c.typed);
        EXPECT_EQ(a->text(), c.entered);
        QTest::keyClick(a, Qt::Key_Backspace);  // control keys pass every rule
        EXPECT_EQ(a->text(), c.entered.chopped(1));
    }
    a->clear();
    // The last case left kAnyText in force, so the ASCII limit is the only thing that kept "é"
    // out, and lifting it lets the letter in.
    a->SetAsciiOnly(false);
    Type(a, QString::fromUtf8("é"));
    EXPECT_EQ(a->text(), QString::fromUtf8("é"));
}

// Every way text reaches a box besides a key.
struct Route {
    const char* name;
    std::function<void(VbTextBox*, const QString&)> send;
    // Enters the text at the cursor in place of the selection, as a paste does. A drop and a
    // middle click enter it where the pointer is; an input method takes the selection away as it
    // starts composing.
    bool atSelection = false;
};

// Built on each call because the list depends on the running platform. A test that loops over it
// covers every route with the same box, so settings made by one route or pass carry over to the
// next unless they are set again.
std::vector<Route> Routes() {
    std::vector<Route> routes{
        {"paste key",
         [](VbTextBox* box, const QString& text) {
             // The clipboard keys are off unless switched on, and without this the key press would
             // paste nothing.
             box->SetClipboardKeys(true);
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
         },
         true},
        {"paste from the box's menu",
         [](VbTextBox* box, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             // Calling paste() does not depend on the clipboard key switch, but the text still
             // passes the box's rules.
             box->paste();
         },
         true},
        {"drag and drop",
         [](VbTextBox* box, const QString& text) {
             // The drag events keep only a pointer to this data, so it has to outlive both of
             // them.
             QMimeData mime;
             mime.setText(text);
             // Close to the right edge, beyond the short texts used here, so the drop lands at the
             // end of the text.
             const QPointF at(box->width() - 2, box->height() / 2);
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &enter);
             QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &drop);
         }},
        {"input method",
         [](VbTextBox* box, const QString& text) {
             // Composing text is only displayed at the cursor and is not part of text(). The
             // commit event is what enters it, so that is where the rules have to hold.
             QInputMethodEvent compose(text, {});
             QApplication::sendEvent(box, &compose);
             QInputMethodEvent commit;
             commit.setCommitString(text);
             QApplication::sendEvent(box, &commit);
         }},
    };
    // Only platforms with a separate mouse selection, such as X11, have this route. Elsewhere the
    // list holds four.
    if (QGuiApplication::clipboard()->supportsSelection())
        routes.push_back({"middle-click", [](VbTextBox* box, const QString& text) {
                              QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
                              QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(box->width() - 2, 5));
                          }});
    return routes;
}

TEST_F(TextBoxes, TextArrivingOtherwiseObeysTheSameRule) {
    for (const Route& route : Routes()) {
        SCOPED_TRACE(route.name);
        a->SetKeyRule(kHex);
        a->setText("0");
        a->setFocus();
        a->end(false);
        // Of these six characters 1, a and f are hexadecimal digits. They follow the "0" as "1AF".
        route.send(a, QString::fromUtf8("1aG-中f"));
        EXPECT_EQ(a->text(), "01AF") << "what a key would not enter is left out, letters as capitals";

        a->SetKeyRule(kFrequency);
        a->SetMaxLength(6);
        a->setText("14");
        a->end(false);
        // "14" leaves four of the six places free. Without the "a" the text is "5.512345", and its
        // first four characters fill them.
        route.send(a, "5.5a12345");
        EXPECT_EQ(a->text(), "145.51") << "and the maximum length holds";
        // Lifts the limit again before the next route starts over on the same box.
        a->SetMaxLength(32767);
    }
}

// The refused characters are left out first; then what does not fit is cut.
struct FitCase {
    const char* name;
    KeyRule rule;
    int maxLength;
    QString before;  // in the box, the cursor at its end
    QString sent;
    QString entered;
};

// The order of the two steps decides the result. Cutting "1-2-3" to three characters first would
// leave "1-2" and so only "12", while filtering first gives all of "123". With "AB" in a box of
// six, "c-d-e-f-g" becomes "CDEFG", of which four letters fit.
TEST_F(TextBoxes, TheMaximumLengthCutsWhatIsLeftOnceTheRefusedCharactersAreOut) {
    const std::vector<FitCase> cases{
        {"book name", kUpperName, 6, "", "ab~\\1 9", "AB1 9"},
        {"three-digit ID", kDigits, 3, "", "1-2-3", "123"},
        {"call ID", kDigits, 5, "", "1-2-3-4-5-6", "12345"},
        {"after text in the box", kDigits, 4, "7", "1-2-3-4", "7123"},
        {"beyond the room left", kUpperName, 6, "AB", "c-d-e-f-g", "ABCDEF"},
    };
    for (const Route& route : Routes()) {
        for (const FitCase& c : cases) {
            SCOPED_TRACE(std::string(route.name) + ", " + c.name);
            a->SetKeyRule(c.rule);
            // Set before the text, because text set by code is cut to the limit in force at that
            // moment.
            a->SetMaxLength(c.maxLength);
            a->setText(c.before);
            a->setFocus();
            a->end(false);
            route.send(a, c.sent);
            EXPECT_EQ(a->text(), c.entered);
        }
    }
}

TEST_F(TextBoxes, AFullBoxTakesNoKeyAndTextSetByCodeIsCut) {
    int changes = 0;
    QObject::connect(a, &VbTextBox::Change, [&] { ++changes; });
    a->SetKeyRule(kDigits);
    a->SetMaxLength(3);
    a->setFocus();
    Type(a, "1234");
    EXPECT_EQ(a->text(), "123");
    EXPECT_EQ(changes, 3) << "the refused fourth key changes nothing";
    QGuiApplication::clipboard()->setText("-");
    a->paste();
    EXPECT_EQ(a->text(), "123");
    EXPECT_EQ(changes, 3) << "nor does a paste whose every character is refused";
    // Room is counted as if the selection were already gone, so a key can still enter a box that
    // holds its maximum.
    a->selectAll();
    Type(a, "9");
    EXPECT_EQ(a->text(), "9") << "a key replaces the selection of a full box";

    a->setText("98765");
    EXPECT_EQ(a->text(), "987");
    a->setText("12");
    // Lowering the limit also cuts the text already in the box: "12" becomes "1".
    a->SetMaxLength(1);
    EXPECT_EQ(a->text(), "1");
    EXPECT_EQ(a->MaxLength(), 1);
}

TEST_F(TextBoxes, TextSetByCodeIsKeptAndStaysEditable) {
    // The rule judges only what arrives, not what is there. The "~" set by code survives later
    // edits, while a typed "~" is refused and a pasted "~d" brings in only the "d".
    a->SetKeyRule(kNameText);
    a->setText("a~b");  // a name read from a file
    EXPECT_EQ(a->text(), "a~b");
    a->setFocus();
    a->end(false);
    Type(a, "c~");
    EXPECT_EQ(a->text(), "a~bc");
    QGuiApplication::clipboard()->setText("~d");
    a->paste();
    EXPECT_EQ(a->text(), "a~bcd");
}

TEST_F(TextBoxes, ClipboardKeysDoNothingUnlessAllowed) {
    a->setText("abc");
    a->setFocus();
    // With the whole text selected, a cut or copy that got through would change the box or the
    // clipboard, so both are compared after each key.
    a->selectAll();
    QGuiApplication::clipboard()->setText("xyz");
    for (const QKeyCombination key :
         {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert, Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete,
          Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert}) {
        QTest::keyClick(a, key.key(), key.keyboardModifiers());
        EXPECT_EQ(a->text(), "abc");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "xyz");
    }
    // The same selection is still there, so the copy that did nothing above now works. This shows
    // that the switch was what held it back.
    a->SetClipboardKeys(true);
    QTest::keyClick(a, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
}

TEST_F(TextBoxes, ACharacterCheckHoldsForEveryWayTextArrives) {
    // The ASCII limit has to go first. Otherwise it would refuse "é" and "ü" alike, and the check
    // would not be what tells them apart.
    a->SetAsciiOnly(false);
    a->SetCharacterCheck([](char32_t c) { return c != U'x' && c != U'\u00E9'; });
    a->setFocus();
    Type(a, QString::fromUtf8("axb\xc3\xa9\xc3\xbc"));
    EXPECT_EQ(a->text(), QString::fromUtf8("ab\xc3\xbc"));
    for (const Route& route : Routes()) {
        SCOPED_TRACE(route.name);
        a->setText("q");
        a->end(false);
        // The literal is split because a hex escape takes in every hex digit that follows: joined,
        // the "2" would become part of the escape before it.
        route.send(a, QString::fromUtf8("1x\xc3\xa9"
                                        "2"));
        EXPECT_EQ(a->text(), "q12") << "the other characters come in";
    }
}

TEST_F(TextBoxes, StoreCheckRefusesEditsThatWouldFailIt) {
    // The check is given the text as it would be after the edit. "abcd" has four characters, so
    // the "d" is refused and "abc" stays.
    a->SetStoreCheck([](const QString& text) { return text.size() <= 3; });
    a->setFocus();
    Type(a, "abcd");
    EXPECT_EQ(a->text(), "abc");
    EXPECT_TRUE(a->StoreCheckPasses());
    a->setText("longer");  // code may put anything there; the store asks
    EXPECT_FALSE(a->StoreCheckPasses());
}

// A record text holds its field's bytes in the code page: Chinese characters take two in 936,
// every character one in 1252. Each way text arrives keeps what typing the same characters keeps.
TEST_F(TextBoxes, ARecordTextTakesTheWholeCharactersThatFitItsBytesHoweverTheyArrive) {
    struct Case {
        const char* name;
        bool chinese;
        const char* before;  // in the box (all UTF-8)
        // Cursor and selection are counted in characters, although the limit is in bytes.
        int cursor;          // -1: at the end
        int selected;        // characters selected from the cursor on
        const char* sent;
        const char* entered;
    };
    // The field holds six bytes. "AB中文信" needs 2+2+2 for "AB中文", and "信" would make eight. A
    // character that does not fit is skipped and the next one tried: after "中文A" (five bytes) "信"
    // is left out, but "B" fills the sixth. A selection gives its bytes back: replacing "文" in
    // "中文信" frees two, enough for "AB" but not "C". Where nothing fits, the selected text is not
    // removed.
    const Case cases[] = {
        {"Chinese longer than the field", true, "", -1, 0, "中文信道", "中文信"},
        {"Chinese that fits exactly", true, "", -1, 0, "中文信", "中文信"},
        {"one byte over", true, "", -1, 0, "AB中文信", "AB中文"},
        {"mixed ASCII and Chinese", true, "", -1, 0, "A中B文C信", "A中B文"},
        {"a one-byte character fits where a Chinese one did not", true, "", -1, 0, "中文A信B", "中文AB"},
        {"refused characters are left out first", true, "", -1, 0, "中~文\\א信道", "中文信"},
        {"after text in the box", true, "AB", -1, 0, "中文信", "AB中文"},
        {"into the middle of the text", true, "AB", 1, 0, "中文信", "A中文B"},
        {"into a full box", true, "中文信", -1, 0, "A", "中文信"},
        {"replacing a selection", true, "中文信", 1, 1, "ABC", "中AB信"},
        {"replacing the whole text", true, "AB", 0, 2, "道道道道", "道道道"},
        {"a selection stays when nothing fits in its place", true, "中文AB", 2, 1, "信", "中文AB"},
        {"Western letters take one byte each", false, "", -1, 0, "éèàçù€x", "éèàçù€"},
        {"Chinese is not in the Western page", false, "", -1, 0, "中A文B", "AB"},
    };
    struct Way {
        const char* name;
        std::function<void(VbTextBox*, const QString&)> send;
        bool atSelection;
    };
    // Typing goes through the same table as the other routes, so each of them is held to the
    // result that single keys give. A key also replaces the selection, hence true.
    std::vector<Way> ways{{"typing", [](VbTextBox* box, const QString& text) { Type(box, text); }, true}};
    for (const Route& route : Routes()) ways.push_back({route.name, route.send, route.atSelection});
    for (const Case& c : cases) {
        for (const Way& way : ways) {
            // A drop, a middle click and an input method do not enter text at a chosen cursor or
            // selection, so only cases that add to the end suit them.
            if ((c.cursor >= 0 || c.selected > 0) && !way.atSelection) continue;
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            // Set up anew for each case, before the text, since the code page changes between
            // cases.
            SetRecordTextBox(a, 6, kNameText, c.chinese);
            a->setText(QString::fromUtf8(c.before));
            a->setFocus();
            // A selection of length 0 just places the cursor, which is how the case in the middle
            // of the text works.
            if (c.cursor < 0)
                a->end(false);
            else
                a->setSelection(c.cursor, c.selected);
            way.send(a, QString::fromUtf8(c.sent));
            EXPECT_EQ(a->text(), QString::fromUtf8(c.entered));
            EXPECT_TRUE(a->StoreCheckPasses());
        }
    }
}

// ---- Events ----------------------------------------------------------------------------------

TEST_F(TextBoxes, KeyPressSeesTheCharacterAndMayDropOrChangeIt) {
    std::vector<int> seen;
    a->SetKeyRule(kHex);
    // The handler gets the character by reference, after the rule has been applied: "a" arrives as
    // "A" and "g" does not arrive. Setting it to 0 drops the key, and another value is entered in
    // its place, so "a12g" gives "A3".
    a->OnKeyPress = [&](int& k) {
        seen.push_back(k);
        if (k == '1') k = 0;
        if (k == '2') k = '3';
    };
    a->setFocus();
    Type(a, "a12g");
    EXPECT_EQ(a->text(), "A3");
    EXPECT_EQ(seen, (std::vector<int>{'A', '1', '2'})) << "refused keys never reach the handler";

    // Enter reaches the handler; left alone it goes on to the window.
    int windowEnters = 0;
    // Counts the Enter presses that the box passes up to its window. It returns false, so it only
    // watches and the window still gets the event.
    struct EnterSpy : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return)
                ++*count;
            return false;
        }
    } spy;
    spy.count = &windowEnters;
    // Qt takes a filter off when its object is destroyed, so the local spy may go before the
    // window does.
    window.installEventFilter(&spy);
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(seen.back(), 13);
    EXPECT_EQ(windowEnters, 1);
    // Zero uses Enter up in the box, so the window's count stays at 1.
    a->OnKeyPress = [](int& k) { k = k == 13 ? 0 : k; };
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(windowEnters, 1);
}

TEST_F(TextBoxes, ChangeFollowsUserAndCode) {
    int changes = 0;
    QObject::connect(a, &VbTextBox::Change, [&] { ++changes; });
    a->setText("12");
    EXPECT_EQ(changes, 1);
    // Setting equal text is no change and raises nothing. The typed key is then the second change.
    a->setText("12");
    EXPECT_EQ(changes, 1);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_3);
    EXPECT_EQ(changes, 2);
}

TEST_F(TextBoxes, FocusSelectsTheWholeText) {
    a->setText("145.000");
    b->setText("abc");
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(b->selectedText(), "abc");
    // A click normally puts the cursor where it lands and ends the selection. The click that
    // brings the focus must still leave the whole text selected.
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(a->selectedText(), "145.000") << "after the click that brought the focus";
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(a->selectedText(), "") << "a later click places the cursor";
}

TEST_F(TextBoxes, LostFocusOnlyWhenTheFocusMovesToAnotherControl) {
    // The first box of a window that opens gets the focus.
    EXPECT_EQ(onShow, (std::vector<QString>{"a+"}));
    ASSERT_TRUE(a->hasFocus());

    // Another window comes to the front and goes again: no event, and the selection stays.
    a->setText("12345");
    // Placing the cursor clears the selection. If the window's return counted as getting the
    // focus, the whole text would be selected again, and the check for an empty selection below
    // would fail.
    a->setCursorPosition(2);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, kHangLimitMs));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kHangLimitMs));
    EXPECT_TRUE(a->hasFocus());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(a->selectedText(), "");

    // A popup opens and closes: no event.
    QMenu menu(&window);
    menu.addAction("item");
    menu.popup(window.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu, kHangLimitMs));
    menu.close();
    // Lets focus events still waiting in the queue arrive before the check that there were none.
    QApplication::processEvents();
    EXPECT_TRUE(a->hasFocus());
    EXPECT_TRUE(events.empty());

    // The user moves on.
    QTest::mouseClick(b, Qt::LeftButton);
    // The list was not cleared since the start, so these two entries also confirm that the window
    // switch and the popup added nothing.
    EXPECT_EQ(events, (std::vector<QString>{"a-", "b+"}));
}

TEST_F(TextBoxes, LostFocusMayShowAModalBoxAndPutTheFocusBack) {
    int shown = 0;
    QObject::connect(a, &VbTextBox::LostFocus, [&] {
        // Five characters count as a finished entry and let the focus go. "123" does not, so
        // leaving the box opens the dialog.
        if (a->text().size() == 5) return;
        QDialog box(&window);
        // Queued before exec(), which blocks until the dialog closes. The timer fires inside the
        // dialog's own event loop and closes it from there.
        QTimer::singleShot(0, &box, [&] {
            ++shown;
            box.reject();
        });
        box.exec();
        window.activateWindow();  // as the window manager does when the box closes
        a->setFocus();
    });
    a->setText("123");
    a->setFocus();
    // Drops what came before, so the list holds only what the Tab key sets off.
    events.clear();
    QTest::keyClick(a, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kHangLimitMs));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_EQ(events, (std::vector<QString>{"a-", "a+"})) << "b never had the focus";
}

TEST_F(TextBoxes, NamedByTheCaptionBesideIt) {
    // A local child of the window: it is destroyed first and takes itself off its parent, so it is
    // not deleted twice.
    QLabel label("&Frequency:", &window);
    SetBuddyCaption(&label, a);
    // The access key mark is left out of the name, while the colon stays.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(a)->text(QAccessible::Name), "Frequency:");
    EXPECT_EQ(label.buddy(), a);
    label.setText(QString::fromUtf8("频率(&F)"));
    SetBuddyCaption(&label, a);
    EXPECT_EQ(a->accessibleName(), QString::fromUtf8("频率")) << "the access key in brackets goes whole";
}

}  // namespace
