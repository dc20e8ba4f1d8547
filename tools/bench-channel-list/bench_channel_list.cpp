// Timing of the channel list at directory size: 50,000 channels and 150,000 feeds in a
// channel database of a temporary profile, loaded in the real main window (offscreen)
// from the command to the last row shown, for "All Content" with the letter "All", a
// letter, a search and the home view. A 1 ms timer samples the event loop meanwhile;
// its longest gap is the longest stall of the window. The limit is a plain two-query
// read of the same rows with the SQLite C API. Every case runs five times, the cases
// taking turns; each line gives the median and the worst of its runs, the resident
// memory after its last run (rss_mb) and before any list was loaded, with the main
// window open (rest_mb). Not a test: nothing is asserted.
//
//   QT_QPA_PLATFORM=offscreen bench_channel_list [channels] [runs]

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

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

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

// The runs of one case.
struct Case {
    const char* name;
    fw::Thread* thread = nullptr; // null: the plain read
    std::function<void()> command;
    std::vector<Run> runs;
    double rssMb = 0;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double worst(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void print(const Case& c, int channels, double restMb) {
    std::vector<double> ms, stall;
    for (const Run& r : c.runs) {
        ms.push_back(r.ms);
        stall.push_back(r.stallMs);
    }
    const int rows = c.runs.empty() ? 0 : c.runs.back().rows;
    std::printf("case=%s channels=%d feeds=%d rows=%d runs=%d ms=%.0f worst_ms=%.0f", c.name,
                channels, channels * FeedsPerChannel, rows, int(c.runs.size()), median(ms),
                worst(ms));
    if (c.thread)
        std::printf(" longest_stall_ms=%.1f worst_stall_ms=%.1f rss_mb=%.0f rest_mb=%.0f",
                    median(stall), worst(stall), c.rssMb, restMb);
    std::printf("\n");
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
    // The plain read is no part of the program: its memory is given back.
    malloc_trim(0);
    if (sink == 42) std::fprintf(stderr, " "); // keeps the reads from being optimised away
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int channels = argc > 1 ? qMax(1, std::atoi(argv[1])) : 50000;
    const int runs = argc > 2 ? qMax(1, std::atoi(argv[2])) : 5;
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
    // Writing the directory is no part of the program: its memory is given back before
    // the program's is measured.
    malloc_trim(0);

    frmMain* w = frmMain::instance();
    w->resize(1120, 740);
    // The window open, its home view not yet begun: what the program holds before a list.
    const double restMb = rssMegabytes();
    // The start: home view and the first load behind it.
    w->timStart->fire();
    fw::runThreadsUntilIdle(120000);
    QCoreApplication::processEvents();

    const QString file = dbs.dbTV;
    std::vector<Case> cases;
    cases.push_back({"limit", nullptr, {}, {}, 0});
    cases.push_back({"all", w->threadLoad, [w] {
                         w->segLetter = QStringLiteral("All");
                         w->tbMain->item(QStringLiteral("tiAll"))->trigger();
                     }});
    cases.push_back({"letter", w->threadLoad, [w] { w->SC1_Action(13); }});
    cases.push_back({"search", w->threadLoad, [w] {
                         const QSignalBlocker quiet(w->txtSearch); // no delayed search behind it
                         w->txtSearch->setText(QStringLiteral("Music"));
                         w->txtSearch_KeyDown(QString(QChar(13)));
                     }});
    cases.push_back({"home", w->threadLoadLoading, [] {
                         modProgramSpecific::handleTbMainClick(QStringLiteral("tiHome"));
                     }});
    for (int round = 0; round < runs; ++round) {
        for (Case& c : cases) {
            c.runs.push_back(c.thread ? measure(w, c.thread, c.command) : plainRead(file));
            c.rssMb = rssMegabytes();
        }
    }
    for (const Case& c : cases) print(c, channels, restMb);

    delete w;
    fw::runThreadsUntilIdle(10000);
    return 0;
}
