#include "platform/UserSettings.h"

#include <QSettings>
#include <memory>

namespace {
QString& SettingsFile() {
    static QString file;
    return file;
}

std::unique_ptr<QSettings> Open(const QString& appName) {
    if (!SettingsFile().isEmpty()) {
        auto s = std::make_unique<QSettings>(SettingsFile(), QSettings::IniFormat);
        s->beginGroup(appName);
        return s;
    }
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, appName, appName);
}
}  // namespace

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    auto s = Open(appName);
    s->setValue(section + u'/' + key, value);
    s->sync();
}

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& def) {
    auto s = Open(appName);
    const QVariant v = s->value(section + u'/' + key);
    return v.isValid() ? v.toString() : def;
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key) {
    auto s = Open(appName);
    s->remove(section + u'/' + key);
    s->sync();
}

void SetUserSettingsFile(const QString& iniPath) { SettingsFile() = iniPath; }
