// Timing of the HTML and text cutting helpers and of the language-group walk: an ordinary
// generated feed page of about 1 MB, and the crafted inputs that once froze the program
// (a 272 KB language file, a 210 KB page with a 10 KB attribute value, a long marker,
// 4 MB of entities, a deep relative link). Each case prints the best of several runs as
//   case=<name> ms=<T> [mbps=<UTF-8 MB per second>] [size=<result size>]
// and the "limit_" cases time the plain work underneath (one copy, one case fold, one
// scan of the page) for comparison. Not a test: nothing is asserted.
//
//   bench_html [runs]

#include "localisation/LanguageFileText.h"
#include "platform/Text.h"
#include "web/modUsefulFunctions_html.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>

using namespace modUsefulFunctions;

namespace {

// An RSS-like page with CR LF line ends, mixed tag case, attributes and entities.
QString makePage(qsizetype targetSize) {
    QString page;
    page.reserve(targetSize + 1024);
    page += QStringLiteral("<?xml version=\"1.0\"?>\r\n<rss><channel><title>Bench</title>\r\n");
    int i = 0;
    while (page.size() < targetSize) {
        const QString n = QString::number(i);
        const QString dupe = QString::number(i % 500); // half the links repeat
        page += QStringLiteral("<item>\r\n  <title>Episode ") + n +
                QStringLiteral(" &amp; friends &lt;live&gt;</title>\r\n  <LINK>http://site/show/") +
                dupe +
                QStringLiteral(".html</Link>\r\n  <description>Some <b>bold</b> text "
                               "about episode ") +
                n +
                QStringLiteral(" with a few words to pad it out.</description>\r\n"
                               "  <img src=\"http://img.site/t") +
                n + QStringLiteral(".jpg\" width='120' height=90>\r\n  <embed src=../v/") + n +
                QStringLiteral(".swf height=\"300\" width=\"400\">\r\n</ITEM>\r\n");
        ++i;
    }
    page += QStringLiteral("</channel></rss>\r\n");
    return page;
}

// 272 KB of closing group tags with the only opening one at the end.
QString makeStrayClosesLanguageFile() {
    QString text;
    const QString close = QStringLiteral("</LANGUAGE_GROUP>");
    while (text.size() < 272 * 1024) text += close;
    text += QStringLiteral("<LANGUAGE_GROUP xml:lang=\"de\"><LANGUAGE_NAME>German - Deutsch</LANGUAGE_NAME>"
                           "<TRANSLATION_ITEMS>\n<K>v</K>\n</TRANSLATION_ITEMS></LANGUAGE_GROUP>");
    return text;
}

// A 272 KB language file of ordinary groups, the sought one last.
QString makeOrdinaryLanguageFile() {
    QString text = QStringLiteral("<LOCALIZATION_FILE_VERSION>1.00</LOCALIZATION_FILE_VERSION>\n");
    int g = 0;
    while (text.size() < 272 * 1024) {
        text += QStringLiteral("<LANGUAGE_GROUP xml:lang=\"x%1\">\n<LANGUAGE_NAME>Lang %1</LANGUAGE_NAME>\n"
                               "<TRANSLATION_ITEMS>\n").arg(g++);
        for (int k = 0; k < 40; ++k) text += QStringLiteral("<KEY_%1>Some text %1</KEY_%1>\n").arg(k);
        text += QStringLiteral("</TRANSLATION_ITEMS>\n</LANGUAGE_GROUP>\n");
    }
    text += QStringLiteral("<LANGUAGE_GROUP><LANGUAGE_NAME>Last</LANGUAGE_NAME></LANGUAGE_GROUP>\n");
    return text;
}

double bestMs(int runs, const std::function<qsizetype()>& fn, qsizetype* size) {
    double best = std::numeric_limits<double>::max();
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        *size = fn();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

void report(const char* name, int runs, qsizetype bytes, const std::function<qsizetype()>& fn) {
    qsizetype size = 0;
    const double ms = bestMs(runs, fn, &size);
    std::printf("case=%s ms=%.2f mbps=%.1f size=%lld\n", name, ms,
                ms > 0 ? double(bytes) / (1024.0 * 1024.0) / (ms / 1000.0) : 0.0,
                static_cast<long long>(size));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QString page = makePage(1024 * 1024);
    const qsizetype bytes = page.toUtf8().size();
    std::printf("page: %lld characters, %lld UTF-8 bytes, best of %d runs\n",
                static_cast<long long>(page.size()), static_cast<long long>(bytes), runs);

    const QString empty;
    // The plain work underneath: one copy, one case fold, one scan of the page.
    report("limit_page_copy", runs, bytes, [&] { return QString(page.constData(), page.size()).size(); });
    report("limit_fold_page", runs, bytes, [&] { return fw::foldCase(page).size(); });
    report("limit_scan_for_char", runs, bytes, [&] { return QStringView(page).indexOf(QChar(u'\x01')); });

    report("extractHTMLTag_item_all", runs, bytes, [&] { return extractHTMLTag(page, "item", -1, empty).size(); });
    report("extractHTMLTag_item_1000", runs, bytes,
           [&] { return extractHTMLTag(page, "item", 1000, empty).value(0).size(); });
    report("extractHTMLTag_b_all_prefix_heavy", runs, bytes,
           [&] { return extractHTMLTag(page, "b", -1, empty).size(); });
    report("extractHTMLTagSingle_img", runs, bytes, [&] { return extractHTMLTagSingle(page, "img", empty).size(); });
    report("extractHTMLTagValue_height", runs, bytes,
           [&] { return extractHTMLTagValue(page, "height", empty).size(); });
    report("extractHTMLTagText_page", runs, bytes, [&] { return extractHTMLTagText(page, empty).size(); });
    report("removeHTMLTag_img", runs, bytes, [&] { return removeHTMLTag(page, "img").size(); });
    report("replaceHTMLTagValue_height", runs, bytes,
           [&] { return replaceHTMLTagValue(page, "height", "CURRHEIGHT").size(); });
    report("fixHTML_page", runs, bytes, [&] { return fixHTML(page).size(); });
    report("extractHTMLBetween_link", runs, bytes,
           [&] { return extractHTMLBetween(page, "<link>,</link>", empty).size(); });
    report("extractHTMLSourceBetween_title", runs, bytes,
           [&] { return extractHTMLSourceBetween(page, "<title>,</title>", empty).size(); });

    const QStringList links = extractHTMLBetween(page, "<link>,</link>", empty);
    report("removeArrayDupes_links", runs, bytes, [&] { return removeArrayDupes(links).size(); });

    // Per-item work as an extraction script does it: every item, then its fields.
    const QStringList items = extractHTMLTag(page, "item", -1, empty);
    report("per_item_title_img_makeFullURL", runs, bytes, [&] {
        qsizetype total = 0;
        const QString base = getBaseURL("http://site/show/index.html");
        for (const QString& item : items) {
            total +=
                extractHTMLTagText(extractHTMLTag(item, "title", 0, empty).value(0), empty).size();
            const QStringList imgs = extractHTMLTagSingle(item, "img", empty);
            total += extractHTMLTagValue(imgs.value(0), "src", empty).size();
            const QStringList embeds = extractHTMLTagSingle(item, "embed", empty);
            total += makeFullURL(extractHTMLTagValue(embeds.value(0), "src", empty), base).size();
        }
        return total;
    });

    // A page cut by several script steps, prepared once.
    report("prepared_page", runs, bytes, [&] { return PreparedText(page, empty).folded().size(); });
    const PreparedText prepared(page, empty);
    report("prepared_extractHTMLTag_item_all", runs, bytes,
           [&] { return extractHTMLTag(prepared, "item", -1).size(); });
    report("prepared_extractHTMLTagSingle_img", runs, bytes,
           [&] { return extractHTMLTagSingle(prepared, "img").size(); });
    report("prepared_extractHTMLBetween_link", runs, bytes,
           [&] { return extractHTMLBetween(prepared, "<link>,</link>").size(); });
    report("prepared_extractHTMLTagValue_height", runs, bytes,
           [&] { return extractHTMLTagValue(prepared, "height").size(); });
    std::printf("items: %lld, links: %lld\n", static_cast<long long>(items.size()),
                static_cast<long long>(links.size()));

    // Crafted inputs, one run each: the old forms took seconds on them.
    const QString strayCloses = makeStrayClosesLanguageFile();
    report("langfile_272k_stray_closing_tags", 1, strayCloses.toUtf8().size(), [&] {
        qsizetype groups = 0;
        langfile::scanGroups(strayCloses, [&](const QString&, const QString&) { return ++groups, true; });
        return groups;
    });
    const QString ordinary = makeOrdinaryLanguageFile();
    report("langfile_272k_ordinary_groups", runs, ordinary.toUtf8().size(), [&] {
        qsizetype groups = 0;
        langfile::scanGroups(ordinary, [&](const QString&, const QString&) { return ++groups, true; });
        return groups;
    });
    report("limit_scan_272k_langfile", runs, ordinary.toUtf8().size(),
           [&] { return QStringView(ordinary).indexOf(QChar(u'\x01')); });

    // 210 KB: an unquoted 10 KB attribute value and a page of the same letters after it.
    const QString value(10 * 1024, u'a');
    const QString longValuePage = QStringLiteral("<embed height=") + value + QStringLiteral(" src=x>") +
                                  QString(200 * 1024, u'a');
    report("replaceHTMLTagValue_210k_page_10k_value", 1, longValuePage.toUtf8().size(),
           [&] { return replaceHTMLTagValue(longValuePage, "height", "CURRHEIGHT").size(); });
    const QString longMarkerPage = QStringLiteral("<x>") + QString(210 * 1024, u'a');
    const QString longMarkers = QStringLiteral("<x>,b") + QString(10 * 1024, u'a');
    report("extractHTMLBetween_210k_page_10k_marker", 1, longMarkerPage.toUtf8().size(),
           [&] { return extractHTMLBetween(longMarkerPage, longMarkers, empty).size(); });

    QString entities;
    while (entities.size() < 4 * 1024 * 1024) entities += QStringLiteral("&lt;");
    report("fixHTML_4mb_of_lt", 1, entities.toUtf8().size(), [&] { return fixHTML(entities).size(); });

    QString deepBase = QStringLiteral("http://site");
    QString ups;
    for (int i = 0; i < 20000; ++i) {
        deepBase += QStringLiteral("/d");
        ups += QStringLiteral("../");
    }
    report("makeFullURL_20000_ups_deep_base", 1, (deepBase + ups).toUtf8().size(),
           [&] { return makeFullURL(ups + QStringLiteral("x.html"), deepBase).size(); });
    return 0;
}
