#include "updates/RegionRows.h"

#include "settings/Countries.h"

namespace updates {

namespace {

// The settings' country list holds the same countries under the same codes; where the
// panel names one otherwise, its own name stands.
constexpr int kSettingsFavourites = 5;
const struct {
    const char* settingsRow;
    const char* panelRow;
} kOwnNames[] = {
    {"HM-Heard Island and McDonald Island", "HM-Heard Island and McDonald Islands"},
};

QStringList buildRows() {
    QStringList rows{QStringLiteral("All-All countries")};
    rows << countries::fixedRows().mid(kSettingsFavourites);
    for (const auto& own : kOwnNames) {
        const qsizetype at = rows.indexOf(QLatin1String(own.settingsRow));
        if (at >= 0) rows[at] = QLatin1String(own.panelRow);
    }
    return rows;
}

} // namespace

const QStringList& adminRegionRows() {
    static const QStringList rows = buildRows();
    return rows;
}

} // namespace updates
