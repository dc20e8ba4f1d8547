#pragma once
// Small media files made by code for playback tests (no sample files are shipped):
// a PCM WAV tone and a Motion-JPEG AVI movie.

#include "support/ScriptedHttpServer.h"

#include <QByteArray>
#include <map>

namespace testsupport {

// A mono 16-bit PCM WAV of a 440 Hz tone.
QByteArray makeWav(int milliseconds, int sampleRate = 8000);

// An AVI movie of `frames` Motion-JPEG pictures (width x height, each a different
// colour), `fps` frames a second, without sound.
QByteArray makeMjpegAvi(int frames, int fps, int width = 64, int height = 48);

// A handler that serves files by request target as a web server does: 200 with the
// whole file, or 206 with the part that a "Range: bytes=N-" or "bytes=N-M" asks for
// (the movie engine seeks with ranges); 404 for other targets. Each file is a body and
// its content type.
struct MediaFile {
    QByteArray body;
    QByteArray type;
};
ScriptedHttpServer::Handler mediaSite(std::map<QByteArray, MediaFile> files);

} // namespace testsupport
