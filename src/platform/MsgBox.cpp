#include "platform/MsgBox.h"

#include "platform/Text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>

namespace fw {

namespace {

MsgBoxAnswerer& answerer() {
    static MsgBoxAnswerer a;
    return a;
}

QString& title() {
    static QString t;
    return t;
}

// A run of this many characters without a blank gets places where a line may break
// (zero-width spaces), so that an address or a blob of data wraps instead of running
// past the box's edge.
constexpr qsizetype kLongRun = 40;

QString breakableRuns(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / kLongRun);
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            run = 0;
        } else if (++run > kLongRun && !c.isLowSurrogate()) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}

// The text, cut further where needed so that a box showing it fits the screen: its
// lines as wrapped in the box's text column, with room left for the title bar, the
// margins and the buttons.
QString fitToScreen(const QString& text, const QWidget& box) {
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!screen) return text;
    const QRect area = screen->availableGeometry();
    // The box wraps its text at about half the screen's width; measured narrower, so
    // that the estimate errs towards more lines.
    const int width = qMax(160, qMin(area.width() / 2, 500) - 100);
    const QFontMetrics metrics(box.font());
    const int room = area.height() - 8 * metrics.lineSpacing() - 80;
    const auto fits = [&](const QString& t) {
        const QRect r = metrics.boundingRect(QRect(0, 0, width, 1 << 24),
                                             Qt::TextWordWrap | Qt::TextWrapAnywhere, t);
        return r.height() <= room;
    };
    if (fits(text)) return text;
    // The longest start of the text that fits, by halving.
    qsizetype good = 0, bad = text.size();
    while (bad - good > 1) {
        const qsizetype mid = good + (bad - good) / 2;
        if (fits(cutText(text, mid))) good = mid;
        else bad = mid;
    }
    return cutText(text, good);
}

bool showBox(const QString& text, MsgBoxButtons buttons) {
    const QString shown = cutText(text, MsgBoxMaxChars);
    if (answerer()) {
        // A copy: the answerer may replace itself while it runs.
        MsgBoxAnswerer a = answerer();
        return a(shown, buttons);
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No interface to show a box in: nothing was confirmed.
        return false;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(msgBoxTitle());
    box.setIcon(QMessageBox::NoIcon);
    // Outside text is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(shown.size() > kLongRun ? fitToScreen(breakableRuns(shown), box) : shown);
    if (buttons == MsgBoxButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Ok);
}

} // namespace

void MsgBox(const QString& text) { showBox(text, MsgBoxButtons::Ok); }

bool MsgBoxOkCancel(const QString& text) { return showBox(text, MsgBoxButtons::OkCancel); }

void setMsgBoxTitle(const QString& t) { title() = t; }

QString msgBoxTitle() {
    return title().isEmpty() ? QGuiApplication::applicationDisplayName() : title();
}

void setMsgBoxAnswerer(MsgBoxAnswerer a) { answerer() = std::move(a); }

} // namespace fw
