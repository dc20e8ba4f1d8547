#include "mainwindow/modBanner.h"

#include "core/modMarquel.h"
#include "platform/Canvas.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "web/modUsefulFunctions_web.h"

#include <QDesktopServices>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRandomGenerator>

#include <algorithm>

namespace modBanner {

namespace {

constexpr int listTimeoutSeconds = 30;
constexpr int pictureTimeoutSeconds = 5;

QString withoutLineEnds(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QList<Banner> parseList(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QList<Banner> banners;
    for (const QString& line : fw::split(s, QStringLiteral("\n"))) {
        if (!fw::contains(line, QStringLiteral("|")))
            continue;
        Banner banner;
        banner.pictureURL = fw::nthField(line, QStringLiteral("|"), 1).trimmed();
        banner.linkURL = fw::nthField(line, QStringLiteral("|"), 2).trimmed();
        if (banner.pictureURL.isEmpty())
            continue;
        banners.append(banner);
    }
    return banners;
}

bool hasBanner() { return iTimBanner >= 0 && iTimBanner < bannerArray.size(); }

// Runs bannerClick on a left click of the canvas it is installed on.
class BannerClickFilter : public QObject {
public:
    explicit BannerClickFilter(QObject* parent) : QObject(parent)
    {
        setObjectName(QStringLiteral("modBannerClickFilter"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            bannerClick();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void getBannerData()
{
    if (!modMarquel::mqBanner || modMarquel::mqBannerURL.isEmpty())
        return;
    const QString reply = modUsefulFunctions::getURLSource(modMarquel::mqBannerURL, nullptr, 0,
                                                           listTimeoutSeconds);
    bannerArray.clear();
    iTimBanner = 0;
    if (!fw::contains(withoutLineEnds(reply), QStringLiteral("|"))) {
        modMarquel::mqBanner = false;
        return;
    }
    bannerArray = parseList(reply);
    if (bannerShuffle)
        std::shuffle(bannerArray.begin(), bannerArray.end(), *QRandomGenerator::global());
}

void loadBanner(fw::Canvas& canvas)
{
    if (!hasBanner()) {
        canvas.setBackdrop(QImage());
        return;
    }
    Banner& banner = bannerArray[iTimBanner];
    if (!banner.pictureTried) {
        banner.pictureTried = true;
        banner.picture = modUsefulFunctions::getPictureSource(banner.pictureURL, nullptr, 0,
                                                              pictureTimeoutSeconds);
    }
    // The fetch may have run other work; the list may have changed meanwhile.
    if (!hasBanner()) {
        canvas.setBackdrop(QImage());
        return;
    }
    canvas.setBackdrop(bannerArray[iTimBanner].picture);
}

void timBanner_Action(fw::Canvas& canvas)
{
    if (bannerArray.isEmpty())
        return;
    iTimBanner = (iTimBanner + 1 >= bannerArray.size() || iTimBanner < 0) ? 0 : iTimBanner + 1;
    loadBanner(canvas);
}

bool bannerClick()
{
    if (!hasBanner())
        return false;
    const QUrl url(bannerArray[iTimBanner].linkURL, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    if (!fw::equals(scheme, QStringLiteral("http")) && !fw::equals(scheme, QStringLiteral("https")))
        return false;
    if (openUrlHook)
        return openUrlHook(url);
    return QDesktopServices::openUrl(url);
}

bool startBanner(fw::Canvas& canvas, fw::Timer& timer)
{
    if (!modMarquel::mqBanner || !modMarquel::mqBannerFull || bannerArray.isEmpty())
        return false;
    iTimBanner = 0;
    loadBanner(canvas);
    QPointer<fw::Canvas> target(&canvas);
    timer.Action = [target] {
        if (target)
            timBanner_Action(*target);
    };
    timer.setPeriod(bannerPeriodMs);
    timer.setMode(fw::Timer::Multiple);
    if (!canvas.findChild<BannerClickFilter*>(QStringLiteral("modBannerClickFilter"),
                                              Qt::FindDirectChildrenOnly))
        canvas.installEventFilter(new BannerClickFilter(&canvas));
    return true;
}

void releaseBanner()
{
    bannerArray.clear();
    bannerArray.squeeze();
    iTimBanner = 0;
}

} // namespace modBanner
