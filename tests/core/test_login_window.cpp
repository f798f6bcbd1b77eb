// What is made once per process waits until the window that needs it least is
// on screen: the login window shows before the dummy password hash is made,
// the main window before the print engine is readied. Each is made once per
// process, so this program holds these tests alone, each on its first window.
#include "core/app/frm_main.h"
#include "core/app/mainframe.h"
#include "core/app/password.h"
#include "core/print/report_preview.h"
#include "support/harness.h"

#include <QEvent>
#include <QTest>

#include <functional>

namespace {

// Records, at the first paint of a window, what `made` said then.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<bool()> made) : made_(std::move(made)) {}
    bool painted = false;
    bool made_before_paint = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            made_before_paint = made_();
        }
        return false;
    }

private:
    std::function<bool()> made_;
};

class FirstWindows : public ErpTest {};

TEST_F(FirstWindows, TheLoginWindowShowsBeforeTheDummyHashIsMade)
{
    insert_company("DEMO", "Demo Garments", 1);
    ASSERT_FALSE(dummy_password_hash_made()) << "no window has been made in this process yet";
    auto* login = new frm_main;
    EXPECT_FALSE(dummy_password_hash_made()) << "made by the window's constructor";
    FirstPaintWatch watch(dummy_password_hash_made);
    login->installEventFilter(&watch);
    ASSERT_TRUE(login->load_companies());
    login->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login));
    QTRY_VERIFY_WITH_TIMEOUT(watch.painted, 5000);
    EXPECT_FALSE(watch.made_before_paint);
    QTRY_VERIFY_WITH_TIMEOUT(dummy_password_hash_made(), 5000);
    login->removeEventFilter(&watch);
    delete login;
}

TEST_F(FirstWindows, TheMainWindowShowsBeforeThePrintEngineIsReadied)
{
    ASSERT_FALSE(report_engine_prepared());
    FirstPaintWatch watch(report_engine_prepared);
    qApp->installEventFilter(&watch);
    mainframe* window = main_window();
    EXPECT_FALSE(report_engine_prepared()) << "readied while the main window was being made";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY_WITH_TIMEOUT(watch.painted, 5000);
    EXPECT_FALSE(watch.made_before_paint);
    QTRY_VERIFY_WITH_TIMEOUT(report_engine_prepared(), 10000);
    qApp->removeEventFilter(&watch);
}

} // namespace
