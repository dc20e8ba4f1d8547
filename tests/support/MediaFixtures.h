#pragma once
// Small media files made by code for playback tests (no sample files are shipped):
// a PCM WAV tone and a Motion-JPEG AVI movie.

#include <QByteArray>

namespace testsupport {

// A mono 16-bit PCM WAV of a 440 Hz tone.
QByteArray makeWav(int milliseconds, int sampleRate = 8000);

// An AVI movie of `frames` Motion-JPEG pictures (width x height, each a different
// colour), `fps` frames a second, without sound.
QByteArray makeMjpegAvi(int frames, int fps, int width = 64, int height = 48);

} // namespace testsupport
