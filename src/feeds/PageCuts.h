#pragma once
// The page-wide cuts of the extraction scripts over one page, with one line-joined and
// one case-folded copy of the page made once and searched many times.
//
// Every cut gives exactly what the HTML helpers of modUsefulFunctions give for the same
// page with an empty line end (tests hold the two side by side); only the work differs:
// the helpers fold letter case at every comparison and copy every piece, these search
// the folded copy case-sensitively and copy only what they return.

#include <QString>
#include <QStringList>

namespace feeds {

class PageCuts {
public:
    // `page` as it stands; line endings are removed here, once.
    explicit PageCuts(const QString& page);

    // The page with every line ending removed (what the helpers search).
    const QString& joined() const { return m_joined; }

    // extractHTMLTag(page, tagName, -1, "").
    QStringList tagElements(const QString& tagName) const;
    // extractHTMLTagSingle(page, tagName, "").
    QStringList tagOpenings(const QString& tagName) const;
    // A tag name's markers as written and folded, made once for many texts.
    struct Markers {
        explicit Markers(const QString& tagName);
        QString open, close, openF, closeF;
    };
    // The first entry of tagElements and of tagOpenings, "" when there is none; found
    // without cutting the rest of the text.
    QString firstTagElement(const Markers& tag) const;
    QString firstTagOpening(const Markers& tag) const;
    // extractHTMLTag(page, tagName, 0, "").value(0): the first piece that holds a closing
    // marker, cut at it.
    QString firstClosedPiece(const Markers& tag) const;
    // extractHTMLTagValue(page, attribute, "").
    QString attributeValue(const QString& attribute) const;
    // Whether the text holds a needle already folded with fold().
    bool containsFolded(const QString& foldedNeedle) const { return find(foldedNeedle, 0) >= 0; }
    // fw::replaceAll(text, find, with), for `find` already folded as `foldedFind`; the
    // text is not copied when it does not hold it.
    static QString replaceAll(const QString& text, const QString& find, const QString& foldedFind,
                              const QString& with);
    // extractHTMLTagText(text, ""), without a copy per piece.
    static QString tagText(const QString& text);
    // extractHTMLBetween(page, markers, "").
    QStringList between(const QString& markers) const;
    // extractHTMLSourceBetween(page, markers, "").
    QString lastBetween(const QString& markers) const;

    // The text with every character folded as the case-insensitive comparisons of the
    // program fold it, position for position.
    static QString fold(const QString& text);

private:
    qsizetype find(const QString& foldedNeedle, qsizetype from) const;
    qsizetype closePiece(QString& element, qsizetype from, qsizetype end, qsizetype c,
                         const Markers& tag) const;

    QString m_joined;
    QString m_folded;
};

} // namespace feeds
