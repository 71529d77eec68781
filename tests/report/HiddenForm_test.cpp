// The one way the report reads a dialog: loaded hidden, destroyed on every way out, and whatever
// its loading did to the master records undone.

#include "report/HiddenForm.h"

#include <stdexcept>

#include "ReportFixture.h"
#include "datamodel/ModDataDefine.h"

namespace {

int liveForms = 0;
int unloads = 0;

// A dialog whose loading repairs the master records, as some dialogs do.
class RepairingForm : public VbDialog {
public:
    RepairingForm() : VbDialog(nullptr, 3000, 2000) { ++liveForms; }
    ~RepairingForm() override { --liveForms; }

protected:
    void Form_Load() override {
        CurData.SetData.DTMF.Ani = 1;
        CurData.CHCount = 0;
        UFreData[0].CHNo = 99;
        EMGInfo.FreBand = 7;
        setWindowTitle("loaded");
    }
    void Form_Unload() override { ++unloads; }
};

TEST_F(ReportTest, AHiddenDialogIsReadAndGoneAndTheMastersAreAsBefore) {
    const AllData data = CurData;
    const ChannelTable channels = UFreData;
    const EMGData identity = EMGInfo;
    unloads = 0;

    const QString title = ReadHiddenForm<RepairingForm>([](RepairingForm& f) {
        EXPECT_TRUE(f.isHidden());
        EXPECT_TRUE(f.IsLoaded());
        return f.windowTitle();
    });
    EXPECT_EQ(title, "loaded");
    EXPECT_EQ(liveForms, 0);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(CurData, data);
    EXPECT_EQ(UFreData, channels);
    EXPECT_EQ(EMGInfo, identity);

    // A failure while it is read: the same.
    EXPECT_THROW(ReadHiddenForm<RepairingForm>([](RepairingForm&) { throw PrinterError("jam"); }),
                 PrinterError);
    EXPECT_EQ(liveForms, 0);
    EXPECT_EQ(unloads, 2);
    EXPECT_EQ(CurData, data);
    EXPECT_EQ(UFreData, channels);
}

}  // namespace
