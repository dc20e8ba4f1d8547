#include "updates/DirectoryUpdate.h"

#include "core/modMarquel.h"
#include "platform/Database.h"
#include "store/Store.h"
#include "store/StoreDb.h"
#include "store/StoreWriter.h"
#include "updates/ServiceRequests.h"
#include "web/modUsefulFunctions_web.h"

#include <QElapsedTimer>
#include <climits>

namespace updates {

namespace {
constexpr qint32 kRequestTimeoutSeconds = 30;

qint32 replySizeOf(qint64 characters) {
    return qint32(qMin<qint64>(characters, INT_MAX / 2) * 2);
}
} // namespace

void DirectoryUpdate::status(bool force) {
    if (showStatus) showStatus(m_counters, force);
}

void DirectoryUpdate::turn() {
    if (pump) pump();
}

bool DirectoryUpdate::stopRequested() const { return cancelled && cancelled(); }

UpdateResult DirectoryUpdate::run(const QString& dbTV, const UpdateRequest& request) {
    m_counters = {};
    status(true);
    turn();
    // Nothing could be stored: the service is not even asked.
    fw::Database db;
    if (!store::detail::connectExisting(db, dbTV)) return UpdateResult::Failed;
    db.Close();
    const QString since = store::getData(dbTV, request.dateKey, kFirstDate);
    if (!store::detail::connectExisting(db, dbTV)) return UpdateResult::Failed;

    // Favourites are the user's: an update leaves the marks of known channels alone.
    store::RowWriter writer(db, true);
    // While an update runs, nothing else adds directory rows (a second one is refused).
    writer.expectManyRows();
    RecordApplier applier(writer, request.addDates);
    RecordReader reader;
    QElapsedTimer batch;
    batch.start();
    enum class Stop { None, Cancelled, WriteFailed } stop = Stop::None;
    // The counters as far as they are committed: a failed write takes its batch back.
    Counters committed;
    const auto commit = [&] {
        if (!db.Commit()) return false;
        committed = m_counters;
        return true;
    };
    const auto writeFailed = [&] {
        db.Rollback();
        const qint32 replySize = m_counters.replySize;
        m_counters = committed;
        m_counters.replySize = replySize;
        return UpdateResult::Failed;
    };
    const auto applyRecord = [&](QByteArrayView record) {
        if (!applier.apply(record, m_counters)) {
            stop = Stop::WriteFailed;
            return false;
        }
        // The size shown is that of what has come, the record's piece included.
        m_counters.replySize = replySizeOf(reader.characters());
        status(false);
        if (stopRequested()) {
            stop = Stop::Cancelled;
            return false;
        }
        if (batch.elapsed() >= kBatchMilliseconds) {
            // No transaction stays open while other threads run.
            if (!commit()) {
                stop = Stop::WriteFailed;
                return false;
            }
            turn();
            batch.restart();
            if (stopRequested()) {
                stop = Stop::Cancelled;
                return false;
            }
        }
        return true;
    };
    // A whole directory is far larger than an ordinary page: the update raises the
    // road's bound, and a reply past it fails on the road.
    const modUsefulFunctions::StreamedSource source = modUsefulFunctions::streamURLSource(
        updateRequest(request.address, since, modMarquel::mqSaleID, request.justDefs), 0,
        kRequestTimeoutSeconds, kUpdateReplyLimitBytes, [&](qint32 httpStatus, QByteArrayView piece) {
            // A failure text or an error page is no directory data.
            if (!modUsefulFunctions::isSuccessStatus(httpStatus)) return false;
            const bool going = reader.feed(piece, applyRecord);
            m_counters.replySize = replySizeOf(reader.characters());
            // The next piece is waited for with every write committed.
            if (stop != Stop::WriteFailed && !commit()) stop = Stop::WriteFailed;
            return going && stop == Stop::None;
        });
    if (stop == Stop::WriteFailed) return writeFailed();
    if (stop == Stop::Cancelled) return UpdateResult::Cancelled;
    // Only a reply that came whole is taken to its end: a cut one stops here, with what
    // came before the cut applied and the date where it was.
    if (!source.whole || !modUsefulFunctions::isSuccessStatus(source.status))
        return UpdateResult::Failed;
    if (!stopRequested()) status(true);
    turn();

    // A reply whose end the transfer proved is whole. One that ended with its connection
    // shows its end only by a closing DATE record: any other text after its last "<BR>"
    // is a cut record, and any other last record may be the last before a cut.
    const bool proven = source.provenWhole;
    if (const std::optional<QByteArrayView> last = reader.last()) {
        if (!proven && !isBlank(*last) && !closesReply(*last)) return UpdateResult::Failed;
        if (!applier.apply(*last, m_counters)) return writeFailed();
        if (!commit()) return writeFailed();
        status(false);
        if (stopRequested()) return UpdateResult::Cancelled;
    }
    if (!proven && !applier.closed()) return UpdateResult::Failed;
    // The next update asks from the new date only now that everything before it is in.
    if (applier.date()) {
        if (!writer.writeData(request.dateKey, *applier.date()) || !db.Commit())
            return writeFailed();
    }
    db.Close();
    return UpdateResult::Complete;
}

} // namespace updates
