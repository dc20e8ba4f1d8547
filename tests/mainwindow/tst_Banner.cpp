#include "mainwindow/modBanner.h"

#include "core/modMarquel.h"
#include "platform/Canvas.h"
#include "platform/Timer.h"
#include "support/RoadProfile.h"
#include "support/ScriptedHttpServer.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include <memory>

using testsupport::ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;

Q_DECLARE_METATYPE(Reply)

namespace {

QByteArray pngBytes(const QColor& color) {
    QImage img(40, 10, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

QColor backdropColor(const fw::Canvas& canvas) {
    const QImage picture = canvas.Backdrop();
    return picture.isNull() ? QColor() : picture.pixelColor(0, 0);
}

QStringList pictureURLs() {
    QStringList urls;
    for (const auto& b : modBanner::bannerArray)
        urls << b.pictureURL;
    return urls;
}

QStringList linkURLs() {
    QStringList urls;
    for (const auto& b : modBanner::bannerArray)
        urls << b.linkURL;
    return urls;
}

} // namespace

class tst_Banner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void listParsed_data();
    void listParsed();
    void noRequest_data();
    void noRequest();
    void shuffle();
    void rotationShowsPicturesAndWraps();
    void failedPictureIsNotFetchedAgain();
    void startNeedsBothSwitchesAndBanners_data();
    void startNeedsBothSwitchesAndBanners();
    void clickOpensLinkOfShownBanner();
    void clickOpensOnlyWebLinks_data();
    void clickOpensOnlyWebLinks();
    void release();

private:
    // Serves `list` at /adserver.asp and reads it.
    void readList(const QByteArray& list);

    std::unique_ptr<testsupport::RoadProfile> m_profile;
    std::unique_ptr<ScriptedHttpServer> m_server;
    QList<QUrl> m_opened;
};

void tst_Banner::init() {
    m_profile = std::make_unique<testsupport::RoadProfile>();
    m_server = std::make_unique<ScriptedHttpServer>();
    modMarquel::mqBanner = true;
    modMarquel::mqBannerFull = true;
    modMarquel::mqBannerURL = m_server->url(QStringLiteral("/adserver.asp"));
    modBanner::bannerShuffle = false;
    modBanner::releaseBanner();
    m_opened.clear();
    modBanner::openUrlHook = [this](const QUrl& url) {
        m_opened << url;
        return true;
    };
}

void tst_Banner::cleanup() {
    modBanner::openUrlHook = nullptr;
    modBanner::releaseBanner();
    modBanner::bannerShuffle = false;
    modMarquel::mqBanner = false;
    modMarquel::mqBannerFull = false;
    modMarquel::mqBannerURL.clear();
    m_server.reset();
    m_profile.reset();
}

void tst_Banner::readList(const QByteArray& list) {
    m_server->route("/adserver.asp", Reply::http(200, list));
    modBanner::getBannerData();
}

void tst_Banner::listParsed_data() {
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("bannerOn");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("links");

    const QStringList two{"http://h/a.png", "http://h/b.png"};
    const QStringList twoLinks{"http://x/1", "https://x/2"};
    QTest::newRow("CRLF") << Reply::http(200, "http://h/a.png|http://x/1\r\nhttp://h/b.png|https://x/2\r\n")
                          << true << two << twoLinks;
    QTest::newRow("LF, no final line end")
        << Reply::http(200, "http://h/a.png|http://x/1\nhttp://h/b.png|https://x/2") << true << two
        << twoLinks;
    QTest::newRow("CR") << Reply::http(200, "http://h/a.png|http://x/1\rhttp://h/b.png|https://x/2\r")
                        << true << two << twoLinks;
    QTest::newRow("blanks, blank and pipe-less lines, extra fields")
        << Reply::http(200, "\r\n  http://h/a.png | http://x/1 \r\nnot a banner\r\n\r\n"
                            "http://h/b.png|https://x/2|extra\r\n|http://x/no-picture\r\n")
        << true << two << twoLinks;
    QTest::newRow("no link") << Reply::http(200, "http://h/a.png|") << true
                             << QStringList{"http://h/a.png"} << QStringList{""};
    QTest::newRow("a pipe only: stays on, no banners")
        << Reply::http(200, "\r\n|\r\n") << true << QStringList{} << QStringList{};
    QTest::newRow("no pipe") << Reply::http(200, "http://h/a.png http://x/1\r\n") << false
                             << QStringList{} << QStringList{};
    QTest::newRow("empty reply") << Reply::http(200, "") << false << QStringList{} << QStringList{};
    QTest::newRow("error page without pipe")
        << Reply::http(500, "Internal Server Error") << false << QStringList{} << QStringList{};
    QTest::newRow("connection failed") << Reply::silentClose() << false << QStringList{}
                                       << QStringList{};
}

void tst_Banner::listParsed() {
    QFETCH(Reply, reply);
    QFETCH(bool, bannerOn);
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, links);

    // A list read before is replaced, and the rotation starts again at the first.
    readList("http://h/old.png|http://x/old\nhttp://h/old2.png|http://x/old2\n");
    modBanner::iTimBanner = 1;

    m_server->clearRequests();
    m_server->route("/adserver.asp", reply);
    modBanner::getBannerData();

    QCOMPARE(m_server->requestCount(), 1);
    QCOMPARE(m_server->lastRequest().target, QByteArray("/adserver.asp"));
    QCOMPARE(modMarquel::mqBanner, bannerOn);
    QCOMPARE(pictureURLs(), pictures);
    QCOMPARE(linkURLs(), links);
    QCOMPARE(modBanner::iTimBanner, 0);
}

void tst_Banner::noRequest_data() {
    QTest::addColumn<bool>("bannerOn");
    QTest::addColumn<bool>("withURL");
    QTest::newRow("mqBanner false") << false << true;
    QTest::newRow("no list address") << true << false;
}

void tst_Banner::noRequest() {
    QFETCH(bool, bannerOn);
    QFETCH(bool, withURL);
    modMarquel::mqBanner = bannerOn;
    if (!withURL)
        modMarquel::mqBannerURL.clear();
    m_server->route("/adserver.asp", Reply::http(200, "http://h/a.png|http://x/1"));

    modBanner::getBannerData();

    QCOMPARE(m_server->requestCount(), 0);
    QCOMPARE(modMarquel::mqBanner, bannerOn);
    QVERIFY(modBanner::bannerArray.isEmpty());

    fw::Canvas canvas;
    fw::Timer timer;
    QVERIFY(!modBanner::startBanner(canvas, timer));
    QCOMPARE(timer.mode(), fw::Timer::Off);
}

void tst_Banner::shuffle() {
    QByteArray list;
    QStringList inOrder;
    for (int i = 0; i < 20; ++i) {
        const QString picture = QStringLiteral("http://h/%1.png").arg(i);
        inOrder << picture;
        list += picture.toUtf8() + "|http://x/" + QByteArray::number(i) + "\r\n";
    }

    readList(list);
    QCOMPARE(pictureURLs(), inOrder);

    modBanner::bannerShuffle = true;
    readList(list);
    QStringList shuffled = pictureURLs();
    QVERIFY(shuffled != inOrder); // 20 entries: an unchanged order is practically impossible
    // Each picture keeps its own link.
    for (const auto& b : modBanner::bannerArray)
        QCOMPARE(b.linkURL.mid(9), b.pictureURL.mid(9).chopped(4));
    shuffled.sort();
    QStringList sorted = inOrder;
    sorted.sort();
    QCOMPARE(shuffled, sorted);
}

void tst_Banner::rotationShowsPicturesAndWraps() {
    m_server->route("/red.png", Reply::http(200, pngBytes(Qt::red)));
    m_server->route("/green.png", Reply::http(200, pngBytes(Qt::green)));
    m_server->route("/blue.png", Reply::http(200, pngBytes(Qt::blue)));
    const QString base = m_server->baseUrl();
    readList(QStringLiteral("%1/red.png|http://x/r\r\n%1/green.png|http://x/g\r\n%1/blue.png|http://x/b\r\n")
                 .arg(base)
                 .toUtf8());
    QCOMPARE(modBanner::bannerArray.size(), 3);
    m_server->clearRequests();

    fw::Canvas canvas;
    fw::Timer timer;
    QVERIFY(modBanner::startBanner(canvas, timer));
    QCOMPARE(timer.period(), 1000);
    QCOMPARE(timer.mode(), fw::Timer::Multiple);
    QVERIFY(timer.isActive());

    const QList<QColor> expected{Qt::red, Qt::green, Qt::blue, Qt::red, Qt::green};
    for (int step = 0; step < expected.size(); ++step) {
        if (step > 0)
            timer.fire();
        QCOMPARE(modBanner::iTimBanner, step % 3);
        QCOMPARE(backdropColor(canvas), expected[step]);
    }
    QCOMPARE(timer.mode(), fw::Timer::Multiple);
    // Each picture was fetched once, on its first showing.
    QCOMPARE(m_server->requestCount(), 3);
}

void tst_Banner::failedPictureIsNotFetchedAgain() {
    m_server->route("/red.png", Reply::http(200, pngBytes(Qt::red)));
    m_server->route("/missing.png", Reply::http(404, "Not Found"));
    readList(QStringLiteral("%1/red.png|http://x/r\n%1/missing.png|http://x/m\n")
                 .arg(m_server->baseUrl())
                 .toUtf8());
    m_server->clearRequests();

    fw::Canvas canvas;
    fw::Timer timer;
    QVERIFY(modBanner::startBanner(canvas, timer));
    QCOMPARE(backdropColor(canvas), QColor(Qt::red));
    timer.fire();
    QVERIFY(canvas.Backdrop().isNull()); // no stale picture of the previous banner
    timer.fire();
    QCOMPARE(backdropColor(canvas), QColor(Qt::red));
    timer.fire();
    QVERIFY(canvas.Backdrop().isNull());
    QCOMPARE(m_server->requestCount(), 2);
}

void tst_Banner::startNeedsBothSwitchesAndBanners_data() {
    QTest::addColumn<bool>("bannerOn");
    QTest::addColumn<bool>("bannerFull");
    QTest::addColumn<bool>("withBanners");
    QTest::addColumn<bool>("starts");
    QTest::newRow("all") << true << true << true << true;
    QTest::newRow("mqBannerFull false") << true << false << true << false;
    QTest::newRow("mqBanner false") << false << true << true << false;
    QTest::newRow("no banners") << true << true << false << false;
}

void tst_Banner::startNeedsBothSwitchesAndBanners() {
    QFETCH(bool, bannerOn);
    QFETCH(bool, bannerFull);
    QFETCH(bool, withBanners);
    QFETCH(bool, starts);
    m_server->route("/red.png", Reply::http(200, pngBytes(Qt::red)));
    if (withBanners)
        readList(QStringLiteral("%1/red.png|http://x/r\n").arg(m_server->baseUrl()).toUtf8());
    modMarquel::mqBanner = bannerOn;
    modMarquel::mqBannerFull = bannerFull;

    fw::Canvas canvas;
    fw::Timer timer;
    QCOMPARE(modBanner::startBanner(canvas, timer), starts);
    QCOMPARE(timer.isActive(), starts);
    QCOMPARE(canvas.Backdrop().isNull(), !starts);
    QTest::mouseClick(&canvas, Qt::LeftButton);
    QCOMPARE(m_opened.size(), starts ? 1 : 0);
}

void tst_Banner::clickOpensLinkOfShownBanner() {
    m_server->route("/red.png", Reply::http(200, pngBytes(Qt::red)));
    m_server->route("/green.png", Reply::http(200, pngBytes(Qt::green)));
    readList(QStringLiteral("%1/red.png|http://x.example/r?a=1\n%1/green.png|https://y.example/g\n")
                 .arg(m_server->baseUrl())
                 .toUtf8());

    fw::Canvas canvas;
    canvas.resize(100, 20);
    fw::Timer timer;
    QVERIFY(modBanner::startBanner(canvas, timer));
    // Starting twice installs one click handler, not two.
    QVERIFY(modBanner::startBanner(canvas, timer));

    QTest::mouseClick(&canvas, Qt::LeftButton);
    QCOMPARE(m_opened, QList<QUrl>{QUrl("http://x.example/r?a=1")});
    QTest::mouseClick(&canvas, Qt::RightButton);
    QCOMPARE(m_opened.size(), 1);

    timer.fire();
    QTest::mouseClick(&canvas, Qt::LeftButton);
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_opened.last(), QUrl("https://y.example/g"));

    timer.fire();
    QTest::mouseClick(&canvas, Qt::LeftButton);
    QCOMPARE(m_opened.last(), QUrl("http://x.example/r?a=1"));
}

void tst_Banner::clickOpensOnlyWebLinks_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << "http://x.example/a" << true;
    QTest::newRow("HTTPS in capitals") << "HTTPS://x.example/a" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("no scheme") << "x.example/a" << false;
    QTest::newRow("other scheme") << "smb://x.example/share" << false;
    QTest::newRow("no host") << "http:///a" << false;
}

void tst_Banner::clickOpensOnlyWebLinks() {
    QFETCH(QString, link);
    QFETCH(bool, opened);
    // The picture is never fetched here: the click needs only the list.
    readList(("http://127.0.0.1:1/a.png|" + link + "\n").toUtf8());
    QCOMPARE(modBanner::bannerArray.size(), 1);

    QCOMPARE(modBanner::bannerClick(), opened);
    QCOMPARE(m_opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(m_opened.first(), QUrl(link));
}

void tst_Banner::release() {
    readList("http://h/a.png|http://x/1\nhttp://h/b.png|http://x/2\n");
    modBanner::iTimBanner = 1;
    modBanner::releaseBanner();
    QVERIFY(modBanner::bannerArray.isEmpty());
    QCOMPARE(modBanner::iTimBanner, 0);
    QVERIFY(!modBanner::bannerClick());

    fw::Canvas canvas;
    canvas.setBackdrop(QImage(4, 4, QImage::Format_RGB32));
    modBanner::timBanner_Action(canvas); // no banners: nothing to rotate, no crash
    modBanner::loadBanner(canvas);
    QVERIFY(canvas.Backdrop().isNull());
}

QTEST_MAIN(tst_Banner)
#include "tst_Banner.moc"
