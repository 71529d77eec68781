// travune_pictures OUTDIR [NAME...]: saves OUTDIR/<name>-en.png and OUTDIR/<name>-zh.png for every
// registered window (or those whose name starts with one of the NAMEs). The program folder is a
// temporary copy of the built one, and per-user settings go to a temporary folder, so nothing of
// the build or of the user changes.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <vector>

#include "WindowPictures.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "link/StartValues.h"
#include "platform/ProgramFolder.h"

namespace {

std::vector<WindowPicture>& Registry() {
    static std::vector<WindowPicture> pictures;
    return pictures;
}

// Default data and the texts of language 1 (English) or 2 (Chinese), as after a start in it.
void StartIn(int language) {
    SetStartValues();
    SetLanguage(static_cast<int16_t>(language));
    UseQtTranslationsOfLanguage();
    InitAllData();
    InitMsgText();
    InitFunLangText();
}

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

bool RegisterWindowPictures(std::initializer_list<WindowPicture> pictures) {
    for (const WindowPicture& p : pictures) Registry().push_back(p);
    return true;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TravunePictures"));
    QApplication::setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());

    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: travune_pictures OUTDIR [NAME...]\n");
        return 2;
    }
    const QString out = args.first();
    const QStringList wanted = args.mid(1);
    QDir().mkpath(out);

    QTemporaryDir folder;
    const QString built = QCoreApplication::applicationDirPath();
    CopyProgramFiles(built, folder.path());
    SetAppPath(folder.path());

    int saved = 0;
    for (const WindowPicture& picture : Registry()) {
        if (!wanted.isEmpty() && std::none_of(wanted.begin(), wanted.end(),
                                              [&](const QString& w) { return picture.name.startsWith(w); }))
            continue;
        for (const int language : {1, 2}) {
            StartIn(language);
            QWidget* const made = picture.make();
            if (!made) continue;
            // A window made with an owner goes with its owner.
            QWidget* top = made;
            while (top->parentWidget()) top = top->parentWidget();
            std::unique_ptr<QWidget> owner(top);
            QWidget* const window = made;
            window->show();
            Settle();
            if (picture.act) picture.act(window);
            Settle();
            const QString file =
                QStringLiteral("%1/%2-%3.png").arg(out, picture.name, language == 2 ? "zh" : "en");
            if (window->grab().save(file)) {
                std::printf("%s\n", qPrintable(file));
                ++saved;
            }
            window->hide();
        }
    }
    return saved > 0 ? 0 : 1;
}
