#include "link/FrmProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <exception>

#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModGlobeV.h"
#include "link/ModComm.h"
#include "platform/DialogControls.h"
#include "platform/MsgBox.h"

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

template <typename F>
void Guarded(const char* errorText, F body) {
    try {
        body();
    } catch (const std::exception&) {
        MsgBox(QString::fromLatin1(errorText));
    }
}

}  // namespace

FrmProgress::FrmProgress(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(TwipsToPixels(kBarLeft), TwipsToPixels(kBarTop), TwipsToPixels(kBarWidth),
                              TwipsToPixels(kBarHeight));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(TwipsToPixels(kLabel2Left), TwipsToPixels(kLabelTop), TwipsToPixels(kLabel2Width),
                        TwipsToPixels(kLabelHeight));

    activeWindow = this;
}

FrmProgress::~FrmProgress() {
    if (activeWindow == this) activeWindow = nullptr;
}

void FrmProgress::ShowModal() {
    Form_Load();
    if (unloaded_) return;
    exec();
}

void FrmProgress::Form_Load() {
    Guarded("ProgressForm_LoadError", [this] {
        ChangShowByLanguage();
        justSize();
        ProgressBar1->setValue(0);
        Label2->setText(QStringLiteral("0%"));
        TestDataWritten = false;
        if (CommMode == CommModeWrite && IsTestDataMode)
            SendFactoryCommand();
        else
            SendProgramCommand();
    });
}

void FrmProgress::SetProgressValue(int32_t percent) {
    Guarded("SetProgressValueError", [this, percent] {
        ProgressBar1->setValue(qBound(0, static_cast<int>(percent), 100));
        Label2->setText(QString::number(percent) + QLatin1Char('%'));
    });
}

void FrmProgress::ChangShowByLanguage() {
    Guarded("ProgressChangShowByLanguageError", [this] {
        const int operation = (CommMode == CommModeRead || CommMode == CommModeWrite) ? CommMode : 0;
        setWindowTitle(LangMsg(MsgCommTitle[static_cast<size_t>(operation)]));
        Label1->setText(LangMsg(MsgCompletion));
    });
}

void FrmProgress::justSize() {
    Guarded("ProgressjustSizeError", [this] {
        Label1->adjustSize();
        const int gap = TwipsToPixels(kLabelGap);
        Label1->setGeometry(Label2->x() - Label1->width() - gap, Label2->y(), Label1->width(),
                            Label2->height());
    });
}

void FrmProgress::Unload() {
    unloaded_ = true;
    done(QDialog::Rejected);
}

void FrmProgress::reject() {
    if (unloaded_) QDialog::reject();
}

void FrmProgress::closeEvent(QCloseEvent* event) {
    if (unloaded_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

FrmProgress* ActiveProgressWindow() { return activeWindow; }

void UnloadProgressWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<FrmProgress*>(w)) p->Unload();
    // A window not (yet) among the top-level ones, such as one being loaded.
    if (activeWindow) activeWindow->Unload();
}
