#include "playback/Playlist.h"

#include "platform/Text.h"
#include "web/modUsefulFunctions_web.h"

#include <QRegularExpression>
#include <QUrl>

namespace playback {

bool isPlaylistAddress(const QString& address) {
    const QString path = QUrl(address.trimmed()).path();
    return fw::endsWith(path, QStringLiteral(".pls")) || fw::endsWith(path, QStringLiteral(".m3u"));
}

QString firstEntryOfPlaylist(const QString& text, const QString& playlistAddress) {
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")),
                                         Qt::SkipEmptyParts);
    QString entry;
    if (fw::contains(text, QStringLiteral("[playlist]"))) {
        static const QRegularExpression file(QStringLiteral("^\\s*File(\\d+)\\s*=(.*)$"),
                                             QRegularExpression::CaseInsensitiveOption);
        int lowest = INT_MAX;
        for (const QString& line : lines) {
            const auto m = file.match(line);
            if (m.hasMatch() && m.captured(1).toInt() < lowest) {
                lowest = m.captured(1).toInt();
                entry = m.captured(2).trimmed();
            }
        }
    } else {
        for (const QString& line : lines) {
            const QString t = line.trimmed();
            if (!t.isEmpty() && !t.startsWith(QLatin1Char('#'))) {
                entry = t;
                break;
            }
        }
    }
    if (entry.isEmpty()) return {};
    return QUrl(playlistAddress.trimmed()).resolved(QUrl(entry)).toString();
}

QString firstPlaylistEntry(const QString& playlistAddress) {
    qint32 status = 0;
    const QString text =
        modUsefulFunctions::getURLSource(playlistAddress, nullptr, 0, 30, &status);
    if (!modUsefulFunctions::isSuccessStatus(status)) return {};
    return firstEntryOfPlaylist(text, playlistAddress);
}

} // namespace playback
