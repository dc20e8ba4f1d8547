#include "platform/MsgBox.h"

#include <QApplication>
#include <QMessageBox>

namespace fw {

namespace {

MsgBoxAnswerer& answerer() {
    static MsgBoxAnswerer a;
    return a;
}

bool showBox(const QString& text, MsgBoxButtons buttons) {
    if (answerer()) {
        // A copy: the answerer may replace itself while it runs.
        MsgBoxAnswerer a = answerer();
        return a(text, buttons);
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No interface to show a box in: nothing was confirmed.
        return false;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    box.setIcon(QMessageBox::NoIcon);
    // Outside text is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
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

void setMsgBoxAnswerer(MsgBoxAnswerer a) { answerer() = std::move(a); }

} // namespace fw
