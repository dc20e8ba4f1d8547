// The about window: branding texts and version at open, translation through its form
// key, the website press, and a second About command that changes nothing.

#include "core/modMarquel.h"
#include "help/frmAbout.h"
#include "localisation/modLanguages.h"
#include "mainwindow/modMainForm.h"
#include "platform/App.h"
#include "platform/Canvas.h"
#include "support/RoadProfile.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

void installGerman(const QByteArray& items) {
    QFile file(modLanguages::programFile(modLanguages::kProgramLanguageFile));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LANGUAGE_GROUP xml:lang=\"de\">\n"
               "<LANGUAGE_NAME>German - Deutsch</LANGUAGE_NAME>\n<TRANSLATION_ITEMS>\n" +
               items + "\n</TRANSLATION_ITEMS>\n</LANGUAGE_GROUP>\n");
}

void closeAbout() {
    if (frmAbout* w = frmAbout::existing()) w->Close();
    QTRY_VERIFY(!frmAbout::isOpen());
}

} // namespace

class tst_AboutWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::RoadProfile> m_profile;
    QList<QUrl> m_opened;

private Q_SLOTS:
    void init() {
        m_profile = std::make_unique<testsupport::RoadProfile>();
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modMarquel::mqCompany = QStringLiteral("Zentavo Makers");
        modMarquel::mqWebsiteCaption = QStringLiteral("zentavo.example");
        modMarquel::mqWebsiteURL = QStringLiteral("https://www.zentavo.example/");
        m_opened.clear();
        modMainForm::openUrlHook = [this](const QUrl& url) {
            m_opened << url;
            return true;
        };
    }
    void cleanup() {
        closeAbout();
        modMainForm::openUrlHook = nullptr;
        modLanguages::LoadLang(modLanguages::kDefaultLanguage);
        m_profile.reset();
    }

    void englishShowsTheBrandingAndVersion() {
        modLanguages::LoadLang(modLanguages::kDefaultLanguage);
        frmAbout* w = frmAbout::instance();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Zentavo"));
        QCOMPARE(w->txtProgramName->text(), QStringLiteral("Zentavo"));
        QCOMPARE(w->txtVersion->text(), QString::number(fw::Application::MajorVersion()) +
                                            QLatin1Char('.') +
                                            QString::number(fw::Application::MinorVersion()));
        QCOMPARE(w->txtOwner->text(), QStringLiteral("Zentavo Makers"));
        QCOMPARE(w->txtWebsite->text(), QStringLiteral("zentavo.example"));
        QCOMPARE(w->lblVersion->text(), QStringLiteral("Version:"));
        QCOMPARE(w->lblOwner->text(), QStringLiteral("Owner:"));
        QCOMPARE(w->lblWebsite->text(), QStringLiteral("Website:"));
        QCOMPARE(w->minimumSize(), QSize(501, 232));
        QVERIFY(!w->Canvas1->Backdrop().isNull());

        // A second About command brings the same window forward and refreshes nothing.
        w->txtOwner->setText(QStringLiteral("kept"));
        QCOMPARE(frmAbout::instance(), w);
        QCOMPARE(w->txtOwner->text(), QStringLiteral("kept"));
    }

    void formKeyTranslatesTitleAndCaptions() {
        installGerman("<FRMABOUT_CAPTION>Über Zentavo</FRMABOUT_CAPTION>\n"
                      "<FRMABOUT_lblVersion>Fassung:</FRMABOUT_lblVersion>\n"
                      "<FRMABOUT_LBLOWNER>Inhaber:</FRMABOUT_LBLOWNER>");
        modLanguages::LoadLang(QStringLiteral("German - Deutsch"));
        frmAbout* w = frmAbout::instance();
        QCOMPARE(w->windowTitle(), QStringLiteral("Über Zentavo"));
        QCOMPARE(w->lblVersion->text(), QStringLiteral("Fassung:"));
        QCOMPARE(w->lblOwner->text(), QStringLiteral("Inhaber:"));
        QCOMPARE(w->lblWebsite->text(), QStringLiteral("Website:"));
        QCOMPARE(w->txtVersion->text().count(QLatin1Char('.')), 1);
    }

    // Each row's 16 x 16 canvas shows the whole information symbol, scaled down from
    // its picture, not the picture's top left quarter.
    void rowIconsShowTheWholeSymbol() {
        frmAbout* w = frmAbout::instance();
        const QImage symbol = w->Canvas1->Backdrop();
        QVERIFY(!symbol.isNull());
        QVERIFY(symbol.width() > 16 || symbol.height() > 16); // the shipped picture is larger
        const QImage expected = symbol.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (fw::Canvas* canvas : {w->Canvas1, w->Canvas2, w->Canvas3}) {
            QCOMPARE(canvas->size(), QSize(16, 16));
            QImage drawn(16, 16, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            canvas->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
            QCOMPARE(drawn, expected);
        }
    }

    // Without a close box the window still goes: its Close button, Esc, Ctrl+W.
    void closesWithoutTheCloseBox_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close button") << "button";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("Ctrl+W") << "ctrl+w";
    }
    void closesWithoutTheCloseBox() {
        QFETCH(QString, how);
        frmAbout* w = frmAbout::instance();
        QVERIFY(w->cmdClose->isVisible());
        QCOMPARE(w->cmdClose->text(), QStringLiteral("Close"));
        // Inside the design, below the rows.
        QVERIFY(QRect(0, 0, 501, 232).contains(w->cmdClose->geometry()));
        QVERIFY(w->cmdClose->geometry().top() > w->txtWebsite->geometry().bottom());
        if (how == "button") w->cmdClose->click();
        else if (how == "esc") QTest::keyClick(w, Qt::Key_Escape);
        else QTest::keyClick(w->txtOwner, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!frmAbout::isOpen());
    }

    void pressOnTheWebsiteAnywhereInItsBoxOpensIt() {
        frmAbout* w = frmAbout::instance();
        QTest::mousePress(w->txtWebsite, Qt::LeftButton, {}, QPoint(w->txtWebsite->width() - 2, 5));
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.at(0),
                 QUrl(modMarquel::mqWebsiteURL + modLanguages::googleLangString()));
        QVERIFY(!w->txtWebsite_MouseDown(0, 0));
        QCOMPARE(m_opened.size(), 2);
    }
};

QTEST_MAIN(tst_AboutWindow)
#include "tst_AboutWindow.moc"
