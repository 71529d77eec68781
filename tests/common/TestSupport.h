#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <functional>

// Switches the program to a language as the language dialog does: 1 English, 2 Chinese (the
// language files of the program folder).
void UseLanguage(int index);

// The value of key in section "language" of the settings file (SetupIni), "-" when it is missing.
QString SavedSetting(const QString& key);

// The program state as the start-up leaves it for its windows: every program-wide variable at its
// start value (SetStartValues: English, model "OrviUSA", band plan 0, no transfer), the built-in
// texts, and a new data set (InitAllData, with the template of the program folder). Every case
// starts from SetStartValues anyway (TestMain runs it before each); this is for the cases and
// fixtures that want the data of a fresh start.
void ResetProgramState();

// Runs the disabled case `test` (Suite.DISABLED_Case) of this test program in a child process under
// a Chinese locale, where the system's code page is 936, and expects it to pass.
void ExpectPassesUnderChineseLocale(const char* test);

// What the disabled case `test` (Suite.DISABLED_Case) of this test program printed, its errors merged
// in, when run in a child process with the environment `env`; `inChild` runs in the child before the
// program starts. A last line says so where the child did not end within the suite's hang limit or
// a signal ended it.
QString RunCaseInChild(const QString& test, const QProcessEnvironment& env,
                       const std::function<void()>& inChild = {});

// A temporary program folder for one test: the language files of the build are copied in,
// and the program looks there for every file it keeps beside the executable. The previous
// folder is put back when the object goes.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString Path() const { return dir_.path(); }
    QString File(const QString& relative) const { return dir_.filePath(relative); }
    void Write(const QString& relative, const QByteArray& bytes) const;
    QByteArray Read(const QString& relative) const;
    // Dates every file in the folder an hour back, as an installed program's files are: the
    // readers of a file changed within the last two seconds compare its content at every look.
    void DateBack() const;

private:
    QTemporaryDir dir_;
    QString previous_;
};
