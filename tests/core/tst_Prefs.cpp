// The preference store "prefs.rsd".

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <memory>

using namespace modPrefs;

class TestPrefs : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestProfile> m_profile;
    QStringList m_boxes;

    QString programFolder() const { return QDir(m_profile->dataHome()).filePath(QStringLiteral("Zentavo")); }
    QString prefsFile() const { return QDir(programFolder()).filePath(QStringLiteral("prefs.rsd")); }

    // The start-up steps of the store.
    void startStore() {
        setDBPaths();
        replaceDamagedStore();
        if (!QFileInfo::exists(DBPrefs)) createDatabase();
    }

    // Rows of the table, as "name=value".
    QStringList rows() const {
        fw::Database db(prefsFile());
        if (!db.Connect()) return {QStringLiteral("<no connection>")};
        fw::RecordSet rs = db.SQLSelect(QStringLiteral("select Name, Value from prefs"));
        QStringList out;
        for (; !rs.EOF_(); rs.MoveNext())
            out << rs.Field(QStringLiteral("Name")).StringValue() + u'=' +
                       rs.Field(QStringLiteral("Value")).StringValue();
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modLanguages::setMessages();
        fw::setMsgBoxAnswerer([this](const QString& text, fw::MsgBoxButtons) {
            m_boxes << text;
            return true;
        });
    }
    void cleanupTestCase() { fw::setMsgBoxAnswerer({}); }

    void init() {
        m_profile = std::make_unique<testsupport::TestProfile>();
        m_boxes.clear();
        DBPrefs.clear();
    }
    void cleanup() {
        DBPrefs.clear();
        m_profile.reset();
    }

    void firstStartCreatesFolderAndTable() {
        QVERIFY(!QFileInfo::exists(programFolder()));
        startStore();
        QCOMPARE(DBPrefs, prefsFile());
        QVERIFY(QFileInfo(programFolder()).isDir());
        QVERIFY(QFileInfo(prefsFile()).isFile());
        QVERIFY(m_boxes.isEmpty());

        fw::Database db(prefsFile());
        QVERIFY(db.Connect());
        fw::RecordSet rs = db.SQLSelect(QStringLiteral("select sql from sqlite_master where type='table'"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.IdxField(1).StringValue(), QStringLiteral("CREATE TABLE prefs ( Name TEXT, Value TEXT)"));
        db.Close();
        QCOMPARE(rows(), QStringList());
        QCOMPARE(getPrefsData(QStringLiteral("Language"), QStringLiteral("English - English")),
                 QStringLiteral("English - English"));

        // A later start leaves the existing file as it is.
        savePrefsData(QStringLiteral("ChoseLang"), QStringLiteral("True"));
        startStore();
        createDatabase();
        QCOMPARE(getPrefsData(QStringLiteral("ChoseLang"), QString()), QStringLiteral("True"));
        QVERIFY(m_boxes.isEmpty());
    }

    void missingKeyGivesCallersDefault() {
        startStore();
        QCOMPARE(getPrefsData(QStringLiteral("cmbCountry"), QStringLiteral("None-Show all")),
                 QStringLiteral("None-Show all"));
        QCOMPARE(getPrefsData(QStringLiteral("cmbCountry"), QStringLiteral("All-Show all content")),
                 QStringLiteral("All-Show all content"));
        QCOMPARE(getPrefsData(QStringLiteral("cmbCountry"), QString()), QString());
        // A stored empty value is not the default.
        savePrefsData(QStringLiteral("ChooseLocation"), QString());
        QCOMPARE(getPrefsData(QStringLiteral("ChooseLocation"), QStringLiteral("False")), QString());
        QCOMPARE(rows(), QStringList{QStringLiteral("ChooseLocation=")});
        fw::Database db(prefsFile());
        QVERIFY(db.Connect());
        QCOMPARE(db.SQLSelect(QStringLiteral("select Value from prefs where Value = ''")).RecordCount(), 1);
    }

    void writeTwiceKeepsOneRow() {
        startStore();
        savePrefsData(QStringLiteral("iProxyPort"), QStringLiteral("80"));
        savePrefsData(QStringLiteral("iProxyPort"), QStringLiteral("3128"));
        QCOMPARE(getPrefsData(QStringLiteral("iProxyPort"), QStringLiteral("80")), QStringLiteral("3128"));
        QCOMPARE(rows(), QStringList{QStringLiteral("iProxyPort=3128")});
    }

    void keysMatchExactly() {
        startStore();
        savePrefsData(QStringLiteral("chkFeatured"), QStringLiteral("True"));
        QCOMPARE(getPrefsData(QStringLiteral("chkfeatured"), QStringLiteral("dflt")), QStringLiteral("dflt"));
        QCOMPARE(getPrefsData(QStringLiteral("chkFeatured "), QStringLiteral("dflt")), QStringLiteral("dflt"));
        savePrefsData(QStringLiteral("CHKFEATURED"), QStringLiteral("False"));
        QCOMPARE(getPrefsData(QStringLiteral("chkFeatured"), QString()), QStringLiteral("True"));
        QCOMPARE(getPrefsData(QStringLiteral("CHKFEATURED"), QString()), QStringLiteral("False"));
        QCOMPARE(rows().size(), 2);
    }

    void valuesRoundTrip_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("single quote") << "it's";
        QTest::newRow("double quotes") << "say \"hi\"";
        QTest::newRow("blanks") << "  two  blanks  ";
        QTest::newRow("line breaks") << "one\ntwo\r\nthree\r";
        QTest::newRow("sql") << "x'); DROP TABLE prefs; --";
        QTest::newRow("users list") << "Ann|Bob|";
        QTest::newRow("non-ascii") << QString::fromUtf8("Fran\xc3\xa7" "ais \xe2\x80\x93 \xe6\x97\xa5\xe6\x9c\xac");
        QTest::newRow("long") << QString(5000, u'x');
    }
    void valuesRoundTrip() {
        QFETCH(QString, value);
        startStore();
        savePrefsData(QStringLiteral("sProxyUser"), value);
        QCOMPARE(getPrefsData(QStringLiteral("sProxyUser"), QString()), value);
        savePrefsData(QStringLiteral("sProxyUser"), value + value); // the update road too
        QCOMPARE(getPrefsData(QStringLiteral("sProxyUser"), QString()), value + value);
        QCOMPARE(rows().size(), 1);
    }

    void keysAreNeverSqlText() {
        startStore();
        savePrefsData(QStringLiteral("a"), QStringLiteral("1"));
        const QString sneaky = QStringLiteral("x' OR '1'='1");
        QCOMPARE(getPrefsData(sneaky, QStringLiteral("dflt")), QStringLiteral("dflt"));
        savePrefsData(sneaky, QStringLiteral("2"));
        QCOMPARE(getPrefsData(QStringLiteral("a"), QString()), QStringLiteral("1"));
        QCOMPARE(getPrefsData(sneaky, QString()), QStringLiteral("2"));
        savePrefsData(QStringLiteral("it's"), QStringLiteral("quoted"));
        QCOMPARE(getPrefsData(QStringLiteral("it's"), QString()), QStringLiteral("quoted"));
        QCOMPARE(rows().size(), 3);
    }

    void deletedFileReadsEmptyAndKeepsWritesForThisRun() {
        startStore();
        QVERIFY(savePrefsData(QStringLiteral("ChooseLocation"), QStringLiteral("True")));
        QVERIFY(QFile::remove(prefsFile()));
        QCOMPARE(getPrefsData(QStringLiteral("ChooseLocation"), QStringLiteral("False")), QString());
        QCOMPARE(getPrefsData(QStringLiteral("never written"), QStringLiteral("dflt")), QString());
        QVERIFY(!savePrefsData(QStringLiteral("ChooseLocation"), QStringLiteral("False")));
        QVERIFY(!QFileInfo::exists(prefsFile()));
        QCOMPARE(getPrefsData(QStringLiteral("ChooseLocation"), QStringLiteral("True")), QStringLiteral("False"));
        QVERIFY(m_boxes.isEmpty());
        // The next run knows nothing of it.
        setDBPaths();
        QCOMPARE(getPrefsData(QStringLiteral("ChooseLocation"), QStringLiteral("True")), QString());
    }

    void unplacedStoreGivesDefault() {
        QVERIFY(DBPrefs.isEmpty());
        QCOMPARE(getPrefsData(QStringLiteral("Language"), QStringLiteral("English - English")),
                 QStringLiteral("English - English"));
        savePrefsData(QStringLiteral("Language"), QStringLiteral("x"));
        QVERIFY(!QFileInfo::exists(programFolder()));
    }

    void fileThatCannotBeCreatedShowsMessageTwice() {
        // A regular file stands where the program's folder must be.
        QFile blocker(programFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        startStore();
        QCOMPARE(DBPrefs, prefsFile());
        const QString text = QStringLiteral(
            "Unable to create a preferences database.  Your preferences will not be saved.");
        QCOMPARE(m_boxes, (QStringList{text, text}));
        QVERIFY(!QFileInfo::exists(prefsFile()));
        QCOMPARE(getPrefsData(QStringLiteral("UserAgreement2"), QStringLiteral("dflt")), QString());
        // What the user chooses still holds for this run.
        QVERIFY(!savePrefsData(QStringLiteral("UserAgreement2"), QStringLiteral("True")));
        QCOMPARE(getPrefsData(QStringLiteral("UserAgreement2"), QString()), QStringLiteral("True"));
        QCOMPARE(m_boxes.size(), 2);
    }

    void fileWithoutTableGivesDefaultAndKeepsWritesForThisRun() {
        setDBPaths();
        {
            fw::Database db(prefsFile());
            QVERIFY(db.CreateDatabaseFile());
            QVERIFY(db.SQLExecute(QStringLiteral("CREATE TABLE other (x TEXT);")));
            db.Commit();
        }
        QCOMPARE(getPrefsData(QStringLiteral("Language"), QStringLiteral("dflt")), QStringLiteral("dflt"));
        QVERIFY(!savePrefsData(QStringLiteral("Language"), QStringLiteral("x")));
        QCOMPARE(getPrefsData(QStringLiteral("Language"), QStringLiteral("dflt")), QStringLiteral("x"));
        QVERIFY(m_boxes.isEmpty());
    }

    // A store that is no database is kept aside, bytes and all, and a working one made.
    void damagedFileIsSetAsideAndMadeAnew_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("random bytes") << QByteArray("\x01\x9c\xfe junk that is no database \x00\x7f", 32);
        QTest::newRow("empty") << QByteArray();
    }
    void damagedFileIsSetAsideAndMadeAnew() {
        QFETCH(QByteArray, content);
        QVERIFY(QDir().mkpath(programFolder()));
        {
            QFile f(prefsFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        startStore();
        const QString kept = prefsFile() + QStringLiteral(".damaged");
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.first().startsWith(
            QStringLiteral("Your preferences file could not be read, so a new one was made.")));
        QVERIFY(m_boxes.first().endsWith(kept));
        QFile old(kept);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), content);
        QCOMPARE(rows(), QStringList());
        QVERIFY(savePrefsData(QStringLiteral("UserAgreement2"), QStringLiteral("True")));
        QCOMPARE(rows(), QStringList{QStringLiteral("UserAgreement2=True")});
        // A sound store is left alone at the next start.
        startStore();
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(rows(), QStringList{QStringLiteral("UserAgreement2=True")});
    }
};

QTEST_MAIN(TestPrefs)
#include "tst_Prefs.moc"
