/*
 * Translates model codes to shown names and back through fixed, case-sensitive comparisons made
 * after CutStrByNull.
 */
#include "datamodel/ModelNames.h"

#include "datamodel/ModPubFun.h"

QString GetModelShowName(const QString& code) {
    const QString c = CutStrByNull(code);
    // Two codes share this name, so the way back is not exact: "OrviUS" is shown as
    // "OrviUV-A-USA", which GetModelCode turns into "OrviUSA".
    if (c == QLatin1String("OrviUSA") || c == QLatin1String("OrviUS")) return QStringLiteral("OrviUV-A-USA");
    if (c == QLatin1String("OrviUSB")) return QStringLiteral("OrviUV-B-USA");
    if (c == QLatin1String("OrviUSC")) return QStringLiteral("OrviUV-C-USA");
    if (c == QLatin1String("OrviUSD")) return QStringLiteral("OrviUV-D-USA");
    return c;
}

QString GetModelCode(const QString& showName) {
    const QString c = CutStrByNull(showName);
    if (c == QLatin1String("OrviUV-A-USA")) return QStringLiteral("OrviUSA");
    if (c == QLatin1String("OrviUV-B-USA")) return QStringLiteral("OrviUSB");
    if (c == QLatin1String("OrviUV-C-USA")) return QStringLiteral("OrviUSC");
    if (c == QLatin1String("OrviUV-D-USA")) return QStringLiteral("OrviUSD");
    return c;
}

// Compares the code uncleaned, so trailing NULs or blanks give false.
bool ModelHasAMAndMSK(const QString& modelCode) { return modelCode == QLatin1String("OrviUSD"); }
