#pragma once

// The per-user settings store: values kept under an application name, a section and a key. The
// program keeps two sections under its own name: the window placement of the main window
// ("Settings") and the numbers of the serial ports ("SerialPorts").
//
// An application's store is one file in the user's configuration folder, APP/APP.conf below
// $XDG_CONFIG_HOME (~/.config when unset), in the ini format that QSettings reads and writes:
// "[Section]" lines, "key=value" lines, Qt's escapes in keys and values. Stores written by earlier
// versions of the program read back the same, and QSettings reads every store this one writes.
//
// The store is read and replaced like every other file the program keeps (FileHead.h): only a
// regular file is ever read, anything else in its place counts as an empty store and is never
// written over, and a write that does not reach the disk leaves the old store whole. The writers
// report nothing: a value that could not be kept is simply not there at the next start.
//
// The store is parsed once per change of its file (FileStamp.h); a lookup in an unchanged store
// costs no read, and a listing costs time in proportion to the store's keys. A write changes only
// the lines of its own keys and keeps every other line, comments included; a store left damaged
// (a last line left open: a quote never closed, a backslash at the very end) has that line ended
// first, so that every key written reads back and every other key reads as before. The store may
// be used from any thread.

#include <QList>
#include <QString>
#include <utility>

// The program's name in the store.
QString ProgramSettingsName();

// The user's configuration folder ($XDG_CONFIG_HOME, ~/.config when unset); empty when there is none.
QString UserConfigFolder();

// At the start, before any window: run as the superuser with the home of another user (sudo -E),
// the configuration folder is made by the rule of the file layer, so that it is the user's. Qt's
// file dialogs would otherwise make it the superuser's when they first keep their state there.
void MakeUserConfigFolder();

using SettingValues = QList<std::pair<QString, QString>>;  // key, value

// The stored value, or def when there is none.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& def = QString());
// Every key of the section with its value, in the order of the store.
SettingValues GetAllSettings(const QString& appName, const QString& section);

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
// Several values of one section in one replacement of the store: either all of them are kept or
// none. A store that already holds them all is not written.
void SaveSettings(const QString& appName, const QString& section, const SettingValues& values);
void DeleteSetting(const QString& appName, const QString& section, const QString& key);

// Tests: keep the stores of every application in this one file instead of the user's folder, each
// application's sections below a section of its name; an empty path puts the user's store back.
void SetUserSettingsFile(const QString& iniPath);
