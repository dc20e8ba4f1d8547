#include "support/MsgBoxRecorder.h"

namespace testsupport {

MsgBoxRecorder::MsgBoxRecorder() {
    fw::setMsgBoxAnswerer([this](const QString& text, fw::MsgBoxButtons buttons) {
        m_boxes.append({text, buttons});
        if (buttons == fw::MsgBoxButtons::Ok) return true;
        return m_answers.isEmpty() ? true : m_answers.takeFirst();
    });
}

MsgBoxRecorder::~MsgBoxRecorder() { fw::setMsgBoxAnswerer({}); }

QStringList MsgBoxRecorder::texts() const {
    QStringList out;
    for (const Box& b : m_boxes) out << b.text;
    return out;
}

} // namespace testsupport
