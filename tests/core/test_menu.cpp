#include "core/app/globals.h"
#include "core/app/mainframe.h"
#include "core/app/menu_table.h"
#include "core/app/screen_host.h"
#include "screens/all_screens.h"
#include "support/harness.h"
#include "support/menu_commands.h"
#include "support/screen_table.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QVBoxLayout>

namespace {

// ---------------------------------------------------------------- the tree

// The tree the main window must show, from the menu table: each menu's rows
// in table order, depth first, as "caption|name" (the caption as a menu shows
// it: a lone "&" before a blank or at the end doubled, so that it shows as
// itself), a separator as "-"; a hidden row and everything under it left out.
QString shown_caption(const QString& stored)
{
    QString out;
    for (int i = 0; i < stored.size(); ++i) {
        out += stored[i];
        if (stored[i] != '&')
            continue;
        if (i + 1 < stored.size() && stored[i + 1] == '&')
            out += stored[++i];
        else if (i + 1 == stored.size() || stored[i + 1].isSpace())
            out += '&';
    }
    return out;
}

void describe_rows(const QString& parent, int depth, QString& out)
{
    for (const MenuEntry& e : menu_entries()) {
        if (e.parent != parent || e.kind == MenuKind::Hidden)
            continue;
        out += QString(depth * 2, ' ');
        if (e.kind == MenuKind::Separator) {
            out += "-\n";
            continue;
        }
        out += shown_caption(e.caption) + "|" + e.name + "\n";
        if (e.kind == MenuKind::Menu)
            describe_rows(e.name, depth + 1, out);
    }
}

QString expected_tree()
{
    QString out;
    describe_rows("", 0, out);
    return out;
}

// The rows the main window never shows: hidden rows and every row under one.
QStringList hidden_rows()
{
    QStringList hidden;
    for (const MenuEntry& e : menu_entries())
        if (e.kind == MenuKind::Hidden || (!e.parent.isEmpty() && hidden.contains(e.parent)))
            hidden << e.name;
    return hidden;
}

void describe_actions(const QList<QAction*>& actions, int depth, QString& out)
{
    for (QAction* a : actions) {
        out += QString(depth * 2, ' ');
        if (a->isSeparator()) {
            out += "-\n";
            continue;
        }
        out += a->text() + "|" + a->objectName() + "\n";
        if (a->menu())
            describe_actions(a->menu()->actions(), depth + 1, out);
    }
}

// ---------------------------------------------------------------- a stand-in screen

// Stands in for every screen a command opens: it has the controls commands
// once set by name (a command reaching into its screen is seen on them) and
// records the shared values it sees when it loads and when it is activated.
class FakeScreen : public Screen {
public:
    explicit FakeScreen(const QString& name) : Screen(name)
    {
        auto* l = new QVBoxLayout(this);
        for (const char* n : {"Label1", "toplabel"}) {
            auto* label = new QLabel(this);
            label->setObjectName(n);
            l->addWidget(label);
        }
        for (const char* n : {"txt_master", "txt_detail"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(n);
            l->addWidget(e);
        }
        auto* f = new QFrame(this);
        f->setObjectName("lframe");
        l->addWidget(f);
    }
    bool load() override
    {
        ++loads;
        at_load = snapshot();
        label_at_load = findChild<QLabel*>("Label1")->text();
        return true;
    }
    void activate() override
    {
        ++activations;
        at_activate = snapshot();
    }
    static QMap<QString, QString> snapshot();

    int loads = 0;
    int activations = 0;
    QMap<QString, QString> at_load, at_activate;
    QString label_at_load;
};

QMap<QString, QString> FakeScreen::snapshot()
{
    auto flag = [](bool b) { return QString(b ? "true" : "false"); };
    return {
        {"g_track_code", g_track_code},
        {"g_drilldown", flag(g_drilldown)},
    };
}

// Replaces every screen by a stand-in for the life of one test.
class Menu : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        for (const QString& name : screen_table::menu_screens())
            register_screen(name, [name] { return new FakeScreen(name); });
    }
    void TearDown() override
    {
        ErpTest::TearDown();
        for (const QString& name : screen_table::menu_screens())
            unregister_screen(name);
        register_all_screens();
    }

    FakeScreen* fake(const QString& name) { return screen_as<FakeScreen>(name); }

    // Every shared value set to one of two sets of start values.
    static void set_sentinels(int set)
    {
        const QString t = set == 0 ? "old0" : "old1";
        const bool b = set == 0;
        for (QString* v : {&g_track_code})
            *v = t;
        g_drilldown = b;
    }
};

TEST_F(Menu, TreeShowsEveryItemInOrderWithHiddenItemsAbsent)
{
    // The table has every kind of row the tree is built from.
    QSet<int> kinds;
    for (const MenuEntry& e : menu_entries())
        kinds << int(e.kind);
    EXPECT_EQ(kinds.size(), 5);
    EXPECT_GT(screen_table::menu_screens().size(), 20);

    mainframe* m = main_window();
    QString shown;
    describe_actions(m->menuBar()->actions(), 0, shown);
    EXPECT_EQ(shown.toStdString(), expected_tree().toStdString());
    const QStringList hidden = hidden_rows();
    EXPECT_FALSE(hidden.isEmpty());
    for (const QString& name : hidden)
        EXPECT_EQ(m->menu_action(name), nullptr) << name.toStdString();
    EXPECT_EQ(m->windowTitle(), "Production Management System");
}

// Opens each menu as the user would and checks that every separator takes room on
// it, those at the start and the end of a menu included.
TEST_F(Menu, EverySeparatorIsDisplayedEvenAtTheStartOrEndOfAMenu)
{
    mainframe* m = main_window();
    m->show();
    int edge_separators = 0;
    const QList<QMenu*> menus = m->menuBar()->findChildren<QMenu*>();
    ASSERT_FALSE(menus.isEmpty());
    for (QMenu* menu : menus) {
        const QList<QAction*> actions = menu->actions();
        if (actions.isEmpty())
            continue;
        menu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        for (int i = 0; i < actions.size(); ++i) {
            if (!actions[i]->isSeparator())
                continue;
            if (i == 0 || i == actions.size() - 1)
                ++edge_separators;
            EXPECT_GT(menu->actionGeometry(actions[i]).height(), 0)
                << menu->objectName().toStdString() << " separator " << i;
        }
        menu->hide();
    }
    // "Precurement" and "Despathing" start with one, "Production Process" ends with one.
    EXPECT_EQ(edge_separators, 3);
}

// ---------------------------------------------------------------- every command's hand-over

// What a command row hands over, from the row itself: the shared values its
// screen sees when it loads (the row's values, and its late values too when
// it sets no control, for the screen is then loaded when it is shown) and
// when it is activated (both), starting from `set` of the sentinels.
struct HandOver {
    QMap<QString, QString> at_load, at_activate;
};

TEST_F(Menu, EveryCommandHandsOverItsSetAndShowsItsScreen)
{
    main_window();
    int commands = 0;
    for (const MenuEntry* e : shown_screen_commands()) {
        SCOPED_TRACE(e->name.toStdString());
        ++commands;
        for (int set = 0; set < 2; ++set) {
            close_all_screens();
            // What the row writes, worked out from its own values.
            set_sentinels(set);
            if (e->values)
                e->values();
            HandOver expected;
            expected.at_load = expected.at_activate = FakeScreen::snapshot();

            set_sentinels(set);
            run_menu(e->name);
            FakeScreen* s = fake(e->screen);
            ASSERT_NE(s, nullptr) << e->screen.toStdString() << " not opened";
            EXPECT_TRUE(s->isVisible());
            EXPECT_EQ(s->loads, 1);
            EXPECT_EQ(s->activations, 1);
            EXPECT_TRUE(s->hand_over() == e->hand_over);
            for (auto it = expected.at_activate.begin(); it != expected.at_activate.end(); ++it) {
                EXPECT_EQ(s->at_load.value(it.key()), expected.at_load.value(it.key()))
                    << it.key().toStdString() << " at load";
                EXPECT_EQ(s->at_activate.value(it.key()), it.value()) << it.key().toStdString() << " at activation";
            }
            // No command reaches into its screen: every control stays as the
            // screen built it, and the caption is the screen's own.
            for (const QLabel* label : s->findChildren<QLabel*>())
                EXPECT_EQ(label->text(), "") << label->objectName().toStdString();
            for (const QLineEdit* box : s->findChildren<QLineEdit*>())
                EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
            EXPECT_FALSE(s->findChild<QWidget*>("lframe")->isHidden());
            EXPECT_EQ(s->windowTitle(), "");
            EXPECT_TRUE(s->label_at_load.isEmpty());
        }
    }
    EXPECT_GT(commands, 50);
}

TEST_F(Menu, PendingReportIsHandedItsOrderAndReceiptTables)
{
    run_menu("Feb_pending");
    FakeScreen* s = fake("pend_regi");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->hand_over().title, "Fabric Pending Purchase Orders");
    EXPECT_EQ(s->hand_over().master_table, "grey_po_master");
    EXPECT_EQ(s->hand_over().detail_table, "grey_po_det");
    EXPECT_EQ(s->hand_over().pending_rec_master, "grey_rec_master");
    EXPECT_EQ(s->hand_over().pending_rec_detail, "grey_rec_DET");
    run_menu("mnupendye");
    s = fake("pend_regi");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->loads, 1) << "another table pair is another mode";
    EXPECT_EQ(s->hand_over().pending_rec_master, "dye_rec_master");
}

TEST_F(Menu, OpenScreenInSameModeIsActivatedNotLoadedAgain)
{
    run_menu("mnucutting");
    FakeScreen* s = fake("prod_process");
    ASSERT_NE(s, nullptr);
    run_menu("mnucutting");
    EXPECT_EQ(fake("prod_process"), s);
    EXPECT_EQ(s->loads, 1);
    EXPECT_EQ(s->activations, 2);
}

TEST_F(Menu, GenericScreenChosenInAnotherModeIsLoadedAfresh)
{
    run_menu("mnucateg");
    ASSERT_NE(fake("sku_group"), nullptr);
    EXPECT_EQ(fake("sku_group")->hand_over().name_table, "sku_group");
    run_menu("brandmaster");
    FakeScreen* s = fake("sku_group");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->loads, 1);
    EXPECT_EQ(s->hand_over().name_table, "brand");

    // The order screen opened for another kind of document is built afresh for it.
    run_menu("mnugrey");
    FakeScreen* order = fake("grey_poform");
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->hand_over().doc_mode, "grey_po");
    run_menu("mnudyeissus");
    ASSERT_NE(fake("grey_poform"), nullptr);
    EXPECT_EQ(fake("grey_poform")->loads, 1);
    EXPECT_EQ(fake("grey_poform")->hand_over().master_table, "dye_po_master");
    EXPECT_EQ(fake("grey_poform")->hand_over().doc_mode, "prn_chn");
}

TEST_F(Menu, FlagsFollowTheLastCommand)
{
    run_menu("grnregister");
    EXPECT_TRUE(fake("inven_regi")->hand_over().register_grn);
    run_menu("dd");
    EXPECT_FALSE(fake("inven_regi")->hand_over().register_grn);
    EXPECT_EQ(fake("inven_regi")->hand_over().title, "Invoice Register Register");

    run_menu("mnuaccinw");
    EXPECT_TRUE(fake("goods_rcv")->hand_over().misc_inward);
    run_menu("mnugreyr");
    EXPECT_FALSE(fake("goods_rcv")->hand_over().misc_inward);
    run_menu("mnuaccinw");
    run_menu("mnuuaccrec");
    EXPECT_FALSE(fake("goods_rcv")->hand_over().misc_inward);
    EXPECT_EQ(fake("goods_rcv")->hand_over().master_table, "trim_rec_master");
}

TEST_F(Menu, DashboardJobCardReachesOnlyTheTwoPurchaseOrderRegisters)
{
    g_track_code = "JC-7";
    g_drilldown = true;
    run_menu("fab_regi");
    EXPECT_EQ(fake("inven_regi")->at_load.value("g_track_code"), "JC-7");
    run_menu("mnupopend");
    EXPECT_EQ(fake("inven_regi")->at_activate.value("g_track_code"), "JC-7");
    run_menu("purregigrey");
    EXPECT_EQ(fake("inven_regi")->at_activate.value("g_track_code"), "");
}

struct ShortcutCase {
    const char* user;
    const char* stage;     // empty: no shortcut
    const char* title;
};

void PrintTo(const ShortcutCase& c, std::ostream* os)
{
    *os << "user " << c.user << (*c.stage ? std::string(", stage ") + c.stage : std::string(", no stage"));
}

class Shortcut : public Menu, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcut, ShopFloorUsersGetTheProductionScreenAtOnce)
{
    const ShortcutCase& c = GetParam();
    g_track_code = "";
    main_window(c.user);
    FakeScreen* s = fake("prod_process");
    if (QString(c.stage).isEmpty()) {
        EXPECT_EQ(s, nullptr);
        return;
    }
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(mainframe::instance()->isVisible());
    EXPECT_TRUE(s->hand_over() == (::HandOver{.mode = c.stage, .title = c.title, .stage = c.stage}));
}

INSTANTIATE_TEST_SUITE_P(Users, Shortcut,
                         ::testing::Values(ShortcutCase{"cut", "cutting", "Cutting"},
                                           ShortcutCase{" CUT ", "cutting", "Cutting"},
                                           ShortcutCase{"CUTTER", "", ""},
                                           ShortcutCase{"Stich", "stich", "Stiching"},
                                           ShortcutCase{"ADMIN", "", ""}));

TEST_F(Menu, AfterTheCuttingShortcutCuttingReceiveBringsTheSameScreenForward)
{
    main_window("CUT");
    FakeScreen* s = fake("prod_process");
    ASSERT_NE(s, nullptr);
    run_menu("mnucutting");
    EXPECT_EQ(fake("prod_process"), s);
    EXPECT_EQ(s->loads, 1);
    EXPECT_EQ(s->activations, 2);
}

TEST_F(Menu, UserMasterDoesNothingQuitAndCloseBoxEndTheProgram)
{
    mainframe* m = main_window();
    QAction* user = m->menu_action("mnuuser");
    ASSERT_NE(user, nullptr);
    user->trigger();
    EXPECT_TRUE(quit_calls.empty());

    run_menu("mnucateg");  // an open screen does not stop Quit
    run_menu("mnuquit");
    EXPECT_EQ(quit_calls, std::vector<int>{0});
    m->close();
    EXPECT_EQ(quit_calls, (std::vector<int>{0, 0}));
}

} // namespace
