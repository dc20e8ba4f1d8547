#pragma once
// Small helpers of window tests: letting closed windows go, reading a preference so
// that a key never stored shows as such, and picking a row of a combo box as the user
// does.

#include "core/modPrefs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QtTest>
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

// The keys that close a dialog, as the rows of a test's data table (columns "key" and
// "modifiers").
inline void closeKeysData() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

// The user picks a row of the list, as its popup or the arrow keys report it.
inline void pick(QComboBox* combo, int row) {
    combo->setCurrentIndex(row);
    Q_EMIT combo->activated(row);
}

} // namespace testsupport
