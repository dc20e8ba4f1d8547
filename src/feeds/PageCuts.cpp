#include "feeds/PageCuts.h"

#include "platform/Text.h"

#include <QStringView>

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace feeds {

namespace {

inline void tell(const Meter& meter, qsizetype chars) {
    if (chars > 0) meter(chars);
}

// Where `c` next occurs in `text` at or after `from`, or -1.
qsizetype charIn(QStringView text, QChar c, qsizetype from, const Meter& meter) {
    for (qsizetype window = qMax<qsizetype>(from, 0); window < text.size();) {
        const qsizetype end = std::min(text.size(), window + kMeterSlice);
        const qsizetype at = text.left(end).indexOf(c, window);
        if (at >= 0) {
            tell(meter, at + 1 - window);
            return at;
        }
        tell(meter, end - window);
        window = end;
    }
    return -1;
}

// The page without line endings (CR LF, LF and CR), as the helpers join it.
QString withoutLineEnds(const QString& text, const Meter& meter) {
    const qsizetype n = text.size();
    QString out;
    QChar* to = nullptr;
    qsizetype k = 0;
    for (qsizetype from = 0; from < n;) {
        const qsizetype end = std::min(n, from + kMeterSlice);
        const QStringView slice = QStringView(text).mid(from, end - from);
        if (!to && (slice.contains(QLatin1Char('\n')) || slice.contains(QLatin1Char('\r')))) {
            out = QString(n, Qt::Uninitialized);
            to = out.data();
            std::copy(text.constData(), text.constData() + from, to);
            k = from;
        }
        if (to)
            for (const QChar c : slice)
                if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) to[k++] = c;
        tell(meter, end - from);
        from = end;
    }
    if (!to) return text;
    out.truncate(k);
    return out;
}

const QString kGreater = QStringLiteral(">");

} // namespace

// One folding rule for the whole program: the helpers' case-insensitive search folds
// the same way, so cuts on the folded copy find exactly what the helpers find.
QString PageCuts::fold(const QString& text, const Meter& meter) {
    const qsizetype n = text.size();
    if (n <= kMeterSlice) {
        tell(meter, n);
        return fw::foldCase(text);
    }
    QString out;
    out.reserve(n);
    bool changed = false;
    for (qsizetype from = 0; from < n;) {
        qsizetype end = std::min(n, from + kMeterSlice);
        // A surrogate pair folds as one character: never cut between its halves.
        if (end < n && text.at(end).isLowSurrogate() && text.at(end - 1).isHighSurrogate()) --end;
        const QString piece = text.mid(from, end - from);
        const QString folded = fw::foldCase(piece);
        changed = changed || folded.constData() != piece.constData();
        out += folded;
        tell(meter, end - from);
        from = end;
    }
    return changed ? out : text;
}

PageCuts::PageCuts(const QString& page, const Meter& meter)
    : m_joined(withoutLineEnds(page, meter)), m_folded(fold(m_joined, meter)) {}

qsizetype PageCuts::find(const QString& foldedNeedle, qsizetype from, const Meter& meter) const {
    const qsizetype m = foldedNeedle.size();
    const qsizetype n = m_folded.size();
    if (from < 0) from = 0;
    if (m == 0) return from <= n ? from : -1;
    if (m == 1) return charIn(m_folded, foldedNeedle.at(0), from, meter);
    const char16_t* h = reinterpret_cast<const char16_t*>(m_folded.constData());
    const char16_t* p = reinterpret_cast<const char16_t*>(foldedNeedle.constData());
    const auto matchesAt = [&](qsizetype at) {
        return std::memcmp(h + at + 2, p + 2, std::size_t(m - 2) * sizeof(char16_t)) == 0;
    };
    // Slice by slice, so that the meter hears of a long walk as it goes.
    for (qsizetype at = from; at + m <= n;) {
        const qsizetype window = at;
        const qsizetype stop = std::min(n, window + kMeterSlice);
#if defined(__SSE2__)
        // Markers begin with "<", which pages are full of: test the first two characters
        // of eight positions at once, and compare the rest only where both fit.
        const __m128i first = _mm_set1_epi16(short(p[0]));
        const __m128i second = _mm_set1_epi16(short(p[1]));
        for (; at + 9 <= n && at < stop; at += 8) {
            const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + at));
            const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + at + 1));
            unsigned mask = unsigned(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi16(a0, first), _mm_cmpeq_epi16(a1, second))));
            while (mask) {
                const int bit = __builtin_ctz(mask);
                const qsizetype pos = at + bit / 2;
                if (pos + m > n) {
                    tell(meter, n - window);
                    return -1;
                }
                if (matchesAt(pos)) {
                    tell(meter, pos + m - window);
                    return pos;
                }
                mask &= ~(3u << bit);
            }
        }
#endif
        for (; at + m <= n && at < stop; ++at) {
            if (h[at] == p[0] && h[at + 1] == p[1] && matchesAt(at)) {
                tell(meter, at + m - window);
                return at;
            }
        }
        tell(meter, at - window);
    }
    return -1;
}

qsizetype PageCuts::closePiece(QString& element, qsizetype from, qsizetype end, qsizetype c,
                               const Markers& tag, const Meter& meter) const {
    // The piece [from, end) up to its last closing marker, each written as the caller
    // spelled it; `c` is its first. Gives the next closing marker after the piece's last.
    while (c >= 0 && c + tag.closeF.size() <= end) {
        element += QStringView(m_joined).mid(from, c - from);
        element += tag.close;
        tell(meter, c - from + tag.close.size());
        from = c + tag.closeF.size();
        c = find(tag.closeF, from, meter);
    }
    return c;
}

QStringList PageCuts::tagElements(const QString& tagName, const Meter& meter, qsizetype maxItems) const {
    const Markers tag(tagName);
    const QString &open = tag.open, &closeF = tag.closeF, &openF = tag.openF;
    QStringList result;
    if (m_joined.isEmpty()) return result;

    // Pieces run from after one opening marker to the next one (or the end). An element
    // gathers pieces until one holds a closing marker, and ends at that piece's last
    // one; the markers in it are written as the caller spelled them.
    qsizetype at = find(openF, 0, meter);
    QString current = open;
    // The next closing marker at or after the piece's start; pieces move forward, so
    // it is looked for again only once they pass it (the whole cut stays linear).
    qsizetype c = -1;
    bool noMoreCloses = false;
    while (at >= 0 && result.size() < maxItems) {
        const qsizetype start = at + openF.size();
        const qsizetype next = find(openF, start, meter);
        const qsizetype end = next < 0 ? m_joined.size() : next;
        if (!noMoreCloses && c < start) {
            c = find(closeF, start, meter);
            noMoreCloses = c < 0;
        }
        if (c >= 0 && c + closeF.size() <= end) {
            c = closePiece(current, start, end, c, tag, meter);
            noMoreCloses = c < 0;
            result << current;
            current = open;
        } else {
            current += QStringView(m_joined).mid(start, end - start);
            if (next >= 0) current += open;
            tell(meter, end - start + open.size());
        }
        at = next;
    }
    return result;
}

QStringList PageCuts::tagOpenings(const QString& tagName, const Meter& meter, qsizetype maxItems) const {
    const QString open = QLatin1Char('<') + tagName;
    const QString openF = fold(open);
    QStringList result;
    qsizetype at = find(openF, 0, meter);
    qsizetype gt = -2; // the next ">" at or after the piece's start (-1: none left)
    while (at >= 0 && result.size() < maxItems) {
        const qsizetype start = at + openF.size();
        const qsizetype next = find(openF, start, meter);
        const qsizetype end = next < 0 ? m_joined.size() : next;
        if (gt != -1 && gt < start) gt = find(kGreater, start, meter);
        if (gt >= 0 && gt < end) {
            result << open + m_joined.mid(start, gt + 1 - start);
            tell(meter, gt + 1 - start);
        }
        at = next;
    }
    return result;
}

PageCuts::Markers::Markers(const QString& tagName)
    : open(QLatin1Char('<') + tagName), close(QLatin1String("</") + tagName + QLatin1Char('>')),
      openF(fold(open)), closeF(fold(close)) {}

QString PageCuts::firstTagElement(const Markers& tag, const Meter& meter) const {
    const QString &open = tag.open, &openF = tag.openF, &closeF = tag.closeF;
    QString current = open;
    qsizetype c = -1;
    for (qsizetype at = find(openF, 0, meter); at >= 0;) {
        const qsizetype start = at + openF.size();
        const qsizetype next = find(openF, start, meter);
        const qsizetype end = next < 0 ? m_joined.size() : next;
        if (c < start) {
            c = find(closeF, start, meter);
            if (c < 0) return {}; // no element closes
        }
        if (c + closeF.size() <= end) {
            closePiece(current, start, end, c, tag, meter);
            return current;
        }
        current += QStringView(m_joined).mid(start, end - start);
        current += open;
        tell(meter, end - start + open.size());
        at = next;
    }
    return {};
}

QString PageCuts::firstTagOpening(const Markers& tag, const Meter& meter) const {
    const QString &open = tag.open, &openF = tag.openF;
    qsizetype gt = -2; // the next ">" at or after the piece's start, kept across openings
    for (qsizetype at = find(openF, 0, meter); at >= 0;) {
        const qsizetype start = at + openF.size();
        const qsizetype next = find(openF, start, meter);
        const qsizetype end = next < 0 ? m_joined.size() : next;
        if (gt < start) gt = find(kGreater, start, meter);
        if (gt < 0) return {};
        if (gt < end) return open + m_joined.mid(start, gt + 1 - start);
        at = next;
    }
    return {};
}

QString PageCuts::firstClosedPiece(const Markers& tag, const Meter& meter) const {
    const QString &open = tag.open, &close = tag.close, &openF = tag.openF, &closeF = tag.closeF;
    qsizetype c = -2; // the next closing marker at or after the piece's start, kept across openings
    for (qsizetype at = find(openF, 0, meter); at >= 0;) {
        const qsizetype start = at + openF.size();
        const qsizetype next = find(openF, start, meter);
        const qsizetype end = next < 0 ? m_joined.size() : next;
        if (c < start) c = find(closeF, start, meter);
        if (c < 0) return {};
        if (c + closeF.size() <= end) return open + m_joined.mid(start, c - start) + close;
        at = next;
    }
    return {};
}

QString PageCuts::attributeValue(const QString& attribute, const Meter& meter) const {
    const QString keyF = fold(attribute + QLatin1Char('='));
    const qsizetype first = find(keyF, 0, meter);
    if (first < 0) return {};
    // The text after the first "name=" up to the second one (or the end).
    const qsizetype start = first + keyF.size();
    const qsizetype second = find(keyF, start, meter);
    const QStringView r = QStringView(m_joined).mid(start, (second < 0 ? m_joined.size() : second) - start);
    if (r.isEmpty()) return {};
    const QChar q = r.at(0);
    QStringView value;
    if (q == QLatin1Char('"') || q == QLatin1Char('\'')) {
        const QStringView inside = r.mid(1);
        const qsizetype end = charIn(inside, q, 0, meter);
        value = end < 0 ? inside : inside.left(end);
    } else {
        const qsizetype blank = charIn(r, QLatin1Char(' '), 0, meter);
        value = blank < 0 ? r : r.left(blank);
    }
    return value.trimmed().toString();
}

void PageCuts::walkBetween(const QString& markers, const Meter& meter,
                           const std::function<bool(qsizetype, qsizetype)>& found) const {
    const QStringList parts = fw::split(markers, QStringLiteral(","));
    const QString a = parts.value(0), b = parts.value(1);
    if (a.isEmpty() || b.isEmpty()) return;
    const QString aF = fold(a), bF = fold(b);
    qsizetype at = find(aF, 0, meter);
    qsizetype close = -2; // the next B at or after the piece's start (-1: none left)
    while (at >= 0) {
        const qsizetype start = at + aF.size();
        const qsizetype next = find(aF, start, meter);
        const qsizetype end = next < 0 ? m_joined.size() : next;
        if (close != -1 && close < start) close = find(bF, start, meter);
        if (close >= 0 && close + bF.size() <= end && !found(start, close)) return;
        at = next;
    }
}

QStringList PageCuts::between(const QString& markers, const Meter& meter, qsizetype maxItems) const {
    QStringList result;
    if (maxItems <= 0) return result;
    walkBetween(markers, meter, [&](qsizetype start, qsizetype end) {
        result << m_joined.mid(start, end - start);
        tell(meter, end - start);
        return result.size() < maxItems;
    });
    return result;
}

QString PageCuts::lastBetween(const QString& markers, const Meter& meter) const {
    // Only the last one is kept: a page of a million short texts holds one.
    qsizetype from = -1, to = -1;
    walkBetween(markers, meter, [&](qsizetype start, qsizetype end) {
        from = start;
        to = end;
        return true;
    });
    return from < 0 ? QString() : m_joined.mid(from, to - from);
}

qsizetype PageCuts::indexIn(QStringView text, const fw::CaseFinder& finder, qsizetype from,
                            const Meter& meter) {
    const qsizetype n = text.size(), m = finder.size();
    if (from < 0) from = 0;
    if (from > n) return -1;
    if (m == 0) return from;
    // Occurrences that begin in one slice are looked for in that slice and the
    // characters the sought text reaches past it.
    for (qsizetype window = from; window + m <= n; window += kMeterSlice) {
        const qsizetype stop = std::min(n, window + kMeterSlice + m - 1);
        const qsizetype at = finder.indexIn(text.left(stop), window);
        if (at >= 0) {
            tell(meter, at + m - window);
            return at;
        }
        tell(meter, stop - window);
    }
    return -1;
}

std::optional<QString> PageCuts::replaceAll(const QString& text, const QString& find, const QString& with,
                                            qsizetype maxSize, const Meter& meter) {
    const qsizetype n = text.size(), m = find.size();
    if (m == 0 || m > n) return n <= maxSize ? std::optional<QString>(text) : std::nullopt;
    // Occurrences are looked for in the folded text (folding keeps every position), so
    // each costs a quick look and a copy, however densely they stand.
    const QString folded = fold(text, meter);
    const QString needle = fw::foldCase(find);
    const char16_t* f = reinterpret_cast<const char16_t*>(folded.constData());
    const char16_t* p = reinterpret_cast<const char16_t*>(needle.constData());
    const qsizetype last = n - m; // the last position an occurrence can start at
    std::optional<fw::CaseFinder> longNeedle;
    if (m > 16) longNeedle.emplace(find); // a short one is compared directly; a long one is never dense
    const auto next = [&](qsizetype at) -> qsizetype {
        if (longNeedle) return longNeedle->indexInFolded(folded, at);
        while (at <= last) {
            // A few units by hand (occurrences may stand side by side), then the fast scan.
            const qsizetype near = qMin(last + 1, at + 8);
            while (at < near && f[at] != p[0]) ++at;
            if (at == near) {
                if (at > last) return -1;
                at = QStringView(folded).indexOf(QChar(p[0]), at);
                if (at < 0 || at > last) return -1;
            }
            if (std::equal(p + 1, p + m, f + at + 1)) return at;
            ++at;
        }
        return -1;
    };
    // The fold was the walk, and each copy of the text between occurrences is no longer
    // than it: only what is put in is counted besides.
    qsizetype at = next(0);
    if (at < 0) return n <= maxSize ? std::optional<QString>(text) : std::nullopt;
    QString out;
    QChar* o = nullptr;
    qsizetype k = 0, room = 0;
    const auto reserve = [&](qsizetype count) {
        if (k + count > maxSize) return false;
        if (k + count > room) {
            room = qMin(maxSize, qMax(2 * room, qMax(k + count, n + with.size())));
            out.resize(room);
            o = out.data();
        }
        return true;
    };
    const QChar* t = text.constData();
    const QChar* w = with.constData();
    const qsizetype ws = with.size();
    qsizetype from = 0;
    for (; at >= 0; at = next(from)) {
        const qsizetype gap = at - from;
        if (!reserve(gap + ws)) return std::nullopt;
        std::copy(t + from, t + at, o + k);
        std::copy(w, w + ws, o + k + gap);
        k += gap + ws;
        meter(ws);
        from = at + m;
    }
    if (!reserve(n - from)) return std::nullopt;
    std::copy(t + from, t + n, o + k);
    k += n - from;
    out.truncate(k);
    return out;
}

QStringList PageCuts::split(const QString& text, const QString& separator, const Meter& meter,
                            qsizetype maxItems) {
    if (text.isEmpty() || maxItems <= 0) return {};
    if (separator.isEmpty()) return {text};
    const fw::CaseFinder finder(separator);
    QStringList pieces;
    qsizetype pos = 0;
    for (qsizetype at = indexIn(text, finder, 0, meter); at >= 0; at = indexIn(text, finder, pos, meter)) {
        pieces << text.mid(pos, at - pos);
        tell(meter, at - pos);
        pos = at + finder.size();
        if (pieces.size() == maxItems) return pieces;
    }
    pieces << text.mid(pos);
    tell(meter, text.size() - pos);
    return pieces;
}

QStringList PageCuts::splitLines(const QString& text, const Meter& meter, qsizetype maxItems) {
    QStringList pieces;
    if (maxItems <= 0) return pieces;
    const QChar* t = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0, told = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            pieces << text.mid(start, i - start);
            if (pieces.size() == maxItems) return pieces;
            if (c == QLatin1Char('\r') && i + 1 < n && t[i + 1] == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
        if (i - told >= kMeterSlice) {
            tell(meter, i - told);
            told = i;
        }
    }
    pieces << text.mid(start);
    tell(meter, n - told);
    return pieces;
}

QString PageCuts::tagText(const QString& text, const Meter& meter) {
    const QString source = withoutLineEnds(text, meter);
    // The pieces between "<"s, but the first and the last: each gives its text between
    // its first and second ">" (or after its first, or all of it without one).
    const QStringView s(source);
    qsizetype lt = charIn(s, QLatin1Char('<'), 0, meter);
    if (lt < 0) return {};
    QString joined;
    for (;;) {
        const qsizetype start = lt + 1;
        const qsizetype next = charIn(s, QLatin1Char('<'), start, meter);
        if (next < 0) break; // the last piece gives nothing
        const QStringView piece = s.mid(start, next - start);
        const qsizetype first = piece.indexOf(QLatin1Char('>'));
        const qsizetype before = joined.size();
        if (first < 0) {
            joined += piece;
        } else {
            const qsizetype second = piece.indexOf(QLatin1Char('>'), first + 1);
            joined += second < 0 ? piece.mid(first + 1) : piece.mid(first + 1, second - first - 1);
        }
        // The piece was walked once more for its ">"s.
        tell(meter, piece.size() + joined.size() - before);
        lt = next;
    }
    return joined.trimmed();
}

} // namespace feeds
