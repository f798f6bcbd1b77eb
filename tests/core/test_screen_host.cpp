/*
 * Checks the screen host: one live instance per registered name, loaded once and activated on
 * every show, rebuilt when opened with another mode or other tables, and discarded when its load
 * stops or its factory throws. The fixture registers two factories before each test and
 * unregisters them afterwards, and resets the static load flag so one test's refusal cannot reach
 * the next. Window switches are made by hand with QApplication::setActiveWindow, each followed by
 * processEvents, because activation arrives as events.
 */
#include "core/app/screen_host.h"
#include "support/harness.h"

#include "core/data/db.h"

#include <QApplication>
#include <QDialog>

namespace {

// Its counts tell a reused instance from a fresh one; load returns the shared flag, so a test can
// make every instance built afterwards stop loading.
class CountingScreen : public Screen {
public:
    CountingScreen() : Screen("counting") {}
    bool load() override
    {
        ++loads;
        return allow_load;
    }
    void activate() override { ++activations; }
    int loads = 0;
    int activations = 0;
    // Static so the capture-less factory lambdas need not hand it in.
    static inline bool allow_load = true;
};

// Builds a box named after the table its set hands it, as a document screen
// declares its boxes on the tables it stores into.
class BuiltForItsTables : public Screen {
public:
    // The table is read inside the constructor, so the base Screen must already hold the set when
    // this body runs.
    explicit BuiltForItsTables(const HandOver& set) : Screen("built", set)
    {
        built_for = hand_over().master_table;
    }
    QString built_for;
};

class Host : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        CountingScreen::allow_load = true;
        register_screen("counting", [] { return new CountingScreen; });
        // A second instance of the same class, under its own object name, gives the activation
        // test another window without another class.
        register_screen("other", [] {
            auto* s = new CountingScreen;
            s->setObjectName("other");
            return s;
        });
    }
    void TearDown() override
    {
        ErpTest::TearDown();
        // "built" is removed here because the test that registers it has no cleanup of its own.
        unregister_screen("counting");
        unregister_screen("other");
        unregister_screen("built");
    }
    CountingScreen* counting() { return screen_as<CountingScreen>("counting"); }
};

TEST_F(Host, OneInstanceLoadedOnceActivatedOnEveryShow)
{
    Screen* a = show_screen("counting");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->isMaximized());
    // The second show hands back the same pointer, so loads stays at 1 while activations reaches
    // 2.
    EXPECT_EQ(show_screen("counting"), a);
    EXPECT_EQ(counting()->loads, 1);
    EXPECT_EQ(counting()->activations, 2);
}

TEST_F(Host, ExitDestroysTheInstanceAndTheNextOpeningLoadsAfresh)
{
    show_screen("counting");
    counting()->exit_screen();
    // Events are processed before the lookup so the exit has taken effect; the reopened instance
    // is new, hence one load rather than two.
    QCoreApplication::processEvents();
    EXPECT_EQ(find_screen("counting"), nullptr);
    show_screen("counting");
    ASSERT_NE(counting(), nullptr);
    EXPECT_EQ(counting()->loads, 1);
}

TEST_F(Host, ALoadThatStopsLeavesNoScreen)
{
    CountingScreen::allow_load = false;
    EXPECT_EQ(show_screen("counting"), nullptr);
    EXPECT_EQ(find_screen("counting"), nullptr);
}

TEST_F(Host, AnotherModeClosesAndLoadsAfresh)
{
    Screen* a = open_screen("counting", {.mode = "brand"});
    EXPECT_EQ(a->mode(), "brand");
    // The same mode returns the same instance; the other mode yields an instance that loaded once,
    // so the first one was replaced rather than reloaded.
    EXPECT_EQ(open_screen("counting", {.mode = "brand"}), a);
    Screen* b = open_screen("counting", {.mode = "color"});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->mode(), "color");
    EXPECT_EQ(counting()->loads, 1);
}

TEST_F(Host, AScreenIsBuiltForTheSetItIsOpenedWith)
{
    register_screen("built", [](const HandOver& set) { return new BuiltForItsTables(set); });
    auto* a = dynamic_cast<BuiltForItsTables*>(open_screen("built", {.mode = "grey", .master_table = "grey_po_master"}));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->built_for, "grey_po_master");
    // Opened for other tables, it is built again for them.
    auto* b = dynamic_cast<BuiltForItsTables*>(open_screen("built", {.mode = "trim", .master_table = "trim_po_master"}));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->built_for, "trim_po_master");
    EXPECT_EQ(b->hand_over().master_table, "trim_po_master");
}

TEST_F(Host, SwitchingFromAnotherWindowActivatesButOwnDialogClosingDoesNot)
{
    CountingScreen* s = static_cast<CountingScreen*>(show_screen("counting"));
    QApplication::setActiveWindow(s);
    QCoreApplication::processEvents();
    Screen* other = show_screen("other");
    QApplication::setActiveWindow(other);
    QCoreApplication::processEvents();
    // Making it active right after the show and then leaving it adds nothing; the single
    // activation is still the one from showing it.
    EXPECT_EQ(s->activations, 1);
    QApplication::setActiveWindow(s);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->activations, 2);  // shown, then switched to from another window

    // One of its own dialogs takes the activation and gives it back.
    QDialog dialog(s);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QCoreApplication::processEvents();
    dialog.hide();
    QApplication::setActiveWindow(s);
    QCoreApplication::processEvents();
    // The dialog belongs to the screen, so regaining the activation from it does not count.
    EXPECT_EQ(s->activations, 2);

    QApplication::setActiveWindow(other);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(s);
    QCoreApplication::processEvents();
    // Coming back from the other window counts again, even after the dialog.
    EXPECT_EQ(s->activations, 3);
}

} // namespace

namespace {

// Building a screen may read from the server; a failure there is shown like
// a failed load, and nothing reaches the event loop.
TEST_F(Host, AScreenThatCannotBeBuiltIsToldAndStaysClosed)
{
    // The factory throws instead of returning; the message must be expected before the call, and
    // the name is unregistered here because TearDown does not know it.
    register_screen("unbuildable", []() -> Screen* { throw DbError("Server gone"); });
    dialogs.expect_message("Database Error", "Server gone", Icon::Error);
    EXPECT_EQ(show_screen("unbuildable"), nullptr);
    dialogs.verify();
    EXPECT_EQ(find_screen("unbuildable"), nullptr);
    unregister_screen("unbuildable");
}

} // namespace
