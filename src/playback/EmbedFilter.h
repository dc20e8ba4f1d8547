#pragma once
// The embed filter and the address correction: which snippet cut from a page is played
// (the first one free of the directory's BADFLASH entries), and its relative movie and
// data addresses made absolute. Pure forms taking the BADFLASH value; modTV's own
// functions read it from the channel database at every call.

#include <QString>
#include <QStringList>

namespace playback {

// True when the BADFLASH value is empty, the snippet is blank, or no counting entry
// (a comma-separated piece that is not blank, searched as stored) occurs in it.
bool isSnippetClean(const QString& snippet, const QString& badFlash);

// Puts a copy of the first clean, non-blank snippet at index 0 (lists of two or more,
// with a non-empty BADFLASH value); otherwise the list is unchanged.
void moveCleanSnippetFirst(QStringList& snippets, const QString& badFlash);

// The snippet with its double-quoted movie parameter value and object data address
// made absolute against `base` when they are longer than 7 characters and not http.
// The addresses are read from the snippet as it came and replaced in one walk; a result
// longer than four times the snippet and 64K characters is not made (the snippet comes
// back as it was).
QString correctSnippetAddresses(const QString& snippet, const QString& base);

// The base address of those corrections for a page address: its scheme, "://" and host,
// without what follows the host ("/", "?" or "#" and on).
QString correctionBase(const QString& pageAddress);

} // namespace playback
