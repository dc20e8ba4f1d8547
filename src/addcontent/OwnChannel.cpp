#include "addcontent/OwnChannel.h"

#include "platform/Database.h"
#include "store/StoreDb.h"
#include "store/modTV.h"

namespace addcontent {

bool storeOwnChannel(const store::Databases& dbs, const SubmissionIds& ids, const Submission& s,
                     const QDateTime& added) {
    bool rows = false;
    fw::Database db;
    if (store::detail::connectExisting(db, dbs.dbTV)) {
        const QString none = QStringLiteral("");
        // The texts are stored as typed: the feed keeps the blanks of its address.
        bool ok = modTV::upsertChannel(db, ids.channelId, s.name, s.type, s.language, 1, 0,
                                            added, false, s.category, s.description, 0, s.image,
                                            false, true);
        ok = ok && modTV::upsertFeed(db, ids.feedId, ids.channelId, s.url,
                                          QStringLiteral("User"), false, s.video, s.web, s.embed,
                                          false, none, none, none, none, none, false, false, none,
                                          none, none, none, none, none, QStringLiteral("All"),
                                          false);
        rows = store::detail::finishWrite(db, ok);
    }
    // The mark is kept even when the rows could not be: the next directory update
    // brings the channel, and it is then a favourite.
    const bool favourite = modTV::addFavorite(dbs.dbTVUSER, QString::number(ids.channelId));
    return rows && favourite;
}

} // namespace addcontent
