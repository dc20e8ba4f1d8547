// Timing of a message box given an outside text of every size: from the call to the box
// standing on the screen, and how tall it stands there. The limit is the same box with a
// one-line text. Not a test: nothing is asserted.
//
//   QT_QPA_PLATFORM=offscreen bench_msgbox [runs]
//
// One line per case:
//   case=box_<size> ms=T height=H screen=S      an error page of that size
//   case=box_plain ms=T height=H screen=S       one line (the floor)

#include "platform/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Shown {
    qint64 ms = -1;
    int height = 0;
    int screen = 0;
};

// Shows the box and answers it as soon as it stands on the screen.
Shown showOnce(const QString& text) {
    Shown shown;
    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll.stop();
        shown.ms = clock.elapsed();
        shown.height = box->frameGeometry().height();
        shown.screen = box->screen()->availableGeometry().height();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    clock.start();
    fw::MsgBox(text);
    return shown;
}

QString errorPage(qsizetype bytes) {
    QString page;
    while (page.size() < bytes)
        page += QStringLiteral("<p>Internal Server Error at line %1</p>\n").arg(page.size());
    return page;
}

void report(const char* name, const QString& text, int runs) {
    std::vector<qint64> times;
    Shown last;
    for (int r = 0; r < runs; ++r) {
        last = showOnce(text);
        times.push_back(last.ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("case=%s ms=%lld height=%d screen=%d\n", name, static_cast<long long>(times[times.size() / 2]),
                last.height, last.screen);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    fw::setMsgBoxTitle(QStringLiteral("Zentavo"));
    report("box_plain", QStringLiteral("There was a problem communicating with our server."), runs);
    report("box_207kb", errorPage(207 * 1024), runs);
    report("box_1mb", errorPage(1 << 20), runs);
    report("box_5mb", errorPage(5 << 20), runs);
    return 0;
}
