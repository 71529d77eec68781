#pragma once

// The per-user settings store: values kept under an application name, a section and a key (the
// window placement of the main window: application "Travune", section "Settings"). Kept with
// QSettings in the user's configuration folder (~/.config/APP/APP.conf).

#include <QString>

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
// The stored value, or def when there is none.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& def = QString());
void DeleteSetting(const QString& appName, const QString& section, const QString& key);

// Tests: keep the store in this ini file instead of the user's folder; an empty path puts the
// user's store back.
void SetUserSettingsFile(const QString& iniPath);
