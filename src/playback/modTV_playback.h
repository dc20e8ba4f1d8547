#pragma once
// Playing one feed record in the player window that its type flags choose.

#include "store/clsFeed.h"

#include <memory>

namespace modTV {

// Plays the record's URL in the player its Video, Web, Embed and NoEmbed flags choose,
// then reports the view and stores the seen mark. Does nothing without a record.
void launchFeed(const std::shared_ptr<clsFeed>& feed);

} // namespace modTV
