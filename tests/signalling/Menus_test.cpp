// The main window's menu items and tree nodes that open the signalling dialogs.

#include <QTreeWidget>

#include "common/ModalDriver.h"
#include "datamodel/ModDataFile.h"
#include "shell/frmMainFixture.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmMSK.h"

namespace {

using namespace mainwindowtest;

// These tests open each signalling dialog from the main window twice, once by its menu item and
// once by its tree node, and close it with Cancel. RunModal takes the action that opens the dialog
// and a function that closes it. The DTMF and two-tone entries are used as the window opens, while
// the MSK ones appear only after a change of model.
class SignallingMenus : public MainWindowTest {
protected:
    // Only the direct children of the first top-level item are searched. The result is null when
    // the tree is empty or no child has the key.
    QTreeWidgetItem* Node(const QString& key) const {
        QTreeWidgetItem* root = window->tvTreeView->topLevelItem(0);
        for (int i = 0; root && i < root->childCount(); ++i)
            if (frmMain::NodeKey(root->child(i)) == key) return root->child(i);
        return nullptr;
    }
};

TEST_F(SignallingMenus, DTMFItemAndNodeOpenTheDTMFDialog) {
    Open();
    const auto cancel = [](FrmDTMF* d) { d->CommandCancel->click(); };
    EXPECT_TRUE(RunModal<FrmDTMF>([this] { window->MnuViewDTMF->trigger(); }, cancel));
    EXPECT_TRUE(RunModal<FrmDTMF>([this] { window->tvTreeView_NodeClick(Node("N5")); }, cancel));
    EXPECT_FALSE(IsDataModified());
}

TEST_F(SignallingMenus, TwoToneItemAndNodeOpenTheTwoToneDialog) {
    Open();
    const auto cancel = [](Frm2Tone* d) { d->CommandCancel->click(); };
    EXPECT_TRUE(RunModal<Frm2Tone>([this] { window->MnuView2Tone->trigger(); }, cancel));
    EXPECT_TRUE(RunModal<Frm2Tone>([this] { window->tvTreeView_NodeClick(Node("N6")); }, cancel));
    EXPECT_FALSE(IsDataModified());
}

TEST_F(SignallingMenus, MSKItemAndNodeOnlyForTheModelWithMSK) {
    Open();
    EXPECT_FALSE(window->MnuViewMSK->isVisible());
    EXPECT_EQ(Node("N17"), nullptr);
    ModelCode = "OrviUSD";
    // Changing ModelCode alone does not update the window; this call rebuilds what depends on the
    // model.
    window->LoadShowByModel();
    EXPECT_TRUE(window->MnuViewMSK->isVisible());
    const auto cancel = [](FrmMSK* d) { d->CommandCancel->click(); };
    EXPECT_TRUE(RunModal<FrmMSK>([this] { window->MnuViewMSK->trigger(); }, cancel));
    // This stops the test before a null node could be passed to the click handler.
    ASSERT_NE(Node("N17"), nullptr);
    EXPECT_TRUE(RunModal<FrmMSK>([this] { window->tvTreeView_NodeClick(Node("N17")); }, cancel));
    EXPECT_FALSE(IsDataModified());
}

}  // namespace
