#pragma once
// The update reply: records cut at "<BR>", fields at "^", what each record kind writes
// into the channel database, and when a reply is whole. The window-free part of the
// directory update, run by DirectoryUpdate and tested on its own.
//
// The reply is read as UTF-8 bytes as it arrives and never held whole: "<BR>", "^" and
// the kind words are ASCII, and no other character folds to one of their letters but
// for the "S" of BADFLASH and BADCHARS, so a kind word with other characters than
// ASCII is compared as text.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>
#include <QtGlobal>
#include <functional>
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

// Cuts a reply into records as its pieces arrive: every record that a "<BR>" (letter
// case ignored) ends is handed over at once; the one after the last "<BR>" is kept
// until the reply has ended. The line breaks that a service may put around a record
// are no part of it; blanks are.
class RecordReader {
public:
    // Takes the next piece of the reply and hands each record it ends to `record`,
    // which returns false to stop; false when it stopped.
    bool feed(QByteArrayView piece, const std::function<bool(QByteArrayView record)>& record);
    // Once the reply has ended: the record after its last "<BR>", if it has any text
    // at all (an empty reply has no record).
    std::optional<QByteArrayView> last() const;
    // The reply's length so far in characters (UTF-16 code units).
    qint64 characters() const { return m_characters; }

private:
    QByteArray m_pending; // the reply from the end of the last record handed over
    qsizetype m_scanned = 0;
    qint64 m_characters = 0;
    bool m_any = false;
};

// Text of blanks, tabs, CR and LF alone (or none): no record, whatever a reply has of it.
bool isBlank(QByteArrayView text);

// Whether a DATE value reads as a date: a day (year-month-day), with or without a whole
// time of day (hours:minutes:seconds) after one blank. A value cut anywhere but right
// after its day does not.
bool readsAsDate(QByteArrayView value);

// Whether the record shows where a reply ends that ends with its connection: a DATE
// record whose value reads as a date. Nothing else can: a reply cut at a "<BR>", or
// right after a record that happens to have all its fields, looks like a whole one.
bool closesReply(QByteArrayView record);

// Applies records one at a time through a writer and counts them. The DATE record's
// value is held back (date()): the caller stores it once the whole reply is applied.
class RecordApplier {
public:
    RecordApplier(store::RowWriter& writer, AddDateForm addDates);

    // Counts the record and writes what it holds; false when a write failed.
    bool apply(QByteArrayView record, Counters& counters);
    // The value of the last DATE record applied whose value reads as a date or is empty
    // (the service's way of asking for everything next time), if any.
    const std::optional<QString>& date() const { return m_date; }
    // Whether the last record applied that is not blank was one that closesReply().
    bool closed() const { return m_closed; }

private:
    using Fields = QVarLengthArray<QByteArrayView, 32>;
    bool applyChannel(const Fields& f);
    bool applyFeed(const Fields& f);
    bool applyListDefinition(const Fields& f);
    // Field 7 of a CHANNEL record as it is stored.
    QByteArrayView addDate(QByteArrayView field);

    store::RowWriter& m_writer;
    AddDateForm m_addDates;
    std::optional<QString> m_date;
    bool m_closed = false;
    QByteArray m_dateText; // a date stored in another form than it came
};

} // namespace updates
