#pragma once
// One directory update from request to last record, without a window: the request for
// everything changed since the stored date, the reply read record by record as it
// arrives (only a 2xx reply; never held whole), its records written through one
// connection in batches, and the new date stored only once the whole reply was applied.
// A reply is whole when the transfer proves it (its length met, its last chunk); one
// that ends with its connection is whole only when its last record is a DATE whose
// value reads as a date. A reply that is not whole applies nothing after its last whole
// record and leaves the date: the next update asks for it all again, which costs bytes
// and loses nothing. The main window's update runs it on a cooperative thread and shows
// its progress.

#include "updates/UpdateRecords.h"

#include <QString>
#include <functional>

namespace updates {

// What tells the three updates apart.
struct UpdateRequest {
    QString address;  // the service address of this update
    QString dateKey;  // the tblData key of its starting date, written by its DATE record
    QString justDefs; // the value of "&justDefs="; null: the request has no such key
    AddDateForm addDates = AddDateForm::SqlDateTime;
};

enum class UpdateResult {
    Complete,  // every record applied, the date stored
    Cancelled, // stopped by the user; what was applied stays, the date does not move
    Failed,    // no usable reply, a reply not whole, or a write failed; nothing more is
               // applied, the date does not move, and counters() are what was applied
};

class DirectoryUpdate {
public:
    // A batch of writes is committed, and the window gets a turn, this often.
    static constexpr int kBatchMilliseconds = 100;
    // The date asked from when no update has stored one.
    static inline const QString kFirstDate = QStringLiteral("2010-01-01");

    // Called with the counters: forced at the start, once the whole reply is in and at
    // the end, unforced after each record.
    std::function<void(const Counters&, bool force)> showStatus;
    // Gives the window and the other threads a turn; called only with every write
    // committed.
    std::function<void()> pump;
    // True once the user asked to stop.
    std::function<bool()> cancelled;

    UpdateResult run(const QString& dbTV, const UpdateRequest& request);
    const Counters& counters() const { return m_counters; }

private:
    void status(bool force);
    void turn();
    bool stopRequested() const;

    Counters m_counters;
};

// The largest update reply taken: a whole directory of 50,000 channels and 150,000
// feeds is about 45 MB.
inline constexpr qint64 kUpdateReplyLimitBytes = 256LL * 1024 * 1024;

} // namespace updates
