/*
 * Prepares and drives the sweeps that open every screen and act on it as a user would.
 * screen_openings lists how each screen is reached, and open_afresh opens one after closing the
 * rest. insert_second_entries and insert_documents_in_use seed company rows for the screens to
 * show. CompanyTables watches the company's base tables on a connection of its own, so tables can
 * be snapshotted, compared, kept and restored. make_moves plays a scripted list of moves on an
 * opened screen.
 */
#include "support/sweeps.h"

#include "core/app/mainframe.h"
#include "core/app/menu_table.h"
#include "core/app/screen_host.h"
#include "core/kit/grid.h"
#include "packing/packing1.h"
#include "quality/doc_master.h"
#include "stores/goods_iss.h"
#include "support/harness.h"
#include "support/menu_commands.h"
#include "support/screen_moves.h"

#include <QAction>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace sweep_test {

std::vector<Opening> screen_openings()
{
    std::vector<Opening> out;
    // Menu commands come first, each opened through its menu item under its own name. The openings
    // after them have an empty menu item, so open_afresh calls their open function instead.
    for (const MenuEntry* e : shown_screen_commands())
        out.push_back({e->name.toStdString(), e->name});
    out.push_back({"packing1", {}, [] { return static_cast<Screen*>(open_single_carton_packing_list()); }});
    out.push_back({"goods_iss", {}, [] {
                       // Its result is not used; the screen is found by its registered name after
                       // it opens.
                       open_goods_issue_challan();
                       return find_screen("goods_iss");
                   }});
    // The quality document store: a job card's documents of a group (the
    // order dashboard's document column), and their issue and receipt (the
    // document register's Issue Log).
    out.push_back({"doc_master", {}, [] { return open_document_master("JC-2231/A", "FIT"); }});
    out.push_back({"doc_issue", {}, [] { return show_screen("doc_issue"); }});
    return out;
}

Screen* open_afresh(const Opening& o)
{
    // Each opening starts with no other screen open, and processing events lets the closing finish
    // before the new screen opens.
    close_all_screens();
    QCoreApplication::processEvents();
    Screen* s = nullptr;
    // If the main window or its action is missing, nothing is triggered, and the check below
    // returns nullptr unless a visible screen is found.
    if (!o.menu_item.isEmpty()) {
        // As the user chooses it in the main window's menu.
        if (mainframe* m = mainframe::instance())
            if (QAction* a = m->menu_action(o.menu_item))
                a->trigger();
        s = find_screen(find_menu_entry(o.menu_item)->screen);
    } else {
        s = o.open();
    }
    if (!s || !s->isVisible())
        return nullptr;
    // Lets the new screen finish its queued work before popups on it are closed, so the first move
    // starts on a settled screen.
    QCoreApplication::processEvents();
    close_popups(s);
    return s;
}

// Adds a second buyer, order, style and job card, plus more entries to each master and type list.
// Nothing checks for rows already present, so each call inserts them again.
void insert_second_entries()
{
    using namespace dashboard_test;
    const int buyer = insert_buyer("Zara Sourcing India");
    insert_order(2, "Zara Sourcing India", buyer, "ZR-88120");
    insert_line(2, "PL-2040-POLO", "JC-2232/B", {50, 50, 50, 50, 50, 50});
    db_insert("INSERT INTO sku (name, track_code, buyer) VALUES ('PL-2040-POLO', 'JC-2232/B', 'Zara Sourcing India')");
    db_insert("INSERT INTO fabric (name, unit) VALUES ('Pique 220 GSM', 'KGS')");
    db_insert("INSERT INTO `trim` (name, unit) VALUES ('Care Label Printed', 'PCS')");
    db_insert("INSERT INTO supplier (name, type) VALUES ('Tirupur Cutting Works', 4), ('Anand Embroidery', 6)");
    db_insert("INSERT INTO supplier (name) VALUES ('Vijay Processors')");
    db_insert("INSERT INTO supplier (name, type) VALUES ('Lakshmi Fabric Stores', 1), ('Ganesh Trims Depot', 1)");
    db_insert("INSERT INTO sup_group (name) VALUES ('Trims Suppliers')");
    db_insert("INSERT INTO color (name) VALUES ('White')");
    db_insert("INSERT INTO unit (name) VALUES ('KGS'), ('PCS')");
    db_insert("INSERT INTO job_type (name) VALUES ('PRINT'), ('WASH')");
    db_insert("INSERT INTO print_type (name) VALUES ('Reactive Dyeing'), ('Screen Printing')");
    db_insert("INSERT INTO sku_group (name) VALUES ('Tops'), ('Bottoms')");
    db_insert("INSERT INTO brand (name) VALUES ('North Trail'), ('Urban Knit')");
    db_insert("INSERT INTO fabric_group (name) VALUES ('Knits'), ('Wovens')");
    db_insert("INSERT INTO trim_group (name) VALUES ('Labels'), ('Packing')");
}

namespace {

// Numbers each CompanyTables connection, so objects alive at the same time open distinct named
// connections.
int watch_count = 0;

// The rows of a statement run on the watching connection; a failure reported.
QList<QStringList> watch_rows(const QString& connection, const QString& sql)
{
    QList<QStringList> rows;
    // Passing false looks the connection up without opening it; the constructor has already opened
    // it. A failed statement becomes a test failure and an empty result. A statement that returns
    // no rows, such as DROP or INSERT, also gives an empty list.
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return rows;
    }
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << q.value(c).toString();
        rows << cells;
    }
    return rows;
}

} // namespace

// The list of tables is read once, here, so a table created after construction is neither
// snapshotted nor restored. The filter leaves views out.
CompanyTables::CompanyTables() : connection_(QString("company_tables_%1").arg(++watch_count))
{
    open_workstation(connection_);
    for (const QStringList& r : watch_rows(connection_, "SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"))
        tables_ << r.value(0);
}

CompanyTables::~CompanyTables()
{
    {
        // This handle is destroyed at the closing brace, before removeDatabase, which Qt requires
        // of a connection it removes.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

CompanyTables::Snapshot CompanyTables::snapshot() const
{
    Snapshot out;
    if (tables_.isEmpty())
        return out;
    QStringList quoted, counts;
    for (const QString& t : tables_) {
        quoted << "`" + t + "`";
        counts << QString("SELECT '%1', COUNT(*) FROM `%1`").arg(t);
    }
    // CHECKSUM TABLE names each table with its database in front, as in db.sku. Keeping the text
    // after the last dot, sku, puts the checksum and the count below on the same entry.
    for (const QStringList& r : watch_rows(connection_, "CHECKSUM TABLE " + quoted.join(", ")))
        out[r.value(0).section('.', -1)].checksum = r.value(1);
    // One statement counts every table: each SELECT yields the table's name and its count, and
    // UNION ALL joins them.
    for (const QStringList& r : watch_rows(connection_, counts.join(" UNION ALL ")))
        out[r.value(0)].rows = r.value(1).toLongLong();
    return out;
}

QStringList CompanyTables::changed_tables(const Snapshot& before, const Snapshot& after)
{
    QStringList out;
    // Only tables in `after` are walked. A table absent from `before` is compared with a default
    // entry, and a table absent from `after` is never reported.
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!(before.value(it.key()) == it.value()))
            out << it.key();
    return out;
}

QStringList CompanyTables::changes(const Snapshot& before, const Snapshot& after)
{
    QStringList out;
    for (const QString& t : changed_tables(before, after)) {
        const qlonglong was = before.value(t).rows, now = after.value(t).rows;
        // Equal counts in a changed table mean rows were edited: sku at 3 rows both times gives
        // "sku: 3 rows, rows changed", while 3 then 4 gives "sku: 3 rows -> 4 rows".
        out << (was == now ? QString("%1: %2 rows, rows changed").arg(t).arg(now)
                           : QString("%1: %2 rows -> %3 rows").arg(t).arg(was).arg(now));
    }
    return out;
}

void CompanyTables::keep()
{
    // Temporary tables exist only on the connection that made them, so restore must run through
    // this same object. Dropping first lets a second keep replace the first keep's copies.
    kept_ = snapshot();
    for (const QString& t : tables_) {
        watch_rows(connection_, "DROP TEMPORARY TABLE IF EXISTS `kept_" + t + "`");
        if (kept_.value(t).rows == 0)
            continue;  // an empty table is put back by emptying it
        watch_rows(connection_, "CREATE TEMPORARY TABLE `kept_" + t + "` LIKE `" + t + "`");
        watch_rows(connection_, "INSERT INTO `kept_" + t + "` SELECT * FROM `" + t + "`");
    }
}

void CompanyTables::restore()
{
    // Only tables that differ from the kept snapshot are touched. Each is emptied, then refilled
    // from its copy if it held rows at keep, so a table that was empty then ends empty.
    for (const QString& t : changed_tables(kept_, snapshot())) {
        watch_rows(connection_, "DELETE FROM `" + t + "`");
        if (kept_.value(t).rows > 0)
            watch_rows(connection_, "INSERT INTO `" + t + "` SELECT * FROM `kept_" + t + "`");
    }
}

int entry_to_choose(const QComboBox* list)
{
    // Walks from the last entry upward and returns the first entry whose match is unique, or -1 if
    // there is none. Blank entries and the entry already shown, matched by index or by text, are
    // skipped.
    for (int i = list->count() - 1; i >= 0; --i) {
        const QString text = list->itemText(i).trimmed();
        if (text.isEmpty() || i == list->currentIndex() || list->currentText().trimmed() == text)
            continue;
        // A list that takes no typing finds entries by their first letters:
        // the entry's first word leads to it alone.
        const QString first_word = text.section(' ', 0, 0, QString::SectionSkipEmpty);
        int same = 0;
        for (int k = 0; k < list->count(); ++k) {
            const QString other = list->itemText(k).trimmed();
            // The count includes the entry itself, so same == 1 means no other entry matches. In a
            // non-editable list of Red, Navy Blue and Navy with Red shown, Navy and Navy Blue each
            // count 2 on the first word Navy, so -1 is returned.
            same += list->isEditable() ? other.compare(text, Qt::CaseInsensitive) == 0
                                       : other.startsWith(first_word, Qt::CaseInsensitive);
        }
        if (same == 1)
            return i;
    }
    return -1;
}

std::string opening_test_name(const Opening& o)
{
    // Every character that is not a letter or digit becomes an underscore, so "Job card-2" becomes
    // "Job_card_2".
    std::string n = o.name;
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

} // namespace sweep_test

namespace sweep_test {

namespace {

int id_of(const QString& table, const QString& name)
{
    return db_value("SELECT id FROM " + table_name(table) + " WHERE name = ? ORDER BY id LIMIT 1", {name}).toInt();
}

// An order, receipt or issue document No 1 of one line.
void insert_document(const QString& stem, const QString& party, int party_id, const QString& job,
                     const QString& item, int item_id, const QString& unit, const QString& qty)
{
    // The master and its detail row are linked by their shared tran_no of 1.
    db_insert("INSERT INTO " + table_name(stem + "_master") +
                  " (tran_no, tran_date, party, party_id) VALUES (1, '01/04/2026', ?, ?)",
              {party, party_id});
    // Order stems, those ending in _po, also fill tot_qty with qty. The column list and the
    // placeholders grow together, giving seven values instead of six.
    const bool ordered = stem.endsWith("_po");
    db_insert("INSERT INTO " + table_name(stem + "_det") + " (tran_no, sku, track_code, item, item_id, unit, qty" +
                  (ordered ? ", tot_qty" : "") + ") VALUES (1, ?, ?, ?, ?, ?, ?" + (ordered ? ", ?" : "") + ")",
              ordered ? QVariantList{job, job, item, item_id, unit, qty, qty}
                      : QVariantList{job, job, item, item_id, unit, qty});
}

} // namespace

// Seeds documents of every stage for job card `job`. The fabric, trim, supplier and buyer are
// found by name, so they must already be in their tables. The style is the sku row with that track
// code.
void insert_documents_in_use(const QString& job)
{
    const QString fabric = "Cotton Single Jersey 180 GSM", trim = "Main Label Woven";
    const QString supplier = "Sri Balaji Knitting Mills", buyer = "Marks and Spencer Reliance India Pvt Ltd";
    const int fabric_id = id_of("fabric", fabric), trim_id = id_of("trim", trim);
    const int supplier_id = id_of("supplier", supplier), buyer_id = id_of("buyer", buyer);
    const QString style = db_value("SELECT name FROM sku WHERE track_code = ?", {job}).toString();

    db_insert("INSERT INTO bomm (sku, track_code, grey, grey_id, grey_qty, uom) VALUES (?, ?, ?, ?, 0.25, 'KGS')",
              {style, job, fabric, fabric_id});
    db_insert("INSERT INTO bomm (sku, track_code, `trim`, trim_id, trim_qty, uom) VALUES (?, ?, ?, ?, 1, 'PCS')",
              {style, job, trim, trim_id});
    db_insert("INSERT INTO bomm_sku (sku, track_code, avg_wt, carton_wt_empty) VALUES (?, ?, 0.2, 0.5)", {style, job});

    insert_document("grey_po", supplier, supplier_id, job, fabric, fabric_id, "KGS", "100");
    insert_document("trim_po", supplier, supplier_id, job, trim, trim_id, "PCS", "1440");
    insert_document("dye_po", supplier, supplier_id, job, fabric, fabric_id, "KGS", "100");
    insert_document("print_po", supplier, supplier_id, job, fabric, fabric_id, "KGS", "100");
    insert_document("grey_iss", supplier, supplier_id, job, fabric, fabric_id, "KGS", "40");
    db_insert("INSERT INTO supplier (name, type) VALUES ('Tiruppur Fabric Store', 1)");
    const QString cutter = "Kongu Cutting Unit", embroiderer = "Sakthi Embroidery Works";
    db_insert("INSERT INTO supplier (name, type) VALUES (?, 4), (?, 6)", {cutter, embroiderer});
    insert_document("cut_iss", cutter, id_of("supplier", cutter), job, fabric, fabric_id, "KGS", "50");
    insert_document("emb_iss", embroiderer, id_of("supplier", embroiderer), job, fabric, fabric_id, "KGS", "20");
    db_insert("INSERT INTO job_type (name) VALUES ('EMBROIDERY WORK')");
    db_insert("INSERT INTO print_type (name) VALUES ('Garment Dyeing'), ('Pigment Printing')");

    db_exec("UPDATE po_det SET rate = 185.5, color = 'Navy' WHERE track_code = ?", {job});
    db_exec("UPDATE sku SET gst_p = 5, hsncode = '6109', color = 'Navy', detail = 'Crew neck tee' WHERE track_code = ?",
            {job});
    // The delivery location is another buyer row under the buyer's name, with the buyer's id in
    // `type`. The value db_insert returns serves as the location's party_id and as the invoice's
    // ship_id.
    const int location = int(db_insert("INSERT INTO buyer (name, loc_name, type, detail_3, detail_4, state, st_code) "
                                        "VALUES (?, 'Bhiwandi DC', ?, 'DC-BH', 'Bhiwandi', 'Maharashtra', '27')",
                                        {buyer, buyer_id}));
    const QString po = db_value("SELECT party_no FROM po_master ORDER BY tran_no LIMIT 1").toString();
    // The six size quantities, 60 + 120 + 180 + 180 + 120 + 60, add up to the 720 in tot_pc.
    db_insert("INSERT INTO po_distribution (track_code, desp_date, xs, s, m, l, xl, xxl, tot_pc, party, loc_name, "
              "party_id, po_no) VALUES (?, '01/05/2026', 60, 120, 180, 180, 120, 60, 720, ?, 'Bhiwandi DC', ?, ?)",
              {job, buyer, location, po});

    db_insert("INSERT INTO inv_master (tran_no, tran_date, party_no, party, party_id, ship_name, ship_id) "
              "VALUES (1, '02/05/2026', ?, ?, ?, ?, ?)",
              {po, buyer, buyer_id, buyer + " (Bhiwandi DC)", location});
    db_insert("INSERT INTO inv_det (tran_no, sku, track_code, color, size, m, tot_pc, rate, gst, cgst_p, sgst_p) "
              "VALUES (1, ?, ?, 'Navy', 'M', 48, 48, 185.5, 5, 2.5, 2.5)",
              {style, job});
    db_exec("INSERT IGNORE INTO doc_group (id, name, code) VALUES (1, 'Fit Approval', 'FIT'), (8, 'Inspection', 'INS')");
    db_insert("INSERT INTO doc_master (doc_no, doc_name, st_date, grp_name, grp_id, grp_code, buyer, po_order, "
              "track_code, status) VALUES ('QC-FIT-1', 'Fit sample report', '03/04/2026', 'Fit Approval', 1, 'FIT', "
              "?, ?, ?, 'Send')",
              {buyer, job, job});
}

std::ostream& operator<<(std::ostream& os, const Move& m)
{
    switch (m.kind) {
    case Move::Kind::Choose: return os << "choose \"" << m.text.toStdString() << "\" in " << m.control.toStdString();
    case Move::Kind::Type: return os << "type \"" << m.text.toStdString() << "\" into " << m.control.toStdString();
    case Move::Kind::Press: return os << "press " << m.control.toStdString();
    case Move::Kind::OpenRow: return os << "Enter on row " << m.text.toStdString() << " of " << m.control.toStdString();
    case Move::Kind::File:
        return os << "answer the file dialog " << m.control.toStdString() << " with " << m.text.toStdString();
    }
    return os;
}

bool make_moves(QWidget* screen, const std::vector<Move>& moves, ScriptedDialogs& dialogs,
                const std::function<void(QAbstractButton*)>& before_press)
{
    // live turns null if the screen is deleted during a move, so each step that could run screen
    // code is taken only while live still holds the screen.
    QPointer<QWidget> live = screen;
    for (const Move& m : moves) {
        // A File move does nothing on the screen. It only registers the path as the expected
        // answer to an open-file dialog, so it must come before the move that raises that dialog.
        if (m.kind == Move::Kind::File) {
            dialogs.expect_open_file(m.control, m.text);
            continue;
        }
        QWidget* w = find_widget(screen, m.control);
        // The first failing move records one failure and returns false; the moves after it are not
        // made.
        if (!w || !w->isVisible() || !w->isEnabled()) {
            ADD_FAILURE() << m << ": no such control shown and enabled";
            return false;
        }
        switch (m.kind) {
        case Move::Kind::Choose:
            if (auto* list = qobject_cast<QComboBox*>(w)) {
                // The list takes the focus before its entries are checked, because a list read on
                // demand is complete only then.
                screen_test::move_to(list);
                close_popups(screen);
                if (live && list->findText(m.text) < 0) {
                    ADD_FAILURE() << m << ": the list offers no such entry, only \""
                                  << screen_test::entries(list).join("\", \"").toStdString() << "\"";
                    return false;
                }
                if (live)
                    screen_test::choose(list, m.text, screen_test::Popups::Closed);
            } else {
                ADD_FAILURE() << m << ": not a list";
                return false;
            }
            break;
        case Move::Kind::Type: {
            QWidget* box = w;
            // An editable list is typed into through its line edit, but the focus still moves to
            // the list itself, as a click would.
            if (auto* list = qobject_cast<QComboBox*>(w); list && list->lineEdit())
                box = list->lineEdit();
            screen_test::move_to(w);
            if (live)
                close_popups(screen);
            if (live) {
                box->setFocus();
                retype(box, m.text);
            }
            break;
        }
        case Move::Kind::Press:
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                screen_test::move_to(b);
                if (live && before_press)
                    before_press(b);
                if (live)
                    press_by_key(b);
            } else {
                ADD_FAILURE() << m << ": not a button";
                return false;
            }
            break;
        case Move::Kind::OpenRow:
            if (auto* g = qobject_cast<Grid*>(w)) {
                screen_test::move_to(g);
                g->select_row(m.text.toInt());
                press_key(g, Qt::Key_Return);
            } else {
                ADD_FAILURE() << m << ": not a grid";
                return false;
            }
            break;
        case Move::Kind::File:
            break;
        }
        // Work the move queued runs here, so a screen that closes in response is caught by the
        // check below.
        QCoreApplication::processEvents();
        if (!live) {
            ADD_FAILURE() << m << ": the screen closed";
            return false;
        }
        close_popups(screen);
    }
    return true;
}

QStringList said_since(const ScriptedDialogs& dialogs, size_t from)
{
    QStringList said;
    // Collects what dialogs showed from index `from` on, leaving out file dialogs. Passing the
    // count seen before a step gives only what that step raised.
    for (size_t i = from; i < dialogs.seen().size(); ++i)
        if (dialogs.seen()[i].kind != DialogKind::OpenFile && dialogs.seen()[i].kind != DialogKind::SaveFile)
            said << dialogs.seen()[i].title + " / " + dialogs.seen()[i].text;
    return said;
}

QString stored_number_text(const QString& stored)
{
    QString t = stored.trimmed();
    // Trailing zeros are dropped only after a decimal point, and then a bare point: 12.500 gives
    // 12.5 and 40.00 gives 40, while 100 keeps its zeros.
    if (t.contains('.')) {
        while (t.endsWith('0'))
            t.chop(1);
        if (t.endsWith('.'))
            t.chop(1);
    }
    return t;
}

} // namespace sweep_test
