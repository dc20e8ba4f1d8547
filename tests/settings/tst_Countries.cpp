// The country list put into a combo box, the values stored for a choice and their
// region codes.

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "settings/Countries.h"
#include "support/TestProfile.h"

#include <QComboBox>
#include <QSet>
#include <QtTest>

class tst_Countries : public QObject {
    Q_OBJECT

    QStringList rowsOf(const QComboBox& combo) const {
        QStringList rows;
        for (int i = 0; i < combo.count(); ++i) rows << combo.itemText(i);
        return rows;
    }

private Q_SLOTS:
    void initTestCase() {
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modLanguages::setMessages();
    }
    void cleanup() { modLanguages::aLangData.clear(); }

    void listShape() {
        QComboBox combo;
        modProgramSpecific::SetupCountryCombobox(&combo);
        const QStringList rows = rowsOf(combo);
        QCOMPARE(rows.size(), 253);
        QCOMPARE(rows.first(), QStringLiteral("None - Show All"));
        QCOMPARE(rows.mid(1, 5), (QStringList{"US-United States", "UK-United Kingdom", "CA-Canada",
                                              "DE-Germany", "AU-Australia"}));
        QCOMPARE(rows.at(6), QStringLiteral("AD-Andorra"));
        QCOMPARE(rows.at(251), QStringLiteral("ZW-Zimbabwe"));
        QCOMPARE(rows.last(), QStringLiteral("Other-Not listed"));
        QCOMPARE(combo.currentIndex(), -1); // nothing selected

        // The 246 coded rows: each code once, two upper-case letters, ascending.
        const QStringList coded = rows.mid(6, 246);
        QSet<QString> codes;
        QString previous;
        for (const QString& row : coded) {
            const QString code = countries::regionCode(row);
            QVERIFY2(code.size() == 2 && code == code.toUpper(), qPrintable(row));
            QVERIFY2(code > previous, qPrintable(row));
            previous = code;
            codes.insert(code);
            QVERIFY2(row.size() > 3 && row.at(2) == u'-', qPrintable(row));
        }
        QCOMPARE(codes.size(), 246);
        for (const QString& row : rows) QVERIFY(!row.trimmed().isEmpty());
    }

    void favouritesStandTwice_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("inPlace");
        QTest::newRow("US") << 1 << 233;
        QTest::newRow("UK") << 2 << 231;
        QTest::newRow("CA") << 3 << 42;
        QTest::newRow("DE") << 4 << 61;
        QTest::newRow("AU") << 5 << 19;
    }
    void favouritesStandTwice() {
        QFETCH(int, top);
        QFETCH(int, inPlace);
        QComboBox combo;
        modProgramSpecific::SetupCountryCombobox(&combo);
        QCOMPARE(combo.itemText(inPlace), combo.itemText(top));
        QCOMPARE(countries::storedValue(top, combo.itemText(top)),
                 countries::storedValue(inPlace, combo.itemText(inPlace)));
    }

    void rowsTheDirectoryRelyOn_data() {
        QTest::addColumn<QString>("row");
        for (const char* row : {"GB-Great Britain (UK)", "AN-Netherlands Antilles", "CS-Serbia and Montenegro",
                                "FX-France, Metropolitan", "SU-USSR (former)", "TP-East Timor",
                                "TL-Timor-Leste", "YU-Yugoslavia (former)", "ZR-Zaire (former)",
                                "GW-Guinea-Bissau", "HM-Heard Island and McDonald Island",
                                "CI-Cote D'Ivoire (Ivory Coast)", "VI-Virgin Islands (U.S.)"})
            QTest::newRow(row) << QString::fromUtf8(row);
    }
    void rowsTheDirectoryRelyOn() {
        QFETCH(QString, row);
        QVERIFY(countries::fixedRows().contains(row));
    }

    void fillingTwiceReplacesAndFollowsTheLanguage() {
        QComboBox combo;
        modProgramSpecific::SetupCountryCombobox(&combo);
        modLanguages::aLangData = QStringList{QStringLiteral("<MSG_SHOWALL>Keine - Alle zeigen</MSG_SHOWALL>")};
        modProgramSpecific::SetupCountryCombobox(&combo);
        QCOMPARE(combo.count(), 253);
        QCOMPARE(combo.itemText(0), QStringLiteral("Keine - Alle zeigen"));
        QCOMPARE(combo.itemText(1), QStringLiteral("US-United States"));
    }

    void storedValue_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("show-all row") << 0 << "Keine - Alle zeigen" << "None-Show All";
        QTest::newRow("nothing selected") << -1 << "typed text" << "None-Show All";
        QTest::newRow("country") << 233 << "US-United States" << "US-United States";
        QTest::newRow("other") << 252 << "Other-Not listed" << "Other-Not listed";
    }
    void storedValue() {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(countries::storedValue(index, text), stored);
    }

    void regionCode_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("code");
        QTest::newRow("GW") << "GW-Guinea-Bissau" << "GW";
        QTest::newRow("TL") << "TL-Timor-Leste" << "TL";
        QTest::newRow("IL") << "IL-Israel" << "IL";
        QTest::newRow("other") << "Other-Not listed" << "Other";
        QTest::newRow("show all") << "None-Show All" << "None";
        QTest::newRow("channel list default") << "All-Show all content" << "All";
        QTest::newRow("no dash") << "Narnia" << "Narnia";
        QTest::newRow("empty") << "" << "";
    }
    void regionCode() {
        QFETCH(QString, stored);
        QFETCH(QString, code);
        QCOMPARE(countries::regionCode(stored), code);
    }

    void awkwardValuesAreStoredUnchanged_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << "CI-Cote D'Ivoire (Ivory Coast)";
        QTest::newRow("comma") << "FX-France, Metropolitan";
        QTest::newRow("full stops") << "VI-Virgin Islands (U.S.)";
    }
    void awkwardValuesAreStoredUnchanged() {
        QFETCH(QString, value);
        testsupport::TestProfile profile;
        modPrefs::setDBPaths();
        modPrefs::createDatabase();
        modPrefs::savePrefsData(QStringLiteral("cmbCountry"), value);
        QCOMPARE(modPrefs::getPrefsData(QStringLiteral("cmbCountry"), QString()), value);
        modPrefs::DBPrefs.clear();
    }
};

QTEST_MAIN(tst_Countries)
#include "tst_Countries.moc"
