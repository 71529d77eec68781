#pragma once

// The common open and save file dialogs. Each returns the chosen path, or an empty text when the
// user cancels. Filters are given in the classic form "Data File (*.dat)|*.dat|All (*.*)|*.*"
// (pairs of description and pattern separated by "|"); an empty filter offers every file. The save
// dialog asks Qt's own question before it chooses a file that exists (the commands then ask nothing
// themselves); given a default extension it adds that to a name typed without it, as the classic
// dialog did, and asks about the file of that name. Tests install a responder that answers every
// dialog (gives a path as typed, or "" to cancel) and sees what was asked.

#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

// Who asks before the save dialog's choice replaces a file that exists.
enum class Replacing {
    Asked,       // the dialog itself, with No as the answer given
    AskedLater,  // the caller, once the name is used (the print dialog, whose Print asks)
};

struct FileDialogCall {
    bool save = false;   // true: save dialog, false: open dialog
    QString title;       // "" for the dialog's own title
    QString filter;      // as given, classic form
    QString fileName;    // the name offered (may hold a folder)
    QString defaultExt;  // save dialog: the extension added to a name typed without it ("" none)
    Replacing replacing = Replacing::Asked;  // save dialog
};

QString ShowOpenFileDialog(QWidget* parent, const QString& filter, const QString& fileName = QString(),
                           const QString& title = QString());
QString ShowSaveFileDialog(QWidget* parent, const QString& filter, const QString& fileName = QString(),
                           const QString& title = QString(), const QString& defaultExt = QString(),
                           Replacing replacing = Replacing::Asked);

// The path with the default extension ext ("dat") added unless it ends in "." and ext already (any
// letter case): "abc" -> "abc.dat", "abc." -> "abc.dat", "a.txt" -> "a.txt.dat", "A.DAT" stays.
// An empty path or extension gives the path as it is.
QString WithDefaultExtension(const QString& path, const QString& ext);

// The classic filter turned into the Qt form "Data File (*.dat);;All (*.*)".
QString QtFileFilter(const QString& classicFilter);

// The dialog the call shows (Qt's own file dialog, never the system's), not yet shown. What it makes,
// renames and removes itself (New Folder, a name typed over a file's, Delete) goes, for the superuser,
// only as far as the owner of the folder it acts in could, and a removal never follows a link; in every
// folder it shows where that owner may not, the superuser's dialog shows what the owner's own shows (New
// Folder disabled, the question about a write-protected file), and an act that fails says so. The Return
// that gives a file its new name does that alone; a Return held down repeats into no window, and a press
// after the key was let go always acts, wherever that key's release went. A question names the file its
// Yes chooses, and the dialog chooses that file or none.
QFileDialog* NewFileDialog(const FileDialogCall& call, QWidget* parent);

using FileDialogResponder = std::function<QString(const FileDialogCall&)>;
// Tests: every dialog goes to the responder; an empty function puts the real dialogs back.
void SetFileDialogResponder(FileDialogResponder responder);
