#include "support/WebViewText.h"

#include "platform/HTMLViewer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWebEnginePage>

namespace testsupport {

QString viewerText(fw::HTMLViewer& viewer) {
    QString text;
    bool done = false;
    viewer.page()->toPlainText([&](const QString& t) {
        text = t;
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 10000) QTest::qWait(10);
    return text;
}

} // namespace testsupport
