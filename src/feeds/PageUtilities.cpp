#include "feeds/PageUtilities.h"

#include "platform/Text.h"
#include "web/modUsefulFunctions_html.h"

namespace feeds {

namespace {

constexpr int kShift = 7;

void padTo(QStringList& list, qsizetype size) {
    while (list.size() < size) list.append(QString());
}

} // namespace

void checkMatches(QStringList& first, QStringList& second, QStringList& third,
                  QStringList& fourth, const QString& rules) {
    padTo(second, first.size());
    padTo(third, first.size());
    padTo(fourth, first.size());
    for (const QString& rule : fw::split(rules, QStringLiteral("|"))) {
        const QStringList parts = fw::split(rule, QStringLiteral("="));
        if (parts.size() < 2 || !fw::equals(parts.at(0), QStringLiteral("value"))) continue;
        const QString text = parts.at(1);
        for (qsizetype j = 0; j < first.size();) {
            const bool drop = !fw::contains(first.at(j), text) || first.at(j).isEmpty() ||
                              second.at(j).isEmpty();
            if (!drop) {
                ++j;
                continue;
            }
            first.removeAt(j);
            second.removeAt(j);
            third.removeAt(j);
            fourth.removeAt(j);
        }
    }
}

QString snippetTitle(const QString& snippet) {
    const QString text = modUsefulFunctions::extractHTMLTagText(snippet, QString());
    if (!text.isEmpty()) return text;
    return modUsefulFunctions::extractHTMLTagValue(snippet, QStringLiteral("title"), QString());
}

QString snippetImage(const QString& snippet) {
    const QStringList tags = modUsefulFunctions::extractHTMLTagSingle(snippet, QStringLiteral("img"), QString());
    if (tags.isEmpty()) return {};
    return modUsefulFunctions::extractHTMLTagValue(tags.first(), QStringLiteral("src"), QString());
}

QString encodeShift(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() <= 255) c = QChar(char16_t((c.unicode() + kShift) % 256));
    return out;
}

QString decodeShift(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() <= 255) c = QChar(char16_t((c.unicode() + 256 - kShift) % 256));
    return out;
}

bool picturesMatch(const QImage* first, const QImage* second, qint32 step, qint32 tolerance) {
    if (first == second) return true;
    if (!first || !second) return false;
    if (first->size() != second->size() || step < 1) return false;
    qint64 different = 0, equal = 0;
    for (int x = first->width() - 1; x >= 0; x -= step)
        for (int y = first->height() - 1; y >= 0; y -= step)
            (first->pixel(x, y) == second->pixel(x, y) ? equal : different) += 1;
    if (different + equal == 0) return true;
    const double percentage = double(different) / double(different + equal) * 100.0;
    return !(tolerance < percentage);
}

} // namespace feeds
