#include "updates/UpdateRecords.h"

#include "core/modUsefulFunctions.h"
#include "platform/Text.h"
#include "store/StoreWriter.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cstring>

namespace updates {

namespace {

constexpr int kChannelFields = 14;
constexpr int kFeedFields = 25;
constexpr int kListFields = 7;
constexpr qsizetype kListIdentLimit = 40;
constexpr QByteArrayView kSeparator = "<BR>";

enum class Kind { Channel, Feed, Date, BadFlash, BadChars, ListDefinition };

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

bool isAscii(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
}

Kind kindOf(QByteArrayView word) {
    static const struct {
        const char* word;
        Kind kind;
    } kinds[] = {{"CHANNEL", Kind::Channel},   {"FEED", Kind::Feed},
                 {"DATE", Kind::Date},         {"BADFLASH", Kind::BadFlash},
                 {"BADCHARS", Kind::BadChars}};
    const bool ascii = isAscii(word);
    const QString text = ascii ? QString() : QString::fromUtf8(word);
    for (const auto& k : kinds) {
        const bool same = ascii ? word.compare(QByteArrayView(k.word), Qt::CaseInsensitive) == 0
                                : fw::equals(text, QLatin1String(k.word));
        if (same) return k.kind;
    }
    return Kind::ListDefinition;
}

// The characters (UTF-16 code units) that UTF-8 bytes hold: one for every byte that
// begins a character, two for those beyond the 16-bit range.
qint64 utf16Length(QByteArrayView bytes) {
    qint64 n = 0;
    for (const char c : bytes) n += ((uchar(c) & 0xC0) != 0x80) + (uchar(c) >= 0xF0);
    return n;
}

QString text(QByteArrayView utf8) { return QString::fromUtf8(utf8); }

// cInt of a field; the plain numbers that the service sends are read without a detour
// through text.
qint32 number(QByteArrayView field) {
    const qsizetype sign = !field.isEmpty() && field.front() == '-';
    const qsizetype digits = field.size() - sign;
    if (digits > 0 && digits <= 9 &&
        std::all_of(field.begin() + sign, field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        qint32 v = 0;
        for (qsizetype i = sign; i < field.size(); ++i) v = v * 10 + (field[i] - '0');
        return sign ? -v : v;
    }
    return modUsefulFunctions::cInt(text(field));
}

// cBool of a field: no character but ASCII lowers to a letter of "true".
bool flag(QByteArrayView field) {
    return field.compare("true", Qt::CaseInsensitive) == 0 || field == "1" || field == "-1";
}

// Whether the text is "yyyy-MM-dd" (and then, when `withTime`, " HH:mm:ss") of a day and
// time that exist.
bool isDayAndTime(QByteArrayView text, bool withTime) {
    static const char shape[] = "dddd-dd-dd dd:dd:dd";
    const qsizetype size = withTime ? 19 : 10;
    if (text.size() != size) return false;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text[i];
        if (shape[i] == 'd' ? (c < '0' || c > '9') : c != shape[i]) return false;
    }
    const auto at = [&](int from, int n) {
        int v = 0;
        for (int i = from; i < from + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    return QDate::isValid(at(0, 4), at(5, 2), at(8, 2)) &&
           (!withTime || QTime::isValid(at(11, 2), at(14, 2), at(17, 2)));
}

// The "yyyy-MM-dd HH:mm:ss" text of a field that sqlDate reads, if it is one: that text is
// what the date stores.
std::optional<QByteArrayView> sqlDateText(QByteArrayView field) {
    // sqlDate's pattern also lets one line break follow.
    if (field.size() == 20 && field.back() == '\n') field.chop(1);
    if (!isDayAndTime(field, true)) return std::nullopt;
    return field;
}

// Field 1 of a record, the text up to the next "^" after the first.
QByteArrayView secondField(QByteArrayView record, qsizetype firstCaret) {
    const QByteArrayView rest = record.sliced(firstCaret + 1);
    const qsizetype end = rest.indexOf('^');
    return end < 0 ? rest : rest.first(end);
}

} // namespace

bool RecordReader::feed(QByteArrayView piece,
                        const std::function<bool(QByteArrayView record)>& record) {
    if (piece.isEmpty()) return true;
    m_any = true;
    m_characters += utf16Length(piece);
    m_pending.append(piece);
    const char* const data = m_pending.constData();
    const qsizetype size = m_pending.size();
    qsizetype start = 0; // of the record being read
    qsizetype at = m_scanned;
    bool going = true;
    while (going) {
        const void* found = std::memchr(data + at, '<', size_t(size - at));
        if (!found) {
            at = size;
            break;
        }
        at = static_cast<const char*>(found) - data;
        if (size - at < kSeparator.size()) break; // the rest of a separator may follow
        if (QByteArrayView(data + at, kSeparator.size()).compare(kSeparator, Qt::CaseInsensitive) != 0) {
            ++at;
            continue;
        }
        qsizetype from = start;
        qsizetype to = at;
        while (from < to && isLineBreak(data[from])) ++from;
        while (to > from && isLineBreak(data[to - 1])) --to;
        going = record(QByteArrayView(data + from, to - from));
        at += kSeparator.size();
        start = at;
    }
    m_pending.remove(0, start);
    m_scanned = at - start;
    return going;
}

std::optional<QByteArrayView> RecordReader::last() const {
    if (!m_any) return std::nullopt;
    QByteArrayView r(m_pending);
    while (!r.isEmpty() && isLineBreak(r.front())) r = r.sliced(1);
    while (!r.isEmpty() && isLineBreak(r.back())) r.chop(1);
    return r;
}

bool isBlank(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

bool readsAsDate(QByteArrayView value) {
    return isDayAndTime(value, false) || isDayAndTime(value, true);
}

bool closesReply(QByteArrayView record) {
    const qsizetype caret = record.indexOf('^');
    if (caret < 0) return false;
    // Bytes that are no UTF-8 never make a kind word, nor a date.
    return kindOf(record.first(caret)) == Kind::Date && readsAsDate(secondField(record, caret));
}

RecordApplier::RecordApplier(store::RowWriter& writer, AddDateForm addDates)
    : m_writer(writer), m_addDates(addDates) {}

bool RecordApplier::apply(QByteArrayView record, Counters& c) {
    // Bytes that are no UTF-8 are read as the replacement character, as text is.
    QByteArray repaired;
    if (!record.isValidUtf8()) {
        repaired = QString::fromUtf8(record).toUtf8();
        record = repaired;
    }
    if (!record.contains('^')) {
        // Text without a field is skipped; only blank text leaves the reply's end as it was.
        if (!isBlank(record)) m_closed = false;
        return true;
    }
    m_closed = false;
    Fields f;
    for (qsizetype from = 0;;) {
        const qsizetype to = record.indexOf('^', from);
        f.append(record.sliced(from, (to < 0 ? record.size() : to) - from));
        if (to < 0) break;
        from = to + 1;
    }
    switch (kindOf(f.at(0))) {
    case Kind::Channel:
        ++c.channels;
        return f.size() < kChannelFields || applyChannel(f);
    case Kind::Feed:
        ++c.feeds;
        return f.size() < kFeedFields || applyFeed(f);
    case Kind::Date:
        ++c.other;
        // A value that is no date would have the next update ask from it: the date
        // stays where it was instead.
        m_closed = readsAsDate(f.at(1));
        if (m_closed || f.at(1).isEmpty()) m_date = text(f.at(1));
        return true;
    case Kind::BadFlash:
        ++c.other;
        return m_writer.writeData(QStringLiteral("BADFLASH"), text(f.at(1)));
    case Kind::BadChars:
        ++c.other;
        return m_writer.writeData(QStringLiteral("BADCHARS"), text(f.at(1)));
    case Kind::ListDefinition:
        break;
    }
    const QByteArrayView ident = f.at(0);
    const qsizetype identLength = isAscii(ident) ? ident.size() : text(ident).size();
    if (identLength >= kListIdentLimit) return true;
    ++c.other;
    return f.size() < kListFields || applyListDefinition(f);
}

QByteArrayView RecordApplier::addDate(QByteArrayView field) {
    QDateTime added;
    if (m_addDates == AddDateForm::SqlDateTime) {
        if (const auto sql = sqlDateText(field)) return *sql;
        added = modUsefulFunctions::Now();
    } else {
        added = modUsefulFunctions::cDate(text(field));
        if (!added.isValid()) return {};
    }
    m_dateText = added.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    return m_dateText;
}

bool RecordApplier::applyChannel(const Fields& f) {
    // The directory never marks favourites: they are the user's own (see RowWriter).
    return m_writer.writeChannel(store::Utf8ChannelRow{
        number(f[1]), f[2], f[3], f[4], number(f[5]), number(f[6]), addDate(f[7]), flag(f[8]),
        f[9], f[10], number(f[11]), f[12], flag(f[13]), false});
}

bool RecordApplier::applyFeed(const Fields& f) {
    return m_writer.writeFeed(store::Utf8FeedRow{
        number(f[1]), number(f[2]), f[3],  f[4],  flag(f[5]),  flag(f[6]),  flag(f[7]),
        flag(f[8]),   flag(f[9]),   f[10], f[11], f[12],       f[13],       f[14],
        flag(f[15]),  flag(f[16]),  f[17], f[18], f[19],       f[20],       f[21],
        f[22],        f[23],        flag(f[24])});
}

bool RecordApplier::applyListDefinition(const Fields& f) {
    static const char* const kSuffixes[] = {"_videoURL",  "_fileIdent",  "_nameIdent",
                                            "_pageType",  "_descrIdent", "_imageIdent"};
    // The key/value writer drops blanks, quotes and the like from the whole key.
    const QString prefix = text(f.at(0)).toLower();
    for (int i = 0; i < 6; ++i) {
        if (!m_writer.writeData(prefix + QLatin1String(kSuffixes[i]), text(f.at(i + 1))))
            return false;
    }
    return true;
}

} // namespace updates
