#include "feeds/ExtractionScript.h"

#include "feeds/PageCuts.h"
#include "platform/Text.h"
#include "web/modUsefulFunctions_html.h"

#include <QHash>
#include <memory>
#include <optional>
#include <vector>

namespace feeds {

namespace muf = modUsefulFunctions;

namespace {

using List = std::shared_ptr<QStringList>;

// Why a run ended early; both give the empty list.
struct OverLimit {};
struct Stopped {};

void resizeList(QStringList& list, qsizetype size) {
    if (size < 0) size = 0;
    if (list.size() > size) list.resize(size);
    while (list.size() < size) list.append(QString());
}

// The pieces of a text cut at a separator, walked forward as they are asked for: a
// template asks for its pieces in rising order, so one walk of the text serves them all.
// An empty text is one empty piece; an empty separator leaves the text one piece.
class ForwardPieces {
public:
    ForwardPieces(const QString& text, const QString& separator, const Meter& meter)
        : m_text(text), m_meter(meter) {
        if (!separator.isEmpty()) m_finder.emplace(separator);
    }
    // Piece `k` (never less than the one asked for before), or none past the last.
    std::optional<QStringView> at(qsizetype k) {
        for (;;) {
            if (m_end == kUnknown) {
                const qsizetype p = m_finder ? PageCuts::indexIn(m_text, *m_finder, m_start, m_meter) : -1;
                m_last = p < 0;
                m_end = m_last ? m_text.size() : p;
            }
            if (m_index == k) return QStringView(m_text).mid(m_start, m_end - m_start);
            if (m_last) return std::nullopt;
            m_start = m_end + m_finder->size();
            ++m_index;
            m_end = kUnknown;
        }
    }

private:
    static constexpr qsizetype kUnknown = -2;
    const QString& m_text;
    const Meter& m_meter;
    std::optional<fw::CaseFinder> m_finder;
    qsizetype m_start = 0, m_end = kUnknown, m_index = 0;
    bool m_last = false;
};

// The smallest n, not below `from`, of a marker "[[n]]" in `text` (n written as
// QString::number writes it), or -1.
qsizetype nextMarker(const QString& text, qsizetype from, const Meter& meter) {
    const QStringView t(text);
    const qsizetype n = t.size();
    qsizetype best = -1, walked = 0;
    for (qsizetype i = t.indexOf(QLatin1String("[[")); i >= 0; i = t.indexOf(QLatin1String("[["), i + 1)) {
        meter(i - walked);
        walked = i;
        qsizetype j = i + 2;
        while (j < n && j - i < 21 && t.at(j) >= QLatin1Char('0') && t.at(j) <= QLatin1Char('9')) ++j;
        const qsizetype digits = j - i - 2;
        if (digits == 0 || digits > 18 || j + 1 >= n || t.at(j) != QLatin1Char(']') || t.at(j + 1) != QLatin1Char(']'))
            continue;
        if (digits > 1 && t.at(i + 2) == QLatin1Char('0')) continue; // "[[07]]" is no marker of 7
        const qsizetype value = t.mid(i + 2, digits).toLongLong();
        if (value >= from && (best < 0 || value < best)) best = value;
    }
    meter(n - walked);
    return best;
}

} // namespace

struct ExtractionPage::Impl {
    ScriptLimits limits;
    QString given; // cut to the page cap
    bool cut = false; // the page was longer than its cap
    // The page with every "&#34;" a double quote, and its cuts, made by the first run that
    // needs them and shared by the runs after it (the scripts of one feed mostly begin
    // alike, "item=item|...").
    mutable std::optional<QString> page;
    mutable std::optional<PageCuts> cuts;
    mutable QHash<QString, QStringList> memo;

    const QString& text(const Meter& meter) const {
        if (!page) {
            page = PageCuts::replaceAll(given, QStringLiteral("&#34;"), QStringLiteral("\""),
                                        given.size(), meter)
                       .value_or(given);
        }
        return *page;
    }
    const PageCuts& pageCuts(const Meter& meter) const {
        if (!cuts) cuts.emplace(text(meter), meter);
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
          m_switchPoint(switchPoint),
          m_budget(qMax(m_limits.workChars, m_limits.workPerPageChar * page.given.size())),
          m_meter([this](qsizetype chars) { slice(chars); }) {}

    qsizetype work() const { return m_work; }
    bool bounded() const { return m_bounded; }
    // The run ended at its work or text caps.
    void endedAtABound() { m_bounded = true; }

    // Lets go of the run's lists a slice at a time, reaching the switch point between
    // slices: freeing tens of megabytes at once holds the thread as long as making them
    // did. The current list is kept when it is the result.
    void release(bool keepCurrent) {
        if (keepCurrent) m_kept = m_current;
        for (List* held : {&m_current, &m_output, &m_saved}) {
            const List list = std::move(*held);
            if (!list || list == m_kept || list.use_count() > 1) continue; // freed with its last holder
            qsizetype freed = 0;
            while (!list->isEmpty()) {
                freed += list->constLast().size() + 1;
                list->removeLast();
                if (freed >= kMeterSlice) {
                    freed = 0;
                    pass();
                }
            }
        }
    }

    QStringList go(const QString& script) {
        int steps = 0;
        for (const QString& step : PageCuts::split(script, QStringLiteral("|"), m_meter)) {
            const QStringList pieces = fw::split(step, QStringLiteral("="));
            if (pieces.size() < 2) continue;
            if (++steps > m_limits.steps) break;
            pass();
            const QString arg = fw::replaceAll(pieces.at(1), QStringLiteral("///equals"),
                                               QStringLiteral("="));
            spend(step.size());
            perform(pieces.at(0), arg);
            checkList(*m_current);
            m_meter.flush();
        }
        if (m_combine) endStep();
        m_meter.flush();
        return *m_current;
    }

private:
    // --- the page ---------------------------------------------------------------

    // The page text as the steps see it; after "sourcebetween", the page it made.
    const QString& pageText() {
        if (m_replaced) return *m_replaced;
        m_bounded = m_bounded || m_page.cut;
        return m_page.text(m_meter);
    }
    // The page as the HTML cuts see it.
    const PageCuts& cuts() {
        if (!m_replaced) {
            m_bounded = m_bounded || m_page.cut;
            return m_page.pageCuts(m_meter);
        }
        if (!m_replacedCuts) m_replacedCuts.emplace(*m_replaced, m_meter);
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
    void spend(qsizetype chars) { m_meter(chars); }
    // Every slice of work reaches the switch point; a run past its share ends.
    void slice(qsizetype chars) {
        m_work += chars;
        if (m_work > m_budget) throw OverLimit{};
        pass();
    }
    std::function<void(qsizetype)> spending() {
        return [this](qsizetype chars) { spend(chars); };
    }
    // The cuts that make a list are asked for one item more than a list keeps, so that a
    // page with exactly as many items as the cap is not taken for a cut one.
    qsizetype cutItems() const { return m_limits.items + 1; }
    void checkList(QStringList& list) {
        if (list.size() > m_limits.items) {
            list.resize(m_limits.items);
            m_bounded = true;
        }
        spend(list.size());
        qsizetype total = 0;
        for (const QString& s : list) total += s.size();
        if (total > m_limits.listChars) throw OverLimit{};
    }
    void checkItem(const QString& s) const {
        if (s.size() > m_limits.itemChars) throw OverLimit{};
    }
    // A replace-all that would grow the text past an item's limit ends the run instead.
    QString replaceBounded(const QString& text, const QString& find, const QString& with) {
        std::optional<QString> done = PageCuts::replaceAll(text, find, with, m_limits.itemChars, m_meter);
        if (!done) throw OverLimit{};
        return *std::move(done);
    }
    // The text cut at a separator; an empty text is one empty piece.
    QStringList cut(const QString& text, const QString& separator) {
        if (text.isEmpty()) return {QString()};
        return PageCuts::split(text, separator, m_meter, cutItems());
    }

    // Applies `f` to every item of the current list, in place. `f` tells the meter of
    // what it walks; a new text it gives is counted here, unless `f` counts what it
    // makes itself; the item given back as it was is not counted again.
    template <typename F>
    void eachItem(F&& f, bool countsWhatItMakes = false) {
        QStringList& list = *m_current;
        qsizetype total = 0;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if ((i & 255) == 255) pass();
            const QString& item = list.at(i);
            QString changed = f(item);
            checkItem(changed);
            const bool asItWas = changed.constData() == item.constData() && changed.size() == item.size();
            spend(asItWas || countsWhatItMakes ? 1 : changed.size() + 1);
            total += changed.size();
            if (total > m_limits.listChars) throw OverLimit{};
            list[i] = std::move(changed);
        }
    }

    // Appends to the output list after sizing it to the number of appends so far.
    void append(const QString& text) {
        if (m_appendCount >= m_limits.items) {
            m_bounded = true;
            return;
        }
        resizeList(*m_output, m_appendCount);
        m_output->append(text);
        ++m_appendCount;
    }

    // "replacesplit" of one item: the template with each "[[k]]" replaced by piece k,
    // for k upward, each replacement working on the result of the one before. Only the
    // markers the result holds are visited, so the pieces past the last of them cost
    // nothing.
    QString fillTemplate(const QString& templ, const QString& item, const QString& separator) {
        ForwardPieces pieces(item, separator, m_meter);
        QString result = templ;
        for (qsizetype k = nextMarker(result, 0, m_meter); k >= 0; k = nextMarker(result, k + 1, m_meter)) {
            const std::optional<QStringView> piece = pieces.at(k);
            if (!piece) break; // this marker and every later one have no piece
            result = replaceBounded(result, QStringLiteral("[[%1]]").arg(k), piece->toString());
        }
        return result;
    }

    // --- commands -----------------------------------------------------------------

    void perform(const QString& command, const QString& arg) {
        const auto is = [&](const char* name) { return fw::equals(command, QLatin1String(name)); };
        const qsizetype most = cutItems();
        if (is("item")) {
            QStringList found = pageCut(QStringLiteral("item\x1f") + arg,
                                        [&](const PageCuts& c) { return c.tagElements(arg, m_meter, most); });
            if (found.isEmpty())
                found = pageCut(QStringLiteral("single\x1f") + arg,
                                [&](const PageCuts& c) { return c.tagOpenings(arg, m_meter, most); });
            m_current = std::make_shared<QStringList>(std::move(found));
        } else if (is("itemfirst")) {
            // The items present when the step starts: the output list may be the current one.
            const QStringList items = *m_current;
            const PageCuts::Markers tag(arg);
            for (qsizetype i = 0; i < items.size(); ++i) {
                if ((i & 255) == 255) pass();
                append(PageCuts(items.at(i), m_meter).firstClosedPiece(tag, m_meter));
            }
            m_current = m_output;
        } else if (is("itemsplit")) {
            const QString& text = pageText();
            QStringList pieces = fw::equals(arg, QLatin1String("EndOfLine"))
                                     ? PageCuts::splitLines(text, m_meter, most)
                                     : cut(text, arg);
            m_current = std::make_shared<QStringList>(std::move(pieces));
        } else if (is("replacesplit")) {
            const QStringList halves = fw::split(arg, QStringLiteral("***"));
            if (halves.size() < 2) return; // no template to fill
            const QString separator = halves.at(0), templ = halves.at(1);
            eachItem([&](const QString& item) { return fillTemplate(templ, item, separator); }, true);
        } else if (is("url")) {
            *m_current = QStringList{arg};
        } else if (is("match")) {
            matchItems(*m_current, arg, spending());
        } else if (is("tag")) {
            const QStringList items = *m_current;
            const PageCuts::Markers tag(arg);
            for (qsizetype i = 0; i < items.size(); ++i) {
                if ((i & 255) == 255) pass();
                const PageCuts item(items.at(i), m_meter);
                QString element = item.firstTagElement(tag, m_meter);
                if (element.isEmpty()) element = item.firstTagOpening(tag, m_meter);
                if (!element.isEmpty()) append(element);
            }
            m_current = m_output;
        } else if (is("tagfirst")) {
            const PageCuts::Markers tag(arg);
            eachItem([&](const QString& item) { return PageCuts(item, m_meter).firstTagElement(tag, m_meter); },
                     true);
        } else if (is("between")) {
            QStringList found = pageCut(QStringLiteral("between\x1f") + arg,
                                        [&](const PageCuts& c) { return c.between(arg, m_meter, most); });
            m_current = std::make_shared<QStringList>(std::move(found));
        } else if (is("sourcebetween")) {
            QString made = cuts().lastBetween(arg, m_meter);
            m_replacedCuts.reset();
            m_replaced = std::move(made);
        } else if (is("splitbefore")) {
            if (arg.isEmpty()) return;
            const fw::CaseFinder finder(arg);
            eachItem([&](const QString& item) {
                const qsizetype at = PageCuts::indexIn(item, finder, 0, m_meter);
                return at < 0 ? item : item.left(at);
            });
        } else if (is("splitafter")) {
            if (arg.isEmpty()) return;
            const fw::CaseFinder finder(arg);
            eachItem([&](const QString& item) {
                const qsizetype first = PageCuts::indexIn(item, finder, 0, m_meter);
                if (first < 0) return item;
                const qsizetype start = first + arg.size();
                const qsizetype second = PageCuts::indexIn(item, finder, start, m_meter);
                return second < 0 ? item.mid(start) : item.mid(start, second - start);
            });
        } else if (is("tagvalue")) {
            eachItem([&](const QString& item) { return PageCuts::tagText(item, m_meter); }, true);
        } else if (is("var")) {
            const QStringList names = fw::split(arg, QStringLiteral(","));
            eachItem([&](const QString& item) {
                const PageCuts cuts(item, m_meter);
                QString value;
                for (const QString& name : names) {
                    value = cuts.attributeValue(name, m_meter);
                    if (!value.trimmed().isEmpty()) break;
                }
                return value;
            });
        } else if (is("dupes")) {
            m_current = std::make_shared<QStringList>(muf::removeArrayDupes(*m_current, spending()));
        } else if (is("replace")) {
            const QStringList halves = fw::split(arg, QStringLiteral("***"));
            if (halves.size() < 2 || halves.at(0).isEmpty()) return; // nothing to replace
            const QString from = halves.at(0), to = halves.at(1);
            eachItem([&](const QString& item) { return replaceBounded(item, from, to); }, true);
        } else if (is("insertinto")) {
            const QString marker = QStringLiteral("[[INSERT]]");
            eachItem([&](const QString& item) { return replaceBounded(arg, marker, item); }, true);
        } else if (is("combine")) {
            resizeList(*m_saved, m_current->size());
            m_saved = m_current;
            m_separator = arg;
            m_combine = true;
        } else if (is("trim")) {
            eachItem([](const QString& item) { return item.trimmed(); });
        } else if (is("cleanspaces")) {
            eachItem([&](const QString& item) {
                // Pairs of blanks replaced until none is left: every run of blanks is one.
                spend(item.size());
                if (!item.contains(QLatin1String("  "))) return item;
                QString out;
                out.reserve(item.size());
                for (const QChar c : item)
                    if (!(c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))) out += c;
                return out;
            });
        } else if (is("reuse")) {
            QStringList& list = *m_current;
            qsizetype size = m_count < -1 ? 0 : qsizetype(m_count) + 1;
            if (size > m_limits.items) {
                size = m_limits.items;
                m_bounded = true;
            }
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
            spend(item.size() + other.size() + 1);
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
    const qsizetype m_budget;
    const Meter m_meter;
    qsizetype m_work = 0;
    bool m_bounded = false;

    std::optional<QString> m_replaced; // the page made by "sourcebetween"
    std::optional<PageCuts> m_replacedCuts;

    List m_current = std::make_shared<QStringList>();
    List m_output = std::make_shared<QStringList>();
    List m_saved = std::make_shared<QStringList>();
    List m_kept; // the result, while the others are let go
    qsizetype m_appendCount = 0;
    QString m_separator;
    bool m_combine = false;
};

} // namespace

ExtractionPage::ExtractionPage(const QString& page, const ScriptLimits& limits) : d(new Impl) {
    d->limits = limits;
    d->cut = page.size() > limits.pageChars;
    d->given = d->cut ? page.left(limits.pageChars) : page;
}

ExtractionPage::~ExtractionPage() { delete d; }

QStringList ExtractionPage::run(const QString& script, qint32 count, const QString& prefix,
                                const std::function<bool()>& switchPoint, RunReport* report) const {
    Run run(*d, count, prefix, switchPoint);
    struct Tell {
        const Run& run;
        RunReport* report;
        ~Tell() {
            if (report) *report = {run.work(), run.bounded()};
        }
    } tell{run, report};
    try {
        QStringList result = run.go(script);
        run.release(true);
        return result;
    } catch (const OverLimit&) {
        run.endedAtABound();
    } catch (const Stopped&) {
        return {};
    }
    try {
        run.release(false);
    } catch (const Stopped&) {
    }
    return {};
}

QStringList runExtractionScript(const QString& page, const QString& script, qint32 count,
                                const QString& prefix, const std::function<bool()>& switchPoint) {
    return ExtractionPage(page).run(script, count, prefix, switchPoint);
}

void matchItems(QStringList& list, const QString& patterns, const std::function<void(qsizetype)>& walked) {
    const QString orMarker = QStringLiteral("*or*");
    const QStringList texts =
        fw::contains(patterns, orMarker) ? fw::split(patterns, orMarker) : QStringList{patterns};
    const Meter meter(walked);
    std::vector<fw::CaseFinder> alternatives;
    alternatives.reserve(std::size_t(texts.size()));
    for (const QString& a : texts) alternatives.emplace_back(a);
    // The kept items move up in order; the same as removing the others one by one.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        bool hit = false;
        for (const fw::CaseFinder& a : alternatives) {
            meter(1);
            if (PageCuts::indexIn(list.at(i), a, 0, meter) >= 0) {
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
    meter.flush();
}

} // namespace feeds
