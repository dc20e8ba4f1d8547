#include "support/MediaFixtures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QList>
#include <QtEndian>

#include <cmath>

namespace testsupport {

namespace {

void put32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
void put16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
// A RIFF chunk: id, size, data, padded to an even length.
QByteArray chunk(const char* id, const QByteArray& data) {
    QByteArray b(id, 4);
    put32(b, quint32(data.size()));
    b += data;
    if (data.size() % 2) b += '\0';
    return b;
}
QByteArray list(const char* type, const QByteArray& data) {
    return chunk("LIST", QByteArray(type, 4) + data);
}

} // namespace

QByteArray makeWav(int milliseconds, int sampleRate) {
    const int samples = sampleRate * milliseconds / 1000;
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i)
        put16(pcm, quint16(qint16(8000.0 * std::sin(2.0 * M_PI * 440.0 * i / sampleRate))));
    QByteArray fmt;
    put16(fmt, 1); // PCM
    put16(fmt, 1); // mono
    put32(fmt, quint32(sampleRate));
    put32(fmt, quint32(sampleRate * 2));
    put16(fmt, 2);
    put16(fmt, 16);
    return chunk("RIFF", QByteArray("WAVE") + chunk("fmt ", fmt) + chunk("data", pcm));
}

QByteArray makeMjpegAvi(int frames, int fps, int width, int height) {
    QList<QByteArray> jpegs;
    int largest = 0;
    for (int i = 0; i < frames; ++i) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG", 80);
        largest = qMax(largest, int(data.size()));
        jpegs << data;
    }

    QByteArray avih;
    put32(avih, quint32(1000000 / fps)); // microseconds per frame
    put32(avih, quint32(largest * fps)); // max bytes per second
    put32(avih, 0);                      // padding granularity
    put32(avih, 0x10);                   // AVIF_HASINDEX
    put32(avih, quint32(frames));
    put32(avih, 0); // initial frames
    put32(avih, 1); // streams
    put32(avih, quint32(largest));
    put32(avih, quint32(width));
    put32(avih, quint32(height));
    for (int i = 0; i < 4; ++i) put32(avih, 0);

    QByteArray strh("vidsMJPG", 8);
    put32(strh, 0); // flags
    put16(strh, 0); // priority
    put16(strh, 0); // language
    put32(strh, 0); // initial frames
    put32(strh, 1); // scale
    put32(strh, quint32(fps)); // rate
    put32(strh, 0); // start
    put32(strh, quint32(frames));
    put32(strh, quint32(largest));
    put32(strh, 0xFFFFFFFF); // quality
    put32(strh, 0);          // sample size
    put16(strh, 0); put16(strh, 0); put16(strh, quint16(width)); put16(strh, quint16(height));

    QByteArray strf; // BITMAPINFOHEADER
    put32(strf, 40);
    put32(strf, quint32(width));
    put32(strf, quint32(height));
    put16(strf, 1);
    put16(strf, 24);
    strf += QByteArray("MJPG", 4);
    put32(strf, quint32(width * height * 3));
    for (int i = 0; i < 4; ++i) put32(strf, 0);

    const QByteArray hdrl =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));

    QByteArray movi("movi", 4);
    QByteArray idx;
    for (const QByteArray& jpeg : jpegs) {
        put32(idx, 0x63643030); // "00dc"
        put32(idx, 0x10);       // key frame
        put32(idx, quint32(movi.size()));
        put32(idx, quint32(jpeg.size()));
        movi += chunk("00dc", jpeg);
    }
    return chunk("RIFF", QByteArray("AVI ") + hdrl + chunk("LIST", movi) + chunk("idx1", idx));
}

ScriptedHttpServer::Handler mediaSite(std::map<QByteArray, MediaFile> files) {
    return [files = std::move(files)](const ScriptedHttpServer::Request& r) {
        const auto it = files.find(r.target);
        if (it == files.end()) return ScriptedHttpServer::Reply::http(404, "not found");
        const QByteArray& body = it->second.body;
        const QByteArray range = r.header("Range").trimmed();
        if (!range.startsWith("bytes=")) {
            return ScriptedHttpServer::Reply::http(
                200, body, {{"Content-Type", it->second.type}, {"Accept-Ranges", "bytes"}});
        }
        const QList<QByteArray> ends = range.mid(6).split('-');
        const qint64 first = ends.value(0).toLongLong();
        qint64 last = ends.value(1).isEmpty() ? body.size() - 1 : ends.value(1).toLongLong();
        last = qMin<qint64>(last, body.size() - 1);
        if (first > last) return ScriptedHttpServer::Reply::http(416);
        return ScriptedHttpServer::Reply::http(
            206, body.mid(first, last - first + 1),
            {{"Content-Type", it->second.type},
             {"Accept-Ranges", "bytes"},
             {"Content-Range", "bytes " + QByteArray::number(first) + "-" + QByteArray::number(last) +
                                   "/" + QByteArray::number(body.size())}});
    };
}

} // namespace testsupport
