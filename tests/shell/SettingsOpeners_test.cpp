// The menu items and tree nodes that open the function-options, alarm and communication-book
// dialogs; the options dialog's OK rebuilds the tree. The scan dialog has no opener.

#include <QTest>

#include "common/ModalDriver.h"
#include "frmMainFixture.h"
#include "settings/FrmAlert.h"
#include "settings/FrmCommuBook.h"
#include "settings/FrmOption.h"

namespace mainwindowtest {
namespace {

// Opens each settings dialog from a shown main window, through its menu action and through a click
// on its tree node. The openings run inside RunModal, whose second argument gets the dialog and
// ends it with OK or Cancel. What the dialog left behind is then read from CurData or from the
// tree itself.
class SettingsOpeners : public MainWindowTest {
protected:
    void SetUp() override {
        // The base runs first, as Open and window come from it. Pending events are processed last,
        // so that the tree is laid out before a test asks for the rectangle of a node.
        MainWindowTest::SetUp();
        Open();
        window->show();
        window->activateWindow();
        QApplication::processEvents();
    }
    QTreeWidgetItem* Node(const QString& key) const {
        // Only direct children of the first top-level item are searched. Look a node up again
        // after an OK in the options dialog, as the rebuild may replace the items.
        QTreeWidgetItem* root = window->tvTreeView->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            if (frmMain::NodeKey(root->child(i)) == key) return root->child(i);
        return nullptr;
    }
    // Clicks the node as the user does.
    void ClickNode(const QString& key) const {
        QTreeWidgetItem* node = Node(key);
        // A failed ASSERT leaves only this helper: the caller goes on, with no click sent.
        ASSERT_NE(node, nullptr) << key.toStdString();
        const QRect r = window->tvTreeView->visualItemRect(node);
        // visualItemRect is in viewport coordinates, so the click goes to the viewport.
        QTest::mouseClick(window->tvTreeView->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(SettingsOpeners, FunctionOptionsFromTheMenuAndTheTree) {
    ASSERT_TRUE(RunModal<FrmOption>([&] { window->MnuViewSetMode->trigger(); },
                                    [](FrmOption* d) {
                                        EXPECT_EQ(d->parentWidget(), MainForm());
                                        d->Combo1[16]->SetListIndex(4);
                                        d->CommandOK->click();
                                    }));
    EXPECT_EQ(CurData.SetData.Option.Tot, 4);

    // OK rebuilds the tree; Cancel leaves it.
    window->tvTreeView->topLevelItem(0)->setText(0, QStringLiteral("marked"));
    // The marker text survives only if nothing rebuilds the root, so it tells Cancel from OK.
    ASSERT_TRUE(RunModal<FrmOption>([&] { window->MnuViewSetMode->trigger(); },
                                    [](FrmOption* d) { d->CommandCancel->click(); }));
    EXPECT_EQ(window->tvTreeView->topLevelItem(0)->text(0), "marked");
    ASSERT_TRUE(RunModal<FrmOption>([&] { ClickNode("N4"); }, [](FrmOption* d) { d->CommandOK->click(); }));
    EXPECT_EQ(window->tvTreeView->topLevelItem(0)->text(0), ModelShowName);
    EXPECT_NE(Node("N4"), nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsOpeners, AlarmFromTheMenuAndTheTree) {
    ASSERT_TRUE(RunModal<FrmAlert>([&] { window->MnuViewAlert->trigger(); },
                                   [](FrmAlert* d) { d->CommandOK->click(); }));
    EXPECT_EQ(CurData.SetData.Alert.AlertTime, 1);
    ASSERT_TRUE(
        RunModal<FrmAlert>([&] { ClickNode("N11"); }, [](FrmAlert* d) { d->CommandCancel->click(); }));
}

TEST_F(SettingsOpeners, CommunicationBookFromTheMenuAndTheTree) {
    // Stored out of order, 9 before 1, so that the first entry shows whether a sort took place;
    // Cancel sorts too.
    SetFixedTextWithNull(CurData.CommBook[0].CallID, QStringLiteral("9"));
    SetFixedTextWithNull(CurData.CommBook[1].CallID, QStringLiteral("1"));
    ASSERT_TRUE(RunModal<FrmCommuBook>([&] { window->MnuCommBook->trigger(); },
                                       [](FrmCommuBook* d) {
                                           EXPECT_EQ(d->parentWidget(), nullptr);  // no owner window
                                           d->CommandCancel->click();
                                       }));
    EXPECT_EQ(CutStrByNull(CurData.CommBook[0].CallID), "1");  // sorted on closing
    ASSERT_TRUE(
        RunModal<FrmCommuBook>([&] { ClickNode("N8"); }, [](FrmCommuBook* d) { d->CommandOK->click(); }));
}

TEST_F(SettingsOpeners, TheScanDialogHasNoOpener) {
    EXPECT_FALSE(window->MnuViewScan->isEnabled());
    EXPECT_EQ(Node("N10"), nullptr);
}

}  // namespace
}  // namespace mainwindowtest
