#pragma once
// Small helpers of window tests: letting closed windows go, and reading a preference
// so that a key never stored shows as such.

#include "core/modPrefs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>

namespace testsupport {

// Lets the deferred deletions of closed windows run.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// What pref() gives for a key that holds no value.
inline const QString kUnset = QStringLiteral("<unset>");
inline QString pref(const QString& key) { return modPrefs::getPrefsData(key, kUnset); }

} // namespace testsupport
