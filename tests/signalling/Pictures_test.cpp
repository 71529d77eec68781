// Pictures of the signalling dialogs in English and Chinese, for people to look at: saved as PNG
// files into the folder that TRAVUNE_PICTURES names (the cases are skipped without it).

#include <QDir>
#include <QPixmap>
#include <functional>
#include <memory>

#include "common/ModalDriver.h"
#include "signalling/DialogFixture.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmDTMFSpecial.h"
#include "signalling/FrmMSK.h"

namespace {

class Pictures : public SignallingDialogTest {
protected:
    void SetUp() override {
        SignallingDialogTest::SetUp();
        folder_ = qEnvironmentVariable("TRAVUNE_PICTURES");
        if (folder_.isEmpty()) GTEST_SKIP() << "TRAVUNE_PICTURES is not set";
        QDir().mkpath(folder_);
    }
    // Shows the widget, lets it settle and saves its picture as NAME-en.png or NAME-zh.png.
    void Save(QWidget* w, const QString& name) {
        w->show();
        QTest::qWait(50);
        const QString tag = LangIndex == 2 ? QStringLiteral("zh") : QStringLiteral("en");
        EXPECT_TRUE(w->grab().save(folder_ + "/" + name + "-" + tag + ".png"));
    }
    // Both languages, each with a fresh start.
    void ForEachLanguage(const std::function<void()>& shoot) {
        for (int lang : {1, 2}) {
            ResetProgramState();
            UseLanguage(lang);
            shoot();
        }
    }
    QString folder_;
};

TEST_F(Pictures, DTMF) {
    ForEachLanguage([this] {
        auto dialog = std::make_unique<FrmDTMF>();
        dialog->Load();
        dialog->Text2[0]->setText("123*456");
        dialog->Text2[kDTMFPttIdBegin]->setText("*123#ABCD0123456789*#*#");
        Save(dialog.get(), "FrmDTMF");
        ModalDriver driver;
        driver.On<FrmDTMFSpecial>([this](FrmDTMFSpecial* s) {
            Save(s, "FrmDTMFSpecial");
            s->CommandCancel->click();
        });
        dialog->CommandSpecial->click();
    });
}

TEST_F(Pictures, TwoTone) {
    ForEachLanguage([this] {
        CurData.SetData.Tone2.CodeList[1] = Tone2Code{0, 1015, 1410, 4000, 2880, TextWithNul<7>("BASE")};
        CurData.SetData.Tone2.DecodeList[0] = Tone2Decode{1, 321.7, 928.1, 1, TextWithNul<6>("DEC1")};
        auto dialog = std::make_unique<Frm2Tone>();
        Save(dialog.get(), "Frm2Tone-tab2");
        dialog->SSTab2->SetTab(9);
        Save(dialog.get(), "Frm2Tone-tab2-decode10");
        dialog->SSTab1->SetTab(0);
        Save(dialog.get(), "Frm2Tone-tab0");
        // An editor open over the first tone of an empty row, after a click on its second tone.
        FlexGrid* g = dialog->MSHFlexGrid1;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                          g->viewport()->mapFrom(g, g->CellRectPixels(3, 2).center()));
        QTest::keyClicks(dialog->Text1, "400");
        Save(dialog.get(), "Frm2Tone-tab0-editing");
        dialog->SSTab1->SetTab(1);  // the user cannot bring it to the front; code can
        Save(dialog.get(), "Frm2Tone-tab1");
    });
}

TEST_F(Pictures, MSK) {
    ForEachLanguage([this] {
        ModelCode = "OrviUSD";
        MSKEntry& e = CurData.MSKData.EntryList[0];
        e.Valid = 1;
        e.CallType = 1;
        e.IndividualID = "0012";
        e.InfoCode = TextWithNul<18>("HELLO 123456");
        e.Name = TextWithNul<8>("BASE");
        auto dialog = std::make_unique<FrmMSK>();
        Save(dialog.get(), "FrmMSK-tab0");
        dialog->SSTab1->SetTab(1);
        Save(dialog.get(), "FrmMSK-tab1");
    });
}

}  // namespace
