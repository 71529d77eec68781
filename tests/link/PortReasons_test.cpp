// The serial port's reasons worded in the program's language: every kind of failure names what
// it is about in English and in Chinese, and the Chinese reason holds no English words.

#include "link/PortReasons.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <vector>

#include "datamodel/ModGlobeV.h"

namespace {

PortFailure Failure(PortFailure::Kind kind, const QString& systemText = QString()) {
    PortFailure f;
    f.kind = kind;
    f.port = 7;
    f.device = kind == PortFailure::NotPresent ? QString() : QStringLiteral("/dev/ttyUSB0");
    f.group = kind == PortFailure::NoAccess ? QStringLiteral("uucp") : QString();
    f.settings = QStringLiteral("9600,N,8,2");
    f.handshaking = 2;
    f.systemText = systemText;
    return f;
}

// What a reason names besides its words: the device, the group, the settings, the system's words
// and the command that adds a user to a group.
QString WithoutNames(QString text, const PortFailure& f) {
    for (const QString& name : {f.device, f.group, f.settings, f.systemText, QStringLiteral("COM7"),
                                QStringLiteral("sudo usermod -aG"), QStringLiteral("$USER")})
        if (!name.isEmpty()) text.remove(name);
    return text;
}

TEST(PortReasons, EveryKindIsWordedInTheProgramsLanguage) {
    const std::vector<PortFailure> failures{
        Failure(PortFailure::NotPresent),
        Failure(PortFailure::NoDevice),
        Failure(PortFailure::NoAccess),
        Failure(PortFailure::InUse),
        Failure(PortFailure::SettingsRefused),
        Failure(PortFailure::Gone),
        Failure(PortFailure::Closed),
        Failure(PortFailure::InvalidSettings),
        Failure(PortFailure::AlreadyOpen),
        Failure(PortFailure::Other),
        Failure(PortFailure::Other, QStringLiteral("Input/output error")),
    };
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const PortFailure& f : failures) {
        SCOPED_TRACE(f.kind);
        LangIndex = 1;
        const QString english = PortReasonText(f);
        LangIndex = 2;
        const QString chinese = PortReasonText(f);
        LangIndex = 1;
        EXPECT_NE(english, chinese);
        for (const QString& reason : {english, chinese}) {
            EXPECT_TRUE(reason.contains(f.device.isEmpty() ? QStringLiteral("COM7") : f.device))
                << reason.toStdString();
            if (f.kind == PortFailure::NoAccess) {
                EXPECT_TRUE(reason.contains(f.group)) << reason.toStdString();
                EXPECT_TRUE(reason.contains(QStringLiteral("usermod -aG uucp"))) << reason.toStdString();
            }
            if (f.kind == PortFailure::SettingsRefused) {
                EXPECT_TRUE(reason.contains(f.settings)) << reason.toStdString();
            }
            if (!f.systemText.isEmpty()) {
                EXPECT_TRUE(reason.contains(f.systemText)) << reason.toStdString();
            }
        }
        EXPECT_FALSE(WithoutNames(chinese, f).contains(latin)) << chinese.toStdString();
    }
    EXPECT_EQ(PortReasonText(PortFailure{}), QString());
}

}  // namespace
