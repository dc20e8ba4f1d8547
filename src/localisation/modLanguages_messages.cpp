#include "localisation/modLanguages.h"

#include "platform/Text.h"

// The built-in English message table. Texts are kept exactly as written, double blanks
// after full stops and lower-case beginnings included; they never hold "<", ">" or "|".

namespace {

struct Row {
    const char* key;
    const char* text;
};

// General rows, fixed in the localisation module.
const Row kGeneralRows[] = {
    {"MSG_PREFS04", "Unable to create a preferences database.  Your preferences will not be saved."},
    {"MSG_NOUPDATES", "No updates available."},
    {"MSG_CONNECTION01", "Connection Error - Too many redirects"},
    {"MSG_CONNECTION02", "Connection Error - Infinite redirects"},
    {"MSG_CONNECTION03", "Your proxy requires authentication.  Please configure your proxy settings and try again."},
    {"MSG_CONNECTION04", "Authentication Required"},
    {"MSG_LANGUAGEUPDATE", "The language file has been updated with version"},
    {"MSG_TOC", "Table of Contents"},
    {"MSG_TRANSSOURCE", "Translation Source"},
    {"MSG_COMPUTER", "Computer"},
    {"MSG_HUMAN", "Human"},
    {"MSG_UNKNOWN", "Unknown"},
    {"MSG_HELPDL", "Please wait while the help file is downloaded.  You will only have to do this once."},
    {"MSG_DEFAULTUSER", "Default"},
    {"MSG_DEFAULTUSER2", "You cannot delete the default user."},
    {"MSG_DEFAULTUSER3", "Are you sure you want to delete"},
    {"MSG_PROXY01", "Proxy Enabled"},
    {"MSG_PROXY02", "Proxy Disabled"},
    {"MSG_PROXY03", "Auto Detect"},
    {"MSG_PROXY04", "Manual"},
    // Said when the directory took a submitted channel but it could not be kept here.
    {"MSG_TY05", "The channel was sent, but it could not be stored on this computer."},
};

// Program rows, supplied by the program's hook module. MSG_TYPE01 stands on six rows on
// purpose: a lookup takes the first.
const Row kProgramRows[] = {
    {"MSG_TY01", "Thank you.  We received your suggestion and will try to add it."},
    {"MSG_TY02", "There was a problem communicating with our server.  Please check your internet connection and try again, or wait a few minutes."},
    {"MSG_TY03", "Returned"},
    {"MSG_TY04", "Thank you.  The channel has been added to your Favorites."},
    {"MSG_REPORTED", "Reported"},
    {"MSG_REPORT", "Report Inactive"},
    {"MSG_COL01", "Name"},
    {"MSG_COL02", "Type"},
    {"MSG_COL03", "Category"},
    {"MSG_COL04", "Language"},
    {"MSG_COL05", "Favorites"},
    {"MSG_COL06", "Rating"},
    {"MSG_COL07", "My Rating"},
    {"MSG_COL08", "Details"},
    {"MSG_COL09", "Featured"},
    {"MSG_COL10", "Description"},
    {"MSG_COL11", "Sources"},
    {"MSG_COL12", "Region"},
    {"MSG_COL13", "Image"},
    {"MSG_COL14", "Play"},
    {"MSG_YES", "Yes"},
    {"MSG_NO", "No"},
    {"MSG_CANCEL", "Cancel"},
    {"MSG_CLOSE", "Close"},
    {"MSG_DEFAULT", "Default"},
    {"MSG_LOADING01", "Loading Videos"},
    {"MSG_LOADING02", "Loading Home Videos"},
    {"MSG_LOADING03", "All channels loaded.  To view or search for more shows select a category above."},
    {"MSG_FAV01", "Add to Favorites"},
    {"MSG_FAV02", "Remove Favorite"},
    {"MSG_LOAD01", "Loaded"},
    {"MSG_LOAD02", "Channels"},
    {"MSG_LOAD03", "Skipped"},
    {"MSG_LOAD04", "channels with no feeds"},
    {"MSG_LOAD05", "feeds not available in your region"},
    {"MSG_LOAD06", "videos"},
    {"MSG_TYPE01", "TV"},
    {"MSG_TYPE01", "Stream"},
    {"MSG_TYPE01", "Radio"},
    {"MSG_TYPE01", "Video"},
    {"MSG_TYPE01", "TV"},
    {"MSG_TYPE01", "TV"},
    {"MSG_CAT01", "Action and Adventure"},
    {"MSG_CAT02", "Animation"},
    {"MSG_CAT03", "Cartoon"},
    {"MSG_CAT04", "Children"},
    {"MSG_CAT05", "Comedy"},
    {"MSG_CAT06", "Documentary"},
    {"MSG_CAT07", "Drama"},
    {"MSG_CAT08", "Entertainment"},
    {"MSG_CAT09", "Horror"},
    {"MSG_CAT10", "Fantasy"},
    {"MSG_CAT11", "Game Show"},
    {"MSG_CAT12", "Geek"},
    {"MSG_CAT13", "Home and Garden"},
    {"MSG_CAT14", "Internet"},
    {"MSG_CAT15", "Interviews"},
    {"MSG_CAT16", "Movies"},
    {"MSG_CAT17", "Mini-series"},
    {"MSG_CAT18", "Music"},
    {"MSG_CAT19", "Nature"},
    {"MSG_CAT20", "Reality"},
    {"MSG_CAT21", "Science-Fiction"},
    {"MSG_CAT22", "Shows"},
    {"MSG_CAT23", "Silent"},
    {"MSG_CAT24", "Soap"},
    {"MSG_CAT25", "Special Interest"},
    {"MSG_CAT26", "Sport"},
    {"MSG_CAT27", "Talk Show"},
    {"MSG_CAT28", "Trailers"},
    {"MSG_CAT29", "Technology"},
    {"MSG_CAT30", "Vampire"},
    {"MSG_CAT31", "Video Games"},
    {"MSG_CAT32", "Vintage"},
    {"MSG_SHOWALL", "None - Show All"},
    {"MSG_EPISODES01", "No videos could be loaded.  Check back later or perform an update.  We will monitor this channel and remove it if the videos are removed permanently."},
    {"MSG_EPISODES02", "No videos found"},
    {"MSG_PAGETOOLARGE", "This feed's page is too large to be read."},
    {"MSG_PREFS05", "Your preferences file could not be read, so a new one was made.  The old file has been kept as:"},
    {"MSG_UPDATEFAILED", "The update could not be completed.  Please check your internet connection and try again later."},
    // A user name that no profile can have (its database file could not be made).
    {"MSG_USERNAME01", "This name cannot be used for a user.  A user name has at most 64 characters, does not begin with a full stop and holds no slash, backslash, colon, vertical bar or control character."},
    // Said once at start when the program's folder takes no writes.
    {"MSG_PROFILE01", "[ProgramName] cannot write to its folder, so nothing you change will be kept: favorites, ratings, settings and updates.  The channel list is shown as it is."},
    // Said when a feed was to be played and no player of the program plays it.
    {"MSG_NOPLAYER", "This feed cannot be played here."},
};

const QString kLineEnd = QStringLiteral("\n");

// "<KEY>text</KEY>"
QString builtLine(const Row& row) {
    const QString key = QString::fromUtf8(row.key);
    return QStringLiteral("<") + key + QStringLiteral(">") + QString::fromUtf8(row.text) +
           QStringLiteral("</") + key + QStringLiteral(">");
}

} // namespace

namespace modProgramSpecific {

QString setMessagesLocal() {
    QString text;
    for (const Row& row : kProgramRows) text += builtLine(row) + kLineEnd;
    return text;
}

} // namespace modProgramSpecific

namespace modLanguages {

void setMessages() {
    QString all;
    for (const Row& row : kGeneralRows) all += builtLine(row) + kLineEnd;
    all += modProgramSpecific::setMessagesLocal();

    // The text ends with a line end, so the last part is empty and its slot stays empty.
    const QStringList parts = fw::split(all, kLineEnd);
    QStringList table;
    table.reserve(parts.size());
    for (const QString& part : parts) {
        const qsizetype gt = part.indexOf(QLatin1Char('>'));
        if (gt < 0) {
            table.append(QString());
            continue;
        }
        QString key = part.left(gt);
        const qsizetype lt = key.indexOf(QLatin1Char('<'));
        if (lt >= 0) key.remove(lt, 1);
        const QString rest = part.mid(gt + 1);
        qsizetype end = rest.size();
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (rest.at(i) == QLatin1Char('<') || rest.at(i) == QLatin1Char('>')) {
                end = i;
                break;
            }
        }
        table.append(key + QStringLiteral("|") + rest.left(end));
    }
    aMessages = table;
}

} // namespace modLanguages
