// Writes the fallback template Init/OrviUSA_0.dat and its channel file from the program's own
// defaults, through the program's own data-file writer, so the template always matches the file
// format. Run by the build: make_templates <program folder>/Init/OrviUSA_0.dat

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <clocale>
#include <cstdio>

#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/StartValues.h"
#include "platform/MsgBox.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>/OrviUSA_0.dat\n", argv[0]);
        return 2;
    }
    const QString path = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();

    // No screen here: every message goes to the build log.
    SetMsgBoxResponder([](const MsgBoxCall& call) {
        std::fprintf(stderr, "make_templates: %s\n", qPrintable(call.prompt));
        return static_cast<int>(vbOK);
    });
    // The start values (model "OrviUSA", band plan 0), as at start-up; no template is read.
    SetDataModelStartValues();
    InitMsgText();
    SkipInitFile = true;
    InitAllData();

    // A fresh pair of files: the channel file is never shortened by a save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    const QString freFile = GetFreFileName(path);
    if (!freFile.isEmpty()) QFile::remove(freFile);
    if (!SaveDataFile(path)) {
        std::fprintf(stderr, "make_templates: could not write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
