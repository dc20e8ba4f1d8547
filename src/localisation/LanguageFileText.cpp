#include "localisation/LanguageFileText.h"

#include "platform/App.h"
#include "platform/Text.h"

namespace langfile {

namespace {
const QString kGroupOpen = QStringLiteral("<LANGUAGE_GROUP");
const QString kGroupClose = QStringLiteral("</LANGUAGE_GROUP>");
} // namespace

std::optional<QString> between(const QString& text, const QString& open, const QString& close) {
    const qsizetype at = fw::indexOf(text, open);
    if (at < 0) return std::nullopt;
    const qsizetype from = at + open.size();
    const qsizetype end = fw::indexOf(text, close, from);
    if (end < 0) return std::nullopt;
    return text.mid(from, end - from);
}

QString groupName(const QString& groupText) {
    return between(groupText, QStringLiteral("<LANGUAGE_NAME>"), QStringLiteral("</LANGUAGE_NAME>"))
        .value_or(QString());
}

QString groupItems(const QString& groupText) {
    return between(groupText, QStringLiteral("<TRANSLATION_ITEMS>"),
                   QStringLiteral("</TRANSLATION_ITEMS>"))
        .value_or(QString());
}

void scanGroups(const QString& text,
                const std::function<bool(const QString& groupText, const QString& name)>& handle) {
    // One walk: each tag's search resumes where the walk stands, and an opening tag
    // found far ahead (past closing tags without an opening one) is not sought again.
    const fw::CaseFinder openFinder(kGroupOpen);
    const fw::CaseFinder closeFinder(kGroupClose);
    fw::ForwardSearch opens(openFinder, text, false);
    fw::ForwardSearch closes(closeFinder, text, false);
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = opens.next(pos);
        if (open < 0) return;
        // The closing tag is sought from the same place as the opening one.
        const qsizetype close = closes.next(pos);
        bool last = false;
        QString groupText;
        if (close < 0) {
            groupText = text.mid(open);
            last = true;
        } else {
            if (close > open) groupText = text.mid(open, close - open);
            pos = close + kGroupClose.size(); // always moves on
        }
        const bool goOn = handle(groupText, groupName(groupText));
        fw::Application::YieldToNextThread();
        if (!goOn || last) return;
    }
}

namespace {

// Whether nothing but white space follows the text's last closing tag ("</NAME>").
bool endsWithClosingTag(const QString& text) {
    qsizetype end = text.size() - 1;
    while (end >= 0 && text.at(end).isSpace()) --end;
    if (end < 0 || text.at(end) != u'>') return false;
    const qsizetype open = text.lastIndexOf(u'<', end);
    return open >= 0 && open + 2 < end && text.at(open + 1) == u'/' &&
           text.indexOf(u'>', open) == end;
}

} // namespace

bool readsWhole(const QString& text) {
    // A cut almost always leaves something after the last closing tag: the end first.
    if (!endsWithClosingTag(text)) return false;
    if (!between(text, QStringLiteral("<LOCALIZATION_FILE_VERSION>"),
                 QStringLiteral("</LOCALIZATION_FILE_VERSION>")))
        return false;
    // The translators' header closes too, also where it holds the groups.
    const qsizetype header = fw::indexOf(text, QStringLiteral("<XML_DIZ_INFO"));
    if (header >= 0 && fw::indexOf(text, QStringLiteral("</XML_DIZ_INFO>"), header) < 0) return false;
    const fw::CaseFinder openFinder(kGroupOpen);
    const fw::CaseFinder closeFinder(kGroupClose);
    fw::ForwardSearch opens(openFinder, text, false);
    fw::ForwardSearch closes(closeFinder, text, false);
    qsizetype open = opens.next(0);
    if (open < 0) return false;
    while (open >= 0) {
        const qsizetype close = closes.next(open);
        if (close < 0) return false;
        const qsizetype next = opens.next(open + kGroupOpen.size());
        if (next >= 0 && next < close) return false; // opened again before it closed
        open = next;
    }
    return true;
}

} // namespace langfile
