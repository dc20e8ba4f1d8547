#include "playback/EmbedPage.h"

#include "platform/Text.h"
#include "web/modUsefulFunctions_html.h"

#include <QRegularExpression>
#include <QStringList>

namespace playback {

QString escapeAttribute(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

QString flashTemplate(const QString& a) {
    return QStringLiteral("<object type='application/x-shockwave-flash' height='CURRHEIGHT' "
                          "width='CURRWIDTH' id='live_embed_player_flash' data='") +
           a +
           QStringLiteral("'><param name='allowFullScreen' value='true' /><param "
                          "name='allowscriptaccess' value='always' /><param name='allownetworking' "
                          "value='all' /><param name='movie' value='") +
           a + QStringLiteral("' /><param name='flashvars' value='auto_play=true' /></object>");
}

QString windowsMediaTemplate(const QString& a) {
    // The object element stays open: the embed element inside it is what plays.
    return QStringLiteral("<OBJECT ID='MediaPlayer' WIDTH='CURRWIDTH' HEIGHT='CURRHEIGHT' "
                          "CLASSID='CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95' "
                          "TYPE='application/x-oleobject'><PARAM NAME='FileName' VALUE='") +
           a + QStringLiteral("'><EMBED TYPE='application/x-mplayer2' SRC='") + a +
           QStringLiteral("' NAME='MediaPlayer' WIDTH='CURRWIDTH' HEIGHT='CURRHEIGHT'></EMBED>");
}

QString sizeToPlaceholders(const QString& content) {
    const QString sized =
        modUsefulFunctions::replaceHTMLTagValue(content, QStringLiteral("height"), kCurrHeight);
    return modUsefulFunctions::replaceHTMLTagValue(sized, QStringLiteral("width"), kCurrWidth);
}

bool hasPlaceholders(const QString& content) {
    return fw::contains(content, kCurrHeight) || fw::contains(content, kCurrWidth);
}

QString fillPlaceholders(const QString& content, int viewerHeight) {
    // A viewer lower than the margin would give a negative size; the player keeps 1 pixel.
    const qint32 height = qMax(1, viewerHeight - 50);
    const qint32 width = qint32(double(height) / 3.0 * 4.0);
    const QString w = fw::replaceAll(content, kCurrWidth, QString::number(width));
    return fw::replaceAll(w, kCurrHeight, QString::number(height));
}

QString embedPageText(const QString& content) {
    const QStringList lines = {
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Embedded Media</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<html>"),
        QStringLiteral("<body bgcolor='black'>"),
        QStringLiteral("<center>"),
        content,
        QStringLiteral("</center>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines.join(QLatin1Char('\n'));
}

QString embedPageBase(const QString& content) {
    static const QRegularExpression web(QStringLiteral("https?://[^\\s'\"<>/?#]+"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = web.match(content);
    return m.hasMatch() ? m.captured(0) + QLatin1Char('/') : QString();
}

} // namespace playback
