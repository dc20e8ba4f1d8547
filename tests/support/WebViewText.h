#pragma once
// The plain text of the page an HTML viewer shows, waited for (at most 10 s).

#include <QString>

namespace fw {
class HTMLViewer;
}

namespace testsupport {
QString viewerText(fw::HTMLViewer& viewer);
} // namespace testsupport
