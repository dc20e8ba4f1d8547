#include "help/HelpPage.h"

#include "core/modMarquel.h"
#include "localisation/modLanguages.h"
#include "localisation/LanguageFileText.h"
#include "platform/Folders.h"
#include "platform/Text.h"

#include <QDir>
#include <QStringList>

namespace helppage {

namespace {

const QString kVersionOpen = QStringLiteral("<LOCALIZATION_FILE_VERSION>");
const QString kVersionClose = QStringLiteral("</LOCALIZATION_FILE_VERSION>");
const QString kHelpOpen = QStringLiteral("<APP_HELP_HTML>");
const QString kHelpClose = QStringLiteral("</APP_HELP_HTML>");

} // namespace

QString defaultFolder() { return fw::defaultFolder(); }

QString soughtName(const QString& name) {
    const qsizetype star = name.indexOf(QLatin1Char('*'));
    if (star < 0) return name;
    QString out = name;
    out.remove(star, 1);
    return out;
}

std::optional<QString> fileVersion(const QString& text) {
    const qsizetype at = fw::indexOf(text, kVersionOpen);
    if (at < 0 || !fw::contains(text, kVersionClose)) return std::nullopt;
    const QString rest = text.mid(at + kVersionOpen.size());
    qsizetype end = rest.size();
    for (const QChar bracket : {QLatin1Char('<'), QLatin1Char('>')}) {
        const qsizetype b = rest.indexOf(bracket);
        if (b >= 0 && b < end) end = b;
    }
    return rest.left(end);
}

std::optional<QString> findGroupHelp(const QString& text, const QString& name, HelpItem take) {
    std::optional<QString> found;
    langfile::scanGroups(text, [&](const QString& group, const QString& groupName) {
        if (!fw::equals(groupName, name)) return true;
        const QString items = langfile::groupItems(group);
        if (take == HelpItem::WholeItems) found = items;
        else if (fw::contains(items, kHelpOpen))
            found = langfile::between(items, kHelpOpen, kHelpClose).value_or(QString());
        // A group of that name without help: the search goes on.
        return !found.has_value();
    });
    return found;
}

QString fillPlaceholders(const QString& html) {
    QString out = fw::replaceAll(html, QStringLiteral("[ProgramName]"), modMarquel::mqProgName);
    out = fw::replaceAll(out, QStringLiteral("[CompanyName]"), modMarquel::mqCompany);
    out = fw::replaceAll(out, QStringLiteral("[Website]"), modMarquel::mqWebsiteCaption);
    out = fw::replaceAll(out, QStringLiteral("[WebsiteURL]"), modMarquel::mqWebsiteURL);
    return out;
}

QString removeItemTags(const QString& html) {
    return fw::replaceAll(fw::replaceAll(html, kHelpOpen, QString()), kHelpClose, QString());
}

namespace {

QString attributeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

QString buildPage(const QString& helpHtml, bool wrapContents) {
    // Piece 0 is the introduction; every further piece begins with a chapter heading.
    QStringList pieces = fw::split(helpHtml, QStringLiteral("<h1>"));
    if (pieces.isEmpty()) pieces << QString();

    QString contents = QStringLiteral("<H1>") + modLanguages::getMessage(QStringLiteral("MSG_TOC")) +
                       QStringLiteral("</H1>");
    QString body = pieces.at(0);
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString& piece = pieces.at(i);
        const qsizetype end = fw::indexOf(piece, QStringLiteral("</h1>"));
        const QString heading = end < 0 ? QString() : piece.left(end);
        // Inside the quoted attributes the heading is escaped, so that an apostrophe
        // ("L'installation") cannot end the attribute; the link text keeps its markup.
        const QString target = attributeText(heading);
        contents += QStringLiteral("<a href='#") + target + QStringLiteral("'>") + heading +
                    QStringLiteral("</a><BR>");
        body += QStringLiteral("<a name='") + target + QStringLiteral("'></a><h1>") + piece;
    }
    if (wrapContents)
        contents = QStringLiteral("<font face='Helvetica'><h3>") + contents + QStringLiteral("</h3></font>");

    const QString page =
        QStringLiteral("<HTML><HEAD><meta Content-Type: text/html; charset=utf-8></HEAD><BODY>") +
        contents + body + QStringLiteral("</BODY></HTML>");
    return fillPlaceholders(page);
}

} // namespace helppage
