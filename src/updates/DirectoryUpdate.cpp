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
} // namespace

QString fetchUpdateReply(const QString& address, qint32* statusCode) {
    // A whole directory is far larger than an ordinary page: the update raises the
    // road's bound, and a reply past it fails on the road.
    return modUsefulFunctions::getURLSource(address, nullptr, 0, kRequestTimeoutSeconds, statusCode,
                                            kUpdateReplyLimitBytes);
}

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
    qint32 httpStatus = 0;
    QString reply = fetchUpdateReply(
        updateRequest(request.address, since, modMarquel::mqSaleID, request.justDefs),
        &httpStatus);
    // A failure text, an error page or a reply cut short is no directory data.
    if (!modUsefulFunctions::isSuccessStatus(httpStatus)) return UpdateResult::Failed;
    m_counters.replySize = qint32(qMin<qsizetype>(reply.size(), INT_MAX / 2) * 2);
    if (!stopRequested()) status(true);
    turn();

    const QStringList records = cutRecords(reply);
    reply = QString();
    if (!store::detail::connectExisting(db, dbTV)) return UpdateResult::Failed;
    // Favourites are the user's: an update leaves the marks of known channels alone.
    store::RowWriter writer(db, true);
    RecordApplier applier(writer, request.addDates);
    QElapsedTimer batch;
    batch.start();
    bool stopped = false;
    for (const QString& record : records) {
        if (!applier.apply(record, m_counters)) {
            db.Rollback();
            return UpdateResult::Failed;
        }
        status(false);
        if (stopRequested()) {
            stopped = true;
            break;
        }
        if (batch.elapsed() >= kBatchMilliseconds) {
            // No transaction stays open while other threads run.
            if (!db.Commit()) return UpdateResult::Failed;
            turn();
            batch.restart();
            if (stopRequested()) {
                stopped = true;
                break;
            }
        }
    }
    if (!db.Commit()) return UpdateResult::Failed;
    if (stopped) return UpdateResult::Cancelled;
    // The next update asks from the new date only now that everything before it is in.
    if (applier.date()) {
        if (!writer.writeData(request.dateKey, *applier.date()) || !db.Commit())
            return UpdateResult::Failed;
    }
    db.Close();
    return UpdateResult::Complete;
}

} // namespace updates
