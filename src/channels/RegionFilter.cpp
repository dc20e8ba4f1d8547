#include "channels/RegionFilter.h"

#include "platform/Text.h"

#include <QStringList>

namespace channels {

bool isFeedShown(const QString& locale, bool regional, const QString& code) {
    if (!regional || fw::equals(locale, QStringLiteral("All"))) return true;
    // "None-Show All", no country stored ("All") or none at all: no region to keep to.
    if (code.isEmpty() || fw::equals(code, QStringLiteral("None")) ||
        fw::equals(code, QStringLiteral("All")))
        return true;
    // An empty field is one empty code, which matches no region.
    const QStringList codes = locale.split(u',');
    for (const QString& part : codes)
        if (fw::equals(part, code)) return true;
    return false;
}

bool regionalFromPreference(const QString& value) {
    return fw::equals(value, QStringLiteral("True"));
}

QString regionCodeFromPreference(const QString& value) {
    const qsizetype dash = value.indexOf(u'-');
    return dash < 0 ? value : value.left(dash);
}

} // namespace channels
