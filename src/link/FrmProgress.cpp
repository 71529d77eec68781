/*
 * Shows a transfer's percentage and also starts the transfer, because the first frame goes out
 * while the window loads. Other code finds the window through activeWindow, a pointer that the
 * constructor sets and ActiveProgressWindow() returns. ShowModal loads first and enters the modal
 * loop only if the window is still loaded, and UnloadProgressWindows closes it from outside.
 */
#include "link/FrmProgress.h"

#include <QApplication>

#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModGlobeV.h"
#include "link/ModComm.h"
#include "platform/DialogControls.h"
#include "platform/RunGuarded.h"

namespace {

FrmProgress* activeWindow = nullptr;

// Design sizes in twips.
constexpr double kWidth = 4935;
constexpr double kHeight = 1335;
constexpr double kBarLeft = 240;
constexpr double kBarTop = 240;
constexpr double kBarWidth = 4455;
constexpr double kBarHeight = 375;
constexpr double kLabelTop = 780;
constexpr double kLabel2Left = 3135;
constexpr double kLabel2Width = 1095;
constexpr double kLabelHeight = 255;
constexpr double kLabelGap = 10;

}  // namespace

FrmProgress::FrmProgress(QWidget* parent)
    : VbDialog(parent, kWidth, kHeight),
      ProgressBar1(new QProgressBar(this)),
      Label1(new QLabel(this)),
      Label2(new QLabel(this)) {
    setObjectName(QStringLiteral("FrmProgress"));
    // No close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    MoveTwips(ProgressBar1, kBarLeft, kBarTop, kBarWidth, kBarHeight);

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setObjectName(QStringLiteral("Label2"));
    MoveTwips(Label2, kLabel2Left, kLabelTop, kLabel2Width, kLabelHeight);

    // Set before Load, so code that runs during the first frame's send can already find the
    // window.
    activeWindow = this;
}

FrmProgress::~FrmProgress() {
    // An older window destroyed after a newer one was built must not clear the newer one's
    // pointer.
    if (activeWindow == this) activeWindow = nullptr;
}

void FrmProgress::ShowModal() {
    Load();
    if (!IsLoaded()) return;  // the transfer ended while the window loaded
    exec();
}

void FrmProgress::Form_Load() {
    RunGuarded(QStringLiteral("ProgressForm_Load"), [this] {
        ChangShowByLanguage();
        justSize();
        ProgressBar1->setValue(0);
        Label2->setText(QStringLiteral("0%"));
        // Sending comes last because the transfer may end and unload the window during it; texts,
        // bar and flag have to be ready by then.
        TestDataWritten = false;
        if (CommMode == CommModeWrite && IsTestDataMode)
            SendFactoryCommand();
        else
            SendProgramCommand();
    });
}

void FrmProgress::SetProgressValue(int32_t percent) {
    RunGuarded(QStringLiteral("SetProgressValue"), [this, percent] {
        // QProgressBar ignores a value outside its range, hence the clamp: 104 fills the bar
        // instead of leaving it where it was.
        ProgressBar1->setValue(qBound(0, static_cast<int>(percent), 100));
        Label2->setText(QString::number(percent) + QLatin1Char('%'));
    });
}

void FrmProgress::ChangShowByLanguage() {
    RunGuarded(QStringLiteral("ProgressChangShowByLanguage"), [this] {
        // Modes other than read and write use title 0, so an unexpected CommMode cannot index
        // outside MsgCommTitle.
        const int operation = (CommMode == CommModeRead || CommMode == CommModeWrite) ? CommMode : 0;
        setWindowTitle(LangMsg(MsgCommTitle[static_cast<size_t>(operation)]));
        Label1->setText(LangMsg(MsgCompletion));
    });
}

// Has to run after ChangShowByLanguage, since adjustSize() measures the text the label holds at
// that moment.
void FrmProgress::justSize() {
    RunGuarded(QStringLiteral("ProgressjustSize"), [this] {
        Label1->adjustSize();
        const int gap = TwipsToPixels(kLabelGap);
        Label1->setGeometry(Label2->x() - Label1->width() - gap, Label2->y(), Label1->width(),
                            Label2->height());
    });
}

FrmProgress* ActiveProgressWindow() { return activeWindow; }

void UnloadProgressWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<FrmProgress*>(w)) p->Unload();
    // A window not (yet) among the top-level ones, such as one being loaded.
    if (activeWindow) activeWindow->Unload();
}
