#include "support/WebViewText.h"

#include "platform/HTMLViewer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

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

QVariant evaluate(fw::HTMLViewer& viewer, const QString& script) {
    QVariant result;
    bool done = false;
    viewer.page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 10000) QTest::qWait(5);
    return result;
}

} // namespace testsupport
