// The radio's identification and programming password: what the model reply says, whether the
// radio may be read or written with the data at hand, and the password check.

#include "datamodel/BandPlans.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "datamodel/ModelNames.h"
#include "link/ModComm.h"
#include "link/ModImage.h"
#include "platform/MsgBox.h"

namespace {

// QByteArray yields plain char, which may be signed; without the cast a 0xFF filler could read as
// -1 and never equal 0xFF in EndsText.
uint8_t ByteAt(const QByteArray& bytes, int index) { return static_cast<uint8_t>(bytes.at(index)); }

bool EndsText(uint8_t b) { return b == 0xFF || b == 0x00; }

constexpr int kPassWordFirst = 12;  // data bytes 12..15 of the password block
constexpr int kPassWordLength = 4;

}  // namespace

// Fills the Radio* globals that CheckRadioModel judges afterwards. A reply that fails IsModelReply
// leaves them untouched, so the caller can go on waiting.
bool GetModelByComm(const QByteArray& reply) {
    if (!IsModelReply(reply)) return false;

    QString model;
    for (int i = 1; i <= 7; ++i) {
        const uint8_t b = ByteAt(reply, i);
        if (EndsText(b)) break;
        model += QChar::fromLatin1(static_cast<char>(b));
    }
    RadioModelCode = GetStdModelName(model);

    int band = ByteAt(reply, 8);
    // A low digit above 7, or a code above 0x37, falls back to 0x30: 0x28 fails here, 0x41 fails
    // the next test, and 0x25 is kept.
    if ((band & 0x0F) > 7) band = 0x30;
    if (band > 0x37) band = 0x30;
    RadioBandCode = static_cast<int16_t>(band);
    RadioBandText = GetFreRangeText(RadioBandCode);

    QString version;
    for (int i = 9; i <= 12; ++i) {
        const uint8_t b = ByteAt(reply, i);
        // Unlike the model name, a filler is skipped rather than ending the text: 'A', 0xFF, '1',
        // 0x00 gives "A1".
        if (!EndsText(b)) version += QChar::fromLatin1(static_cast<char>(b));
    }
    RadioVersion = version;

    const uint8_t flags = ByteAt(reply, 14);
    RadioKilled = (flags & 0x01) != 0;
    RadioStunned = (flags & 0x02) != 0;
    return true;
}

QString GetStdModelName(const QString& code) {
    const QString clean = CutStrByNull(code);
    // Both spellings become one name, so IsModelMatch treats them as equal.
    return clean == QLatin1String("OrviUS") ? QStringLiteral("OrviUSA") : clean;
}

bool IsModelMatch(const QString& pcCode, const QString& radioCode, int32_t operation) {
    const QString radio = GetStdModelName(radioCode);
    if (GetStdModelName(pcCode) == radio) return true;
    // A write needs equal names; otherwise an OrviUSA radio is accepted whatever the PC's model.
    // The operation is a parameter because CommMode holds the search mode during a port search.
    return operation != CommModeWrite && radio == QLatin1String("OrviUSA");
}

bool IsVersionMatch(const QString& required, const QString& radioVersion) { return required == radioVersion; }

bool CheckRadioModel() {
    // The message boxes below are modal, and a reply timer left running could time out and resend
    // behind them.
    StopCommWaitTimer();
    bool ok = true;
    if (!IsModelMatch(ModelCode, RadioModelCode, CommMode)) {
        CommMsgBox(LangMsg(MsgModelWrong) + QStringLiteral("\r\nPC is ") + GetModelShowName(ModelCode) +
                       QStringLiteral("\r\nRadio is ") + GetModelShowName(RadioModelCode),
                   vbOKOnly);
        ok = false;
    } else if (!IsVersionMatch(RequiredRadioVersion, RadioVersion)) {
        CommMsgBox(LangMsg(MsgVersionWrong) + QStringLiteral("\r\nPC is ") + RequiredRadioVersion +
                       QStringLiteral("\r\nRadio is ") + RadioVersion,
                   vbOKOnly);
        ok = false;
    }
    if (CommMode == CommModeWrite) {
        // The band is compared even after a model or version failure, so two messages can follow
        // each other; killed and stunned are reported only if all else passed.
        if (RadioBandCode != BandCode) {
            CommMsgBox(LangMsg(MsgBandWrong), vbOKOnly + vbExclamation);
            ok = false;
        } else if (ok && RadioKilled) {
            CommMsgBox(LangMsg(MsgRadioKilled), vbOKOnly);
            ok = false;
        } else if (ok && RadioStunned) {
            CommMsgBox(LangMsg(MsgRadioStunned), vbOKOnly);
            ok = false;
        }
    } else if (CommMode == CommModeRead && !IsRadioBandKnown()) {
        // A read adopts the radio's band plan: a code without a plan could not be taken.
        CommMsgBox(LangMsg(MsgBandWrong), vbOKOnly + vbExclamation);
        ok = false;
    }
    return ok;
}

QString RadioPassWordOf(const QByteArray& reply) {
    const QByteArray data = ReplyData(reply);
    if (data.size() < kPassWordFirst + kPassWordLength) return QString();
    // Positions after the first filler stay NUL: '1', '2', 0xFF, '9' yields "12".
    QString text(kPassWordLength, QChar(u'\0'));
    for (int i = 0; i < kPassWordLength; ++i) {
        const uint8_t b = ByteAt(data, kPassWordFirst + i);
        if (EndsText(b)) break;
        text[i] = QChar::fromLatin1(static_cast<char>(b));
    }
    return CutStrByNull(text);
}

bool IsPassWordRight(const QByteArray& reply) {
    const QString radio = RadioPassWordOf(reply);
    // A radio without a password passes unasked. AskPassWord calls this again with the same reply
    // once the user has entered CurPassWord.
    return radio.isEmpty() || radio == CurPassWord;
}
