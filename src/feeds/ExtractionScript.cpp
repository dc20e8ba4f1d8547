#include "feeds/ExtractionScript.h"

#include "feeds/PageCuts.h"
#include "platform/Text.h"
#include "web/modUsefulFunctions_html.h"

#include <QHash>
#include <memory>
#include <optional>

namespace feeds {

namespace muf = modUsefulFunctions;

namespace {

using List = std::shared_ptr<QStringList>;

// Why a run ended early; both give the empty list.
struct OverLimit {};
struct Stopped {};

const QString kNone;

// Every line break (CR LF, CR or LF) as a cut: pages come from servers of every kind.
QStringList splitLines(const QString& text) {
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.split(QLatin1Char('\n'));
}

// fw::split, except that an empty text is one empty piece.
QStringList cut(const QString& text, const QString& separator) {
    if (text.isEmpty()) return {QString()};
    return fw::split(text, separator);
}

qsizetype occurrences(const QString& text, const QString& find) {
    if (find.isEmpty()) return 0;
    qsizetype n = 0;
    for (qsizetype at = fw::indexOf(text, find); at >= 0; at = fw::indexOf(text, find, at + find.size()))
        ++n;
    return n;
}

void resizeList(QStringList& list, qsizetype size) {
    if (size < 0) size = 0;
    if (list.size() > size) list.resize(size);
    while (list.size() < size) list.append(QString());
}

} // namespace

struct ExtractionPage::Impl {
    ScriptLimits limits;
    QString page; // "&#34;" already a double quote
    mutable std::optional<PageCuts> cuts;
    // Page-wide cuts of the page as given, shared by the scripts of one feed (they mostly
    // begin alike, "item=item|...").
    mutable QHash<QString, QStringList> memo;

    const PageCuts& pageCuts() const {
        if (!cuts) cuts.emplace(page);
        return *cuts;
    }
};

namespace {

// One run's state.
class Run {
public:
    Run(const ExtractionPage::Impl& page, qint32 count, const QString& prefix,
        const std::function<bool()>& switchPoint)
        : m_page(page), m_limits(page.limits), m_count(count), m_prefix(prefix),
          m_switchPoint(switchPoint) {}

    QStringList go(const QString& script) {
        int steps = 0;
        for (const QString& step : fw::split(script, QStringLiteral("|"))) {
            const QStringList pieces = fw::split(step, QStringLiteral("="));
            if (pieces.size() < 2) continue;
            if (++steps > m_limits.steps) break;
            pass();
            const QString arg = fw::replaceAll(pieces.at(1), QStringLiteral("///equals"),
                                               QStringLiteral("="));
            perform(pieces.at(0), arg);
            checkList(*m_current);
        }
        if (m_combine) endStep();
        return *m_current;
    }

private:
    // --- the page ---------------------------------------------------------------

    // The page as the HTML cuts see it; after "sourcebetween", the page it made.
    const PageCuts& cuts() {
        if (!m_replaced) return m_page.pageCuts();
        if (!m_replacedCuts) m_replacedCuts.emplace(*m_replaced);
        return *m_replacedCuts;
    }
    // A page-wide cut, shared with the other scripts while the page is the one given.
    template <typename F>
    QStringList pageCut(const QString& key, F&& make) {
        if (m_replaced) return make(cuts());
        auto it = m_page.memo.constFind(key);
        if (it != m_page.memo.constEnd()) return *it;
        QStringList made = make(cuts());
        m_page.memo.insert(key, made);
        return made;
    }

    // --- bounds -----------------------------------------------------------------

    void pass() {
        if (m_switchPoint && !m_switchPoint()) throw Stopped{};
    }
    void checkList(QStringList& list) const {
        if (list.size() > m_limits.items) list.resize(m_limits.items);
        qsizetype total = 0;
        for (const QString& s : list) total += s.size();
        if (total > m_limits.listChars) throw OverLimit{};
    }
    void checkItem(const QString& s) const {
        if (s.size() > m_limits.itemChars) throw OverLimit{};
    }
    // A replace-all that would grow the text past an item's limit ends the run instead.
    QString replaceBounded(const QString& text, const QString& find, const QString& with) const {
        if (find.isEmpty()) return text;
        if (with.size() > find.size()) {
            const qsizetype n = occurrences(text, find);
            if (text.size() + n * (with.size() - find.size()) > m_limits.itemChars) throw OverLimit{};
        }
        return fw::replaceAll(text, find, with);
    }

    // Applies `f` to every item of the current list, in place.
    template <typename F>
    void eachItem(F&& f) {
        QStringList& list = *m_current;
        qsizetype total = 0;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if ((i & 255) == 255) pass();
            QString changed = f(list.at(i));
            checkItem(changed);
            total += changed.size();
            if (total > m_limits.listChars) throw OverLimit{};
            list[i] = std::move(changed);
        }
    }

    // Appends to the output list after sizing it to the number of appends so far.
    void append(const QString& text) {
        if (m_appendCount >= m_limits.items) return;
        resizeList(*m_output, m_appendCount);
        m_output->append(text);
        ++m_appendCount;
    }

    // --- commands -----------------------------------------------------------------

    void perform(const QString& command, const QString& arg) {
        const auto is = [&](const char* name) { return fw::equals(command, QLatin1String(name)); };
        if (is("item")) {
            QStringList found = pageCut(QStringLiteral("item\x1f") + arg,
                                        [&](const PageCuts& c) { return c.tagElements(arg); });
            if (found.isEmpty())
                found = pageCut(QStringLiteral("single\x1f") + arg,
                                [&](const PageCuts& c) { return c.tagOpenings(arg); });
            m_current = std::make_shared<QStringList>(std::move(found));
        } else if (is("itemfirst")) {
            // The items present when the step starts: the output list may be the current one.
            const QStringList items = *m_current;
            const PageCuts::Markers tag(arg);
            for (qsizetype i = 0; i < items.size(); ++i) {
                if ((i & 255) == 255) pass();
                append(PageCuts(items.at(i)).firstClosedPiece(tag));
            }
            m_current = m_output;
        } else if (is("itemsplit")) {
            const QString& text = m_replaced ? *m_replaced : m_page.page;
            QStringList pieces = fw::equals(arg, QLatin1String("EndOfLine")) ? splitLines(text)
                                                                              : cut(text, arg);
            if (pieces.size() > m_limits.items) pieces.resize(m_limits.items);
            m_current = std::make_shared<QStringList>(std::move(pieces));
        } else if (is("replacesplit")) {
            const QStringList halves = fw::split(arg, QStringLiteral("***"));
            if (halves.size() < 2) return; // no template to fill
            const QString separator = halves.at(0), templ = halves.at(1);
            eachItem([&](const QString& item) {
                const QStringList pieces = cut(item, separator);
                QString result = templ;
                for (qsizetype k = 0; k < pieces.size(); ++k) {
                    const QString marker = QStringLiteral("[[%1]]").arg(k);
                    if (!result.contains(marker)) continue;
                    result = replaceBounded(result, marker, pieces.at(k));
                }
                return result;
            });
        } else if (is("url")) {
            *m_current = QStringList{arg};
        } else if (is("match")) {
            matchItems(*m_current, arg);
        } else if (is("tag")) {
            const QStringList items = *m_current;
            const PageCuts::Markers tag(arg);
            for (qsizetype i = 0; i < items.size(); ++i) {
                if ((i & 255) == 255) pass();
                const PageCuts item(items.at(i));
                QString element = item.firstTagElement(tag);
                if (element.isEmpty()) element = item.firstTagOpening(tag);
                if (!element.isEmpty()) append(element);
            }
            m_current = m_output;
        } else if (is("tagfirst")) {
            const PageCuts::Markers tag(arg);
            eachItem([&](const QString& item) { return PageCuts(item).firstTagElement(tag); });
        } else if (is("between")) {
            QStringList found = pageCut(QStringLiteral("between\x1f") + arg,
                                        [&](const PageCuts& c) { return c.between(arg); });
            m_current = std::make_shared<QStringList>(std::move(found));
        } else if (is("sourcebetween")) {
            m_replaced = cuts().lastBetween(arg);
            m_replacedCuts.reset();
        } else if (is("splitbefore")) {
            if (arg.isEmpty()) return;
            eachItem([&](const QString& item) {
                const qsizetype at = fw::indexOf(item, arg);
                return at < 0 ? item : item.left(at);
            });
        } else if (is("splitafter")) {
            if (arg.isEmpty()) return;
            eachItem([&](const QString& item) {
                const qsizetype first = fw::indexOf(item, arg);
                if (first < 0) return item;
                const qsizetype start = first + arg.size();
                const qsizetype second = fw::indexOf(item, arg, start);
                return second < 0 ? item.mid(start) : item.mid(start, second - start);
            });
        } else if (is("tagvalue")) {
            eachItem([](const QString& item) { return PageCuts::tagText(item); });
        } else if (is("var")) {
            const QStringList names = fw::split(arg, QStringLiteral(","));
            eachItem([&](const QString& item) {
                const PageCuts cuts(item);
                QString value;
                for (const QString& name : names) {
                    value = cuts.attributeValue(name);
                    if (!value.trimmed().isEmpty()) break;
                }
                return value;
            });
        } else if (is("dupes")) {
            m_current = std::make_shared<QStringList>(muf::removeArrayDupes(*m_current));
        } else if (is("replace")) {
            const QStringList halves = fw::split(arg, QStringLiteral("***"));
            if (halves.size() < 2 || halves.at(0).isEmpty()) return; // nothing to replace
            const QString from = halves.at(0), to = halves.at(1);
            const QString fromF = PageCuts::fold(from);
            eachItem([&](const QString& item) {
                if (to.size() > from.size()) return replaceBounded(item, from, to);
                return PageCuts::replaceAll(item, from, fromF, to); // never grows
            });
        } else if (is("insertinto")) {
            const QString marker = QStringLiteral("[[INSERT]]");
            eachItem([&](const QString& item) { return replaceBounded(arg, marker, item); });
        } else if (is("combine")) {
            resizeList(*m_saved, m_current->size());
            m_saved = m_current;
            m_separator = arg;
            m_combine = true;
        } else if (is("trim")) {
            eachItem([](const QString& item) { return item.trimmed(); });
        } else if (is("cleanspaces")) {
            eachItem([](const QString& item) {
                // Pairs of blanks replaced until none is left: every run of blanks is one.
                if (!item.contains(QLatin1String("  "))) return item;
                QString out;
                out.reserve(item.size());
                for (const QChar c : item)
                    if (!(c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))) out += c;
                return out;
            });
        } else if (is("reuse")) {
            QStringList& list = *m_current;
            const qsizetype size = m_count < -1 ? 0 : qMin<qsizetype>(qsizetype(m_count) + 1, m_limits.items);
            resizeList(list, size);
            if (m_count > 0)
                for (qsizetype i = 1; i < list.size(); ++i) list[i] = list.at(0);
        } else if (is("addbefore")) {
            eachItem([&](const QString& item) { return arg + item; });
        } else if (is("addafter")) {
            eachItem([&](const QString& item) { return item + arg; });
        } else if (is("urlbefore")) {
            eachItem([&](const QString& item) { return m_prefix + item; });
        }
        // Any other command does nothing.
    }

    void endStep() {
        QStringList& current = *m_current;
        QStringList& saved = *m_saved;
        const qsizetype size = qMax(current.size(), saved.size());
        resizeList(current, size);
        resizeList(saved, size);
        for (qsizetype i = 0; i < current.size(); ++i) {
            const QString item = current.at(i), other = saved.at(i);
            const QString trimmed = item.trimmed();
            if (trimmed.isEmpty()) {
                current[i] = other;
            } else if (!other.trimmed().isEmpty()) {
                current[i] = other.trimmed() + m_separator + trimmed;
            }
        }
        checkList(current);
    }

    const ExtractionPage::Impl& m_page;
    const ScriptLimits& m_limits;
    const qint32 m_count;
    const QString& m_prefix;
    const std::function<bool()>& m_switchPoint;

    std::optional<QString> m_replaced; // the page made by "sourcebetween"
    std::optional<PageCuts> m_replacedCuts;

    List m_current = std::make_shared<QStringList>();
    List m_output = std::make_shared<QStringList>();
    List m_saved = std::make_shared<QStringList>();
    qsizetype m_appendCount = 0;
    QString m_separator;
    bool m_combine = false;
};

} // namespace

ExtractionPage::ExtractionPage(const QString& page, const ScriptLimits& limits) : d(new Impl) {
    d->limits = limits;
    d->page = page.size() > limits.pageChars ? page.left(limits.pageChars) : page;
    d->page.replace(QLatin1String("&#34;"), QLatin1String("\""));
}

ExtractionPage::~ExtractionPage() { delete d; }

QStringList ExtractionPage::run(const QString& script, qint32 count, const QString& prefix,
                                const std::function<bool()>& switchPoint) const {
    Run run(*d, count, prefix, switchPoint);
    try {
        return run.go(script);
    } catch (const OverLimit&) {
        return {};
    } catch (const Stopped&) {
        return {};
    }
}

QStringList runExtractionScript(const QString& page, const QString& script, qint32 count,
                                const QString& prefix, const std::function<bool()>& switchPoint) {
    return ExtractionPage(page).run(script, count, prefix, switchPoint);
}

void matchItems(QStringList& list, const QString& patterns) {
    const QString orMarker = QStringLiteral("*or*");
    const QStringList alternatives =
        fw::contains(patterns, orMarker) ? fw::split(patterns, orMarker) : QStringList{patterns};
    // The kept items move up in order; the same as removing the others one by one.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        bool hit = false;
        for (const QString& a : alternatives) {
            if (fw::contains(list.at(i), a)) {
                hit = true;
                break;
            }
        }
        if (hit) {
            if (kept != i) list[kept] = list.at(i);
            ++kept;
        }
    }
    list.resize(kept);
}

} // namespace feeds
