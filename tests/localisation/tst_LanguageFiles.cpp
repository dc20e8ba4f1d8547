// Language files: the language list, loading a group by name, versions, codes and
// translation sources, malformed files, and the shipped language files.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modUsefulFunctions.h"
#include "localisation/LanguageFileText.h"
#include "localisation/modLanguages.h"
#include "support/TestProfile.h"

namespace {

QString programFolder() { return modUsefulFunctions::getProgramFolder(); }

void writeFile(const QString& name, const QByteArray& data) {
    QFile file(QDir(programFolder()).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// One language group of the format, items one a line.
QByteArray group(const QByteArray& name, const QByteArray& items, const QByteArray& code = "de",
                 const QByteArray& source = {}) {
    QByteArray g = "<LANGUAGE_GROUP xml:lang=\"" + code + "\">\n<LANGUAGE_NAME>" + name +
                   "</LANGUAGE_NAME>\n";
    if (!source.isEmpty()) g += "<TRANSLATION_SOURCE>" + source + "</TRANSLATION_SOURCE>\n";
    g += "<TRANSLATION_ITEMS>\n" + items + "\n</TRANSLATION_ITEMS>\n</LANGUAGE_GROUP>\n";
    return g;
}

QByteArray languageFile(const QByteArray& version, const QByteArray& groups) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML_DIZ_INFO>\n<LOCALIZATION_FILE_INFO>\n"
           "<LOCALIZATION_FILE_VERSION>" + version + "</LOCALIZATION_FILE_VERSION>\n"
           "</LOCALIZATION_FILE_INFO>\n" + groups + "</XML_DIZ_INFO>\n";
}

// The loaded items as key -> text, the first line of a key counting.
QHash<QString, QString> loadedItems() {
    static const QRegularExpression item(QStringLiteral("^\\s*<([^/<>]+)>(.*)</\\1>\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> items;
    for (const QString& line : modLanguages::aLangData) {
        const auto m = item.match(line);
        if (m.hasMatch() && !items.contains(m.captured(1).toUpper()))
            items.insert(m.captured(1).toUpper(), m.captured(2));
    }
    return items;
}

} // namespace

class TestLanguageFiles : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TestProfile> m_profile;
    QTemporaryDir m_noResources;

    // Resources: none shipped, or the real shipped files.
    void useNoShippedTexts() {
        ResourceItems::setFolderForTesting(m_noResources.path());
        ResourceItems::resetForTesting();
    }
    void useShippedTexts() {
        ResourceItems::setFolderForTesting(QString());
        ResourceItems::resetForTesting();
    }

private Q_SLOTS:
    void init() {
        m_profile = std::make_unique<testsupport::TestProfile>();
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modLanguages::aLangData.clear();
        modLanguages::langVersion = QStringLiteral("0");
        modLanguages::langVersionGlobal = QStringLiteral("0");
        modLanguages::langTransSource = QStringLiteral("Human");
        modLanguages::strLangShort = QStringLiteral("en");
        modLanguages::setMessages();
        useNoShippedTexts();
    }
    void cleanup() { m_profile.reset(); }

    void builtInNames_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 0 << QStringLiteral("English - English");
        QTest::newRow("croatian before chinese") << 10 << QStringLiteral("Croatian - Hrvatski");
        QTest::newRow("traditional") << 11 << QStringLiteral("Chinese (Traditional) - 中文（繁體）");
        QTest::newRow("simplified") << 12 << QStringLiteral("Chinese (Simplified) - 中文（简体）");
        QTest::newRow("german") << 22 << QStringLiteral("German - Deutsch");
        QTest::newRow("haitian") << 24 << QStringLiteral("Hatian Creole - Hatian kreyòl");
        QTest::newRow("spanish") << 46 << QStringLiteral("Spanish - Español");
        QTest::newRow("last") << 55 << QStringLiteral("Yiddish - ייִדיש");
    }
    void builtInNames() {
        QFETCH(int, position);
        QFETCH(QString, name);
        const QStringList names = modLanguages::ListLangs();
        QCOMPARE(names.size(), 56);
        QCOMPARE(names.at(position), name);
        // Without a shipped text nothing is written.
        QVERIFY(!QFile::exists(QDir(programFolder()).filePath("Localization.xml")));
    }

    // The names of the program file, in file order; malformed files end the scan.
    void namesFromFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("file order")
            << languageFile("1.0", group("German - Deutsch", "") + group("English - English", "") +
                                       group("French - Français", ""))
            << QStringList{"German - Deutsch", "English - English", "French - Français"};
        QTest::newRow("one empty name dropped")
            << languageFile("1.0", group("A", "") + group("", "") + group("B", ""))
            << QStringList{"A", "B"};
        QTest::newRow("two empty names leave one")
            << languageFile("1.0", group("A", "") + group("", "") + group("", "") + group("B", ""))
            << QStringList{"A", "", "B"};
        QTest::newRow("duplicates kept")
            << languageFile("1.0", group("A", "") + group("A", "")) << QStringList{"A", "A"};
        QTest::newRow("last group unclosed")
            << QByteArray(group("A", "") + "<LANGUAGE_GROUP><LANGUAGE_NAME>B</LANGUAGE_NAME>")
            << QStringList{"A", "B"};
        QTest::newRow("only group unclosed, name unclosed")
            << QByteArray("<LANGUAGE_GROUP xml:lang=\"de\"><LANGUAGE_NAME>B") << QStringList{};
        // The closing tag met first closes an empty group; the scan then goes on after it.
        QTest::newRow("stray closing tag first")
            << QByteArray("</LANGUAGE_GROUP>" + group("A", "")) << QStringList{"", "A"};
        QTest::newRow("no groups") << languageFile("1.0", "") << QStringList{};
        QTest::newRow("not a language file")
            << QByteArray("just some text\nwith <b>markup</b> and no groups\n") << QStringList{};
        QTest::newRow("binary junk")
            << QByteArray(QByteArray("\0\xff\xfe<<>>\x01", 8) + "</LANGUAGE_GROUP>") << QStringList{};
    }
    void namesFromFile() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, names);
        writeFile("Localization.xml", file);
        QCOMPARE(modLanguages::ListLangs(), names);
    }

    void shippedTextReplacesUserCopy() {
        useShippedTexts();
        writeFile("Localization.xml", languageFile("9.0", group("Klingon - tlhIngan", "")));
        const QStringList names = modLanguages::ListLangs();
        QCOMPARE(names, (QStringList{"English - English", "German - Deutsch", "French - Français",
                                     "Spanish - Español"}));
        QCOMPARE(readFile(QDir(programFolder()).filePath("Localization.xml")),
                 ::Localization().toUtf8());
    }

    // The rule that a downloaded file must pass before it is installed: nothing but white
    // space after its last closing tag, and every group and header it opens closed.
    void readsWhole_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("whole");
        const QByteArray file = languageFile("1.00", group("English - English", "<MSG_A>A</MSG_A>", "en") +
                                                         group("German - Deutsch", "<MSG_A>B</MSG_A>"));
        const qsizetype second = file.indexOf("<LANGUAGE_GROUP", file.indexOf("</LANGUAGE_GROUP>"));
        QTest::newRow("whole") << file << true;
        QTest::newRow("blanks, tabs and line ends after it") << file + " \t\r\n \n" << true;
        QTest::newRow("closing tags in other letters") << QByteArray(file).replace("</LANGUAGE_GROUP>", "</language_group>") << true;
        QTest::newRow("text after the last closing tag") << file + "x" << false;
        QTest::newRow("a tag begun after the last closing tag") << file + "<" << false;
        QTest::newRow("text and a bracket after the last closing tag") << file + "x>" << false;
        QTest::newRow("an opening tag after the last closing tag") << file + "<x>" << false;
        QTest::newRow("cut inside the last closing tag") << file.left(file.size() - 3) << false;
        QTest::newRow("cut inside the header's closing tag")
            << file.left(file.lastIndexOf("</XML_DIZ_INFO>") + 5) << false;
        QTest::newRow("cut before the header closes") << file.left(file.lastIndexOf("</XML_DIZ_INFO>")) << false;
        QTest::newRow("cut at the next group's first character") << file.left(second + 1) << false;
        QTest::newRow("cut inside the next group's opening tag") << file.left(second + 10) << false;
        QTest::newRow("cut after an item of the next group")
            << file.left(file.indexOf("</MSG_A>", second) + 8) << false;
        QTest::newRow("group opened again before it closed")
            << languageFile("1.00", "<LANGUAGE_GROUP>" + group("German - Deutsch", "<MSG_A>B</MSG_A>")) << false;
        QTest::newRow("no version") << QByteArray(group("German - Deutsch", "<MSG_A>B</MSG_A>")) << false;
        QTest::newRow("no group") << languageFile("1.00", "") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("white space alone") << QByteArray(" \n\t") << false;
    }
    void readsWhole() {
        QFETCH(QByteArray, text);
        QFETCH(bool, whole);
        QCOMPARE(langfile::readsWhole(QString::fromUtf8(text)), whole);
    }

    // Each shipped file cut at every byte: only the whole file reads whole (with white
    // space after it too), and a cut right after one of its groups, which is itself a
    // whole file of fewer languages and the one cut that no text can show.
    void shippedFilesReadWholeOnlyWhole_data() {
        QTest::addColumn<QString>("resource");
        QTest::newRow("program") << "Localization";
        QTest::newRow("shared") << "LocalizationGlobal";
        QTest::newRow("help") << "HelpEN";
    }
    void shippedFilesReadWholeOnlyWhole() {
        QFETCH(QString, resource);
        useShippedTexts();
        const QString shipped = resource == "Localization" ? ::Localization()
                              : resource == "LocalizationGlobal" ? ::LocalizationGlobal() : ::HelpEN();
        const QByteArray bytes = shipped.toUtf8();
        QVERIFY(!bytes.isEmpty());
        QVERIFY(langfile::readsWhole(shipped));
        QVERIFY(langfile::readsWhole(shipped + " \r\n\t"));

        // The cuts that end a group at the top of the file: every place from a group's
        // closing tag to the first character after it that is no white space.
        QSet<qsizetype> groupEnds;
        if (!bytes.contains("<XML_DIZ_INFO>") ||
            bytes.indexOf("</XML_DIZ_INFO>") < bytes.indexOf("<LANGUAGE_GROUP")) {
            for (qsizetype at = bytes.indexOf("</LANGUAGE_GROUP>"); at >= 0;
                 at = bytes.indexOf("</LANGUAGE_GROUP>", at + 1)) {
                qsizetype end = at + 17;
                groupEnds.insert(end);
                while (end < bytes.size() && QChar(bytes.at(end)).isSpace()) groupEnds.insert(++end);
            }
        }
        QList<qsizetype> wrong;
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            const bool wholeAtEnd = bytes.mid(n).trimmed().isEmpty();
            const bool expected = wholeAtEnd || groupEnds.contains(n);
            if (langfile::readsWhole(QString::fromUtf8(bytes.left(n))) != expected) wrong << n;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 cuts judged wrongly, the first at byte %2")
                                                 .arg(wrong.size()).arg(wrong.value(0))));
    }

    void loadByName_data() {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("expected"); // text of MSG_A after the load
        QTest::newRow("exact") << "German - Deutsch" << "Deutsch A";
        QTest::newRow("lower case") << "german - deutsch" << "Deutsch A";
        QTest::newRow("star appended") << "German - Deutsch*" << "Deutsch A";
        QTest::newRow("star in front") << "*GERMAN - DEUTSCH" << "Deutsch A";
        QTest::newRow("other group") << "English - English" << "English A";
        QTest::newRow("blanks count") << "German -  Deutsch" << "kept";
        QTest::newRow("unknown name keeps data") << "Klingon - tlhIngan" << "kept";
        QTest::newRow("empty name keeps data") << "" << "kept";
    }
    void loadByName() {
        QFETCH(QString, requested);
        QFETCH(QString, expected);
        writeFile("Localization.xml",
                  languageFile("2.5", group("English - English", "  <MSG_A>English A</MSG_A>", "en") +
                                          group("German - Deutsch", "  <MSG_A>Deutsch A</MSG_A>", "de",
                                                "Computer") +
                                          group("German - Deutsch", "  <MSG_A>Second</MSG_A>")));
        writeFile("LocalizationGlobal.xml",
                  languageFile("3.1", group("German - Deutsch", "<MSG_B>Geteilt</MSG_B>")));
        modLanguages::aLangData = QStringList{"<MSG_A>kept</MSG_A>"};

        modLanguages::LoadLang(requested);

        QCOMPARE(loadedItems().value("MSG_A"), expected);
        // Versions and the code come from the files whether or not the name was found;
        // the code is the first group's.
        QCOMPARE(modLanguages::langVersion, QStringLiteral("2.5"));
        QCOMPARE(modLanguages::langVersionGlobal, QStringLiteral("3.1"));
        QCOMPARE(modLanguages::strLangShort, QStringLiteral("en"));
        const bool german = expected == "Deutsch A";
        QCOMPARE(modLanguages::langTransSource, german ? QStringLiteral("Computer") : QStringLiteral("Human"));
        QCOMPARE(loadedItems().value("MSG_B"), german ? QStringLiteral("Geteilt") : QString());
    }

    void loadReplacesWholeAndKeepsSource() {
        writeFile("Localization.xml",
                  languageFile("1.0", group("German - Deutsch", "<MSG_A>A</MSG_A>\n<MSG_C>C</MSG_C>", "de",
                                            "Computer") +
                                          group("French - Français", "<MSG_A>Fr</MSG_A>", "fr")));
        modLanguages::LoadLang("German - Deutsch");
        QCOMPARE(modLanguages::langTransSource, QStringLiteral("Computer"));
        QCOMPARE(loadedItems().value("MSG_C"), QStringLiteral("C"));

        // No shared file: the program part alone; nothing of German is left over, and a
        // group without a source leaves the last one.
        modLanguages::LoadLang("French - Français");
        QCOMPARE(loadedItems().value("MSG_A"), QStringLiteral("Fr"));
        QVERIFY(!loadedItems().contains("MSG_C"));
        QCOMPARE(modLanguages::langTransSource, QStringLiteral("Computer"));
    }

    void sharedGroupAloneIsLoaded() {
        writeFile("Localization.xml", languageFile("1.0", group("English - English", "", "en")));
        writeFile("LocalizationGlobal.xml", languageFile("1.0", group("German - Deutsch", "<MSG_B>B</MSG_B>")));
        modLanguages::LoadLang("German - Deutsch");
        QCOMPARE(loadedItems().value("MSG_B"), QStringLiteral("B"));
    }

    void missingProgramFileChangesNothing() {
        writeFile("LocalizationGlobal.xml",
                  languageFile("4.0", group("German - Deutsch", "<MSG_B>B</MSG_B>")));
        modLanguages::aLangData = QStringList{"<MSG_A>kept</MSG_A>"};
        modLanguages::LoadLang("German - Deutsch");
        QCOMPARE(modLanguages::aLangData, QStringList{"<MSG_A>kept</MSG_A>"});
        QCOMPARE(modLanguages::langVersionGlobal, QStringLiteral("0"));
        QCOMPARE(modLanguages::strLangShort, QStringLiteral("en"));
    }

    // Files that are malformed or no language files at all: the load ends and leaves
    // what the format gives.
    void malformedFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected"); // text of MSG_A after loading "German - Deutsch"
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("code");
        QTest::newRow("unclosed group is read to the end")
            << QByteArray("<LANGUAGE_GROUP xml:lang=\"de\"><LANGUAGE_NAME>German - Deutsch</LANGUAGE_NAME>"
                          "<TRANSLATION_ITEMS>\n<MSG_A>Offen</MSG_A>\n</TRANSLATION_ITEMS>")
            << "Offen" << "0" << "de";
        QTest::newRow("unclosed after a closed group")
            << QByteArray(group("English - English", "<MSG_A>English</MSG_A>", "en") +
                          "<LANGUAGE_GROUP><LANGUAGE_NAME>German - Deutsch</LANGUAGE_NAME>"
                          "<TRANSLATION_ITEMS>\n<MSG_A>Offen</MSG_A>\n")
            << "" << "0" << "en"; // found, but its items have no closing tag: empty
        QTest::newRow("unclosed group of another name")
            << QByteArray("<LOCALIZATION_FILE_VERSION>1.5</LOCALIZATION_FILE_VERSION>"
                          "<LANGUAGE_GROUP xml:lang=\"fr\"><LANGUAGE_NAME>French - Français</LANGUAGE_NAME>")
            << "kept" << "1.5" << "fr";
        QTest::newRow("stray closing tag before the group")
            << QByteArray("</LANGUAGE_GROUP>\n" + group("German - Deutsch", "<MSG_A>Da</MSG_A>"))
            << "Da" << "0" << "de";
        // 272 KB of closing tags without an opening one: the walk reads the file once.
        QTest::newRow("272 KB of stray closing tags before the group")
            << QByteArray(QByteArray("</LANGUAGE_GROUP>").repeated(16000) + group("German - Deutsch", "<MSG_A>Da</MSG_A>"))
            << "Da" << "0" << "de";
        QTest::newRow("272 KB of stray closing tags, other case, between groups")
            << QByteArray(group("English - English", "<MSG_A>En</MSG_A>", "en") +
                          QByteArray("</language_group>").repeated(16000) + group("German - Deutsch", "<MSG_A>Da</MSG_A>"))
            << "Da" << "0" << "en";
        QTest::newRow("version without closing tag")
            << QByteArray("<LOCALIZATION_FILE_VERSION>2.0") << "kept" << "2.0" << "";
        QTest::newRow("plain text") << QByteArray("Dear user,\nthis is no language file.\n")
                                    << "kept" << "0" << "";
        QTest::newRow("html page")
            << QByteArray("<html><body><h1>404 Not Found</h1></body></html>") << "kept" << "0" << "";
        QTest::newRow("empty file") << QByteArray() << "kept" << "0" << "";
        QTest::newRow("binary junk")
            << QByteArray(QByteArray("\xff\xfe\0", 3) + "<LANGUAGE_GROUP" + QByteArray("\0\x01", 2))
            << "kept" << "0" << "";
    }
    void malformedFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        QFETCH(QString, version);
        QFETCH(QString, code);
        writeFile("Localization.xml", file);
        modLanguages::aLangData = QStringList{"<MSG_A>kept</MSG_A>"};
        modLanguages::LoadLang("German - Deutsch");
        QCOMPARE(loadedItems().value("MSG_A"), expected);
        QCOMPARE(modLanguages::langVersion, version);
        QCOMPARE(modLanguages::strLangShort, code);
        modLanguages::ListLangs(); // ends too
    }

    // The shipped files: each language holds a text for every message key and for every
    // key of the English group, with its placeholders intact.
    void shippedLanguagesAreComplete_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("en") << "English - English";
        QTest::newRow("de") << "German - Deutsch";
        QTest::newRow("fr") << "French - Français";
        QTest::newRow("es") << "Spanish - Español";
    }
    void shippedLanguagesAreComplete() {
        QFETCH(QString, name);
        useShippedTexts();
        QVERIFY(!::Localization().isEmpty());
        QVERIFY(!::LocalizationGlobal().isEmpty());
        QVERIFY(modLanguages::ListLangs().contains(name));
        writeFile("LocalizationGlobal.xml", ::LocalizationGlobal().toUtf8());

        modLanguages::LoadLang("English - English");
        const QHash<QString, QString> english = loadedItems();
        modLanguages::LoadLang(name);
        const QHash<QString, QString> items = loadedItems();
        QCOMPARE(modLanguages::langVersion, QStringLiteral("1.00"));
        QCOMPARE(modLanguages::langVersionGlobal, QStringLiteral("1.00"));
        QCOMPARE(modLanguages::langTransSource, QStringLiteral("Human"));

        QSet<QString> keys;
        for (const QString& entry : modLanguages::aMessages)
            if (!entry.isEmpty()) keys.insert(entry.section('|', 0, 0).toUpper());
        QCOMPARE(keys.size(), 99);
        for (auto it = english.cbegin(); it != english.cend(); ++it) keys.insert(it.key());
        QVERIFY(keys.size() > 99); // the control keys of the windows

        static const QRegularExpression placeholder(QStringLiteral("\\[[A-Za-z]+\\]"));
        for (const QString& key : keys) {
            QVERIFY2(!items.value(key).trimmed().isEmpty(), qPrintable(name + ": no text for " + key));
            auto want = placeholder.globalMatch(english.value(key));
            while (want.hasNext()) {
                const QString p = want.next().captured();
                QVERIFY2(items.value(key).contains(p), qPrintable(name + ": " + key + " lacks " + p));
            }
            // English texts of the message keys are the built-in ones.
            if (name.startsWith("English") && key.startsWith("MSG_"))
                QCOMPARE(items.value(key), modLanguages::getMessage(key));
        }
    }

    // The shipped files carry the translators' header as the translator tools write it:
    // the version inside LOCALIZATION_FILE_INFO, then DESCRIPTION and VARIABLES, the
    // header closed, VERSION_NOTES, and only then the language groups.
    void shippedFilesHaveTheTranslatorHeader_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("program file") << "Localization";
        QTest::newRow("shared file") << "LocalizationGlobal";
    }
    void shippedFilesHaveTheTranslatorHeader() {
        QFETCH(QString, file);
        useShippedTexts();
        const QString text = file == "Localization" ? ::Localization() : ::LocalizationGlobal();
        const qsizetype firstGroup = text.indexOf("<LANGUAGE_GROUP xml:lang=\"");
        QVERIFY(firstGroup > 0);
        const QString header = text.left(firstGroup);
        QVERIFY(header.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        qsizetype at = 0;
        for (const char* tag : {"<XML_DIZ_INFO>", "<LOCALIZATION_FILE_INFO>", "<LOCALIZATION_FILE_VERSION>",
                                "</LOCALIZATION_FILE_VERSION>", "</LOCALIZATION_FILE_INFO>", "<DESCRIPTION>",
                                "<VARIABLES>", "</XML_DIZ_INFO>", "<VERSION_NOTES>", "</VERSION_NOTES>"}) {
            const qsizetype next = header.indexOf(QLatin1String(tag), at);
            QVERIFY2(next >= at, qPrintable(file + ": header lacks " + tag + " in its place"));
            at = next;
        }
        QVERIFY(!text.mid(firstGroup).contains("XML_DIZ_INFO"));
        QVERIFY(text.trimmed().endsWith("</LANGUAGE_GROUP>"));
    }
};

QTEST_MAIN(TestLanguageFiles)
#include "tst_LanguageFiles.moc"
