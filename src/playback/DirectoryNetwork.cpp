#include "playback/DirectoryNetwork.h"

#include "core/modMarquel.h"
#include "platform/HTMLViewer.h"
#include "platform/PrivateNetwork.h"

#include <QUrl>

namespace playback {

bool directoryPagesArePublic() {
    return !fw::isPrivateNetworkHost(QUrl(modMarquel::directoryServiceBase()).host());
}

void prepareWebEngine() {
    // Page texts are the directory's pages alone: when they are all public, the engine
    // may refuse them by the address it connects to.
    fw::HTMLViewer::setPageTextsPublic(directoryPagesArePublic());
    fw::HTMLViewer::prepareEngine();
}

} // namespace playback
