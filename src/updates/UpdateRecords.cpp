#include "updates/UpdateRecords.h"

#include "core/modUsefulFunctions.h"
#include "platform/Text.h"
#include "store/StoreWriter.h"

namespace updates {

using modUsefulFunctions::cBool;
using modUsefulFunctions::cInt;

namespace {

constexpr int kChannelFields = 14;
constexpr int kFeedFields = 25;
constexpr int kListFields = 7;
constexpr qsizetype kListIdentLimit = 40;

bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

} // namespace

QStringList cutRecords(const QString& reply) {
    QStringList records = fw::split(reply, QStringLiteral("<BR>"));
    for (QString& r : records) {
        qsizetype start = 0;
        qsizetype end = r.size();
        while (start < end && isLineBreak(r.at(start))) ++start;
        while (end > start && isLineBreak(r.at(end - 1))) --end;
        if (start > 0 || end < r.size()) r = r.mid(start, end - start);
    }
    return records;
}

RecordApplier::RecordApplier(store::RowWriter& writer, AddDateForm addDates)
    : m_writer(writer), m_addDates(addDates) {}

bool RecordApplier::apply(const QString& record, Counters& c) {
    if (!record.contains(QLatin1Char('^'))) return true;
    const QStringList f = record.split(QLatin1Char('^'));
    const QString& kind = f.at(0);
    if (fw::equals(kind, QStringLiteral("CHANNEL"))) {
        ++c.channels;
        return f.size() < kChannelFields || applyChannel(f);
    }
    if (fw::equals(kind, QStringLiteral("FEED"))) {
        ++c.feeds;
        return f.size() < kFeedFields || applyFeed(f);
    }
    if (fw::equals(kind, QStringLiteral("DATE"))) {
        ++c.other;
        m_date = f.at(1);
        return true;
    }
    if (fw::equals(kind, QStringLiteral("BADFLASH"))) {
        ++c.other;
        return m_writer.writeData(QStringLiteral("BADFLASH"), f.at(1));
    }
    if (fw::equals(kind, QStringLiteral("BADCHARS"))) {
        ++c.other;
        return m_writer.writeData(QStringLiteral("BADCHARS"), f.at(1));
    }
    if (kind.size() >= kListIdentLimit) return true;
    ++c.other;
    return f.size() < kListFields || applyListDefinition(f);
}

bool RecordApplier::applyChannel(const QStringList& f) {
    QDateTime added;
    if (m_addDates == AddDateForm::SqlDateTime) {
        added = modUsefulFunctions::sqlDate(f.at(7));
        if (!added.isValid()) added = modUsefulFunctions::Now();
    } else {
        added = modUsefulFunctions::cDate(f.at(7));
    }
    // The directory never marks favourites: they are the user's own (see RowWriter).
    return m_writer.writeChannel({cInt(f.at(1)), f.at(2), f.at(3), f.at(4), cInt(f.at(5)),
                                  cInt(f.at(6)), added, cBool(f.at(8)), f.at(9), f.at(10),
                                  cInt(f.at(11)), f.at(12), cBool(f.at(13)), false});
}

bool RecordApplier::applyFeed(const QStringList& f) {
    return m_writer.writeFeed({cInt(f.at(1)), cInt(f.at(2)), f.at(3), f.at(4), cBool(f.at(5)),
                               cBool(f.at(6)), cBool(f.at(7)), cBool(f.at(8)), cBool(f.at(9)),
                               f.at(10), f.at(11), f.at(12), f.at(13), f.at(14), cBool(f.at(15)),
                               cBool(f.at(16)), f.at(17), f.at(18), f.at(19), f.at(20), f.at(21),
                               f.at(22), f.at(23), cBool(f.at(24))});
}

bool RecordApplier::applyListDefinition(const QStringList& f) {
    static const char* const kSuffixes[] = {"_videoURL",  "_fileIdent",  "_nameIdent",
                                            "_pageType",  "_descrIdent", "_imageIdent"};
    // The key/value writer drops blanks, quotes and the like from the whole key.
    const QString prefix = f.at(0).toLower();
    for (int i = 0; i < 6; ++i) {
        if (!m_writer.writeData(prefix + QLatin1String(kSuffixes[i]), f.at(i + 1))) return false;
    }
    return true;
}

} // namespace updates
