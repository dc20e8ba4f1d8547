#include "settings/MediaBackEnd.h"

#include <QLibrary>

namespace mediabackend {

namespace {

std::function<bool(const QString&)> g_check;

// The three entry points of the GStreamer core library that the check needs. They are
// part of its stable C interface.
struct GStreamer {
    using InitCheck = int (*)(int*, char***, void**);
    using FactoryFind = void* (*)(const char*);
    using ObjectUnref = void (*)(void*);
    InitCheck initCheck = nullptr;
    FactoryFind factoryFind = nullptr;
    ObjectUnref objectUnref = nullptr;
    bool ready = false;

    GStreamer() {
        // Kept loaded for the rest of the run, as the player's back end keeps it.
        static QLibrary library(QStringLiteral("gstreamer-1.0"), 0);
        if (!library.load()) return;
        initCheck = reinterpret_cast<InitCheck>(library.resolve("gst_init_check"));
        factoryFind = reinterpret_cast<FactoryFind>(library.resolve("gst_element_factory_find"));
        objectUnref = reinterpret_cast<ObjectUnref>(library.resolve("gst_object_unref"));
        ready = initCheck && factoryFind && objectUnref && initCheck(nullptr, nullptr, nullptr);
    }
};

const GStreamer& gstreamer() {
    static const GStreamer g;
    return g;
}

} // namespace

const QStringList& moviePlayerElements() {
    static const QStringList elements{
        QStringLiteral("playbin"),    QStringLiteral("souphttpsrc"), QStringLiteral("qtdemux"),
        QStringLiteral("rtspsrc"),    QStringLiteral("avdec_h264"),  QStringLiteral("avdec_aac")};
    return elements;
}

const QStringList& windowsMediaElements() {
    static const QStringList elements{QStringLiteral("asfdemux"), QStringLiteral("avdec_wmv3"),
                                      QStringLiteral("avdec_wmav2"), QStringLiteral("mmssrc")};
    return elements;
}

bool hasElement(const QString& name) {
    if (g_check) return g_check(name);
    const GStreamer& g = gstreamer();
    if (!g.ready || name.isEmpty()) return false;
    void* factory = g.factoryFind(name.toUtf8().constData());
    if (!factory) return false;
    g.objectUnref(factory);
    return true;
}

QStringList missingElements(const QStringList& elements) {
    QStringList missing;
    for (const QString& e : elements)
        if (!hasElement(e)) missing << e;
    return missing;
}

void setElementCheckForTesting(std::function<bool(const QString&)> check) {
    g_check = std::move(check);
}

} // namespace mediabackend
