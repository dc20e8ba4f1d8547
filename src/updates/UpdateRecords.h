#pragma once
// The update reply: records cut at "<BR>", fields at "^", and what each record kind
// writes into the channel database. The window-free part of the directory update, run
// by DirectoryUpdate and tested on its own.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace store {
class RowWriter;
}

namespace updates {

// How a CHANNEL record's date added (field 7) is read: the user's update takes SQL
// date-times only, the moderators' updates also the other date forms.
enum class AddDateForm { SqlDateTime, AnyDate };

// The four counters of the progress window.
struct Counters {
    qint32 channels = 0; // CHANNEL records, stored or too short
    qint32 feeds = 0;    // FEED records, stored or too short
    qint32 other = 0;    // DATE, BADFLASH, BADCHARS and list-definition records
    qint32 replySize = 0;
};

// The reply's records, cut at every "<BR>" (letter case ignored). The line breaks that
// a service may put around a record are no part of it; blanks are.
QStringList cutRecords(const QString& reply);

// Applies records one at a time through a writer and counts them. The DATE record's
// value is held back (date()): the caller stores it once the whole reply is applied.
class RecordApplier {
public:
    RecordApplier(store::RowWriter& writer, AddDateForm addDates);

    // Counts the record and writes what it holds; false when a write failed.
    bool apply(const QString& record, Counters& counters);
    // The value of the last DATE record applied, if any.
    const std::optional<QString>& date() const { return m_date; }

private:
    bool applyChannel(const QStringList& f);
    bool applyFeed(const QStringList& f);
    bool applyListDefinition(const QStringList& f);

    store::RowWriter& m_writer;
    AddDateForm m_addDates;
    std::optional<QString> m_date;
};

} // namespace updates
