#pragma once

#include <QString>

// The program folder: the folder of the executable, where the language files, the templates,
// the settings file and every other file of the program live. Tests point it at a folder of
// their own.
QString AppPath();
void SetAppPath(const QString& folder);

// Copies the files the program keeps in its folder (the language files and the templates, the
// folders language/ and Init/) from one program folder into another, for a program folder of
// its own (tests, the window pictures).
void CopyProgramFiles(const QString& fromFolder, const QString& toFolder);
