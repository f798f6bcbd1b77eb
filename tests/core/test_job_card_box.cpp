// A job card box never holds every job card: it lists the job cards whose
// number begins with what the user types, then those that contain it, as
// many as its drop-down shows, found again with each key; the text typed
// stays, and an entry is chosen from the list as before. On the bill of material (job card and
// style), the despatch, a stage screen, the job card summary, the orders and
// challans and the store documents. No screen of the menu that shows one
// document or one job card opens with more job cards than the box shows.

#include "core/app/screen_host.h"
#include "core/kit/combo_fill.h"
#include "core/kit/item_combo.h"
#include "core/kit/date_box.h"
#include "core/kit/grid.h"
#include "core/app/mainframe.h"
#include <QApplication>
#include "stores/goods_iss.h"
#include "support/harness.h"
#include "support/menu_commands.h"
#include "support/screen_moves.h"
#include "support/sweeps.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <tuple>

using screen_test::choose;
using screen_test::entries;

namespace {

struct Box {
    const char* menu;
    const char* screen;
    const char* box;
    const char* prefix;     // the text the entries begin with
    const char* follower;   // the list kept in step with the box, if any
    const char* follower_prefix;
    // What the screen says when the job card the box is left with has
    // nothing for it (no bill of material, no order): said as often as it is
    // left, and nothing else.
    const char* nothing_for_it = nullptr;
};

QStringList numbered(const QString& prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + QString("%1").arg(i, 3, 10, QChar('0'));
    return out;
}

class JobCardBox : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        // 45 job cards; the styles run the other way round, so the style
        // order is not the job card order.
        for (int i = 1; i <= 45; ++i)
            db_insert("INSERT INTO sku (name, track_code) VALUES (?, ?)",
                      {QString("ST-%1").arg(46 - i, 3, 10, QChar('0')), QString("JC-%1").arg(i, 3, 10, QChar('0'))});
        // A job card whose number holds LIKE's wildcards.
        db_insert("INSERT INTO sku (name, track_code) VALUES ('ST-X', 'JC_9%')");
        db_insert("INSERT INTO fabric (name, unit) VALUES ('Cotton', 'KGS')");
        db_insert("INSERT INTO `trim` (name, unit) VALUES ('Label', 'PCS')");
        db_insert("INSERT INTO supplier (name) VALUES ('Ravi Tailors')");
        db_insert("INSERT INTO job_type (name) VALUES ('Embroidery')");
        db_insert("INSERT INTO buyer (name) VALUES ('Zen Retail')");
    }

    // Leaves a box as a click on another control does, closing the lists
    // that dropped open on the way.
    void leave_for(QWidget* next)
    {
        screen_test::close_popup();
        focus_on(next);
        screen_test::close_popup();
    }
};

TEST_F(JobCardBox, ListsTheMatchesOfWhatIsTypedAsManyAsFit)
{
    const Box boxes[] = {
        {"skubom", "bomm", "cmb_job", "JC-", "cmb_style", nullptr},
        {"skubom", "bomm", "cmb_style", "ST-", "cmb_job", "JC-"},
        {"mnudespinsp", "po_dist", "cmb_Style", "JC-", nullptr, nullptr},
        {"mnustich", "prod_process", "cmb_Style", "JC-", nullptr, nullptr},
        {"Jobcardsummary", "Job_card_summary", "cmb_Style", "JC-", nullptr, nullptr},
        {"mnugrey", "grey_poform", "cmb_style", "JC-", nullptr, nullptr, "Bom Not Defined"},
        {"mnuacc", "grey_poform", "cmb_style", "JC-", nullptr, nullptr, "Bom Not Defined"},
        {"mnugreyr", "goods_rcv", "cmb_style", "JC-", nullptr, nullptr, "No item found"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(QString("%1 %2").arg(b.screen, b.box).toStdString());
        close_all_screens();
        dialogs.answer_any(b.nothing_for_it != nullptr);
        const size_t said_before = dialogs.seen().size();
        run_menu(b.menu);
        Screen* s = find_screen(b.screen);
        ASSERT_NE(s, nullptr);
        auto* box = control<ItemCombo>(s, b.box);
        ASSERT_NE(box, nullptr);
        // Opened: the first job cards, as many as the drop-down shows.
        EXPECT_EQ(box->count(), JOB_CARD_MATCHES);
        EXPECT_LE(JOB_CARD_MATCHES, box->maxVisibleItems());
        if (QString(b.prefix) == "JC-")
            EXPECT_EQ(entries(box), numbered("JC-", 1, JOB_CARD_MATCHES));

        // Typing lists the matches (any letter case); the text typed stays.
        focus_on(box);
        retype(box, QString(b.prefix).toLower() + "03");
        ASSERT_TRUE(box->isEditable());
        EXPECT_EQ(box->currentText(), QString(b.prefix).toLower() + "03");
        EXPECT_EQ(entries(box), numbered(b.prefix, 30, 39));
        EXPECT_EQ(box->chosen_index(), -1) << "a part of a number chooses no entry";
        if (b.follower_prefix) {
            // The style list follows: ST-030..ST-039 are job cards JC-016..JC-007.
            QStringList jobs;
            for (int i = 30; i <= 39; ++i)
                jobs << QString("JC-%1").arg(46 - i, 3, 10, QChar('0'));
            EXPECT_EQ(entries(control<ItemCombo>(s, b.follower)), jobs);
        }

        // One more character narrows them; the whole number is an entry to choose.
        type_text(box, "4");
        EXPECT_EQ(entries(box), numbered(b.prefix, 34, 34));
        choose(box, QString(b.prefix) + "034");
        EXPECT_EQ(box->currentText(), QString(b.prefix) + "034");
        EXPECT_EQ(box->chosen_index(), 0);

        // LIKE's wildcards typed are matched as themselves.
        if (QString(b.prefix) == "JC-") {
            retype(box, "JC_");
            EXPECT_EQ(entries(box), QStringList({"JC_9%"}));
            retype(box, "%");
            EXPECT_EQ(entries(box), QStringList({"JC_9%"}));
        }
        close_all_screens();
        dialogs.verify();
        for (size_t i = said_before; i < dialogs.seen().size(); ++i)
            EXPECT_EQ(dialogs.seen()[i].text, b.nothing_for_it);
    }
}

// The job card list the screen opens on selects its text however the focus
// comes to it (the window coming to the front included): what is typed
// replaces the number shown, never runs on after it.
TEST_F(JobCardBox, TheListSelectsItsTextWhateverBringsTheFocus)
{
    dialogs.answer_any();
    for (const auto& [menu, screen, box_name] : {std::tuple{"skubom", "bomm", "cmb_job"},
                                                 std::tuple{"mnudespinsp", "po_dist", "cmb_Style"}}) {
        SCOPED_TRACE(screen);
        close_all_screens();
        run_menu(menu);
        Screen* s = find_screen(screen);
        ASSERT_NE(s, nullptr);
        auto* box = control<ItemCombo>(s, box_name);
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::OtherFocusReason);
        box->lineEdit()->setCursorPosition(box->currentText().size());  // nothing selected
        // Another window comes to the front, then the screen again.
        QApplication::setActiveWindow(main_window());
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(s);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->lineEdit()->selectedText(), box->currentText());
        type_text(QApplication::focusWidget(), "jc-004");
        EXPECT_EQ(box->currentText(), "jc-004");
    }
}

// The box finds the job cards of each key without asking the server: the
// style master's job cards are held in memory. A text typed and settled at
// once is judged against the matches of the text itself.
TEST_F(JobCardBox, FindsTheMatchesOfEachKeyWithoutAStatementAndSettlesOnThem)
{
    dialogs.answer_any();
    run_menu("skubom");
    Screen* s = find_screen("bomm");
    ASSERT_NE(s, nullptr);
    auto* box = control<ItemCombo>(s, "cmb_job");
    ASSERT_NE(box, nullptr);
    focus_on(box);
    const auto selects = [] { return db_select("SHOW SESSION STATUS LIKE 'Com_select'").front().integer(1); };
    // Keys as fast as a typist's, no helper letting the list catch up.
    const auto keys = [box](const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(box, *c);
    };
    const qlonglong before = selects();
    keys("jc-03");
    EXPECT_EQ(entries(box), numbered("JC-", 30, 39)) << "the matches of the keys so far";
    keys("4");
    EXPECT_EQ(entries(box), QStringList{"JC-034"});
    EXPECT_EQ(box->currentText(), "jc-034") << "the text typed stays";
    EXPECT_EQ(selects(), before) << "no statement while the keys come";

    // Typed and settled with Enter at once: the job card typed is chosen.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    keys("jc-041");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->currentText(), "JC-041");
    EXPECT_EQ(box->current_text(), "JC-041");
    EXPECT_EQ(control<ItemCombo>(s, "cmb_style")->currentText(), "ST-005") << "the style list follows";
}

// An order: a job card beyond the first ones listed is typed in any letter
// case, taken as the entry when the box is left (its bill of material gives
// the items), stored on the line, and shown again with the stored document.
// The order type Bulk still puts BULK in its place.
TEST_F(JobCardBox, AnOrderTakesAJobCardTypedBeyondTheFirstListed)
{
    db_insert("INSERT INTO bomm (sku, track_code, grey, grey_id, grey_qty, uom) VALUES ('ST-002', 'JC-044', "
              "'Cotton', 1, '1.5', 'KGS')");
    run_menu("mnugrey");
    Screen* s = find_screen("grey_poform");
    ASSERT_NE(s, nullptr);
    auto* job = control<ItemCombo>(s, "cmb_style");
    auto* item = control<ItemCombo>(s, "cmb_item");
    ASSERT_TRUE(job && item);
    EXPECT_FALSE(entries(job).contains("JC-044"));
    screen_test::choose(control<ItemCombo>(s, "Combo1"), "Ravi Tailors", screen_test::Popups::Closed);
    screen_test::choose(control<ItemCombo>(s, "cmb_order_type"), "Job Card Wise", screen_test::Popups::Closed);

    leave_for(job);
    retype(job, "jc-044");
    leave_for(item);
    EXPECT_EQ(job->current_text(), "JC-044");
    EXPECT_EQ(job->itemText(job->chosen_index()), "JC-044");
    EXPECT_EQ(entries(item), QStringList{"Cotton"});
    screen_test::choose(item, "Cotton", screen_test::Popups::Closed);
    retype(control<QLineEdit>(s, "tot_qty"), "150");
    retype(control<QLineEdit>(s, "rate"), "210");
    retype(control<DateBox>(s, "mdate"), "20/12/2026");
    click(control<QAbstractButton>(s, "okk"));
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT CONCAT(sku, '/', track_code, '/', item, '/', tot_qty) FROM grey_po_det"),
              "JC-044/JC-044/Cotton/150.0000");

    // The stored document reopened by its number shows its line and the job card.
    auto* number = control<QLineEdit>(s, "tno");
    leave_for(number);
    retype(number, "1");
    leave_for(control<QLineEdit>(s, "txt_remark"));
    EXPECT_EQ(control<Grid>(s, "g")->text(1, 2), "JC-044");
    EXPECT_EQ(job->itemText(job->chosen_index()), "JC-044");

    // Bulk: BULK in place of the job card, and the whole item master.
    screen_test::choose(control<ItemCombo>(s, "cmb_order_type"), "Bulk", screen_test::Popups::Closed);
    leave_for(job);
    EXPECT_EQ(job->current_text(), "BULK");
    EXPECT_GE(job->chosen_index(), 0);
    leave_for(item);
    EXPECT_EQ(entries(item), QStringList{"Cotton"});
    dialogs.verify();

    // BULK typed over the box (the list then holds the job cards matching it)
    // is still the bulk order's own entry, and Add stores it.
    leave_for(job);
    retype(job, "bulk");
    EXPECT_FALSE(entries(job).contains("BULK"));
    leave_for(item);
    screen_test::choose(item, "Cotton", screen_test::Popups::Closed);
    retype(control<QLineEdit>(s, "tot_qty"), "80");
    retype(control<QLineEdit>(s, "rate"), "190");
    retype(control<DateBox>(s, "mdate"), "21/12/2026");
    click(control<QAbstractButton>(s, "okk"));
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT CONCAT(sku, '/', track_code, '/', item, '/', tot_qty) FROM grey_po_det "
                         "WHERE tot_qty = 80"),
              "BULK/BULK/Cotton/80.0000");
}

// A store document's job card box is a master list: a job card typed (any
// letter case, beyond the first listed) is among its matches and is stored;
// one that does not exist is refused on Add, and nothing is stored.
TEST_F(JobCardBox, AStoreDocumentTakesATypedJobCardAndRefusesAnUnknownOne)
{
    db_insert("INSERT INTO supplier (name, type) VALUES ('Kumar Knit', 1)");
    main_window();
    open_goods_issue_challan();
    Screen* s = find_screen("goods_iss");
    ASSERT_NE(s, nullptr);
    auto* job = control<ItemCombo>(s, "cmb_style");
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->count(), JOB_CARD_MATCHES);
    screen_test::choose(control<ItemCombo>(s, "Combo1"), "Kumar Knit", screen_test::Popups::Closed);

    auto* quantity = control<QLineEdit>(s, "qty");
    auto* add = control<QAbstractButton>(s, "okk");
    leave_for(job);
    retype(job, "JC-999");
    leave_for(quantity);
    retype(quantity, "12");
    dialogs.expect_message("Invalid Job Card No", "Job Card No is not in the list", Icon::Information);
    click(add);
    dialogs.verify();
    EXPECT_EQ(count_rows("grey_iss_det"), 0);

    leave_for(job);
    retype(job, "jc-044");
    leave_for(control<ItemCombo>(s, "cmb_item"));
    screen_test::choose(control<ItemCombo>(s, "cmb_item"), "Cotton", screen_test::Popups::Closed);
    leave_for(quantity);
    retype(quantity, "12");
    click(add);
    dialogs.verify();
    EXPECT_EQ(first_text("SELECT CONCAT(sku, '/', track_code, '/', item, '/', qty) FROM grey_iss_det"),
              "JC-044/JC-044/Cotton/12.0000");
}

// A goods receipt lists the job cards of the chosen supplier's orders: typed
// text is matched among them, never refetched from every job card, and a job
// card the supplier was not ordered is refused.
TEST_F(JobCardBox, AReceiptKeepsTheSuppliersJobCardsAsTheUserTypes)
{
    const int supplier = int(first_text("SELECT id FROM supplier WHERE name = 'Ravi Tailors'").toInt());
    db_insert("INSERT INTO grey_po_master (tran_no, tran_date, party, party_id) VALUES (1, '01/12/2026', "
              "'Ravi Tailors', ?)",
              {supplier});
    for (const char* job : {"JC-044", "JC-007"})
        db_insert("INSERT INTO grey_po_det (tran_no, sku, track_code, item, unit, qty, tot_qty) "
                  "VALUES (1, ?, ?, 'Cotton', 'KGS', 100, 100)",
                  {job, job});
    run_menu("mnugreyr");
    Screen* s = find_screen("goods_rcv");
    ASSERT_NE(s, nullptr);
    auto* job = control<ItemCombo>(s, "cmb_style");
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->count(), JOB_CARD_MATCHES);

    screen_test::choose(control<ItemCombo>(s, "Combo1"), "Ravi Tailors", screen_test::Popups::Closed);
    leave_for(job);
    EXPECT_EQ(entries(job), (QStringList{"JC-007", "JC-044"}));
    retype(job, "JC-0");
    EXPECT_EQ(entries(job), (QStringList{"JC-007", "JC-044"}));
    retype(job, "jc-044");
    leave_for(control<QLineEdit>(s, "qty"));
    EXPECT_EQ(job->current_text(), "JC-044");
    EXPECT_EQ(entries(control<ItemCombo>(s, "cmb_item")), QStringList{"Cotton"});

    leave_for(job);
    retype(job, "JC-001");
    dialogs.expect_message("item not found", "No item found", Icon::Information);
    leave_for(control<QLineEdit>(s, "qty"));
    dialogs.expect_message("Invalid Job Card No", "Job Card No is not in the list", Icon::Information);
    click(control<QAbstractButton>(s, "okk"));
    dialogs.verify();
    EXPECT_EQ(count_rows("grey_rec_det"), 0);
}

} // namespace

// Every screen of the menu, opened on a company with more job cards than a
// job card box shows: no list of any screen (registers included) holds more
// of them than that once it is open.
class JobCardSweep : public ErpTest {};

TEST_F(JobCardSweep, NoScreenOpensWithEveryJobCard)
{
    insert_company("DEMO", "Demo Garments Pvt Ltd", 1);
    sweep_test::insert_company_in_use("TS-JOB-01");
    for (int i = 1; i <= JOB_CARD_MATCHES + 25; ++i)
        db_insert("INSERT INTO sku (name, track_code) VALUES (?, ?)",
                  {QString("ST-%1").arg(i, 3, 10, QChar('0')), QString("JC-%1").arg(i, 3, 10, QChar('0'))});
    for (const char* process : {"Reactive Dyeing", "Rotary Printing"})
        db_insert("INSERT INTO print_type (name) VALUES (?)", {process});
    db_exec("UPDATE supplier SET type = 1");
    QSet<QString> job_cards;
    for (const Row& r : db_select("SELECT track_code FROM sku"))
        job_cards << r.text("track_code");
    dialogs.answer_any();
    main_window();

    int opened = 0, with_job_cards = 0;
    for (const MenuEntry* e : shown_screen_commands()) {
        SCOPED_TRACE((e->name + " (" + e->screen + ")").toStdString());
        close_all_screens();
        run_menu(e->name);
        QCoreApplication::processEvents();
        Screen* s = find_screen(e->screen);
        if (!s || !s->isVisible())
            continue;
        ++opened;
        sweep_test::close_popups(s);
        for (QComboBox* box : s->findChildren<QComboBox*>()) {
            int cards = 0;
            for (int i = 0; i < box->count(); ++i)
                cards += job_cards.contains(box->itemText(i)) ? 1 : 0;
            if (cards > 0)
                ++with_job_cards;
            EXPECT_LE(cards, JOB_CARD_MATCHES) << "the list " << box->objectName().toStdString();
        }
    }
    close_all_screens();
    // Most screens open, and many list job cards: a sweep that reaches none proves nothing.
    EXPECT_GT(opened, 30);
    EXPECT_GT(with_job_cards, 5);
}
