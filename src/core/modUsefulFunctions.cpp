#include "core/modUsefulFunctions.h"

#include "core/modMarquel.h"
#include "platform/App.h"
#include "platform/Folders.h"
#include "platform/Text.h"

#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace modUsefulFunctions {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Whole pixels of a computed side: rounded, and never below 1.
qint64 toPixels(double v) {
    if (!(v >= 1.0)) return 1; // also NaN
    if (v >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
    return std::max<qint64>(1, qRound64(v));
}

// A year-first SQL date at the start of the text ("2010-03-05", month and day also
// with one digit), optionally followed by a blank and anything (a time of day, which is
// not used). Invalid when the text is not one.
QDate parseSqlDate(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?: .*)?$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

} // namespace

qint32 cInt(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) { ++i; ++digits; }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i])) { ++i; ++digits; }
    }
    if (digits == 0) return 0;
    qsizetype end = i;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j])) ++j;
            end = j;
        }
    }
    QString number = text.mid(start, end - start);
    if (number.endsWith(u'.')) number.chop(1);
    bool ok = false;
    const double v = number.toDouble(&ok); // C locale: "." is the decimal point
    if (std::isnan(v)) return 0;
    if (!ok && !std::isinf(v)) return 0;
    if (v >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
    if (v <= double(std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
    return qint32(v); // the fraction is cut off
}

bool cBool(const QString& text) {
    const QString t = text.toLower();
    return t == u"true" || t == u"1" || t == u"-1";
}

QDateTime cDate(const QString& text) {
    const QLocale locale = QLocale::system();
    for (auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDateTime dt = locale.toDateTime(text, format);
        if (dt.isValid()) return dt;
    }
    for (auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDate d = locale.toDate(text, format);
        if (d.isValid()) return QDateTime(d, QTime(0, 0));
    }
    return cDate2(text);
}

QDateTime cDate2(const QString& text) {
    const QDateTime result = Now();
    QString t = text;
    if (fw::equals(t, QStringLiteral("Never")))
        t = Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    t.replace(u'/', u'-');
    t.replace(u'.', u'-');
    const QDate d = parseSqlDate(t);
    if (!d.isValid()) return result;
    return QDateTime(d, QTime(0, 0));
}

QDateTime sqlDate(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid()) return {};
    return QDateTime(d, t);
}

QDateTime Now() { return QDateTime::currentDateTime(); }

QString PadZero(QString text, qint32 width) {
    while (text.size() < width) {
        text.prepend(u'0');
        fw::Application::YieldToNextThread();
    }
    return text;
}

QString getApplicationData() { return fw::userDataFolder(); }

QString getPreferences() { return fw::userDataFolder(); }

QString getSharedPreferences() {
    return modMarquel::mqAppStore ? fw::userDataFolder() : fw::sharedDataFolder();
}

QString getProgramFolder() {
    const QString folder = QDir(getApplicationData()).filePath(modMarquel::mqProgName);
    fw::ensureFolder(folder);
    return QDir::cleanPath(folder);
}

QImage resizeImage(const QImage& picture, qint32 width, qint32 height, bool keepAspect,
                   qint32 maxWidth, qint32 maxHeight) {
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return {};

    double scale = 0;
    qint64 w = 0, h = 0;
    if (keepAspect) {
        scale = picture.height() < picture.width() ? double(width) / picture.width()
                                                   : double(height) / picture.height();
        w = toPixels(picture.width() * scale);
        h = toPixels(picture.height() * scale);
    } else {
        w = std::max<qint64>(1, width);
        h = std::max<qint64>(1, height);
    }

    // Shrink in steps of a fiftieth (times the scale) until the bounded sides fit.
    // When a step can no longer shrink both sides in proportion (no scale, a step below
    // one pixel, or a step that would leave no pixels) the size is scaled down at once
    // to fit, so the pass always ends.
    const bool boundW = maxWidth > 0, boundH = maxHeight > 0;
    if (boundW || boundH) {
        auto overW = [&] { return boundW && w > maxWidth; };
        auto overH = [&] { return boundH && h > maxHeight; };
        while (overW() || overH()) {
            const qint64 dw = qint64(double(w) / 50.0 * scale);
            const qint64 dh = qint64(double(h) / 50.0 * scale);
            const bool stuck = dw < 1 || dh < 1 || w - dw < 1 || h - dh < 1;
            if (stuck) {
                double factor = 1.0;
                if (overW()) factor = std::min(factor, double(maxWidth) / double(w));
                if (overH()) factor = std::min(factor, double(maxHeight) / double(h));
                w = std::max<qint64>(1, qint64(std::floor(double(w) * factor + 1e-9)));
                h = std::max<qint64>(1, qint64(std::floor(double(h) * factor + 1e-9)));
                break;
            }
            w -= dw;
            h -= dh;
            fw::Application::YieldToNextThread();
        }
    }

    QImage result(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (result.isNull()) return {};
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, int(w), int(h)), picture);
    painter.end();
    return result;
}

void AdjustButtons(fw::Window*) {}

} // namespace modUsefulFunctions
