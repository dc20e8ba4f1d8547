#include "platform/App.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

namespace {

class LogEvent : public QEvent {
public:
    static QEvent::Type kind() {
        static const int t = QEvent::registerEventType();
        return QEvent::Type(t);
    }
    LogEvent() : QEvent(kind()) {}
};

// Appends "posted" to the log when it gets a LogEvent.
class Receiver : public QObject {
public:
    explicit Receiver(QStringList* log) : m_log(log) {}
    bool event(QEvent* e) override {
        if (e->type() == LogEvent::kind()) {
            *m_log << QStringLiteral("posted");
            return true;
        }
        return QObject::event(e);
    }

private:
    QStringList* m_log;
};

class TestApp : public fw::Application {
public:
    TestApp(int& argc, char** argv, QStringList* log) : fw::Application(argc, argv), m_log(log) {}
    std::function<void()> onOpen;
    void Event_Open() override {
        *m_log << QStringLiteral("open");
        if (onOpen) onOpen();
    }

private:
    QStringList* m_log;
};

int g_argc = 1;
char g_arg0[] = "tst_App";
char* g_argv[] = {g_arg0, nullptr};

} // namespace

class tst_App : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openBeforeAnyEvent() {
        QStringList log;
        TestApp app(g_argc, g_argv, &log);
        QCOMPARE(fw::Application::instance(), &app);
        Receiver receiver(&log);
        // Queued before the loop starts: neither may run before Open.
        QCoreApplication::postEvent(&receiver, new LogEvent);
        QTimer::singleShot(0, &receiver, [&] { log << QStringLiteral("timer"); });
        QTimer::singleShot(20, &receiver, [&] {
            log << QStringLiteral("quit");
            fw::Application::quit(7);
        });
        app.addFinalisationHook([&] { log << QStringLiteral("hook1"); });
        app.addFinalisationHook([&] { log << QStringLiteral("hook2"); });
        QCOMPARE(app.run(), 7);
        QCOMPARE(log.first(), QStringLiteral("open"));
        QCOMPARE(log.count(QStringLiteral("open")), 1);
        QVERIFY(log.contains(QStringLiteral("posted")));
        QVERIFY(log.contains(QStringLiteral("timer")));
        // The hooks run once, in order, after the loop has ended.
        QCOMPARE(log.mid(log.indexOf(QStringLiteral("quit"))),
                 (QStringList{"quit", "hook1", "hook2"}));
        QVERIFY(fw::Application::quitRequested());
    }

    void quitInsideOpenSkipsTheLoop() {
        QStringList log;
        TestApp app(g_argc, g_argv, &log);
        QVERIFY(!fw::Application::quitRequested());
        Receiver receiver(&log);
        QTimer::singleShot(0, &receiver, [&] { log << QStringLiteral("timer"); });
        // Should the loop start after all, this ends it so that the test fails rather than hangs.
        QTimer::singleShot(2000, &receiver, [&] {
            log << QStringLiteral("loop ran");
            QCoreApplication::exit(99);
        });
        app.onOpen = [] { fw::Application::quit(3); };
        app.addFinalisationHook([&] { log << QStringLiteral("hook"); });
        QCOMPARE(app.run(), 3);
        QCOMPARE(log, (QStringList{"open", "hook"}));
    }

    void eventLoopsWorkAfterQuitInsideOpen() {
        // A quit asked for while no loop ran must not make later event loops return
        // at once.
        QStringList log;
        {
            TestApp app(g_argc, g_argv, &log);
            app.onOpen = [] { fw::Application::quit(0); };
            app.run();
        }
        QEventLoop loop;
        bool ranInLoop = false;
        QTimer::singleShot(10, &loop, [&] {
            ranInLoop = true;
            loop.exit(5);
        });
        QCOMPARE(loop.exec(), 5);
        QVERIFY(ranInLoop);
    }

    void hooksRunOnce() {
        QStringList log;
        TestApp app(g_argc, g_argv, &log);
        int runs = 0;
        app.addFinalisationHook([&] { ++runs; });
        app.onOpen = [] { fw::Application::quit(0); };
        app.run();
        app.run();
        QCOMPARE(runs, 1);
    }

    void versionAndExecutable() {
        QCOMPARE(fw::Application::MajorVersion(), 1);
        QCOMPARE(fw::Application::MinorVersion(), 0);
        const QString exe = fw::Application::ExecutableFile();
        QVERIFY(QFileInfo(exe).isAbsolute());
        QCOMPARE(QFileInfo(exe).canonicalFilePath(),
                 QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
        QCOMPARE(QFileInfo(exe).fileName(), QStringLiteral("tst_App"));
    }
};

QTEST_MAIN(tst_App)
#include "tst_App.moc"
