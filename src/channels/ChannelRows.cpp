#include "channels/ChannelRows.h"

#include "channels/NameFixes.h"
#include "core/modUsefulFunctions.h"
#include "store/clsVideo.h"

#include <cmath>

namespace channels {

QString ratingText(double rating) {
    if (!std::isfinite(rating)) rating = 0;
    // Cut to tenths; the small margin keeps 2.3 (held as 2.2999...) at 2.3.
    const double tenths = std::floor(rating * 10.0 + 1e-9);
    return QString::number(tenths / 10.0, 'f', 1);
}

QStringList channelRowCells(const clsVideo& cam, const NameFixes& fixes,
                            const QString& yesCaption) {
    return {fixes.apply(cam.Name),
            cam.Type,
            cam.Category,
            cam.Language,
            modUsefulFunctions::PadZero(QString::number(cam.Favorites), 6),
            ratingText(cam.Rating),
            QString::number(cam.MyRating),
            cam.Description,
            cam.Featured ? yesCaption : QString()};
}

} // namespace channels
