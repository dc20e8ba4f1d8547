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

void tellNameRefused() { fw::MsgBox(modLanguages::getCaption(QStringLiteral("MSG_USERNAME01"))); }

// A name wider than the box shows its start, which tells it from the others, not its
// end; the box keeps the start in sight as it is laid out.
void showFromTheStart(QComboBox* box) { box->lineEdit()->setCursorPosition(0); }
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
    showCurrentUser();
}

void frmSetup::showCurrentUser() {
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
    showFromTheStart(cmbUser);
    cmbUser->lineEdit()->setModified(false);
}

void frmSetup::cmdOK_Action() {
    const userprofiles::AddCheck check = userprofiles::checkNameToAdd(userRows(), txtAddUser->text());
    if (check == userprofiles::AddCheck::Add) cmbUser->addItem(txtAddUser->text().trimmed());
    saveUsers();
    if (check == userprofiles::AddCheck::Refuse) {
        tellNameRefused();
        return;
    }
    if (check != userprofiles::AddCheck::Add) return;
    // The new profile is chosen and becomes the current one, as the list now shows;
    // the field is ready for the next name.
    cmbUser->setCurrentIndex(cmbUser->count() - 1);
    showFromTheStart(cmbUser);
    cmbUser->lineEdit()->setModified(false);
    txtAddUser->clear();
    cmbUser_Change();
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
    // A profile that goes while it is in use hands over to the default user first, so
    // that favourites and marks go on to a profile that still exists.
    const QString current = modPrefs::getPrefsData(kCurrUser, userprofiles::kDefaultUser);
    if (fw::equals(current, cmbUser->itemText(row))) switchUser(userprofiles::kDefaultUser);
    cmbUser->removeItem(row);
    saveUsers();
    showCurrentUser();
}

void frmSetup::cmbUser_Change() {
    const QString user = userprofiles::currentUserValue(cmbUser->currentText(), defaultUserText());
    if (user != userprofiles::kDefaultUser && !userprofiles::isAcceptableName(user)) {
        // A typed name no profile can have: its database could not be kept.
        tellNameRefused();
        showCurrentUser();
        return;
    }
    switchUser(user);
}

void frmSetup::switchUser(const QString& user) {
    modPrefs::savePrefsData(kCurrUser, user);
    const QString stored = modPrefs::getPrefsData(kCurrUser, userprofiles::kDefaultUser);
    if (frmMain* main = frmMain::instance()) main->dbCreateDBTVUser(stored);
}

void frmSetup::saveUsers() {
    modPrefs::savePrefsData(kUsers, userprofiles::storedFromRows(userRows(), defaultUserText()));
}
