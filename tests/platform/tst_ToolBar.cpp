#include "platform/ToolBar.h"
#include "platform/Window.h"

#include <QMenu>
#include <QToolButton>
#include <QtTest>

namespace {

const QStringList MainItems = {
    QStringLiteral("tiHome"),      QStringLiteral("tiAll"),      QStringLiteral("tiTV"),
    QStringLiteral("tiStreams"),   QStringLiteral("tiVideo"),    QStringLiteral("tiRadio"),
    QStringLiteral("tiApps"),      QStringLiteral("tiFavorites"), QStringLiteral("tiFeatured"),
    QStringLiteral("tiAdd"),       QStringLiteral("tiUpdate"),   QStringLiteral("tiSettings"),
    QStringLiteral("tbWebsite")};

QImage picture(QColor colour) {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}

// A shown main toolbar with every item, each captioned with its name.
struct MainBar {
    QWidget window;
    fw::ItemToolBar* bar = new fw::ItemToolBar(&window, QStringLiteral("tbMain"));
    QStringList clicks;

    MainBar() {
        for (const QString& name : MainItems) bar->appendButton(name, name + QStringLiteral(" caption"), picture(Qt::red));
        bar->Action = [this](const QString& name) { clicks.append(name); };
        bar->resize(1400, 80);
        window.resize(1400, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QToolButton* button(const QString& name) const {
        return qobject_cast<QToolButton*>(bar->widgetForAction(bar->item(name)));
    }
    void click(const QString& name) {
        QToolButton* b = button(name);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QStringList names() const {
        QStringList out;
        for (int i = 0; i < bar->itemCount(); ++i) out.append(bar->itemAt(i)->objectName());
        return out;
    }
};

} // namespace

class tst_ToolBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemsByNameAndPosition() {
        MainBar f;
        QCOMPARE(f.bar->objectName(), QStringLiteral("tbMain"));
        QCOMPARE(f.names(), MainItems);
        QCOMPARE(f.bar->itemPosition(QStringLiteral("tiTV")), 2);
        QCOMPARE(f.bar->item(QStringLiteral("TITV")), f.bar->itemAt(2)); // letter case ignored
        QVERIFY(!f.bar->item(QStringLiteral("tiNone")));
        QVERIFY(!f.bar->itemAt(13));
        QVERIFY(!f.bar->item(QString()));

        QVERIFY(f.bar->removeItem(QStringLiteral("tiRadio")));
        QVERIFY(f.bar->removeItem(QStringLiteral("TIADD")));
        QVERIFY(!f.bar->removeItem(QStringLiteral("tiAdd")));
        QCOMPARE(f.bar->itemCount(), 11);
        QCOMPARE(f.bar->itemPosition(QStringLiteral("tiApps")), 5);
        QVERIFY(!f.bar->item(QStringLiteral("tiRadio")));
        QVERIFY(f.bar->itemIcon(QStringLiteral("tiRadio")).isNull());
        QCOMPARE(f.bar->itemCaption(QStringLiteral("tiRadio")), QString());

        // Website buttons appended and inserted.
        f.bar->appendButton(QStringLiteral("tbWebsite0"), QStringLiteral("Second site"));
        f.bar->insertButton(0, QStringLiteral("tiFirst"), QStringLiteral("First"));
        f.bar->insertButton(99, QStringLiteral("tiLast"), QStringLiteral("Last"));
        QCOMPARE(f.bar->itemPosition(QStringLiteral("tiFirst")), 0);
        QCOMPARE(f.bar->itemPosition(QStringLiteral("tbWebsite0")), 12);
        QCOMPARE(f.bar->itemPosition(QStringLiteral("tiLast")), 13);
        QVERIFY(f.bar->itemIcon(QStringLiteral("tbWebsite0")).isNull());
    }

    void buttonsAndOtherItems() {
        fw::ItemToolBar bar;
        QAction* b = bar.appendButton(QStringLiteral("tiHome"), QStringLiteral("Home"));
        QAction* sep = bar.appendSeparator(QStringLiteral("sep1"));
        QAction* space = bar.appendSpace(QStringLiteral("space1"), true);
        QVERIFY(fw::isToolButtonItem(b));
        QVERIFY(!fw::isToolButtonItem(sep));
        QVERIFY(!fw::isToolButtonItem(space));
        QVERIFY(!fw::isToolButtonItem(nullptr));
        QCOMPARE(bar.itemCount(), 3);
        QCOMPARE(bar.item(QStringLiteral("space1")), space);
    }

    void clickRaisesActionWithTheName() {
        MainBar f;
        f.click(QStringLiteral("tiTV"));
        f.click(QStringLiteral("tbWebsite"));
        QCOMPARE(f.clicks, (QStringList{QStringLiteral("tiTV"), QStringLiteral("tbWebsite")}));

        // Disabled items are not clicked.
        f.bar->setItemEnabled(QStringLiteral("tiAll"), false);
        QVERIFY(!f.bar->itemEnabled(QStringLiteral("tiAll")));
        QVERIFY(!f.button(QStringLiteral("tiAll"))->isEnabled());
        f.click(QStringLiteral("tiAll"));
        QCOMPARE(f.clicks.size(), 2);
        f.bar->setItemEnabled(QStringLiteral("TIALL"), true);
        f.click(QStringLiteral("tiAll"));
        QCOMPARE(f.clicks.last(), QStringLiteral("tiAll"));
        f.bar->setItemEnabled(QStringLiteral("tiNone"), false); // no such item: nothing
        QVERIFY(!f.bar->itemEnabled(QStringLiteral("tiNone")));

        // A handler may remove the item it was called for.
        f.bar->Action = [&](const QString& name) {
            f.clicks.append(name);
            f.bar->removeItem(name);
        };
        f.click(QStringLiteral("tiUpdate"));
        QCOMPARE(f.clicks.last(), QStringLiteral("tiUpdate"));
        QVERIFY(!f.bar->item(QStringLiteral("tiUpdate")));
        QTest::qWait(1);
    }

    void toggleAndPushStyles() {
        QWidget window;
        auto* bar = new fw::ItemToolBar(&window);
        QStringList clicks;
        QList<bool> pressedInAction;
        bar->appendButton(QStringLiteral("tiPush"), QStringLiteral("Push"));
        bar->appendButton(QStringLiteral("tiToggle"), QStringLiteral("Toggle"), {}, fw::ItemToolBar::ItemStyle::Toggle);
        bar->Action = [&](const QString& name) {
            clicks.append(name);
            pressedInAction.append(bar->itemPressed(name));
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto button = [&](const char* name) {
            return bar->widgetForAction(bar->item(QString::fromLatin1(name)));
        };
        QTest::mouseClick(button("tiToggle"), Qt::LeftButton);
        QTest::mouseClick(button("tiPush"), Qt::LeftButton);
        QTest::mouseClick(button("tiToggle"), Qt::LeftButton);
        QCOMPARE(clicks, (QStringList{QStringLiteral("tiToggle"), QStringLiteral("tiPush"), QStringLiteral("tiToggle")}));
        QCOMPARE(pressedInAction, (QList<bool>{true, false, false}));
        bar->setItemPressed(QStringLiteral("tiToggle"), true);
        QVERIFY(bar->itemPressed(QStringLiteral("tiToggle")));
        bar->setItemPressed(QStringLiteral("tiPush"), true); // a push button stays up
        QVERIFY(!bar->itemPressed(QStringLiteral("tiPush")));
        QCOMPARE(clicks.size(), 3); // setting the state raises no Action
    }

    void captionsArePlainText() {
        MainBar f;
        f.bar->setItemCaption(QStringLiteral("tbWebsite"), QStringLiteral("Music & Radio"));
        QCOMPARE(f.bar->itemCaption(QStringLiteral("tbWebsite")), QStringLiteral("Music & Radio"));
        // The button shows the "&" itself, not as a mnemonic marker.
        QCOMPARE(f.button(QStringLiteral("tbWebsite"))->text(), QStringLiteral("Music && Radio"));
        f.bar->appendButton(QStringLiteral("tbWebsite0"), QStringLiteral("A&B <b>x</b>"));
        QCOMPARE(f.bar->itemCaption(QStringLiteral("tbWebsite0")), QStringLiteral("A&B <b>x</b>"));
        QCOMPARE(f.button(QStringLiteral("tbWebsite0"))->text(), QStringLiteral("A&&B <b>x</b>"));

        // A caption set the way window translation sets it shows on the button too.
        fw::ControlEntry entry;
        entry.object = f.bar->item(QStringLiteral("tiHome"));
        fw::setControlCaption(entry, QStringLiteral("Start & more"));
        QCOMPARE(f.bar->itemCaption(QStringLiteral("tiHome")), QStringLiteral("Start & more"));
        QCOMPARE(f.button(QStringLiteral("tiHome"))->text(), QStringLiteral("Start && more"));
        QCOMPARE(fw::controlCaption(entry), QStringLiteral("Start & more"));
    }

    void iconsAreKept() {
        MainBar f;
        QCOMPARE(f.bar->itemIcon(QStringLiteral("tiTV")).pixelColor(5, 5), QColor(Qt::red));
        f.bar->setItemIcon(QStringLiteral("tiTV"), picture(Qt::blue));
        const QImage icon = f.bar->itemIcon(QStringLiteral("tiTV"));
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.pixelColor(5, 5), QColor(Qt::blue));
        QVERIFY(!f.bar->item(QStringLiteral("tiTV"))->icon().isNull());
        f.bar->setItemIcon(QStringLiteral("tiTV"), QImage());
        QVERIFY(f.bar->itemIcon(QStringLiteral("tiTV")).isNull());
        QVERIFY(f.bar->item(QStringLiteral("tiTV"))->icon().isNull());
    }

    void menusByName() {
        fw::ItemMenuBar bar;
        QStringList chosen;
        bar.Action = [&](const QString& name) { chosen.append(name); };
        QMenu* file = bar.appendMenu(QStringLiteral("FileMenu"), QStringLiteral("File"));
        QVERIFY(file);
        QCOMPARE(file->objectName(), QStringLiteral("FileMenu"));
        QAction* connection = bar.appendItem(QStringLiteral("FileMenu"), QStringLiteral("mnuProxy"),
                                             QStringLiteral("Connection Settings"));
        QAction* quit = bar.appendItem(QStringLiteral("filemenu"), QStringLiteral("FileQuit"), QStringLiteral("Quit"),
                                       QKeySequence::Quit);
        bar.insertItem(QStringLiteral("FileMenu"), 0, QStringLiteral("mnuSetup"), QStringLiteral("Settings"));
        QVERIFY(bar.appendSeparator(QStringLiteral("FileMenu")));
        QMenu* languages = bar.appendMenu(QStringLiteral("mnuLanguages"), QStringLiteral("Languages"));
        QMenu* more = bar.appendMenu(QStringLiteral("mnuMore"), QStringLiteral("More"), QStringLiteral("mnuLanguages"));
        QVERIFY(more);
        bar.appendItem(QStringLiteral("mnuLanguages"), QStringLiteral("mnuChangeLanguages"), QStringLiteral("Change"));
        bar.appendItem(QStringLiteral("mnuMore"), QStringLiteral("mnuDeep"), QStringLiteral("Deep"));
        QVERIFY(!bar.appendItem(QStringLiteral("mnuNone"), QStringLiteral("x"), QStringLiteral("x")));
        QVERIFY(!bar.appendMenu(QStringLiteral("y"), QStringLiteral("y"), QStringLiteral("mnuNone")));

        QCOMPARE(file->actions().at(0)->objectName(), QStringLiteral("mnuSetup"));
        QCOMPARE(file->actions().at(1), connection);
        QCOMPARE(quit->shortcut(), QKeySequence(QKeySequence::Quit));
        QCOMPARE(bar.menu(QStringLiteral("MNULANGUAGES")), languages);
        QCOMPARE(bar.menu(QStringLiteral("mnuMore")), more);
        QCOMPARE(bar.item(QStringLiteral("mnuMore")), more->menuAction());
        QVERIFY(bar.item(QStringLiteral("MNUDEEP")));
        QCOMPARE(fw::findMenuItem(&bar, QStringLiteral("fileQuit")), quit);
        QCOMPARE(fw::findMenuItem(languages, QStringLiteral("mnuDeep")), bar.item(QStringLiteral("mnuDeep")));
        QVERIFY(!fw::findMenuItem(&bar, QStringLiteral("nothing")));
        QVERIFY(!fw::findMenuItem(nullptr, QStringLiteral("FileQuit")));

        bar.item(QStringLiteral("mnuProxy"))->trigger();
        bar.item(QStringLiteral("mnuDeep"))->trigger();
        QCOMPARE(chosen, (QStringList{QStringLiteral("mnuProxy"), QStringLiteral("mnuDeep")}));

        bar.setItemEnabled(QStringLiteral("mnuProxy"), false);
        QVERIFY(!bar.itemEnabled(QStringLiteral("mnuProxy")));
        bar.item(QStringLiteral("mnuProxy"))->trigger();
        QCOMPARE(chosen.size(), 2);

        bar.setItemChecked(QStringLiteral("mnuChangeLanguages"), true);
        QVERIFY(bar.itemChecked(QStringLiteral("mnuChangeLanguages")));

        // Plain captions, for items and menus.
        bar.setItemCaption(QStringLiteral("mnuSetup"), QStringLiteral("Set & go"));
        QCOMPARE(bar.itemCaption(QStringLiteral("mnuSetup")), QStringLiteral("Set & go"));
        QCOMPARE(bar.item(QStringLiteral("mnuSetup"))->text(), QStringLiteral("Set && go"));
        bar.setItemCaption(QStringLiteral("mnuLanguages"), QStringLiteral("Sprachen & mehr"));
        QCOMPARE(languages->title(), QStringLiteral("Sprachen && mehr"));
        QCOMPARE(bar.itemCaption(QStringLiteral("mnuLanguages")), QStringLiteral("Sprachen & mehr"));

        // Removing a submenu removes its items.
        QVERIFY(bar.removeItem(QStringLiteral("mnuMore")));
        QVERIFY(!bar.item(QStringLiteral("mnuDeep")));
        QVERIFY(!bar.menu(QStringLiteral("mnuMore")));
        QVERIFY(bar.removeItem(QStringLiteral("FileQuit")));
        QVERIFY(!bar.item(QStringLiteral("FileQuit")));
        QVERIFY(!bar.removeItem(QStringLiteral("FileQuit")));
        QTest::qWait(1);
    }

    void menuItemsChosenInAnotherWindowsBar() {
        // A window showing the shared bar holds the same items: Action is raised all the same.
        fw::ItemMenuBar shared;
        QStringList chosen;
        shared.Action = [&](const QString& name) { chosen.append(name); };
        shared.appendMenu(QStringLiteral("FileMenu"), QStringLiteral("File"));
        shared.appendItem(QStringLiteral("FileMenu"), QStringLiteral("FileQuit"), QStringLiteral("Quit"));

        fw::Window window;
        fw::WindowDesign design;
        design.menuBar = &shared;
        window.applyDesign(design);
        auto* own = qobject_cast<QMenuBar*>(window.menuWidget());
        QVERIFY(own);
        QVERIFY(own != &shared);
        QAction* quit = fw::findMenuItem(own, QStringLiteral("FileQuit"));
        QVERIFY(quit);
        quit->trigger();
        QCOMPARE(chosen, QStringList{QStringLiteral("FileQuit")});
    }
};

QTEST_MAIN(tst_ToolBar)
#include "tst_ToolBar.moc"
