// The dialog base: fixed size in twips without a help button, Enter moving through the tab order
// without ever pressing a button, Esc and the close box through the cancel handler, loading
// without showing, and the unload handler on every way out.

#include "platform/VbDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "common/HangLimit.h"
#include "platform/DialogControls.h"
#include "platform/VbCheckBox.h"
#include "platform/VbTextBox.h"

namespace {

class TestForm : public VbDialog {
public:
    explicit TestForm(QWidget* parent = nullptr) : VbDialog(parent, 4800, 2400) {
        Text1 = new VbTextBox(this);
        MoveTwips(Text1, 240, 240, 1500, 300);
        Check1 = new VbCheckBox(this);
        MoveTwips(Check1, 240, 720, 1500, 300);
        Text2 = new VbTextBox(this);
        MoveTwips(Text2, 2400, 240, 1500, 300);
        CommandOK = MakeCommandButton(this, "CommandOK", 240, 1440, 1215, 375);
        CommandCancel = new QPushButton(this);  // made without the helper: the base still tames it
        MoveTwips(CommandCancel, 1800, 1440, 1215, 375);
        setTabOrder(Text1, Check1);
        setTabOrder(Check1, Text2);
        setTabOrder(Text2, CommandOK);
        setTabOrder(CommandOK, CommandCancel);
        connect(CommandOK, &QPushButton::clicked, this, [this] {
            ++okClicks;
            accept();
        });
        connect(CommandCancel, &QPushButton::clicked, this, [this] {
            ++cancelClicks;
            reject();
        });
    }
    ~TestForm() override { *unloadsAfterDeath += unloads; }

    void Form_Load() override {
        ++loads;
        Text1->setText("loaded");
        Check1->SetValue(1);
    }
    void Form_Unload() override { ++unloads; }
    void Cancel() override {
        ++cancels;
        if (mayCancel) CommandCancel->click();
    }

    VbTextBox* Text1;
    VbCheckBox* Check1;
    VbTextBox* Text2;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
    int loads = 0, unloads = 0, cancels = 0, okClicks = 0, cancelClicks = 0;
    bool mayCancel = true;
    int* unloadsAfterDeath = &spare;
    int spare = 0;
};

void ShowAndActivate(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, kHangLimitMs));
}

TEST(VbDialog, FixedSizeInTwipsWithoutHelpButton) {
    TestForm form;
    EXPECT_EQ(form.minimumSize(), QSize(TwipsToPixels(4800), TwipsToPixels(2400)));
    EXPECT_EQ(form.maximumSize(), form.minimumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowContextHelpButtonHint);
    form.SetSizeTwips(6000, 3000);
    EXPECT_EQ(form.maximumSize(), QSize(400, 200));
}

TEST(VbDialog, EnterMovesThroughTheTabOrderAndNeverPressesAButton) {
    TestForm form;
    ShowAndActivate(&form);
    form.Text1->setFocus();
    const std::vector<QWidget*> order{form.Check1, form.Text2, form.CommandOK, form.CommandCancel};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    QTest::keyClick(form.CommandCancel, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form.okClicks + form.cancelClicks, 0);
    EXPECT_TRUE(form.isVisible());
    for (const QPushButton* b : {form.CommandOK, form.CommandCancel}) {
        EXPECT_FALSE(b->isDefault());
        EXPECT_FALSE(b->autoDefault());
    }

    // A box that takes Enter itself keeps it.
    form.Text2->OnKeyPress = [](int& k) { k = k == 13 ? 0 : k; };
    form.Text2->setFocus();
    QTest::keyClick(form.Text2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.Text2);
    // Space still presses the button that has the focus.
    form.CommandOK->setFocus();
    QTest::keyClick(form.CommandOK, Qt::Key_Space);
    EXPECT_EQ(form.okClicks, 1);
}

struct WayOut {
    const char* name;
    std::function<void(TestForm*)> leave;
    bool throughCancel;
};

TEST(VbDialog, UnloadRunsOnceOnEveryWayOut) {
    const std::vector<WayOut> ways{
        {"OK", [](TestForm* f) { f->CommandOK->click(); }, false},
        {"Cancel", [](TestForm* f) { f->CommandCancel->click(); }, false},
        {"Esc", [](TestForm* f) { QTest::keyClick(f->Text1, Qt::Key_Escape); }, true},
        {"close box", [](TestForm* f) { f->close(); }, true},
        {"Unload", [](TestForm* f) { f->Unload(); }, false},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        TestForm form;
        ShowAndActivate(&form);
        way.leave(&form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.unloads, 1);
        EXPECT_EQ(form.cancels, way.throughCancel ? 1 : 0);
        EXPECT_FALSE(form.IsLoaded());
        form.Unload();  // nothing more to unload
        EXPECT_EQ(form.unloads, 1);
    }

    // Held in a FormPtr, a form is unloaded when it goes, shown or not.
    int unloaded = 0;
    {
        FormPtr<TestForm> form = LoadForm<TestForm>();
        form->unloadsAfterDeath = &unloaded;
    }
    EXPECT_EQ(unloaded, 1);
}

TEST(VbDialog, ADialogThatMustStayOpenIgnoresEscAndTheCloseBox) {
    TestForm form;
    form.mayCancel = false;
    ShowAndActivate(&form);
    QTest::keyClick(form.Text1, Qt::Key_Escape);
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.cancels, 2);
    EXPECT_EQ(form.unloads, 0);
}

TEST(VbDialog, LoadedWithoutBeingShown) {
    FormPtr<TestForm> form = LoadForm<TestForm>();
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_EQ(form->loads, 1);
    EXPECT_EQ(form->Text1->text(), "loaded");
    EXPECT_EQ(form->Check1->Value(), 1);
    // Nothing is visible while the form is not shown; the controls' own switches are on.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Text1->isVisible());
    EXPECT_FALSE(form->Text1->isHidden());

    // Showing a loaded form does not load it again; showing it after an unload does.
    form->show();
    EXPECT_EQ(form->loads, 1);
    form->CommandCancel->click();
    form->show();
    EXPECT_EQ(form->loads, 2);
}

}  // namespace
