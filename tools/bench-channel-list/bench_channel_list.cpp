// Timing of the channel list at directory size: 50,000 channels and 150,000 feeds in a
// channel database of a temporary profile, loaded in the real main window (offscreen)
// from the command to the last row shown, for "All Content" with the letter "All", a
// letter, a search and the home view. A 1 ms timer samples the event loop meanwhile;
// its longest gap is the longest stall of the window. The limit is a plain two-query
// read of the same rows with the SQLite C API. Not a test: nothing is asserted.
//
//   QT_QPA_PLATFORM=offscreen bench_channel_list [channels]

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/modMainForm.h"
#include "platform/App.h"
#include "platform/ListBox.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "platform/ToolBar.h"
#include "store/Store.h"
#include "support/ChannelDirectory.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int FeedsPerChannel = 3;

double rssMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The longest gap between ticks of a 1 ms timer while it runs.
class StallSampler {
public:
    StallSampler() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (now - m_last > m_longest) m_longest = now - m_last;
            m_last = now;
        });
    }
    void start() {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stopMs() {
        m_timer.stop();
        return double(m_longest) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

struct Run {
    int rows = 0;
    double ms = 0;
    double stallMs = 0;
};

// Runs `command`, then the event loop until `thread` has ended and the view shows
// every row of the list; the view is painted once more at the end.
Run measure(frmMain* w, fw::Thread* thread, const std::function<void()>& command) {
    StallSampler sampler;
    QAbstractItemModel* model = w->lstCams->view()->model();
    QElapsedTimer t;
    sampler.start();
    t.start();
    command();
    while (thread->isRunning() || model->rowCount() != w->lstCams->ListCount())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    w->lstCams->view()->viewport()->repaint();
    Run r;
    r.ms = double(t.nsecsElapsed()) / 1e6;
    r.stallMs = sampler.stopMs();
    r.rows = w->lstCams->ListCount();
    return r;
}

void print(const char* name, int channels, const Run& r) {
    std::printf("case=%s channels=%d feeds=%d rows=%d ms=%.0f longest_stall_ms=%.1f rss_mb=%.0f\n",
                name, channels, channels * FeedsPerChannel, r.rows, r.ms, r.stallMs,
                rssMegabytes());
    std::fflush(stdout);
}

// The same rows read plainly: the channel statement of "All Content" with "All", every
// column stepped through, and every feed's channel, id, offline flag and region.
Run plainRead(const QString& file) {
    Run r;
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return r;
    long long sink = 0;
    auto readAll = [&](const char* sql, bool countRows) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    sink += sqlite3_column_bytes(st, c);
                else
                    sink += sqlite3_column_int64(st, c);
            }
            if (countRows) ++r.rows;
        }
        sqlite3_finalize(st);
    };
    readAll("select * from tblChannels order by channel_name ASC", true);
    readAll("select channel_id, feed_id, feed_offline, feed_locale from tblFeeds", false);
    sqlite3_close(db);
    r.ms = double(t.nsecsElapsed()) / 1e6;
    if (sink == 42) std::fprintf(stderr, " "); // keeps the reads from being optimised away
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int channels = argc > 1 ? qMax(1, std::atoi(argv[1])) : 50000;
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);

    modDoMarquel::doMarquel();
    modLanguages::setMessages();
    modPrefs::setDBPaths();
    modPrefs::createDatabase();
    modMainForm::openUrlHook = [](const QUrl&) { return true; };
    store::Databases dbs;
    store::dbCreateDBTV(dbs, true);
    store::dbCreateDBTVUser(dbs, QStringLiteral("Default"));
    QElapsedTimer build;
    build.start();
    if (!testsupport::addLargeDirectory(dbs.dbTV, channels, FeedsPerChannel)) {
        std::fprintf(stderr, "the directory could not be written\n");
        return 1;
    }
    std::fprintf(stderr, "directory of %d channels written in %.0f ms\n", channels,
                 double(build.nsecsElapsed()) / 1e6);

    frmMain* w = frmMain::instance();
    w->resize(1120, 740);
    // The start: home view and the first load behind it.
    w->timStart->fire();
    fw::runThreadsUntilIdle(120000);
    QCoreApplication::processEvents();

    const Run limit = plainRead(dbs.dbTV);
    std::printf("case=limit channels=%d feeds=%d rows=%d ms=%.0f\n", channels,
                channels * FeedsPerChannel, limit.rows, limit.ms);
    std::fflush(stdout);

    print("all", channels, measure(w, w->threadLoad, [w] {
              w->segLetter = QStringLiteral("All");
              w->tbMain->item(QStringLiteral("tiAll"))->trigger();
          }));
    print("letter", channels, measure(w, w->threadLoad, [w] { w->SC1_Action(13); }));
    print("search", channels, measure(w, w->threadLoad, [w] {
              const QSignalBlocker quiet(w->txtSearch); // no delayed search behind the typed one
              w->txtSearch->setText(QStringLiteral("Music"));
              w->txtSearch_KeyDown(QString(QChar(13)));
          }));
    print("home", channels, measure(w, w->threadLoadLoading, [] {
              modProgramSpecific::handleTbMainClick(QStringLiteral("tiHome"));
          }));

    delete w;
    fw::runThreadsUntilIdle(10000);
    return 0;
}
