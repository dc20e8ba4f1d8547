#pragma once
// Resource items: the pictures and texts of the application package's Resources
// folder, each reached through an accessor named after the item. A picture is loaded
// on first use and kept; one that is missing (or is no picture) is looked for again at
// the next call. A text is read once, at its first call, and kept (empty when it could
// not be read). Callers share the cached objects.
//
// Masks follow the classic convention: a grey-level picture, black where the icon is
// opaque and white where it is transparent, drawn from the icon's top left corner.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

namespace ResourceItems {

// A loaded picture, shared by every caller; null when there is none.
using Picture = std::shared_ptr<const QImage>;

// Finalisation pass: releases the kept texts.
void releaseTexts();

// Tests: take the files from `folder` instead of the Resources folder (an empty
// text restores it), and forget every cached item.
void setFolderForTesting(const QString& folder);
void resetForTesting();

} // namespace ResourceItems

// The items are global accessors, called wherever a picture or text is needed.

// Pictures.
ResourceItems::Picture programsplash();
ResourceItems::Picture programbanner();
ResourceItems::Picture v_1_0907();
ResourceItems::Picture v_1_0709();
ResourceItems::Picture v_1_0608();
ResourceItems::Picture v_1_0610();
ResourceItems::Picture v_1_0609();
ResourceItems::Picture v_1_0809();
ResourceItems::Picture v_1_0904();
ResourceItems::Picture SymbolInformation();
ResourceItems::Picture SymbolHelp();
ResourceItems::Picture v_1_0413();
ResourceItems::Picture v_1_09074();
ResourceItems::Picture v_1_07071();

// Pictures with a mask (the mask applied once, when the picture loads).
ResourceItems::Picture v_1_0103();
ResourceItems::Picture allcontent32();
ResourceItems::Picture little_tv_32();
ResourceItems::Picture VIDEOCHAT_7();
ResourceItems::Picture Video();
ResourceItems::Picture Music();
ResourceItems::Picture v_1_0605();
ResourceItems::Picture v_1_05013();
ResourceItems::Picture v_1_0805();
ResourceItems::Picture v_1_09041();
ResourceItems::Picture v_1_0903();
ResourceItems::Picture v_1_06102();
ResourceItems::Picture v_1_03081();
ResourceItems::Picture v_1_03083();
ResourceItems::Picture v_1_05011();
ResourceItems::Picture v_1_0501BW();
ResourceItems::Picture v_1_07072();
ResourceItems::Picture v_1_0707active();

// The mask pictures.
ResourceItems::Picture v_1_0103Mask();
ResourceItems::Picture allcontent32Mask();
ResourceItems::Picture little_tv_32Mask();
ResourceItems::Picture VIDEOCHAT_7Mask();
ResourceItems::Picture VideoMask();
ResourceItems::Picture MusicMask();
ResourceItems::Picture v_1_0605Mask();
ResourceItems::Picture v_1_0501Mask2();
ResourceItems::Picture v_1_0805Mask();
ResourceItems::Picture v_1_0904Mask();
ResourceItems::Picture v_1_0903Mask();
ResourceItems::Picture v_1_0610Mask1();
ResourceItems::Picture v_1_0308Mask1();
ResourceItems::Picture v_1_0308Mask2();
ResourceItems::Picture v_1_0501Mask1();
ResourceItems::Picture v_1_0707Mask2();

// Texts (UTF-8 files).
QString installagreement();
QString Localization();
QString LocalizationGlobal();
QString HelpEN();
// The seed channel database: the file's bytes, unconverted.
QByteArray TV();
