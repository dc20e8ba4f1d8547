// The Users tab of the settings window: the profiles listed, added, deleted and
// switched.
#include "settings/frmSetup.h"

#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"
#include "settings/UserProfiles.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
const QString kUsers = QStringLiteral("Users");
const QString kCurrUser = QStringLiteral("currUser");
} // namespace

QString frmSetup::defaultUserText() const {
    return modLanguages::getCaption(QStringLiteral("MSG_DEFAULTUSER"));
}

QStringList frmSetup::userRows() const {
    QStringList rows;
    for (int i = 0; i < cmbUser->count(); ++i)
        rows << cmbUser->itemText(i);
    return rows;
}

void frmSetup::fillUsers() {
    // Rows are added without reporting a change: only a pick switches the user.
    cmbUser->addItems(userprofiles::rowsFromStored(modPrefs::getPrefsData(kUsers, QString()),
                                                   defaultUserText()));
    const QString current = modPrefs::getPrefsData(kCurrUser, userprofiles::kDefaultUser);
    if (!fw::equals(current, userprofiles::kDefaultUser)) {
        // The user's own row when there is one, so that the list shows it chosen; a
        // user that is no row any more is shown as the text alone.
        const QString name = modPrefs::getPrefsData(kCurrUser, userprofiles::kDefaultUser);
        const int row = cmbUser->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (row > 0) cmbUser->setCurrentIndex(row);
        else cmbUser->setEditText(name);
    } else {
        cmbUser->setCurrentIndex(0);
    }
    cmbUser->lineEdit()->setModified(false);
}

void frmSetup::cmdOK_Action() {
    const QString name = userprofiles::nameToAdd(userRows(), txtAddUser->text());
    if (!name.isEmpty()) cmbUser->addItem(name);
    saveUsers();
}

void frmSetup::cmdOK1_Action() {
    const QString text = cmbUser->currentText();
    if (fw::equals(text, defaultUserText())) {
        fw::MsgBox(modLanguages::getCaption(QStringLiteral("MSG_DEFAULTUSER2")));
        return;
    }
    // The row named by the box's text goes, never another one and never the default
    // user's row; a typed text that names no row deletes nothing.
    const int row = userprofiles::rowOf(userRows(), text);
    if (row <= 0) return;
    if (!fw::MsgBoxOkCancel(modLanguages::getCaption(QStringLiteral("MSG_DEFAULTUSER3")) +
                            QLatin1Char(' ') + text + QLatin1Char('?')))
        return;
    cmbUser->removeItem(row);
    // The current user stays as it was until another is chosen; no other row is
    // chosen in its place.
    cmbUser->setCurrentIndex(-1);
    cmbUser->lineEdit()->setModified(false);
    saveUsers();
}

void frmSetup::cmbUser_Change() {
    modPrefs::savePrefsData(kCurrUser, userprofiles::currentUserValue(cmbUser->currentText(),
                                                                      defaultUserText()));
    const QString user = modPrefs::getPrefsData(kCurrUser, userprofiles::kDefaultUser);
    if (frmMain* main = frmMain::instance()) main->dbCreateDBTVUser(user);
}

void frmSetup::saveUsers() {
    modPrefs::savePrefsData(kUsers, userprofiles::storedFromRows(userRows(), defaultUserText()));
}
