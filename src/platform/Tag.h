#pragma once

// The Tag of a control, window, menu item or action: a free text kept as the dynamic property
// "Tag". Designers put language-text numbers there; the localisation reads them.

#include <QObject>
#include <QString>
#include <QVariant>

inline QString GetTag(const QObject* object) {
    return object ? object->property("Tag").toString() : QString();
}
inline void SetTag(QObject* object, const QString& tag) {
    if (object) object->setProperty("Tag", tag);
}
