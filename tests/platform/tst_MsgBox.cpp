#include "platform/MsgBox.h"

#include "platform/Thread.h"
#include "support/MsgBoxRecorder.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// What a real box showed, and how it was answered.
struct SeenBox {
    bool seen = false;
    QString text;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
    QRect frame;  // where the box stands
    QRect screen; // the room its screen has
};

// Answers the next real box by clicking `button` once it is up.
QTimer* answerRealBox(SeenBox* seen, QMessageBox::StandardButton button) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, seen, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        seen->seen = true;
        seen->text = box->text();
        seen->title = box->windowTitle();
        seen->format = box->textFormat();
        seen->frame = box->frameGeometry();
        seen->screen = box->screen()->availableGeometry();
        for (QAbstractButton* b : box->buttons()) seen->buttons << b->text();
        seen->buttons.sort();
        poll->stop();
        box->button(button)->click();
        poll->deleteLater();
    });
    poll->start();
    return poll;
}

} // namespace

class tst_MsgBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recorderAnswersFromQueue() {
        testsupport::MsgBoxRecorder rec;
        rec.answer(false);
        rec.answer(true);
        fw::MsgBox(QStringLiteral("Hello"));               // takes no answer
        QVERIFY(!fw::MsgBoxOkCancel(QStringLiteral("A?"))); // first queued: Cancel
        QVERIFY(fw::MsgBoxOkCancel(QStringLiteral("B?")));  // second queued: OK
        QVERIFY(fw::MsgBoxOkCancel(QStringLiteral("C?")));  // queue empty: OK
        QCOMPARE(rec.texts(), (QStringList{"Hello", "A?", "B?", "C?"}));
        QCOMPARE(rec.boxes().at(0).buttons, fw::MsgBoxButtons::Ok);
        QCOMPARE(rec.boxes().at(1).buttons, fw::MsgBoxButtons::OkCancel);
    }

    void recorderUninstallsItself() {
        {
            testsupport::MsgBoxRecorder rec;
        }
        // The real box is back: answer it from the event loop.
        SeenBox seen;
        answerRealBox(&seen, QMessageBox::Cancel);
        QVERIFY(!fw::MsgBoxOkCancel(QStringLiteral("Real?")));
        QVERIFY(seen.seen);
    }

    void realBox_data() {
        QTest::addColumn<bool>("okCancel");
        QTest::addColumn<int>("click");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("ok") << false << int(QMessageBox::Ok) << true << QStringList{"&OK"};
        QTest::newRow("okcancel/ok")
            << true << int(QMessageBox::Ok) << true << QStringList{"&Cancel", "&OK"};
        QTest::newRow("okcancel/cancel")
            << true << int(QMessageBox::Cancel) << false << QStringList{"&Cancel", "&OK"};
    }
    void realBox() {
        QFETCH(bool, okCancel);
        QFETCH(int, click);
        QFETCH(bool, expected);
        QFETCH(QStringList, buttons);
        const QString text = QStringLiteral("<b>not bold</b> & <a href=\"x\">no link</a>");
        SeenBox seen;
        answerRealBox(&seen, QMessageBox::StandardButton(click));
        bool result = true;
        if (okCancel) result = fw::MsgBoxOkCancel(text);
        else fw::MsgBox(text);
        QVERIFY(seen.seen);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.buttons.size(), buttons.size());
        if (okCancel) QCOMPARE(result, expected);
    }

    void titleIsTheProgramsName() {
        SeenBox seen;
        answerRealBox(&seen, QMessageBox::Ok);
        fw::MsgBox(QStringLiteral("Before the program has a name"));
        QCOMPARE(seen.title, QGuiApplication::applicationDisplayName());

        fw::setMsgBoxTitle(QStringLiteral("Zentavo"));
        seen = SeenBox();
        answerRealBox(&seen, QMessageBox::Ok);
        QVERIFY(fw::MsgBoxOkCancel(QStringLiteral("Named?")));
        QCOMPARE(seen.title, QStringLiteral("Zentavo"));
        fw::setMsgBoxTitle(QString());
    }

    // Whatever a text holds, the box shows a readable start of it and fits the screen,
    // its OK button on the screen.
    void longTextFitsTheScreen_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("5 MB on one line") << QString(5 << 20, u'x');
        QTest::newRow("5 MB of short lines") << QStringLiteral("line\n").repeated(1 << 20);
        QTest::newRow("30 KB of words") << QStringLiteral("word ").repeated(6000);
        QTest::newRow("lines of one letter") << QStringLiteral("a\n").repeated(1000);
        QTest::newRow("long word among words") << QStringLiteral("see ") + QString(1500, u'w') + " then";
    }
    void longTextFitsTheScreen() {
        QFETCH(QString, text);
        SeenBox seen;
        answerRealBox(&seen, QMessageBox::Ok);
        fw::MsgBox(text);
        QVERIFY(seen.seen);
        QVERIFY2(seen.frame.height() <= seen.screen.height(),
                 qPrintable(QStringLiteral("%1 high on a screen of %2").arg(seen.frame.height()).arg(seen.screen.height())));
        QVERIFY2(seen.frame.width() <= seen.screen.width(), qPrintable(QString::number(seen.frame.width())));
        QString shown = seen.text;
        shown.remove(QChar(0x200B)); // the places where a long word may break
        QVERIFY(shown.size() <= fw::MsgBoxMaxChars + 1);
        if (shown != text) {
            QVERIFY(shown.endsWith(QChar(0x2026)));
            QVERIFY(text.startsWith(shown.chopped(1)));
        }

        // An answerer is given what a box would show at most.
        testsupport::MsgBoxRecorder rec;
        fw::MsgBox(text);
        QCOMPARE(rec.texts().first(), text.size() > fw::MsgBoxMaxChars
                                          ? text.left(fw::MsgBoxMaxChars) + QChar(0x2026)
                                          : text);
    }

    // A run of more than 40 characters without a blank may break after every 40th of
    // them (a zero-width space there); a run of 40 stays whole, and a pair of surrogates
    // is never parted.
    void longRunsBreakAfter40Characters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // "|": where the box may break the line
        const QString x40(40, u'x');
        QTest::newRow("a run of 40") << "see " + x40 + " then" << "see " + x40 + " then";
        QTest::newRow("a run of 41") << "see " + x40 + "y" << "see " + x40 + "|y";
        QTest::newRow("a run of 80") << x40 + x40 << x40 + "|" + x40;
        QTest::newRow("a run of 81") << x40 + x40 + "y" << x40 + "|" + x40 + "|y";
        QTest::newRow("a blank starts the count again")
            << QString(39, u'a') + " " + x40 + "y" << QString(39, u'a') + " " + x40 + "|y";
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
        QTest::newRow("a pair across the 40th") << QString(39, u'x') + face + "yz"
                                                << QString(39, u'x') + face + "|yz";
    }
    void longRunsBreakAfter40Characters() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        SeenBox seen;
        answerRealBox(&seen, QMessageBox::Ok);
        fw::MsgBox(text);
        QVERIFY(seen.seen);
        QCOMPARE(QString(seen.text).replace(QChar(0x200B), u'|'), shown);
    }

    void realBoxEscapeIsCancel() {
        auto* poll = new QTimer(this);
        bool seen = false;
        connect(poll, &QTimer::timeout, poll, [poll, &seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            seen = true;
            poll->stop();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        poll->start(5);
        QVERIFY(!fw::MsgBoxOkCancel(QStringLiteral("Go on?")));
        QVERIFY(seen);
        delete poll;
    }

    void boxInsideFiber() {
        // A box opened by a cooperative thread: the thread waits for the answer, no
        // other thread runs while the box is up, and the thread then goes on.
        SeenBox seen;
        QStringList steps;
        bool otherRanDuringBox = false;
        bool boxUp = false;
        fw::Thread asker(nullptr, QStringLiteral("asker"));
        fw::Thread other(nullptr, QStringLiteral("other"));
        asker.Run = [&] {
            steps << QStringLiteral("before");
            boxUp = true;
            const bool ok = fw::MsgBoxOkCancel(QStringLiteral("In a thread"));
            boxUp = false;
            steps << (ok ? QStringLiteral("ok") : QStringLiteral("cancel"));
            fw::yieldPoint();
            steps << QStringLiteral("after");
        };
        other.Run = [&] {
            for (int i = 0; i < 200; ++i) {
                if (boxUp) otherRanDuringBox = true;
                fw::yieldPoint();
            }
        };
        fw::setTimeSliceMicroseconds(0);
        answerRealBox(&seen, QMessageBox::Ok);
        asker.Start();
        other.Start();
        QVERIFY(fw::runThreadsUntilIdle(20000));
        fw::setTimeSliceMicroseconds(-1); // back to the default
        QVERIFY(seen.seen);
        QCOMPARE(seen.text, QStringLiteral("In a thread"));
        QCOMPARE(steps, (QStringList{"before", "ok", "after"}));
        QVERIFY(!otherRanDuringBox);
        QVERIFY(!asker.isRunning());
    }

    void answererInsideFiber() {
        testsupport::MsgBoxRecorder rec;
        rec.answer(false);
        bool result = true;
        fw::Thread t;
        t.Run = [&] { result = fw::MsgBoxOkCancel(QStringLiteral("Q")); };
        t.Start();
        QVERIFY(fw::runThreadsUntilIdle());
        QVERIFY(!result);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Q")});
    }
};

QTEST_MAIN(tst_MsgBox)
#include "tst_MsgBox.moc"
