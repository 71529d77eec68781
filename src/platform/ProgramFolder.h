#pragma once

#include <QString>

// The program folder: the folder of the executable, where the language files, the templates,
// the settings file and every other file of the program live. Tests point it at a folder of
// their own.
QString AppPath();
void SetAppPath(const QString& folder);
