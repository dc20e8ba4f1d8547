#pragma once
// A channel the service accepted from the add-content window, kept here too: its
// channel row and its one feed row in the channel database, and the user's favourite
// mark.

#include "addcontent/AddContentRequests.h"
#include "store/Store.h"

#include <QDateTime>

namespace addcontent {

// Writes the channel row and the feed row under the service's ids in one transaction
// (both or neither), then marks the channel as the current user's favourite. A
// database error shows its own "Error ..." box. True only when all three were
// stored; a missing channel database counts as not stored.
bool storeOwnChannel(const store::Databases& dbs, const SubmissionIds& ids, const Submission& s,
                     const QDateTime& added);

} // namespace addcontent
