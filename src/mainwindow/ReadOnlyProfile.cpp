// The main window's word on a profile that cannot be written.
#include "mainwindow/modMainForm.h"

#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"

#include <QFileInfo>
#include <QTimer>

namespace modMainForm {

void tellWhenProfileIsReadOnly(frmMain& w) {
    if (modPrefs::DBPrefs.isEmpty() || !QFileInfo::exists(modPrefs::DBPrefs)) return;
    // The directory is the profile's largest file and the one every run writes.
    if (fw::Database::canWrite(w.dbTV())) return;
    // After the window's Open, so that the box stands over the window and its list.
    QTimer::singleShot(0, &w, [] {
        fw::MsgBox(modLanguages::getCaption(QStringLiteral("MSG_PROFILE01")));
    });
}

} // namespace modMainForm
