#pragma once
// The page-wide cuts of the extraction scripts over one page, with one line-joined and
// one case-folded copy of the page made once and searched many times.
//
// Every cut gives exactly what the HTML helpers of modUsefulFunctions give for the same
// page with an empty line end (tests hold the two side by side); only the work differs:
// the helpers fold letter case at every comparison and copy every piece, these search
// the folded copy case-sensitively and copy only what they return.
//
// Pages come from outside, so every cut is linear in its text: a search that passes an
// opening marker remembers what it found beyond it for the next opening. Each cut tells
// a meter, when given one, of the characters it walks and makes, at least once for every
// kMeterSlice of them.

#include "platform/Text.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <optional>

namespace feeds {

inline constexpr qsizetype kMeterSlice = 64 * 1024;

// Counts the characters the cuts walk and make, and passes them on in slices of about
// kMeterSlice: counting costs an addition, and the one it passes them to runs once a
// slice. That one may throw to end the cut (nothing here needs more than unwinding). An
// empty meter passes nothing on.
class Meter {
public:
    Meter() = default;
    explicit Meter(std::function<void(qsizetype)> slice) : m_slice(std::move(slice)) {}
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;

    void operator()(qsizetype chars) const {
        m_pending += chars;
        if (m_pending >= kMeterSlice) flush();
    }
    // Passes on what was counted since the last slice.
    void flush() const {
        const qsizetype n = m_pending;
        m_pending = 0;
        if (n > 0 && m_slice) m_slice(n);
    }

private:
    std::function<void(qsizetype)> m_slice;
    mutable qsizetype m_pending = 0;
};

class PageCuts {
public:
    // `page` as it stands; line endings are removed here, once.
    explicit PageCuts(const QString& page, const Meter& meter = {});

    // The page with every line ending removed (what the helpers search).
    const QString& joined() const { return m_joined; }

    // The lists that cuts make end after `maxItems` entries: a caller that keeps no more
    // never holds more.
    static constexpr qsizetype kAll = std::numeric_limits<qsizetype>::max();

    // extractHTMLTag(page, tagName, -1, "").
    QStringList tagElements(const QString& tagName, const Meter& meter = {}, qsizetype maxItems = kAll) const;
    // extractHTMLTagSingle(page, tagName, "").
    QStringList tagOpenings(const QString& tagName, const Meter& meter = {}, qsizetype maxItems = kAll) const;
    // A tag name's markers as written and folded, made once for many texts.
    struct Markers {
        explicit Markers(const QString& tagName);
        QString open, close, openF, closeF;
    };
    // The first entry of tagElements and of tagOpenings, "" when there is none; found
    // without cutting the rest of the text.
    QString firstTagElement(const Markers& tag, const Meter& meter = {}) const;
    QString firstTagOpening(const Markers& tag, const Meter& meter = {}) const;
    // extractHTMLTag(page, tagName, 0, "").value(0): the first piece that holds a closing
    // marker, cut at it.
    QString firstClosedPiece(const Markers& tag, const Meter& meter = {}) const;
    // extractHTMLTagValue(page, attribute, "").
    QString attributeValue(const QString& attribute, const Meter& meter = {}) const;
    // extractHTMLBetween(page, markers, "").
    QStringList between(const QString& markers, const Meter& meter = {}, qsizetype maxItems = kAll) const;
    // extractHTMLSourceBetween(page, markers, "").
    QString lastBetween(const QString& markers, const Meter& meter = {}) const;

    // --- Texts searched once ------------------------------------------------------

    // fw::indexOf(text, find, from) for `find` prepared as `finder`.
    static qsizetype indexIn(QStringView text, const fw::CaseFinder& finder, qsizetype from,
                             const Meter& meter = {});
    // fw::replaceAll(text, find, with); the text is not copied when it does not hold
    // `find`. None when the result would be longer than `maxSize` (then it is not made).
    // The meter hears of the walk and of what is put in, not of the text left as it was.
    static std::optional<QString> replaceAll(const QString& text, const QString& find, const QString& with,
                                             qsizetype maxSize, const Meter& meter = {});
    // fw::split(text, separator).
    static QStringList split(const QString& text, const QString& separator, const Meter& meter = {},
                             qsizetype maxItems = kAll);
    // The text cut at every line break (CR LF, CR or LF).
    static QStringList splitLines(const QString& text, const Meter& meter = {}, qsizetype maxItems = kAll);
    // extractHTMLTagText(text, ""), without a copy per piece.
    static QString tagText(const QString& text, const Meter& meter = {});

    // The text with every character folded as the case-insensitive comparisons of the
    // program fold it, position for position.
    static QString fold(const QString& text, const Meter& meter = {});

private:
    qsizetype find(const QString& foldedNeedle, qsizetype from, const Meter& meter) const;
    qsizetype closePiece(QString& element, qsizetype from, qsizetype end, qsizetype c,
                         const Markers& tag, const Meter& meter) const;
    // Calls `found` with the start and end of every text between; it returns false to stop.
    void walkBetween(const QString& markers, const Meter& meter,
                     const std::function<bool(qsizetype, qsizetype)>& found) const;

    QString m_joined;
    QString m_folded;
};

} // namespace feeds
