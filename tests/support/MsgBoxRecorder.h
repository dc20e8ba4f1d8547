#pragma once
// Records message boxes instead of showing them: every text with its buttons, answered
// from a queue (OK when the queue is empty). Installed for the object's lifetime.

#include "platform/MsgBox.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

class MsgBoxRecorder {
public:
    struct Box {
        QString text;
        fw::MsgBoxButtons buttons;
    };

    MsgBoxRecorder();
    ~MsgBoxRecorder();
    MsgBoxRecorder(const MsgBoxRecorder&) = delete;
    MsgBoxRecorder& operator=(const MsgBoxRecorder&) = delete;

    // Queues the answers of the next OK/Cancel boxes (true: OK). Boxes with OK alone
    // take no answer from the queue.
    void answer(bool ok) { m_answers.append(ok); }

    const QList<Box>& boxes() const { return m_boxes; }
    QStringList texts() const;
    int count() const { return int(m_boxes.size()); }
    void clear() { m_boxes.clear(); }

private:
    QList<Box> m_boxes;
    QList<bool> m_answers;
};

} // namespace testsupport
