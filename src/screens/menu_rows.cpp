/*
 * Builds the main menu as one flat vector of MenuEntry rows in display order, each row naming its
 * parent by object name, with an empty parent for the menu bar itself. Small helpers set a row's
 * kind: a submenu, a separator, a hidden row, a row with no command, a command that opens a
 * screen, or a routine row that runs a function. Command rows carry the screen's name, an optional
 * Values function and a HandOver. Family helpers build that HandOver for name masters, documents,
 * table pairs, registers, pending reports and production stages. The Production Process menu and
 * part of Inventory Reports come from production_stages().
 */
#include "screens/menu_rows.h"

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "shared_store/production_stages.h"

namespace {

using Values = std::function<void()>;

// Base of every named row: it fills parent, name and caption and sets the kind to Menu. hidden,
// no_command, command and routine start from it and overwrite the kind, so any field they leave
// unset keeps MenuEntry's own default.
MenuEntry menu(const QString& parent, const QString& name, const QString& caption)
{
    MenuEntry e;
    e.parent = parent;
    e.name = name;
    e.caption = caption;
    e.kind = MenuKind::Menu;
    return e;
}

// A separator sets only its parent and kind; name and caption stay default, so several separators
// under one parent are identical rows.
MenuEntry separator(const QString& parent)
{
    MenuEntry e;
    e.parent = parent;
    e.kind = MenuKind::Separator;
    return e;
}

// Same fields as a submenu but with kind Hidden; rows under a hidden header, as under mnuaooote,
// name it as their parent like any other row.
MenuEntry hidden(const QString& parent, const QString& name, const QString& caption)
{
    MenuEntry e = menu(parent, name, caption);
    e.kind = MenuKind::Hidden;
    return e;
}

// A captioned row of kind NoCommand: unlike command and routine, it sets no screen, hand-over or
// routine.
MenuEntry no_command(const QString& parent, const QString& name, const QString& caption)
{
    MenuEntry e = menu(parent, name, caption);
    e.kind = MenuKind::NoCommand;
    return e;
}

// Opens the screen registered under the given name; the hand-over defaults to an empty HandOver
// when none is passed, as for poform or tna.
MenuEntry command(const QString& parent, const QString& name, const QString& caption, const QString& screen,
                  HandOver set = {})
{
    MenuEntry e = menu(parent, name, caption);
    e.kind = MenuKind::Command;
    e.screen = screen;
    e.hand_over = std::move(set);
    return e;
}

// Builds the row through the first overload and then adds the function. Calls therefore pass the
// function before the hand-over, as clear_track_code() comes before register_of in the register
// rows.
MenuEntry command(const QString& parent, const QString& name, const QString& caption, const QString& screen,
                  Values values, HandOver set = {})
{
    MenuEntry e = command(parent, name, caption, screen, std::move(set));
    e.values = std::move(values);
    return e;
}

// A Command row with no screen: routine holds the function, and this is the only helper that sets
// routine_row to true.
MenuEntry routine(const QString& parent, const QString& name, const QString& caption, Values run)
{
    MenuEntry e = menu(parent, name, caption);
    e.kind = MenuKind::Command;
    e.routine = std::move(run);
    e.routine_row = true;
    return e;
}

// The hand-over of each family of screens.
// The name master's table (its mode too) and caption.
HandOver name_master(const QString& table, const QString& caption_text)
{
    // The table fills both mode and name_table: name_master("color", "Color Master") gives mode
    // color, name_table color and name_caption Color Master, with every other field left at its
    // default.
    return {.mode = table, .name_table = table, .name_caption = caption_text};
}

// A document screen's kind of document and its two tables; the header table
// is its mode.
HandOver document(const QString& doc_mode, const QString& master, const QString& detail)
{
    // Example: document("grey_po", "grey_po_master", "grey_po_det") gives mode and master_table
    // grey_po_master, detail_table grey_po_det and doc_mode grey_po.
    return {.mode = master, .doc_mode = doc_mode, .master_table = master, .detail_table = detail};
}

// Sets the same mode and table pair as document but leaves doc_mode at its default; opening stock
// and a stage's cloth entry use it.
HandOver tables(const QString& master, const QString& detail)
{
    return {.mode = master, .master_table = master, .detail_table = detail};
}

// A stage screen opened from the menu works on all job cards; the stage's
// previous stage feeds its pending figures.
HandOver production(const ProductionStage& stage)
{
    // mode and stage both get the stage's table, while title and prev_stage are taken from the
    // stage as they are.
    return {.mode = stage.table, .title = stage.title, .stage = stage.table, .prev_stage = stage.prev_stage};
}

// A stage register lists the rows of its stage.
HandOver production_register(const ProductionStage& stage)
{
    // Unlike production, this hands over no title and no previous stage.
    return {.mode = stage.table, .stage = stage.table};
}

// A party form opened empty for a new party ("N"), under its caption.
HandOver party_form(const QString& caption_text)
{
    // No mode is set here; party_id 0 goes with form mode N, and the caption becomes the title.
    return {.title = caption_text, .party_id = 0, .party_form_mode = "N"};
}

// A register lists the documents of one header and line table, under its title.
HandOver register_of(const QString& title, const QString& master, const QString& detail)
{
    // Example: the buyer PO register gets mode po_master, title Buyer PO Register and the
    // po_master and po_det tables.
    return {.mode = master, .title = title, .master_table = master, .detail_table = detail};
}

// Returns a function rather than clearing g_track_code at once, so building the menu clears
// nothing; the value is cleared each time the returned function is called.
Values clear_track_code()
{
    return [] { g_track_code.clear(); };
}

// The screens that still read the dashboard's job card see none.
Values leave_drilldown()
{
    // Both shared values are reset in one call: g_drilldown becomes false and g_track_code is
    // emptied.
    return [] {
        g_drilldown = false;
        g_track_code.clear();
    };
}

// A pending report sets the orders of one table pair against the receipts of another.
HandOver pending_of(const QString& title, const QString& master, const QString& detail, const QString& rec_master,
                    const QString& rec_detail)
{
    // Starts from register_of, so mode is the order header table, and then adds the receipt pair.
    // For the fabric report that sets grey_po_master against grey_rec_master and grey_rec_DET.
    HandOver set = register_of(title, master, detail);
    set.pending_rec_master = rec_master;
    set.pending_rec_detail = rec_detail;
    return set;
}

} // namespace

std::vector<MenuEntry> menu_rows()
{
    // Rows are pushed in display order, and every submenu header is pushed before its children, so
    // an entry's parent row is already in t when the entry is added.
    std::vector<MenuEntry> t;

    // ---- Master
    t.push_back(menu("", "mnumaster", "Master"));
    t.push_back(command("mnumaster", "mnubuyer", "Buyer", "buyer",
                        party_form("Buyer Master")));
    t.push_back(separator("mnumaster"));
    t.push_back(command("mnumaster", "mnusupp", "Suppliers", "Ledger",
                        party_form("Supplier Master")));
    t.push_back(command("mnumaster", "mnusupgrp", "Supplier Group", "sku_group",
                        name_master("sup_group", "Supplier Group")));
    t.push_back(separator("mnumaster"));
    t.push_back(command("mnumaster", "mnucateg", "Sku Category", "sku_group",
                        name_master("sku_group", "Sku Group Module")));
    t.push_back(command("mnumaster", "brandmaster", "Brand Master", "sku_group",
                        name_master("brand", "Brand Master")));
    t.push_back(command("mnumaster", "mnucolor", "Color Master", "sku_group",
                        name_master("color", "Color Master")));
    t.push_back(command("mnumaster", "mnuunit", "Unit Master", "sku_group",
                        name_master("unit", "Unit Master")));
    // The job-work type master uses its table name, job_type, as its caption too.
    t.push_back(command("mnumaster", "mnujob", "Job-Work Type Master", "sku_group",
                        name_master("job_type", "job_type")));
    t.push_back(separator("mnumaster"));
    t.push_back(command("mnumaster", "mnudyeoritd", "Dye and Printing Processes", "sku_group",
                        name_master("print_type", "Dyeing and Printing Process Type")));
    t.push_back(separator("mnumaster"));
    // These rows pass a Values function and no hand-over, so the second overload fills in an empty
    // HandOver.
    t.push_back(command("mnumaster", "mnusku", "Style Master (SKU)", "skumaster", clear_track_code()));
    t.push_back(command("mnumaster", "skubom", "Bill of Materia - BOM", "bomm", clear_track_code()));
    t.push_back(separator("mnumaster"));
    t.push_back(command("mnumaster", "mnufabricee22", "Fabric Master", "fabric",
                        name_master("fabric", "Fabric Master")));
    t.push_back(command("mnumaster", "mnutrim", "Accessories(Trim Master)", "fabric",
                        name_master("trim", "Accessories Trim Master")));
    t.push_back(separator("mnumaster"));
    t.push_back(command("mnumaster", "fgroup", "Fabric Group", "sku_group",
                        name_master("fabric_group", "Fabric Group Module")));
    t.push_back(command("mnumaster", "tfroup", "Trim Group", "sku_group",
                        name_master("trim_group", "Trim Group Module")));
    t.push_back(separator("mnumaster"));
    // Fabric and trim opening stock share one screen and differ only in their table pair.
    t.push_back(command("mnumaster", "mnufabopen", "Opening Stock(Fabric-Store)", "Opening_stock",
                        tables("grey_open_master", "grey_open_det")));
    t.push_back(command("mnumaster", "mnutrimopen", "Opening Stock(Trim Store)", "Opening_stock",
                        tables("trim_open_master", "trim_open_det")));
    t.push_back(separator("mnumaster"));
    t.push_back(command("mnumaster", "mnutna", "Time && Action Plan Steps(TNA)", "tna"));
    t.push_back(separator("mnumaster"));
    t.push_back(command("mnumaster", "mnuinstype", "Inspection type", "sku_group",
                        name_master("ins_type", "Inspection type")));
    t.push_back(menu("mnumaster", "mnuadmin", "Admin Options"));
    t.push_back(command("mnuadmin", "mnuprodu", "Production Rate", "skurate"));
    // User Master is a NoCommand row: it has a caption but no screen or routine.
    t.push_back(no_command("mnuadmin", "mnuuser", "User Master"));
    t.push_back(routine("mnuadmin", "mnudate", "Update Date", {}));
    t.push_back(command("mnuadmin", "mnusetup", "Software Setup", "setup"));

    // ---- Buyer Purchase Order
    t.push_back(menu("", "mnupo", "Buyer Purchase Order"));
    t.push_back(command("mnupo", "mnuponew", "Entry", "poform"));
    t.push_back(command("mnupo", "mnuordreg", "Register", "buyer_po_regi",
                        register_of("Buyer PO Register", "po_master", "po_det")));
    t.push_back(separator("mnupo"));
    t.push_back(command("mnupo", "mnudespinsp", "Despatch Instructions", "po_dist"));

    // ---- Approvals && Test Reports: never displayed
    t.push_back(hidden("", "mnuaooote", "Approvals && Test Reports"));
    // All six rows below are Hidden and sit under the hidden mnuaooote header.
    t.push_back(hidden("mnuaooote", "fdfdf", "FIT"));
    t.push_back(hidden("mnuaooote", "mnuoooo", "PP"));
    t.push_back(hidden("mnuaooote", "mnusizeset", "Size Set "));
    t.push_back(hidden("mnuaooote", "mnusample", "Shipment Sample"));
    t.push_back(hidden("mnuaooote", "mnufabricee", "Fabric Test Report"));
    t.push_back(hidden("mnuaooote", "mnuentrygtr", "Garment Test Report"));

    // ---- Precurement
    t.push_back(menu("", "mnuorec", "Precurement"));
    t.push_back(separator("mnuorec"));
    // grey_poform serves six documents across Precurement and Stock Issue, and each row sets it
    // apart by its doc_mode and table pair.
    t.push_back(command("mnuorec", "mnugrey", "Fabric  Purchase Order ", "grey_poform",
                        document("grey_po", "grey_po_master", "grey_po_det")));
    t.push_back(command("mnuorec", "fab_regi", "Fabric  PO Register", "inven_regi",
                        register_of("Fabric Purchase Order Register", "grey_po_master", "grey_po_det")));
    // The pending reports clear g_track_code through their Values function, and pending_of pairs
    // the order tables with the receipt tables.
    t.push_back(command("mnuorec", "Feb_pending", "Fabric  PO Pending Reports", "pend_regi",
                        clear_track_code(), pending_of("Fabric Pending Purchase Orders", "grey_po_master", "grey_po_det",
                                   "grey_rec_master", "grey_rec_DET")));
    t.push_back(separator("mnuorec"));
    t.push_back(command("mnuorec", "mnuacc", "Accessories Purchase Order ", "grey_poform",
                        document("acc_po", "trim_po_master", "trim_po_det")));
    t.push_back(command("mnuorec", "mnupopend", "Accessories PO Register", "inven_regi",
                        register_of("Trim Purchase Order Register", "trim_po_master", "trim_po_det")));
    t.push_back(command("mnuorec", "mnu_acc_pend", "Accessories PO Pendings", "pend_regi",
                        clear_track_code(), pending_of("Accessories(Trima) Pending Purchase Orders", "trim_po_master", "trim_po_det",
                                   "trim_rec_master", "trim_rec_DET")));

    // ---- Purchase
    t.push_back(menu("", "mnupurchase", "Purchase"));
    t.push_back(command("mnupurchase", "mnugreyr", "Fabric  ", "goods_rcv",
                        document("pur_in", "grey_rec_master", "grey_rec_det")));
    t.push_back(command("mnupurchase", "mnuuaccrec", "Accessories  ", "goods_rcv",
                        document("trim_in", "trim_rec_master", "trim_rec_det")));

    // ---- Stock Issue
    t.push_back(menu("", "mnustockiss", "Stock Issue"));
    t.push_back(hidden("mnustockiss", "mnugiss", "Grey Issue Challan"));
    // The dye and printing issues share doc_mode prn_chn; only their table pairs differ.
    t.push_back(command("mnustockiss", "mnudyeissus", "Dye Job Order and Challan Issue ", "grey_poform",
                        document("prn_chn", "dye_po_master", "dye_po_det")));
    t.push_back(command("mnustockiss", "mnuprinting", "Printing Job Order and challan Issue", "grey_poform",
                        document("prn_chn", "print_po_master", "print_po_det")));
    t.push_back(separator("mnustockiss"));
    t.push_back(command("mnustockiss", "mnupendye", "Pending Report(Dye)", "pend_regi",
                        clear_track_code(), pending_of("Dye Pending Reports", "dye_po_master", "dye_po_det", "dye_rec_master",
                                   "dye_rec_DET")));
    t.push_back(command("mnustockiss", "mnupendprint", "Pending Report(Print)", "pend_regi",
                        clear_track_code(), pending_of("Printing Pending Reports", "print_po_master", "print_po_det",
                                   "print_rec_master", "print_rec_DET")));
    t.push_back(separator("mnustockiss"));
    t.push_back(command("mnustockiss", "fissmisc", "Fabric Issue (Miscr Work)", "grey_poform",
                        document("grey_chn", "grey_iss_master", "grey_iss_det")));
    t.push_back(command("mnustockiss", "mnuacciss", "Accesories Issue (Misc Work)", "grey_poform",
                        document("acc_chn", "trim_iss_master", "trim_iss_det")));

    // ---- Stock Inward
    t.push_back(menu("", "b22d", "Stock Inward"));
    t.push_back(command("b22d", "mnudyerec", "Dye Receive", "goods_rcv",
                        document("dye_in", "dye_rec_master", "dye_rec_det")));
    t.push_back(command("b22d", "mnuprinrec", "Printinting Receive", "goods_rcv",
                        document("print_in", "print_rec_master", "print_rec_det")));
    t.push_back(separator("b22d"));
    t.push_back(hidden("b22d", "mnufabinw", "Fabric Inward(Misc)"));
    // The hand-over is built by a lambda that is called at once. It starts as the trims receipt
    // hand-over, so its tables and doc_mode match the Accessories row above, and then changes mode
    // and sets misc_inward.
    t.push_back(command("b22d", "mnuaccinw", "Accessories Inward(Misc)", "goods_rcv",
                        [] {
                            // The trims receipt taking back what was sent out for work.
                            HandOver set = document("trim_in", "trim_rec_master", "trim_rec_det");
                            // The mode becomes the header table followed by misc, which sets this
                            // row apart from the plain trims receipt while its tables stay the
                            // same.
                            set.mode = "trim_rec_master misc";
                            set.misc_inward = true;
                            return set;
                        }()));

    // ---- Production Process
    t.push_back(menu("", "mnuprod_prc", "Production Process"));
    // Each stage adds up to three rows, in the order of production_stages(): an optional cloth
    // entry on the stage's own cloth screen, its entry on prod_process (shown or hidden), and an
    // optional separator.
    for (const ProductionStage& stage : production_stages()) {
        // A stage whose cloth entry has no name adds no cloth row.
        if (stage.cloth_entry.name)
            t.push_back(command("mnuprod_prc", stage.cloth_entry.name, stage.cloth_entry.caption,
                                stage.cloth_screen, tables(stage.cloth_master, stage.cloth_detail)));
        // A hidden stage entry keeps its name and caption but gets no screen, values or hand-over.
        if (stage.entry_hidden)
            t.push_back(hidden("mnuprod_prc", stage.entry.name, stage.entry.caption));
        else
            t.push_back(command("mnuprod_prc", stage.entry.name, stage.entry.caption, "prod_process",
                                leave_drilldown(), production(stage)));
        if (stage.separator_after)
            t.push_back(separator("mnuprod_prc"));
    }

    // ---- Despathing
    t.push_back(menu("", "mnudesp", "Despathing"));
    t.push_back(hidden("mnudesp", "mnupack1", "Packing List (Style 1)"));
    t.push_back(separator("mnudesp"));
    t.push_back(command("mnudesp", "mnupack2", "Packing List (Style 2)", "packing2"));
    t.push_back(command("mnudesp", "mnupackr", "Register", "inven_regi",
                        clear_track_code(), register_of("Packing List Register", "pack_master", "pack_det")));

    // ---- Billing
    t.push_back(menu("", "mnubill", "Billing"));
    t.push_back(command("mnubill", "mnuinv", "GST Invoice", "invoice"));
    t.push_back(command("mnubill", "dd", "Invoice Register", "inven_regi",
                        clear_track_code(), register_of("Invoice Register Register", "inv_master", "inv_det")));

    // ---- GRN
    t.push_back(menu("", "grn", "GRN"));
    t.push_back(command("grn", "grnentry", "Entry", "grn_form"));
    // Follows the same pattern as the misc inward row: the invoice register hand-over gets mode
    // inv_master grn and register_grn set, while its title and tables match the Invoice Register
    // row.
    t.push_back(command("grn", "grnregister", "Register", "inven_regi", clear_track_code(), [] {
                            // The invoice register listing what was received against the invoices.
                            HandOver set = register_of("Invoice Register Register", "inv_master", "inv_det");
                            set.mode = "inv_master grn";
                            set.register_grn = true;
                            return set;
                        }()));

    // ---- commands on the menu bar itself
    t.push_back(command("", "mnuordermon", "Order Monitoring", "order_dashboard"));
    t.push_back(command("", "mnutna_anal", "TNA", "tna_view"));

    // ---- Inventory Reports
    const QString inv = "mnuinvr";
    // Captures t and inv by reference, so each call appends a register row under Inventory Reports
    // with clear_track_code and a register_of hand-over. It is called only after the Inventory
    // Reports header is pushed.
    auto doc_register = [&](const QString& name, const QString& caption_text, const QString& title,
                            const QString& master, const QString& detail) {
        t.push_back(command(inv, name, caption_text, "inven_regi", clear_track_code(),
                            register_of(title, master, detail)));
    };
    t.push_back(menu("", inv, "Inventory Reports"));
    t.push_back(command(inv, "mnustockregi", "Stock Register Fabric", "stock_register_fabric"));
    t.push_back(command(inv, "mnustcoktrims", "Stock Register Trims", "stock_register_trim"));
    // Only stock_summary_flag is set; mode, title and tables stay at their defaults.
    t.push_back(command(inv, "mnustockSumm", "Stock Summary", "Store_summary",
                        HandOver{.stock_summary_flag = true}));
    t.push_back(hidden(inv, "mnusuppled", "Supplier Ledger"));
    t.push_back(separator(inv));
    doc_register("purregigrey", "Purchase Register(Grey)", "Purchase Register Grey", "grey_rec_master",
                 "grey_rec_det");
    doc_register("pregitrims", "Purchase Register(Trims)", "Purchase Register Trims", "trim_rec_master",
                 "trim_rec_det");
    t.push_back(separator(inv));
    doc_register("printjobiss", "Printer Job Order Issue Register", "Printing Issue Register",
                 "print_po_master", "print_po_det");
    doc_register("printerrec", "Printer Job order Receive Register", "Printing Receive Register",
                 "print_rec_master", "print_rec_det");
    t.push_back(separator(inv));
    doc_register("mnudyei", "Dye Job Order Issue Register", "Dyeing Issue Register", "dye_po_master",
                 "dye_po_det");
    doc_register("mnudyejober", "Dye Job Order Receiv Register", "Dyeing Receive Register",
                 "dye_rec_master", "dye_rec_det");
    t.push_back(separator(inv));
    doc_register("mnucutregi", "Cutting Issue Register", "Cutting Issue Register", "cut_iss_master",
                 "cut_iss_det");
    doc_register("fabricopen", "Fabric Opening Stock Register ", "Fabric Opening Stock Register",
                 "grey_open_master", "grey_open_det");
    doc_register("trimopen", "Trims Opening Stock Register", "Accesories and Trim Opening Stock Register",
                 "trim_open_master", "trim_open_det");
    doc_register("mnuempreg", "Embriodery Issue Register", "Embriodery Issue Register", "emb_iss_master",
                 "emb_iss_det");
    // The loop below adds a register row for each stage whose register entry has a name. Only
    // stages with register_clears_job_card get clear_track_code; the others pass an empty Values
    // function.
    t.push_back(separator(inv));
    for (const ProductionStage& stage : production_stages())
        if (stage.register_entry.name)
            t.push_back(command(inv, stage.register_entry.name, stage.register_entry.caption, "prod_register",
                                stage.register_clears_job_card ? clear_track_code() : Values{},
                                production_register(stage)));
    t.push_back(separator(inv));
    // Job Card Summary opens with no hand-over and no values function.
    t.push_back(command(inv, "Jobcardsummary", "Job Card Summary", "Job_card_summary"));
    t.push_back(routine(inv, "mnureind", "Reindexing", {}));

    // Quit is a routine row whose function calls quit_program with 0.
    t.push_back(routine("", "mnuquit", "Quit", [] { quit_program(0); }));
    return t;
}
