// Player choice is not built yet: a play request does nothing visible.
#include "playback/modTV_playback.h"

namespace modTV {

void launchFeed(const std::shared_ptr<clsFeed>&) {}

} // namespace modTV
