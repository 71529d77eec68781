#include "link/FrmPassWord.h"

#include <QKeyEvent>
#include <QValidator>

#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "link/ModComm.h"
#include "platform/DialogControls.h"

namespace {

// Design sizes in twips.
constexpr double kWidth = 3600;
constexpr double kHeight = 1680;
constexpr double kTextLeft = 1560;
constexpr double kTextTop = 240;
constexpr double kTextWidth = 1335;
constexpr double kTextHeight = 300;
constexpr double kLabelGap = 50;
constexpr double kButtonTop = 900;
constexpr double kButtonWidth = 1095;
constexpr double kButtonHeight = 375;
constexpr double kOKLeft = 480;
constexpr double kCancelLeft = 1920;
constexpr int kPassWordLength = 4;

// Characters 0 to 127 only, however they reach the box (keys, paste, drop, input methods).
class AsciiValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar c : input)
            if (c.unicode() > 127) return Invalid;
        return Acceptable;
    }
};

}  // namespace

FrmPassWord::FrmPassWord(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPassWord"));
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(kPassWordLength);
    Text1->setValidator(new AsciiValidator(Text1));
    Text1->setContextMenuPolicy(Qt::NoContextMenu);
    Text1->setGeometry(TwipsToPixels(kTextLeft), TwipsToPixels(kTextTop), TwipsToPixels(kTextWidth),
                       TwipsToPixels(kTextHeight));
    Text1->installEventFilter(this);

    CommandOK = MakeCommandButton(this, "CommandOK", kOKLeft, kButtonTop, kButtonWidth, kButtonHeight);
    CommandCancel =
        MakeCommandButton(this, "CommandCancel", kCancelLeft, kButtonTop, kButtonWidth, kButtonHeight);
    connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
    connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });

    Form_Load();
}

void FrmPassWord::Form_Load() {
    PassWordEntered = false;
    ChangShowByLanguage();
    ShowByData();
}

void FrmPassWord::ChangShowByLanguage() {
    setWindowTitle(GetLangText(3100));
    Label1->setText(GetLangText(3101));
    Label1->adjustSize();
    Label1->setGeometry(Text1->x() - Label1->width() - TwipsToPixels(kLabelGap), Text1->y(), Label1->width(),
                        Text1->height());
    SetOKCancelCaption(this);
}

void FrmPassWord::ShowByData() { Text1->setText(CurPassWord); }

void FrmPassWord::CommandOK_Click() {
    PassWordEntered = true;
    CurPassWord = CutStrByNull(Text1->text());
    accept();
}

void FrmPassWord::CommandCancel_Click() { reject(); }

bool FrmPassWord::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1) {
        if (event->type() == QEvent::FocusIn) {
            Text1->selectAll();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Enter moves on to the next control; the clipboard keys do nothing.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
            if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
                key->matches(QKeySequence::Cut))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
