// Every piece is held by its own order line. One job card ordered in two
// colours at two prices and partly different sizes (RED: 100 XS and 300 M at
// 275.50; NAVY: 600 M and 200 L at 250), all sent to one ship-to party, is
// despatched, packed, imported into an invoice and billed by hand: on every
// path a size beyond its colour's order line is refused, naming the colour,
// the size, the order and what is left, and nothing is stored; what each
// colour takes is billed at its own line's price. Workstations racing for
// the last pieces of one colour store them once.

#include "billing/billing_fixture.h"
#include "orders/po_dist.h"
#include "orders/poform.h"
#include "packing/packing1.h"
#include "support/race.h"

#include "core/kit/size_row.h"

#include <QPushButton>
#include <functional>

using namespace billing_test;
using packing_test::button;
using packing_test::choose;
using packing_test::size_box;

namespace {

const QString RED_RATE = "275.50";
const QString NAVY_RATE = "250";

struct HeldByOrderLine : BillingTest {
    //   ACME orders job card JC1 (style ST-1) under PO-1 on two lines; its
    //   Chennai DC is its one despatch location; the bill of material gives
    //   the carton weights.
    void SetUp() override
    {
        BillingTest::SetUp();
        insert_company("KK", "Kelmora Knits", 1);
        db_exec("UPDATE company SET ser_Tax_no = 'KK/'");
        db_exec("UPDATE buyer SET type = ? WHERE id = ?", {acme, chennai});
        insert_style("ST-1", "JC1", "5", "NAVY");
        insert_record("bomm_sku", {{"sku", "ST-1"}, {"track_code", "JC1"}, {"avg_wt", "0.25"},
                                   {"carton_wt_empty", "0.8"}});
        for (const char* colour : {"RED", "NAVY"})
            insert_record("color", {{"name", colour}});
        order("PO-1", 1);
        order_line(1, "RED", {100, 0, 300}, RED_RATE);
        order_line(1, "NAVY", {0, 0, 600, 200}, NAVY_RATE);
    }

    // Order `tran_no` of ACME with PO number `po`.
    void order(const QString& po, int tran_no)
    {
        insert_record("po_master", {{"tran_no", tran_no}, {"party_no", po}, {"party_date", "02/01/2027"},
                                    {"party", "ACME"}, {"party_id", acme}});
    }

    // A line of order `tran_no` ordering JC1 in the colour, the pieces of each size XS first.
    void order_line(int tran_no, const QString& colour, const QList<int>& sizes, const QString& rate)
    {
        packing_test::Values values = {{"tran_no", tran_no}, {"sku", "ST-1"}, {"track_code", "JC1"},
                                       {"color", colour},    {"rate", rate},  {"po_date", "02/01/2027"}};
        const QStringList columns = {"xs", "s", "m", "l"};
        int pieces = 0;
        for (int k = 0; k < sizes.size(); ++k) {
            values.push_back({columns[k], sizes[k]});
            pieces += sizes[k];
        }
        values.push_back({"tot_pc", pieces});
        insert_record("po_det", values);
    }

    // The order sent whole to the Chennai DC: 100 XS, 900 M, 200 L.
    void despatch_whole_order() { packing_test::insert_despatch("JC1", chennai, "PO-1", {100, 0, 900, 200}); }

    // The order sent to two parties: 100 XS, 600 M and 200 L to the Chennai
    // DC, 300 M to Bengal Traders.
    void despatch_to_two_parties()
    {
        packing_test::insert_despatch("JC1", chennai, "PO-1", {100, 0, 600, 200});
        packing_test::insert_despatch("JC1", bengal, "PO-1", {0, 0, 300});
    }

    // ---- the four paths, as a user takes them

    // Despatch Instructions: JC1 shown, the Chennai DC, PO-1, the pieces of
    // each size (XS first), Add.
    void despatch(const QList<QString>& sizes)
    {
        run_menu("mnudespinsp");
        auto* s = screen_as<po_dist>("po_dist");
        ASSERT_NE(s, nullptr);
        choose(control<ItemCombo>(s, "cmb_Style"), "JC1");
        click(s->show_button);
        choose(control<ItemCombo>(s, "Combo1"), "ACME ( Chennai DC ) ");
        for (int k = 0; k < 8; ++k)
            retype(s->sizes->box(k), sizes.value(k));
        choose(control<ItemCombo>(s, "txt_pono"), "PO-1");
        click(s->add_button);
    }

    // Packing List (Style 2): JC1 billed and shipped to the Chennai DC under
    // PO-1, one carton of the colour with `pieces` of size `size` (0 = XS), Add.
    void pack(const QString& colour, int size, const QString& pieces)
    {
        if (!find_screen("packing2")) {
            run_menu("mnupack2");
            auto* p = screen_as<packing2>("packing2");
            ASSERT_NE(p, nullptr);
            QApplication::setActiveWindow(p);
            choose(list(p, "cmb_job"), "JC1");
            focus_on(list(p, "Combo1"));  // leaving the job card fills the party lists
            choose(list(p, "Combo1"), "ACME ( Chennai DC ) ");
            choose(list(p, "shp_cmb"), "ACME ( Chennai DC ) ");
            focus_on(list(p, "cmb_border"));  // leaving the ship-to fills the PO list
            choose(list(p, "cmb_border"), "PO-1");
            focus_on(box(p, "inv_no"));
            retype(box(p, "inv_no"), "41");
            click(p->show_button);
        }
        auto* p = screen_as<packing2>("packing2");
        ASSERT_NE(p, nullptr);
        choose(list(p, "cmb_color"), colour);
        const int carton = db_value("SELECT COALESCE(MAX(fin_no), 0) + 1 FROM pack_det").toInt();
        const QList<std::pair<QLineEdit*, QString>> typed = {
            {control<QLineEdit>(p, "txt_cn1"), QString::number(carton)},
            {control<QLineEdit>(p, "txt_cn2"), QString::number(carton)},
            {box(p, "txt_Carton_size"), "60X40X40"},
            {size_box(p, size), pieces}};
        for (const auto& [box, text] : typed) {
            focus_on(box);
            retype(box, text);
        }
        click(button(p, "okk"));
    }

    // A packing list of invoice `invoice_no` stored as an older list was
    // (none of its cartons checked), one carton of `pieces` of the colour in `size`.
    void stored_list(int invoice_no, const QString& colour, int size, int pieces)
    {
        const int list = db_value("SELECT COALESCE(MAX(tran_no), 0) + 1 FROM pack_master").toInt();
        if (count_rows("pack_master", "inv_no = ?", {QString::number(invoice_no)}) == 0)
            insert_pack_list(list, QString::number(invoice_no), acme, chennai, {{"party_no", "PO-1"}});
        const int into = db_value("SELECT MIN(tran_no) FROM pack_master WHERE inv_no = ?",
                                  {QString::number(invoice_no)}).toInt();
        QList<int> sizes(8, 0);
        sizes[size] = pieces;
        const int carton = db_value("SELECT COALESCE(MAX(fin_no), 0) + 1 FROM pack_det").toInt();
        packing_test::insert_range_line(into, "ST-1", "JC1", colour, carton, carton, sizes);
    }

    // GST Invoice > Load Invoice From Packing List for invoice `invoice_no`,
    // answered with the message expected (title, text).
    void import_invoice(int invoice_no, const QString& title, const QString& text)
    {
        invoice* s = open_invoice();
        ASSERT_NE(s, nullptr);
        dialogs.expect_input("Load Invoice From Packing List", "Please Enter the Invoice No to Import from Packing List",
                             QString::number(invoice_no));
        dialogs.expect_message(title, text, Icon::Information);
        click(s->import_button);
    }

    // GST Invoice 5 (ACME, to the Chennai DC, PO-1) opened by its number, a
    // line of JC1 in the colour with `pieces` of size `size`, Add; the
    // refusal expected (title, text), if any.
    void hand_line(const QString& colour, int size, const QString& pieces, const QString& title = {},
                   const QString& text = {})
    {
        if (count_rows("inv_master", "tran_no = 5") == 0)
            insert_record("inv_master", {{"tran_no", 5}, {"tran_date", "11/01/2027"}, {"party_no", "PO-1"},
                                         {"party", "ACME ( Head Office ) "}, {"party_id", acme},
                                         {"ship_name", "ACME ( Chennai DC ) "}, {"ship_id", chennai}});
        invoice* s = open_invoice();
        ASSERT_NE(s, nullptr);
        load_number(s, "5");
        ASSERT_EQ(list(s, "cmb_border")->currentText(), "PO-1");
        click(s->show_button);
        InvoiceStyleFrame* f = s->style_frame;
        ASSERT_TRUE(list(f, "cmb_job")->select_text("JC1"));
        list(f, "cmb_style")->setCurrentIndex(1);
        list(f, "cmb_color")->setCurrentIndex(list(f, "cmb_color")->findText(colour));
        ASSERT_EQ(list(f, "cmb_color")->currentText(), colour);
        f->clear_entry();
        type_text(f->sizes->box(size), pieces);
        if (!title.isEmpty())
            dialogs.expect_message(title, text, Icon::Information);
        click(f->add_button);
    }

    // Invoice `invoice_no` (ACME, to the Chennai DC) with a line of PO-1 as the import writes it.
    void stored_invoice(int invoice_no, const QString& colour, const QString& size, int pieces)
    {
        insert_record("inv_master", {{"tran_no", invoice_no}, {"tran_date", "11/01/2027"}, {"party_no", "PO-1"},
                                     {"party", "ACME ( Head Office ) "}, {"party_id", acme},
                                     {"ship_name", "ACME ( Chennai DC ) "}, {"ship_id", chennai}});
        insert_invoice_line(invoice_no, "JC1", size, QString::number(pieces), NAVY_RATE, "5",
                            {{"color", colour}, {"party_no", "PO-1"}});
    }

    // GST Invoice `invoice_no` opened by its number, its Ship To changed, Save.
    void move_invoice(int invoice_no, const QString& ship_to)
    {
        invoice* s = open_invoice();
        ASSERT_NE(s, nullptr);
        load_number(s, QString::number(invoice_no));
        choose(list(s, "shp_cmb"), ship_to);
        click(s->save_button);
    }

    // The despatch location the invoice's header ships to.
    QString ship_to_of(int invoice_no) const
    {
        return first_text("SELECT b.loc_name FROM inv_master h JOIN buyer b ON b.id = h.ship_id WHERE h.tran_no = ?",
                          {invoice_no});
    }

    // What each path has stored of JC1.
    QString despatched() const
    {
        return first_text("SELECT CONCAT_WS(' ', CAST(SUM(xs) AS SIGNED), CAST(SUM(m) AS SIGNED), "
                          "CAST(SUM(l) AS SIGNED)) FROM po_distribution");
    }
    QString packed() const
    {
        return first_text("SELECT COALESCE(GROUP_CONCAT(CONCAT(color, ' ', CAST(xs + m + l AS SIGNED)) ORDER BY id), "
                          "'') FROM pack_det");
    }
    QString billed() const
    {
        return first_text("SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(' ', tran_no, color, CAST(tot_pc AS SIGNED), rate, "
                          "amt) ORDER BY id), '') FROM inv_det");
    }
};

} // namespace

// Each path over its colour's limit is refused, naming the colour, the size,
// the order and what is left, and stores nothing; up to the limit it stores,
// at the colour's own price.
TEST_F(HeldByOrderLine, EveryPathTakesEachColourOnlyUpToItsOrderLine)
{
    struct Case {
        const char* name;
        std::function<void(HeldByOrderLine&)> before;  // what is stored already
        std::function<void(HeldByOrderLine&)> act;
        QString title;   // the refusal's; "" when the path stores
        QString text;
        std::function<QString(HeldByOrderLine&)> stored;  // what the path holds afterwards
        QString expected;
    };
    const auto nothing = [](HeldByOrderLine&) {};
    const auto despatch_all = [](HeldByOrderLine& t) { t.despatch_whole_order(); };
    const auto despatched = [](HeldByOrderLine& t) { return t.despatched(); };
    const auto packed = [](HeldByOrderLine& t) { return t.packed(); };
    const auto billed = [](HeldByOrderLine& t) { return t.billed(); };
    const QString crossed = "Balance Limit Crossed", beyond = "Beyond the Order";
    const std::vector<Case> cases = {
        // The despatch instructions name no colour: a size one colour orders is that colour's.
        {"despatch: XS is RED's alone", nothing, [](HeldByOrderLine& t) { t.despatch({"101"}); }, crossed,
         "Size XS of Job Card JC1 Color RED in Order PO-1: 100 ordered, 0 despatched, 100 left. 101 cannot be "
         "despatched. Nothing is saved.",
         despatched, ""},
        {"despatch: L is NAVY's alone", nothing, [](HeldByOrderLine& t) { t.despatch({"", "", "", "201"}); },
         crossed,
         "Size L of Job Card JC1 Color NAVY in Order PO-1: 200 ordered, 0 despatched, 200 left. 201 cannot be "
         "despatched. Nothing is saved.",
         despatched, ""},
        {"despatch: M is both colours'", nothing, [](HeldByOrderLine& t) { t.despatch({"", "", "901"}); }, crossed,
         "Size M of Job Card JC1 Colors RED, NAVY in Order PO-1: 900 ordered, 0 despatched, 900 left. 901 cannot "
         "be despatched. Nothing is saved.",
         despatched, ""},
        {"despatch: the whole order", nothing, [](HeldByOrderLine& t) { t.despatch({"100", "", "900", "200"}); },
         "", "", despatched, "100 900 200"},
        // One ship-to party takes all 900 M, but RED only its own 300.
        {"pack: RED 360 of its 300 M", despatch_all, [](HeldByOrderLine& t) { t.pack("RED", 2, "360"); }, crossed,
         "Size M of Job Card JC1 Color RED in Order PO-1: 300 ordered, 0 packed, 300 left. 360 cannot be packed. "
         "Nothing is saved.",
         packed, ""},
        {"pack: NAVY orders no XS", despatch_all, [](HeldByOrderLine& t) { t.pack("NAVY", 0, "1"); }, crossed,
         "Size XS of Job Card JC1 Color NAVY in Order PO-1: 0 ordered, 0 packed, 0 left. 1 cannot be packed. "
         "Nothing is saved.",
         packed, ""},
        {"pack: RED 300 M, then NAVY 540 M, then RED 1 M more", despatch_all,
         [](HeldByOrderLine& t) {
             t.pack("RED", 2, "300");
             t.pack("NAVY", 2, "540");
             t.pack("RED", 2, "1");
         },
         crossed,
         "Size M of Job Card JC1 Color RED in Order PO-1: 300 ordered, 300 packed, 0 left. 1 cannot be packed. "
         "Nothing is saved.",
         packed, "RED 300,NAVY 540"},
        // Lists packed before the check are billed no further than the order line.
        {"import: RED 360 M and NAVY 540 M", despatch_all,
         [](HeldByOrderLine& t) {
             t.stored_list(7, "RED", 2, 360);
             t.stored_list(7, "NAVY", 2, 540);
             t.import_invoice(7, "Beyond the Order",
                              "Size M of Job Card JC1 Color RED in Order PO-1: 300 ordered, 0 invoiced, 300 left. 360 "
                              "cannot be invoiced. Nothing is saved.");
         },
         "", "", billed, ""},
        {"import: RED 150 M with 200 billed already", despatch_all,
         [](HeldByOrderLine& t) {
             t.stored_list(6, "RED", 2, 200);
             t.import_invoice(6, "Invoice Prepared", "Invoice Prepared");
             close_all_screens();
             t.stored_list(7, "RED", 2, 150);
             t.import_invoice(7, "Beyond the Order",
                              "Size M of Job Card JC1 Color RED in Order PO-1: 300 ordered, 200 invoiced, 100 left. 150 "
                              "cannot be invoiced. Nothing is saved.");
         },
         "", "", billed, "6 RED 200 275.5000 55100.0000"},
        {"import: RED 300 M and NAVY 540 M, each at its price", despatch_all,
         [](HeldByOrderLine& t) {
             t.stored_list(7, "RED", 2, 300);
             t.stored_list(7, "NAVY", 2, 540);
             t.import_invoice(7, "Invoice Prepared", "Invoice Prepared");
         },
         "", "", billed, "7 RED 300 275.5000 82650.0000,7 NAVY 540 250.0000 135000.0000"},
        {"hand line: RED 101 of its 100 XS", despatch_all, [](HeldByOrderLine& t) { t.hand_line("RED", 0, "101"); },
         beyond,
         "Size XS of Job Card JC1 Color RED in Order PO-1: 100 ordered, 0 invoiced, 100 left. 101 cannot be "
         "invoiced. Nothing is saved.",
         billed, ""},
        {"hand line: NAVY orders no XS", despatch_all, [](HeldByOrderLine& t) { t.hand_line("NAVY", 0, "1"); },
         beyond,
         "Size XS of Job Card JC1 Color NAVY in Order PO-1: 0 ordered, 0 invoiced, 0 left. 1 cannot be invoiced. "
         "Nothing is saved.",
         billed, ""},
        {"hand line: NAVY 101 L after an import of NAVY 100 L", despatch_all,
         [](HeldByOrderLine& t) {
             t.stored_list(6, "NAVY", 3, 100);
             t.import_invoice(6, "Invoice Prepared", "Invoice Prepared");
             close_all_screens();
             t.hand_line("NAVY", 3, "101", "Beyond the Order",
                         "Size L of Job Card JC1 Color NAVY in Order PO-1: 200 ordered, 100 invoiced, 100 left. 101 "
                         "cannot be invoiced. Nothing is saved.");
         },
         "", "", billed, "6 NAVY 100 250.0000 25000.0000"},
        {"hand line: RED 100 XS at RED's price", despatch_all, [](HeldByOrderLine& t) { t.hand_line("RED", 0, "100"); },
         "", "", billed, "5 RED 100 275.5000 27550.0000"},
        // The order sends 600 M to the Chennai DC and 300 to Bengal Traders: an
        // invoice of 400 NAVY M moved to Bengal Traders takes more than it is sent.
        {"invoice moved to another ship-to party",
         [](HeldByOrderLine& t) {
             t.despatch_to_two_parties();
             t.stored_invoice(5, "NAVY", "M", 400);
         },
         [](HeldByOrderLine& t) { t.move_invoice(5, "Bengal Traders (Kolkata)"); }, beyond,
         "Size M of Job Card JC1 in Order PO-1 for Ship To Bengal Traders ( Kolkata ): 300 to despatch there, 0 "
         "invoiced, 300 left. 400 NAVY cannot be invoiced. Nothing is saved.",
         [](HeldByOrderLine& t) { return t.ship_to_of(5); }, "Chennai DC"},
        {"invoice moved within what the other ship-to party is sent",
         [](HeldByOrderLine& t) {
             t.despatch_to_two_parties();
             t.stored_invoice(5, "NAVY", "M", 300);
         },
         [](HeldByOrderLine& t) { t.move_invoice(5, "Bengal Traders (Kolkata)"); }, "", "",
         [](HeldByOrderLine& t) { return t.ship_to_of(5); }, "Kolkata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        close_all_screens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* table : {"po_distribution", "pack_det", "pack_master", "inv_det", "inv_master"})
            db_exec(QString("DELETE FROM %1").arg(table));
        c.before(*this);
        if (!c.title.isEmpty())
            dialogs.expect_message(c.title, c.text, Icon::Information);
        c.act(*this);
        dialogs.verify();
        EXPECT_EQ(c.stored(*this), c.expected);
    }
}

// ---------------------------------------------------------------- deleting an order line

namespace {

// Buyer Purchase Order 1 opened by its number, the Delete key on its first
// line of the colour, the question answered Yes; the refusal expected, if any.
void delete_order_line(const QString& colour, const QString& refusal, ScriptedDialogs& dialogs)
{
    auto* s = screen_as<poform>("poform");
    ASSERT_NE(s, nullptr);
    QApplication::setActiveWindow(s);
    auto* number = control<QLineEdit>(s, "tno");
    focus_on(number);
    retype(number, "1");
    press_key(number, Qt::Key_Tab);
    Grid* g = control<Grid>(s, "g");
    ASSERT_NE(g, nullptr);
    int row = -1;
    for (int r = 1; r < g->rowCount() && row < 0; ++r)
        if (g->id_at(r) > 0 && g->text(r, 3) == colour)
            row = r;
    ASSERT_GT(row, 0) << "order 1 shows no " << colour.toStdString() << " line";
    g->select_row(row);
    dialogs.answer_yes("Delete Confirmation", "Confirm Want to Delete this Entry");
    if (!refusal.isEmpty())
        dialogs.expect_message("Held by Later Documents", refusal, Icon::Information);
    press_key(g, Qt::Key_Delete);
}

} // namespace

// The Delete key on a buyer order line (a change of its quantity, colour or
// size is a delete and an Add again): refused while the despatch
// instructions, packing lists or invoices hold more of one of its sizes than
// the order's other lines give, naming the size, the colour, the order and
// what each holds, and nothing is deleted; free when they hold no more.
TEST_F(HeldByOrderLine, AnOrderLineIsNotDeletedUnderWhatLaterDocumentsHoldOfIt)
{
    struct Case {
        const char* name;
        std::function<void(HeldByOrderLine&)> before;
        QString colour;   // the line deleted
        QString refusal;  // "" when the line goes
        int red_lines;    // RED lines of the order afterwards
        int navy_lines;
    };
    const QString held = "Size %1 of Job Card JC1 Color %2 in Order PO-1 is held by later documents: %3; without "
                         "this line %4 would be ordered. Nothing is deleted.";
    const std::vector<Case> cases = {
        {"RED M packed", [](HeldByOrderLine& t) { t.stored_list(9, "RED", 2, 300); }, "RED",
         held.arg("M", "RED", "0 despatched, 300 packed, 0 invoiced", "0"), 1, 1},
        {"RED M invoiced", [](HeldByOrderLine& t) { t.stored_invoice(6, "RED", "M", 250); }, "RED",
         held.arg("M", "RED", "0 despatched, 0 packed, 250 invoiced", "0"), 1, 1},
        // To add it again as 100, the line must go first.
        {"RED M packed and invoiced",
         [](HeldByOrderLine& t) {
             t.stored_list(9, "RED", 2, 300);
             t.stored_invoice(6, "RED", "M", 250);
         },
         "RED", held.arg("M", "RED", "0 despatched, 300 packed, 250 invoiced", "0"), 1, 1},
        {"RED XS invoiced", [](HeldByOrderLine& t) { t.stored_invoice(6, "RED", "XS", 1); }, "RED",
         held.arg("XS", "RED", "0 despatched, 0 packed, 1 invoiced", "0"), 1, 1},
        // The despatch instructions name no colour: NAVY's 600 M are left to them.
        {"M despatched beyond NAVY's", [](HeldByOrderLine&) { packing_test::insert_despatch("JC1", 0, "PO-1", {0, 0, 601}); },
         "RED", held.arg("M", "RED", "601 despatched, 0 packed, 0 invoiced", "600"), 1, 1},
        {"NAVY L despatched", [](HeldByOrderLine&) { packing_test::insert_despatch("JC1", 0, "PO-1", {0, 0, 0, 1}); },
         "NAVY", held.arg("L", "NAVY", "1 despatched, 0 packed, 0 invoiced", "0"), 1, 1},
        {"M despatched within NAVY's", [](HeldByOrderLine&) { packing_test::insert_despatch("JC1", 0, "PO-1", {0, 0, 600}); },
         "RED", "", 0, 1},
        {"NAVY packed: RED is free", [](HeldByOrderLine& t) { t.stored_list(9, "NAVY", 2, 600); }, "RED", "", 0, 1},
        {"RED packed within a second RED line",
         [](HeldByOrderLine& t) {
             t.order_line(1, "RED", {100, 0, 300}, RED_RATE);
             t.stored_list(9, "RED", 2, 300);
             t.stored_invoice(6, "RED", "XS", 100);
         },
         "RED", "", 1, 1},
        // Packed under PO-2, which orders RED too: order 1's RED line is free.
        {"RED packed under another order",
         [](HeldByOrderLine& t) {
             t.order("PO-2", 2);
             t.order_line(2, "RED", {0, 0, 300}, RED_RATE);
             t.stored_list(9, "RED", 2, 300);
             db_exec("UPDATE pack_master SET party_no = 'PO-2'");
         },
         "RED", "", 1, 1},
        // ... and every order of the job card holds what is packed under a PO no order has.
        {"RED packed under a PO no order has",
         [](HeldByOrderLine& t) {
             t.stored_list(9, "RED", 2, 300);
             db_exec("UPDATE pack_master SET party_no = 'PO-3'");
         },
         "RED",
         "Size M of Job Card JC1 Color RED is held by later documents: 0 despatched, 300 packed, 0 invoiced; without "
         "this line 0 would be ordered. Nothing is deleted.",
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        close_all_screens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* table : {"po_distribution", "pack_det", "pack_master", "inv_det", "inv_master", "po_det"})
            db_exec(QString("DELETE FROM %1").arg(table));
        db_exec("DELETE FROM po_master WHERE tran_no <> 1");
        order_line(1, "RED", {100, 0, 300}, RED_RATE);
        order_line(1, "NAVY", {0, 0, 600, 200}, NAVY_RATE);
        c.before(*this);
        run_menu("mnuponew");
        delete_order_line(c.colour, c.refusal, dialogs);
        dialogs.verify();
        EXPECT_EQ(count_rows("po_det", "color = 'RED'"), c.red_lines);
        EXPECT_EQ(count_rows("po_det", "color = 'NAVY'"), c.navy_lines);
        EXPECT_EQ(count_rows("po_master", "tran_no = 1"), 1);
    }
}

// ---------------------------------------------------------------- deleting a packing or despatch line

namespace {

// Selects the row of line `id` on `g`, as the user clicks it before the Delete key.
void select_line(Grid* g, int id)
{
    ASSERT_NE(g, nullptr);
    int row = -1;
    for (int r = 1; r < g->rowCount() && row < 0; ++r)
        if (g->id_at(r) == id)
            row = r;
    ASSERT_GT(row, 0) << "the grid shows no line " << id;
    focus_on(g);
    g->select_row(row);
}

} // namespace

// Packing list 9 carries invoice number 41 and packs 200 RED M of JC1 under
// PO-1 on the line deleted (and 100 more on a second line): the Delete key on
// either packing list screen is refused while invoice 41 would then bill more
// of a size of the line's job card, colour and PO than its packing lists
// pack, naming what it bills; nothing is deleted. Free where the invoice
// bills no more, bills another colour or size, or is another invoice's.
TEST_F(HeldByOrderLine, APackingLineIsNotDeletedUnderWhatItsInvoiceBills)
{
    struct Case {
        const char* name;
        bool single_cartons;  // Packing List (Style 1), else Style 2
        bool second_line;     // the list packs 100 RED M more on another line
        std::function<void(HeldByOrderLine&)> invoiced;
        QString refusal;  // "" when the line goes
        int lines_after;  // lines of list 9 afterwards
        int lists_after;
    };
    const auto invoice_41 = [](const QString& colour, const QString& size, int pieces) {
        return [=](HeldByOrderLine& t) { t.stored_invoice(41, colour, size, pieces); };
    };
    const QString held = "Size %1 of Job Card JC1 Color RED in Order PO-1 is held by later documents: %2 invoiced on "
                         "Invoice No. 41; without this line %3 would be packed for that invoice. Nothing is deleted.";
    const std::vector<Case> cases = {
        {"ranges: RED M invoiced beyond the other line", false, true, invoice_41("RED", "M", 250),
         held.arg("M", "250", "100"), 2, 1},
        {"single cartons: RED M invoiced beyond the other line", true, true, invoice_41("RED", "M", 101),
         held.arg("M", "101", "100"), 2, 1},
        {"single cartons: the list's last line, RED M invoiced", true, false, invoice_41("RED", "M", 1),
         held.arg("M", "1", "0"), 1, 1},
        {"ranges: RED M invoiced within the other line", false, true, invoice_41("RED", "M", 100), "", 1, 1},
        {"single cartons: the invoice bills NAVY", true, true, invoice_41("NAVY", "M", 250), "", 1, 1},
        {"ranges: the invoice bills RED XS, the line packs M", false, true, invoice_41("RED", "XS", 1), "", 1, 1},
        {"ranges: RED M billed on another invoice", false, true,
         [](HeldByOrderLine& t) { t.stored_invoice(42, "RED", "M", 250); }, "", 1, 1},
        {"ranges: the list's last line, no invoice stored", false, false, [](HeldByOrderLine&) {}, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        close_all_screens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* table : {"po_distribution", "pack_det", "pack_master", "inv_det", "inv_master"})
            db_exec(QString("DELETE FROM %1").arg(table));
        despatch_whole_order();
        insert_pack_list(9, "41", acme, chennai, {{"party_no", "PO-1"}, {"style", c.single_cartons ? 1 : 2}});
        const int line = packing_test::insert_range_line(9, "ST-1", "JC1", "RED", 1, 1, {0, 0, 200});
        if (c.second_line)
            packing_test::insert_range_line(9, "ST-1", "JC1", "RED", 2, 2, {0, 0, 100});
        c.invoiced(*this);

        QWidget* s = nullptr;
        if (c.single_cartons) {
            s = open_single_carton_packing_list();
        } else {
            run_menu("mnupack2");
            s = screen_as<packing2>("packing2");
        }
        ASSERT_NE(s, nullptr);
        QApplication::setActiveWindow(s);
        focus_on(box(s, "tno"));
        retype(box(s, "tno"), "9");
        focus_on(box(s, "inv_no"));  // leaving the number box opens list 9
        ASSERT_EQ(box(s, "inv_no")->text(), "41");
        Grid* g = packing_test::lines_grid(s);
        select_line(g, line);
        dialogs.answer_yes("Delete Confirmation", c.second_line
                                                      ? "Confirm Want to Delete this Entry"
                                                      : "Document No. 9 has no line left: delete the document?");
        if (!c.refusal.isEmpty())
            dialogs.expect_message("Held by Later Documents", c.refusal, Icon::Information);
        press_key(g, Qt::Key_Delete);
        dialogs.verify();
        EXPECT_EQ(count_rows("pack_det", "tran_no = 9"), c.lines_after);
        EXPECT_EQ(count_rows("pack_det", "id = ?", {line}), c.refusal.isEmpty() ? 0 : 1);
        EXPECT_EQ(count_rows("pack_master", "tran_no = 9"), c.lists_after);
    }
}

// The despatch instructions send 600 M of JC1 under PO-1 to the Chennai DC
// on the line deleted: the Delete key on the Despatch Instructions is refused
// while the packing lists or invoices for the Chennai DC would then hold more
// of a size than the instructions left send there, naming what each holds;
// nothing is deleted. Free where they hold no more, where they are another
// party's, and where the order sends the job card nowhere any more.
TEST_F(HeldByOrderLine, ADespatchLineIsNotDeletedUnderWhatIsPackedOrInvoicedForItsShipTo)
{
    struct Case {
        const char* name;
        std::function<void(HeldByOrderLine&)> before;  // what is stored beside the line
        QString refusal;                               // "" when the line goes
    };
    const QString held = "Size M of Job Card JC1%1 for Ship To ACME ( Chennai DC ) is held by later documents: %2; "
                         "without this line %3 would be despatched there. Nothing is deleted.";
    const auto chennai_300 = [this](HeldByOrderLine&) {
        packing_test::insert_despatch("JC1", chennai, "PO-1", {0, 0, 300});
    };
    const std::vector<Case> cases = {
        {"packed for the Chennai DC beyond the other line",
         [&](HeldByOrderLine& t) {
             chennai_300(t);
             t.stored_list(41, "NAVY", 2, 500);
         },
         held.arg(" in Order PO-1", "500 packed, 0 invoiced", "300")},
        {"invoiced for the Chennai DC beyond the other line",
         [&](HeldByOrderLine& t) {
             chennai_300(t);
             t.stored_invoice(6, "NAVY", "M", 400);
         },
         held.arg(" in Order PO-1", "0 packed, 400 invoiced", "300")},
        // A list that names no PO is held to what every order sends there.
        {"packed under no PO beyond another order's line",
         [this](HeldByOrderLine& t) {
             packing_test::insert_despatch("JC1", chennai, "PO-2", {0, 0, 300});
             t.stored_list(41, "NAVY", 2, 500);
             db_exec("UPDATE pack_master SET party_no = ''");
         },
         held.arg("", "500 packed, 0 invoiced", "300")},
        {"packed within the other line",
         [&](HeldByOrderLine& t) {
             chennai_300(t);
             t.stored_list(41, "NAVY", 2, 300);
             t.stored_invoice(6, "NAVY", "M", 300);
         },
         ""},
        {"packed for Bengal Traders only",
         [this](HeldByOrderLine& t) {
             packing_test::insert_despatch("JC1", bengal, "PO-1", {0, 0, 300});
             t.stored_list(41, "NAVY", 2, 300);
             db_exec("UPDATE pack_master SET ship_id = ?", {bengal});
         },
         ""},
        // Sent nowhere under the order, the lists are held by the order lines alone.
        {"the order's last despatch line", [](HeldByOrderLine& t) { t.stored_list(41, "NAVY", 2, 500); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        close_all_screens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* table : {"po_distribution", "pack_det", "pack_master", "inv_det", "inv_master"})
            db_exec(QString("DELETE FROM %1").arg(table));
        const int line = packing_test::insert_despatch("JC1", chennai, "PO-1", {0, 0, 600});
        c.before(*this);
        run_menu("mnudespinsp");
        auto* s = screen_as<po_dist>("po_dist");
        ASSERT_NE(s, nullptr);
        choose(control<ItemCombo>(s, "cmb_Style"), "JC1");
        click(s->show_button);
        Grid* g = control<Grid>(s, "g");
        select_line(g, line);
        dialogs.answer_yes("Confirmation Delete", "Sure Want to Delete Entry");
        if (c.refusal.isEmpty())
            dialogs.expect_message("Deleted Sussesfully", "Deleted", Icon::Information);
        else
            dialogs.expect_message("Held by Later Documents", c.refusal, Icon::Information);
        press_key(g, Qt::Key_Delete);
        dialogs.verify();
        EXPECT_EQ(count_rows("po_distribution", "id = ?", {line}), c.refusal.isEmpty() ? 0 : 1);
    }
}

// ---------------------------------------------------------------- the race

namespace {

constexpr int COLOUR_RACE_ROUNDS = 6;
constexpr int COLOUR_RACE_WORKERS = 3;

// The order of a round: PO-C<round>, whose RED line orders 6 M (NAVY 600 M),
// all of it sent to the Chennai DC.
QString race_order(int round)
{
    return QString("PO-C%1").arg(round);
}

struct ColourRaceWorker : HeldByOrderLine {
    void SetUp() override { ErpTest::SetUp(); }
};

} // namespace

// Each round every workstation opens a list of its own (stored, still empty)
// and packs, at the same moment as the others, the 6 RED M of the round's
// order: the last pieces of that colour.
TEST_F(ColourRaceWorker, PacksTheLastPiecesOfAColourInRounds)
{
    RaceDialogs answers({{"Balance Limit Crossed", Answer::Ok}});
    run_menu("mnupack2");
    auto* p = screen_as<packing2>("packing2");
    ASSERT_NE(p, nullptr);
    QApplication::setActiveWindow(p);
    for (int round = 0; round < race_rounds(); ++round) {
        const int tag = race_tag(round);
        focus_on(box(p, "tno"));
        retype(box(p, "tno"), QString::number(tag));
        focus_on(box(p, "inv_no"));
        ASSERT_EQ(box(p, "tno")->text(), QString::number(tag));
        choose(list(p, "cmb_job"), "JC1");
        focus_on(list(p, "Combo1"));
        choose(list(p, "Combo1"), "ACME ( Chennai DC ) ");
        choose(list(p, "shp_cmb"), "ACME ( Chennai DC ) ");
        focus_on(list(p, "cmb_border"));
        choose(list(p, "cmb_border"), race_order(round));
        focus_on(box(p, "inv_no"));
        retype(box(p, "inv_no"), "41");
        click(p->show_button);
        choose(list(p, "cmb_color"), "RED");
        const QList<std::pair<QLineEdit*, QString>> typed = {
            {control<QLineEdit>(p, "txt_cn1"), QString::number(tag)},
            {control<QLineEdit>(p, "txt_cn2"), QString::number(tag)},
            {box(p, "txt_Carton_size"), "60X40X40"},
            {size_box(p, 2), "6"}};
        for (const auto& [box, text] : typed) {
            focus_on(box);
            retype(box, text);
        }
        race_barrier_before_save(ORDER_LINE_READ);
        click(button(p, "okk"));
        race_barrier();
    }
}

TEST_F(HeldByOrderLine, RacingWorkstationsPackTheLastPiecesOfAColourOnce)
{
    for (int round = 0; round < COLOUR_RACE_ROUNDS; ++round) {
        order(race_order(round), 10 + round);
        order_line(10 + round, "RED", {0, 0, 6}, RED_RATE);
        order_line(10 + round, "NAVY", {0, 0, 600}, NAVY_RATE);
        packing_test::insert_despatch("JC1", chennai, race_order(round), {0, 0, 606});
        for (int worker = 0; worker < COLOUR_RACE_WORKERS; ++worker)
            packing_test::insert_pack_header(100 * (worker + 1) + round + 1, chennai, chennai,
                                             {{"party", "ACME ( Chennai DC ) "},
                                              {"ship_name", "ACME ( Chennai DC ) "}});
    }
    const QStringList outputs =
        run_race("ColourRaceWorker.PacksTheLastPiecesOfAColourInRounds", COLOUR_RACE_WORKERS, COLOUR_RACE_ROUNDS);
    for (int round = 0; round < COLOUR_RACE_ROUNDS; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(first_text("SELECT CONCAT(COUNT(*), ' lines, ', COALESCE(SUM(d.m * d.total_cartoon), 0), ' RED M') "
                             "FROM pack_det d JOIN pack_master h ON h.tran_no = d.tran_no WHERE h.party_no = ?",
                             {race_order(round)}),
                  "1 lines, 6 RED M")
            << "one workstation packs the colour's last pieces, the others are refused";
    }
    EXPECT_EQ(race_dialog_count(outputs, "Balance Limit Crossed"), (COLOUR_RACE_WORKERS - 1) * COLOUR_RACE_ROUNDS);
}
