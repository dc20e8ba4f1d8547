#include "platform/Text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fw {

namespace {

// The folded unit at `i`: ASCII directly, a low surrogate with the high one before it
// as one character, every other unit by the Unicode tables.
inline char16_t foldAt(const QChar* text, qsizetype i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    if (QChar::isLowSurrogate(c) && i > 0 && text[i - 1].isHighSurrogate())
        return QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(text[i - 1].unicode(), c)));
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

} // namespace

#if defined(__SSE2__)
// Pages are mostly ASCII: eight units at a time while they are. Whether the eight units
// at `in` are all ASCII; `upper` then marks those from "A" to "Z" (all bits of a lane).
inline bool asciiBlock(const char16_t* in, __m128i& v, __m128i& upper) {
    v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i nonAscii = _mm_and_si128(v, _mm_set1_epi16(short(0xFF80)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(nonAscii, _mm_setzero_si128())) != 0xFFFF) return false;
    // 'A' to 'Z': (v - 'A') below 26 as unsigned, compared signed after a bias.
    upper = _mm_cmplt_epi16(_mm_add_epi16(v, _mm_set1_epi16(short(0x8000 - 'A'))),
                            _mm_set1_epi16(short(0x8000 + 26 - 0x10000)));
    return true;
}
#endif

QString foldCase(const QString& text) {
    const QChar* source = text.constData();
    const char16_t* units = reinterpret_cast<const char16_t*>(source);
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    for (__m128i v, upper; i + 8 <= n && asciiBlock(units + i, v, upper) &&
                           _mm_movemask_epi8(upper) == 0;
         i += 8) {
    }
#endif
    while (i < n && foldAt(source, i) == units[i]) ++i;
    if (i == n) return text;
    QString folded(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    std::copy(units, units + i, out);
#if defined(__SSE2__)
    for (__m128i v, upper; i + 8 <= n && asciiBlock(units + i, v, upper); i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_add_epi16(v, _mm_and_si128(upper, _mm_set1_epi16(32))));
#endif
    for (; i < n; ++i) {
        const char16_t c = units[i];
        if (c < 0x80) out[i] = char16_t(c + ((unsigned(c) - u'A' < 26u) << 5)); // ASCII without a branch
        else out[i] = foldAt(source, i);
    }
    return folded;
}

CaseFinder::CaseFinder(QStringView needle) {
    const qsizetype m = needle.size();
    m_needle.resize(m);
    for (qsizetype i = 0; i < m; ++i) m_needle[i] = foldAt(needle.data(), i);
    m_fail.resize(m);
    if (m > 0) m_fail[0] = 0;
    qsizetype k = 0;
    for (qsizetype i = 1; i < m; ++i) {
        while (k > 0 && m_needle[i] != m_needle[k]) k = m_fail[k - 1];
        if (m_needle[i] == m_needle[k]) ++k;
        m_fail[i] = k;
    }
    if (m > 0) {
        const char16_t first = m_needle[0];
        m_plainFirst = first < 0x80 && !(first >= u'a' && first <= u'z');
        m_letterFirst = first >= u'a' && first <= u'z';
        // Besides the two ASCII forms, only KELVIN SIGN folds to "k" and LONG S to "s".
        m_letterOther = first == u'k' ? u'\u212A' : first == u's' ? u'\u017F' : u'\0';
    }
}

template <bool Folded>
qsizetype CaseFinder::search(QStringView text, qsizetype from) const {
    const qsizetype n = text.size();
    const qsizetype m = m_needle.size();
    if (from < 0) from = 0;
    if (m == 0) return from <= n ? from : -1;
    const QChar* t = text.data();
    const char16_t* p = m_needle.constData();
    const qsizetype* fail = m_fail.constData();
    const bool skip = Folded || m_plainFirst;
    qsizetype k = 0;
    const char16_t* units = reinterpret_cast<const char16_t*>(t);
    for (qsizetype i = from; i < n; ++i) {
        if (k == 0) {
            // Straight to the next unit that can start an occurrence.
            if (skip) {
                i = text.indexOf(QChar(p[0]), i);
                if (i < 0) return -1;
            } else if (m_letterFirst) {
                const char16_t first = p[0], other = m_letterOther;
                while (i < n && char16_t(units[i] | 0x20) != first && units[i] != other) ++i;
                if (i == n) return -1;
            }
        }
        const char16_t c = Folded ? t[i].unicode() : foldAt(t, i);
        while (k > 0 && p[k] != c) k = fail[k - 1];
        if (p[k] == c && ++k == m) return i - m + 1;
    }
    return -1;
}

qsizetype CaseFinder::indexIn(QStringView text, qsizetype from) const {
    return search<false>(text, from);
}

qsizetype CaseFinder::indexInFolded(QStringView folded, qsizetype from) const {
    return search<true>(folded, from);
}

qsizetype ForwardSearch::next(qsizetype from) {
    if (m_found != -2 && from >= m_from && (m_found < 0 || from <= m_found)) return m_found;
    m_from = from;
    m_found = m_folded ? m_finder.indexInFolded(m_text, from) : m_finder.indexIn(m_text, from);
    return m_found;
}

QStringList split(const QString& text, const QString& separator) {
    if (text.isEmpty()) return {};
    if (separator.isEmpty()) return {text};
    // Every piece is kept, including the empty ones that leading, trailing and adjacent
    // separators make.
    const CaseFinder finder(separator);
    QStringList pieces;
    qsizetype pos = 0;
    for (qsizetype at = finder.indexIn(text); at >= 0; at = finder.indexIn(text, pos)) {
        pieces << text.mid(pos, at - pos);
        pos = at + finder.size();
    }
    pieces << text.mid(pos);
    return pieces;
}

bool equals(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool contains(const QString& text, const QString& find) {
    return indexOf(text, find) >= 0;
}

bool startsWith(const QString& text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

bool endsWith(const QString& text, const QString& suffix) {
    return text.endsWith(suffix, Qt::CaseInsensitive);
}

qsizetype indexOf(const QString& text, const QString& find, qsizetype from) {
    if (from < 0) from = 0;
    if (from > text.size()) return -1;
    return CaseFinder(find).indexIn(text, from);
}

QString replaceAll(const QString& text, const QString& find, const QString& with) {
    if (find.isEmpty()) return text;
    return replaceAll(text, CaseFinder(find), with);
}

QString replaceAll(const QString& text, const CaseFinder& finder, const QString& with) {
    if (finder.size() == 0) return text;
    // One pass that appends: replaced text is not searched again, so "a" -> "aa" ends.
    qsizetype at = finder.indexIn(text);
    if (at < 0) return text;
    QString result;
    result.reserve(text.size());
    qsizetype pos = 0;
    for (; at >= 0; at = finder.indexIn(text, pos)) {
        result.append(QStringView(text).mid(pos, at - pos));
        result.append(with);
        pos = at + finder.size();
    }
    result.append(QStringView(text).mid(pos));
    return result;
}

QString replaceFirst(const QString& text, const QString& find, const QString& with) {
    if (find.isEmpty()) return text;
    const qsizetype at = indexOf(text, find);
    if (at < 0) return text;
    QString result = text;
    result.replace(at, find.size(), with);
    return result;
}

QString cutText(const QString& text, qsizetype maxChars) {
    if (text.size() <= maxChars) return text;
    qsizetype keep = qMax<qsizetype>(0, maxChars);
    if (keep > 0 && text.at(keep - 1).isHighSurrogate()) --keep;
    return text.left(keep) + QChar(0x2026);
}

int countFields(const QString& text, const QString& separator) {
    return int(split(text, separator).size());
}

QString nthField(const QString& text, const QString& separator, int n) {
    if (n < 1) return {};
    return split(text, separator).value(n - 1);
}

} // namespace fw
