// Timing of the HTML and text cutting helpers on a generated feed page of about 1 MB.
// Prints the best of several runs for each helper. Not a test: nothing is asserted.
//
//   bench_html [runs]

#include "web/modUsefulFunctions_html.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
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
    std::printf("%-44s %9.2f ms %9.1f MB/s   result size %lld\n", name, ms,
                ms > 0 ? double(bytes) / (1024.0 * 1024.0) / (ms / 1000.0) : 0.0,
                static_cast<long long>(size));
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QString page = makePage(1024 * 1024);
    const qsizetype bytes = page.toUtf8().size();
    std::printf("page: %lld characters, %lld UTF-8 bytes, best of %d runs\n",
                static_cast<long long>(page.size()), static_cast<long long>(bytes), runs);

    const QString empty;
    report("extractHTMLTag(page, item, -1)", runs, bytes,
           [&] { return extractHTMLTag(page, "item", -1, empty).size(); });
    report("extractHTMLTag(page, item, 1000)", runs, bytes,
           [&] { return extractHTMLTag(page, "item", 1000, empty).value(0).size(); });
    report("extractHTMLTag(page, b, -1) (prefix-heavy)", runs, bytes,
           [&] { return extractHTMLTag(page, "b", -1, empty).size(); });
    report("extractHTMLTagSingle(page, img)", runs, bytes,
           [&] { return extractHTMLTagSingle(page, "img", empty).size(); });
    report("extractHTMLTagValue(page, height)", runs, bytes,
           [&] { return extractHTMLTagValue(page, "height", empty).size(); });
    report("extractHTMLTagText(page)", runs, bytes,
           [&] { return extractHTMLTagText(page, empty).size(); });
    report("removeHTMLTag(page, img)", runs, bytes,
           [&] { return removeHTMLTag(page, "img").size(); });
    report("replaceHTMLTagValue(page, height, CURR)", runs, bytes,
           [&] { return replaceHTMLTagValue(page, "height", "CURRHEIGHT").size(); });
    report("fixHTML(page)", runs, bytes, [&] { return fixHTML(page).size(); });
    report("extractHTMLBetween(page, <link>,</link>)", runs, bytes,
           [&] { return extractHTMLBetween(page, "<link>,</link>", empty).size(); });
    report("extractHTMLSourceBetween(page, <title>,</title>)", runs, bytes,
           [&] { return extractHTMLSourceBetween(page, "<title>,</title>", empty).size(); });

    const QStringList links = extractHTMLBetween(page, "<link>,</link>", empty);
    report("removeArrayDupes(links of the page)", runs, bytes,
           [&] { return removeArrayDupes(links).size(); });

    // Per-item work as an extraction script does it: every item, then its fields.
    const QStringList items = extractHTMLTag(page, "item", -1, empty);
    report("per item: title text, img src, makeFullURL", runs, bytes, [&] {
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
    std::printf("items: %lld, links: %lld\n", static_cast<long long>(items.size()),
                static_cast<long long>(links.size()));
    return 0;
}
