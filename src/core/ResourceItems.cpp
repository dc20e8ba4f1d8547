#include "core/ResourceItems.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <vector>

namespace ResourceItems {

namespace {

QString g_testFolder;

QString folder() { return g_testFolder.isEmpty() ? fw::resourcesFolder() : g_testFolder; }

struct PictureSlot;
std::vector<PictureSlot*>& pictureSlots() {
    static std::vector<PictureSlot*> slots;
    return slots;
}

struct PictureSlot {
    PictureSlot(const char* f, Picture (*m)() = nullptr) : file(QString::fromUtf8(f)), mask(m) {
        pictureSlots().push_back(this);
    }
    QString file;
    Picture (*mask)(); // the mask item, for a picture with a mask
    Picture cache;
};

struct TextSlot;
std::vector<TextSlot*>& textSlots() {
    static std::vector<TextSlot*> slots;
    return slots;
}

struct TextSlot {
    explicit TextSlot(const char* f) : file(QString::fromUtf8(f)) { textSlots().push_back(this); }
    QString file;
    bool tried = false;
    QByteArray bytes;
    QString text;
};

// The picture with the mask item's picture as its transparency: the picture's own
// mask (from its alpha, opaque as black) with the mask picture drawn over it from the
// top left corner at its own size; black stays opaque, white becomes transparent.
QImage applyMask(const QImage& picture, const Picture& maskPicture) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    if (!maskPicture || maskPicture->isNull()) return out;
    QImage mask(out.size(), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(out.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int g = 255 - qAlpha(src[x]);
            dst[x] = qRgb(g, g, g);
        }
    }
    {
        QPainter painter(&mask);
        painter.drawImage(QPoint(0, 0), *maskPicture);
    }
    for (int y = 0; y < out.height(); ++y) {
        QRgb* px = reinterpret_cast<QRgb*>(out.scanLine(y));
        const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < out.width(); ++x)
            px[x] = qRgba(qRed(px[x]), qGreen(px[x]), qBlue(px[x]), 255 - qGray(m[x]));
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Picture load(PictureSlot& slot) {
    if (slot.cache) return slot.cache;
    const QString dir = folder();
    if (dir.isEmpty()) return {};
    QImage image;
    if (!image.load(QDir(dir).filePath(slot.file))) return {}; // missing or no picture: retried later
    if (slot.mask) image = applyMask(image, slot.mask());
    slot.cache = std::make_shared<const QImage>(std::move(image));
    return slot.cache;
}

TextSlot& read(TextSlot& slot) {
    if (slot.tried) return slot;
    slot.tried = true; // a failed read is not repeated
    const QString dir = folder();
    if (dir.isEmpty() || !QDir(dir).exists()) return slot;
    QFile file(QDir(dir).filePath(slot.file));
    if (file.open(QIODevice::ReadOnly)) {
        slot.bytes = file.readAll();
        file.close();
        slot.text = QString::fromUtf8(slot.bytes);
    }
    return slot;
}

} // namespace

void releaseTexts() {
    for (TextSlot* slot : textSlots()) {
        // Released texts are read again should they be asked for once more.
        slot->tried = false;
        slot->bytes.clear();
        slot->text.clear();
    }
}

void setFolderForTesting(const QString& f) { g_testFolder = f; }

void resetForTesting() {
    for (PictureSlot* slot : pictureSlots()) slot->cache.reset();
    for (TextSlot* slot : textSlots()) {
        slot->tried = false;
        slot->bytes.clear();
        slot->text.clear();
    }
}

} // namespace ResourceItems

using ResourceItems::Picture;
using ResourceItems::PictureSlot;
using ResourceItems::TextSlot;

// Each item's slot is made (and registered) at its first call.
#define ZV_PICTURE(name, file)                                                              \
    Picture name() {                                                                        \
        static PictureSlot slot{file};                                                      \
        return ResourceItems::load(slot);                                                   \
    }
#define ZV_MASKED(name, file, maskItem)                                                     \
    Picture name() {                                                                        \
        static PictureSlot slot{file, &maskItem};                                           \
        return ResourceItems::load(slot);                                                   \
    }
#define ZV_TEXT(name, file)                                                                 \
    QString name() {                                                                        \
        static TextSlot slot{file};                                                         \
        return ResourceItems::read(slot).text;                                              \
    }

// Pictures.
ZV_PICTURE(programsplash, "programsplash.jpg")
ZV_PICTURE(programbanner, "programbanner.jpg")
ZV_PICTURE(v_1_0907, "v_1_0907.png")
ZV_PICTURE(v_1_0709, "v_1_0709.png")
ZV_PICTURE(v_1_0608, "v_1_0608.png")
ZV_PICTURE(v_1_0610, "v_1_0610.png")
ZV_PICTURE(v_1_0609, "v_1_0609.png")
ZV_PICTURE(v_1_0809, "v_1_0809.png")
ZV_PICTURE(v_1_0904, "v_1_0904.png")
ZV_PICTURE(SymbolInformation, "Symbol-Information.png")
ZV_PICTURE(SymbolHelp, "Symbol-Help.png")
ZV_PICTURE(v_1_0413, "v_1_0413.png")
ZV_PICTURE(v_1_09074, "v_1_09074.png")
ZV_PICTURE(v_1_07071, "v_1_07071.png")

// Mask pictures.
ZV_PICTURE(v_1_0103Mask, "v_1_0103Mask.png")
ZV_PICTURE(allcontent32Mask, "allcontent32Mask.png")
ZV_PICTURE(little_tv_32Mask, "little_tv_32Mask.png")
ZV_PICTURE(VIDEOCHAT_7Mask, "VIDEO CHAT_7Mask.png")
ZV_PICTURE(VideoMask, "VideoMask.png")
ZV_PICTURE(MusicMask, "MusicMask.png")
ZV_PICTURE(v_1_0605Mask, "v_1_0605Mask.png")
ZV_PICTURE(v_1_0501Mask2, "v_1_0501Mask2.png")
ZV_PICTURE(v_1_0805Mask, "v_1_0805Mask.png")
ZV_PICTURE(v_1_0904Mask, "v_1_0904Mask.png")
ZV_PICTURE(v_1_0903Mask, "v_1_0903Mask.png")
ZV_PICTURE(v_1_0610Mask1, "v_1_0610Mask1.png")
ZV_PICTURE(v_1_0308Mask1, "v_1_0308Mask1.png")
ZV_PICTURE(v_1_0308Mask2, "v_1_0308Mask2.png")
ZV_PICTURE(v_1_0501Mask1, "v_1_0501Mask1.png")
ZV_PICTURE(v_1_0707Mask2, "v_1_0707Mask2.png")

// Pictures with a mask.
ZV_MASKED(v_1_0103, "v_1_0103.png", v_1_0103Mask)
ZV_MASKED(allcontent32, "allcontent32.png", allcontent32Mask)
ZV_MASKED(little_tv_32, "little_tv_32.png", little_tv_32Mask)
ZV_MASKED(VIDEOCHAT_7, "VIDEO CHAT_7.png", VIDEOCHAT_7Mask)
ZV_MASKED(Video, "Video.png", VideoMask)
ZV_MASKED(Music, "Music.png", MusicMask)
ZV_MASKED(v_1_0605, "v_1_0605.png", v_1_0605Mask)
ZV_MASKED(v_1_05013, "v_1_05013.png", v_1_0501Mask2)
ZV_MASKED(v_1_0805, "v_1_0805.png", v_1_0805Mask)
ZV_MASKED(v_1_09041, "v_1_09041.png", v_1_0904Mask)
ZV_MASKED(v_1_0903, "v_1_0903.png", v_1_0903Mask)
ZV_MASKED(v_1_06102, "v_1_06102.png", v_1_0610Mask1)
ZV_MASKED(v_1_03081, "v_1_0308.png", v_1_0308Mask1)
ZV_MASKED(v_1_03083, "v_1_03083.png", v_1_0308Mask2)
ZV_MASKED(v_1_05011, "v_1_05011.png", v_1_0501Mask1)
ZV_MASKED(v_1_0501BW, "v_1_0501BW.png", v_1_0501Mask1)
ZV_MASKED(v_1_07072, "v_1_07072.png", v_1_0707Mask2)
ZV_MASKED(v_1_0707active, "v_1_0707active.png", v_1_0707Mask2)

// Texts.
ZV_TEXT(installagreement, "installagreement.txt")
ZV_TEXT(Localization, "Localization.txt")
ZV_TEXT(LocalizationGlobal, "LocalizationGlobal.txt")
ZV_TEXT(HelpEN, "HelpEN.txt")
#undef ZV_PICTURE
#undef ZV_MASKED
#undef ZV_TEXT

QByteArray TV() {
    static TextSlot slot{"TV.txt"};
    return ResourceItems::read(slot).bytes;
}
