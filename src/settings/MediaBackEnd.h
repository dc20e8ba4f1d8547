#pragma once
// What the players of this program need of the system's media back end, asked at run
// time: the movie player plays through Qt Multimedia on GStreamer, so what it can play
// is decided by the GStreamer elements (plug-in features) that are installed. The
// settings window's Software tab shows these checks where the players of other
// platforms were checked.
//
// The elements are looked up by name in GStreamer's own registry, the same registry
// from which the player builds its pipelines, so plug-ins found through GST_PLUGIN_PATH
// or a second system folder count too. The GStreamer library is loaded at run time:
// when it is missing, no element is found.

#include <QString>
#include <QStringList>
#include <functional>

namespace mediabackend {

// The elements that the movie player needs for its own media: web addresses, MP4 and
// QuickTime files, RTSP streams, H.264 video and AAC sound.
const QStringList& moviePlayerElements();
// The elements that Windows Media addresses need: the ASF container, Windows Media
// video and sound, and the "mms://" source.
const QStringList& windowsMediaElements();

// Whether the named element is installed.
bool hasElement(const QString& name);
// The names of `elements` that are not installed, in order.
QStringList missingElements(const QStringList& elements);

// Tests: when set, asked instead of the registry (an empty function restores it).
void setElementCheckForTesting(std::function<bool(const QString&)> check);

} // namespace mediabackend
