#include "help/modLanguagesHelp.h"

#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"

#include <QFile>
#include <QRegularExpression>

namespace modLanguages {

void LoadHelp(const QString& language) {
    Q_UNUSED(language);
    QFile file(modUsefulFunctions::getProgramFolder() + QStringLiteral("/Help.xml"));
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression version(
        QStringLiteral("<LOCALIZATION_FILE_VERSION>(.*?)</LOCALIZATION_FILE_VERSION>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = version.match(text);
    if (m.hasMatch()) helpVersion = m.captured(1);
    // The page itself is built by the help page builder.
    strHelpFile.clear();
}

} // namespace modLanguages
