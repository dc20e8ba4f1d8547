#pragma once
// What the page an HTML viewer shows holds, waited for (at most 10 s).

#include <QString>
#include <QVariant>

namespace fw {
class HTMLViewer;
}

namespace testsupport {
// The page's plain text.
QString viewerText(fw::HTMLViewer& viewer);
// A script's result, run in the program's own script world (the page's own scripts may
// be off).
QVariant evaluate(fw::HTMLViewer& viewer, const QString& script);
} // namespace testsupport
