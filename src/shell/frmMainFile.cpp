// The main window's file commands: New, Initialise, Open, Save, Save As, Print, Help contents,
// and the question about unsaved data when the window closes.

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModDataFile.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModPubFun.h"
#include "platform/FileDialogs.h"
#include "platform/MsgBox.h"
#include "platform/ProgramFolder.h"
#include "report/FrmPrintList.h"
#include "shell/ModMain.h"
#include "shell/frmMain.h"

// Runs the File menu commands and asks about unsaved data before New, Initialise, Open or closing
// can drop it. Saving goes through one chain: Save hands a new file to Save As, and both end in
// SaveFile, which calls SaveDataFile. A cancelled question or dialog reports nothing back, so a
// caller that must know tests IsDataModified again. Initialise shares New's code through the
// IsSetInit flag.
void frmMain::mnuFileNew_Click() {
    const QString question = GetLangFileText(QStringLiteral("MSG"), QStringLiteral("9001"));
    if (IsDataModified()) {
        const int answer = MsgBox(question, vbYesNoCancel + vbExclamation);
        if (answer == vbYes) {
            mnuFileSave_Click();
            // Initialise asks nothing more: data that did not get saved is kept.
            if (IsSetInit && IsDataModified()) return;
        } else if (answer != vbNo && IsSetInit) {
            // Initialise has no further question: Cancel keeps the data.
            return;
        }
    }
    if (!IsSetInit) {
        // New asks this whatever the first answer was, and only OK here lets the data be reset.
        if (MsgBox(LangMsg(MsgDataClear), vbOKCancel + vbExclamation) != vbOK) return;
    }
    InitAllDataAndReShow();
}

void frmMain::MnuSetInit_Click() {
    // The flag holds for this one call; left set, it would make a later New skip its own
    // confirmation. With no unsaved changes, Initialise asks nothing at all.
    IsSetInit = true;
    mnuFileNew_Click();
    IsSetInit = false;
}

void frmMain::mnuFileOpen_Click() {
    if (IsDataModified()) {
        const int answer = MsgBox(LangMsg(MsgFileModified), vbYesNoCancel + vbExclamation);
        if (answer == vbYes) {
            mnuFileSave_Click();
        } else if (answer != vbNo) {
            return;
        }
    }
    OpenFile();
}

void frmMain::OpenFile() {
    const QString path = ShowOpenFileDialog(this, dlgCommonDialogFilter, dlgCommonDialogFileName);
    if (path.isEmpty()) return;
    // The path is kept before the file is read, so the next dialog is given it even if this open
    // does not succeed; the grids are redrawn only on Opened.
    dlgCommonDialogFileName = path;
    if (OpenDataFile(path) != OpenDataResult::Opened) return;
    LoadShowByModel();
    ReShowListByData();
    ReShowRadioListByData();
    ReShowAMListByData();
}

void frmMain::mnuFileSave_Click() {
    if (IsNewFile) {
        mnuFileSaveAs_Click();
        return;
    }
    const QString prompt =
        QLatin1Char('"') + GetFileNameByPath(CurFileName) + QLatin1Char('"') + LangMsg(MsgFileOverwrite);
    if (MsgBox(prompt, vbOKCancel + vbQuestion) != vbOK) return;
    SaveFile();
}

void frmMain::SaveFile(const QString& path) {
    if (path.isEmpty())
        SaveDataFile();
    else
        SaveDataFile(path);
}

void frmMain::mnuFileSaveAs_Click() {
    dlgCommonDialogFileName = CurFileName;
    const QString path = ShowSaveFileDialog(this, dlgCommonDialogFilter, dlgCommonDialogFileName, QString(),
                                            QStringLiteral("dat"));
    if (path.isEmpty()) return;
    dlgCommonDialogFileName = path;
    SaveFile(path);
}

void frmMain::mnuFilePrint_Click() {
    FrmPrintList dialog(this);
    dialog.exec();
}

void frmMain::MnuHelpContent_Click() {
    // Index 2 selects one help file and every other value the other; if the file does not exist,
    // the command does nothing.
    const QString file =
        AppPath() + (LangIndex == 2 ? QStringLiteral("/TravuneC.chm") : QStringLiteral("/TravuneE.chm"));
    if (QFileInfo::exists(file)) QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool frmMain::QueryCloseWithData() {
    // True lets the window close: at once for unchanged data, or after No. Cancel returns false.
    if (!IsDataModified()) return true;
    const int answer = MsgBox(LangMsg(MsgFileModified), vbYesNoCancel + vbExclamation);
    if (answer == vbNo) return true;
    if (answer != vbYes) return false;
    mnuFileSave_Click();
    // Closes only when the data did get saved (the save dialog or question may have been cancelled).
    return !IsDataModified();
}
