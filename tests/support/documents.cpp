/*
 * Drives document entry screens in a sweep. document_screens is a fixed table that gives each
 * screen its header and line tables, the moves that start and complete a document, and how the
 * next document is begun. save_and_start_next looks a screen up and runs save_filled_document.
 * That function makes the starting moves, runs fill_every_box over the focus chain, makes the
 * needed moves and clicks Save. It then checks what the dialogs said and the rows stored under the
 * saved number, after which start_next_document readies the number box. A screen may close during
 * a move, so each step holds a QPointer and stops once the screen is gone. CompanySweep sets up
 * and releases the captured outputs and company tables around each test.
 */
#include "support/documents.h"

#include "core/app/screen.h"
#include "core/print/report.h"
#include "core/kit/date_box.h"
#include "core/kit/grid.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "support/harness.h"
#include "support/screen_moves.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>

namespace sweep_test {

namespace {

// An order line of the generic order screen: the job card with a bill of
// material, one of its items, a quantity and a delivery date.
std::vector<Move> order_line(const QString& item)
{
    // The line is committed by pressing okk after the job card, the item, a quantity of 7 and the
    // delivery date.
    return {choose("cmb_style", JOB), choose("cmb_item", item), type("tot_qty", "7"), type("mdate", "30/06/2026"),
            press("okk")};
}

// A receipt line against the supplier's order of the job card.
std::vector<Move> receipt_line(const QString& item)
{
    return {choose("Combo1", SUPPLIER), choose("cmb_style", JOB), choose("cmb_item", item), type("qty", "7"),
            press("okk")};
}

// A packing list's job card, its parties (the buyer's despatch location), its
// PO and invoice number, the entry frame shown and the colour of the order.
std::vector<Move> packing_header(const QString& invoice_no)
{
    return {choose("cmb_job", JOB), choose("Combo1", LOCATION), choose("shp_cmb", LOCATION),
            choose("cmb_border", PO), type("inv_no", invoice_no), press("Command6"), choose("cmb_color", "Navy")};
}

} // namespace

const std::vector<DocumentScreen>& document_screens()
{
    // Built once on first call. Some screens share tables (trim_rec_master, pack_master and
    // grey_iss_master each appear twice), but every screen name appears once, and document_screen
    // looks entries up by that name.
    static const std::vector<DocumentScreen> screens = {
        {"mnufabopen", "grey_open_master", "grey_open_det", {press("okk")}},
        {"mnutrimopen", "trim_open_master", "trim_open_det", {press("okk")}},
        {"mnuponew", "po_master", "po_det",
         {choose("Combo1", "Marks and Spencer Reliance India Pvt Ltd"), choose("cmb_job", JOB),
          choose("cmb_color", "White"), press("okk")}},
        {"mnugrey", "grey_po_master", "grey_po_det",
         std::vector<Move>{choose("Combo1", SUPPLIER), choose("cmb_order_type", "Job Card Wise")} + order_line(FABRIC)},
        {"mnuacc", "trim_po_master", "trim_po_det",
         std::vector<Move>{choose("Combo1", SUPPLIER), choose("cmb_order_type", "Job Card Wise")} + order_line(TRIM)},
        {"mnudyeissus", "dye_po_master", "dye_po_det", order_line(FABRIC)},
        {"mnuprinting", "print_po_master", "print_po_det", order_line(FABRIC)},
        {"fissmisc", "grey_iss_master", "grey_iss_det", order_line(FABRIC)},
        {"mnuacciss", "trim_iss_master", "trim_iss_det", order_line(TRIM)},
        {"mnugreyr", "grey_rec_master", "grey_rec_det", receipt_line(FABRIC)},
        {"mnuuaccrec", "trim_rec_master", "trim_rec_det", receipt_line(TRIM)},
        {"mnudyerec", "dye_rec_master", "dye_rec_det", receipt_line(FABRIC)},
        {"mnuprinrec", "print_rec_master", "print_rec_det", receipt_line(FABRIC)},
        {"mnuaccinw", "trim_rec_master", "trim_rec_det", receipt_line(TRIM)},
        {"mnucutiss", "cut_iss_master", "cut_iss_det",
         {choose("Combo1", "Kongu Cutting Unit"), choose("cmb_style", JOB), choose("cmb_item_type", "Fabric"),
          choose("cmb_item", FABRIC), type("qty", "7"), press("okk")},
         Next::NumberEmptied},
        {"mnuembspecial", "emb_iss_master", "emb_iss_det",
         {choose("Combo1", "Sakthi Embroidery Works"), choose("cmb_style", JOB), choose("cmb_item_type", "Trims"),
          choose("cmb_item", TRIM), type("qty", "7"), press("okk")},
         Next::NumberEmptied},
        {"mnupack2", "pack_master", "pack_det",
         packing_header("17") + std::vector<Move>{type("txt_cn1", "1"), type("txt_cn2", "2"),
                                                  type("txt_Carton_size", "60X40X40"), type("s1_2", "7"),
                                                  press("okk")}},
        {"packing1", "pack_master", "pack_det",
         packing_header("18") + std::vector<Move>{type("txt_cn", "1"), type("txt_Carton_size", "60X40X40"),
                                                  choose("cmb_size", "M"), type("tqty", "7"), press("okk")}},
        // A new invoice is made by the import from packing lists (the bill-to
        // and ship-to lists are closed to the user): invoice 1 as imported,
        // a line added by hand.
        {"mnuinv", "inv_master", "inv_det",
         {type("party_date", "01/04/2026"), type("lr_date", "03/05/2026"), press("Command6"),
          choose("cmb_job", JOB), choose("cmb_style", "TS-1000-CREW-NECK"), choose("cmb_color", "Navy"),
          type("s1_2", "7"), press("okk")},
         Next::SaveMovesOn,
         "party_date = '01/04/2026' AND lr_date = '03/05/2026'",
         {},
         {type("tno", "1")}},
        {"goods_iss", "grey_iss_master", "grey_iss_det",
         {choose("Combo1", "Tiruppur Fabric Store"), choose("cmb_style", JOB), choose("cmb_item", FABRIC),
          type("qty", "7"), press("okk")}},
    };
    // The table is static, so the pointers document_screen returns into it stay valid for the rest
    // of the run.
    return screens;
}

const DocumentScreen* document_screen(const std::string& name)
{
    for (const DocumentScreen& d : document_screens())
        if (d.screen == name)
            return &d;
    // Null means the screen has no entry; save_and_start_next then checks that the screen saves no
    // numbered documents.
    return nullptr;
}

QAbstractButton* shown_button(QWidget* screen, const QString& caption)
{
    // The caption is compared with every "&" removed, trimmed and case-insensitively; only
    // visible, enabled buttons count, so a hidden or disabled Save reads as none.
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && b->text().remove('&').trimmed().compare(caption, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

bool saves_numbered_documents(Screen* s)
{
    // A screen counts as numbered when any declared field has the Number role with the
    // DocumentNumber kind, and it must also show a Save button.
    bool numbered = false;
    if (s)
        for (const Field* f : fields_of(s))
            numbered = numbered || (f->role() == InputRole::Number && f->number_kind() == NumberKind::DocumentNumber);
    return numbered && shown_button(s, "Save");
}

bool inside_list(const QWidget* w)
{
    // Any combo-box ancestor counts, such as the line edit an editable combo box owns.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

QString filled_date(int n)
{
    // n = 0 gives "11/04/2026" and n = 5 gives "16/04/2026".
    return QString("%1/04/2026").arg(11 + n);
}

QString filled_text(const QLineEdit* box)
{
    // The box's object name is cut to its maximum length, so each box gets a text naming it;
    // "party" with a maxLength of 3 gives "par".
    return box->objectName().left(box->maxLength());
}

QString filled_number(int n)
{
    // n = 0 gives "31" and n = 1 gives "32".
    return QString::number(31 + n);
}

QStringList fill_every_box(QWidget* screen, QMap<QString, QString>* given)
{
    QStringList filled;
    int dates = 0, numbers = 0;
    QPointer<QWidget> live = screen;
    // Follows the focus chain from the screen round back to it, so boxes are filled in tab order,
    // and stops if the screen is destroyed on the way.
    for (QWidget* w = screen->nextInFocusChain(); live && w && w != screen; w = w->nextInFocusChain()) {
        // Hidden and disabled controls, boxes inside combo boxes and controls on another window
        // are skipped.
        if (!w->isVisible() || !w->isEnabled() || inside_list(w) || w->window() != screen->window())
            continue;
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            // The list may be filled as it takes the focus: the entry is found then.
            screen_test::move_to(list);
            // Popups raised by taking the focus are closed before an entry is chosen.
            close_popups(screen);
            // A negative index, or a screen gone during the move, leaves the list unchosen and
            // unrecorded.
            const int i = live ? entry_to_choose(list) : -1;
            if (i >= 0) {
                screen_test::choose(list, list->itemText(i), screen_test::Popups::Closed);
                filled << list->objectName();
                if (given)
                    (*given)[list->objectName()] = list->itemText(i).trimmed();
            }
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // Read-only boxes and the document number box tno keep what the screen put in them.
            if (box->isReadOnly() || box->objectName() == "tno")
                continue;
            QString text = filled_text(box);
            const Field* f = declared_field(box);
            const InputRole role = f ? f->role() : InputRole::None;
            // Dates and numbers count separately, so the first date is "11/04/2026" and the first
            // number "31" whatever order they come in.
            if (qobject_cast<DateBox*>(box) || role == InputRole::Date)
                text = filled_date(dates++);
            else if (role == InputRole::Number)
                text = f->number_kind() == NumberKind::DocumentNumber ? box->text() : filled_number(numbers++);
            screen_test::move_to(box);
            retype(box, text);
            filled << box->objectName();
            if (given)
                (*given)[box->objectName()] = text;
        }
        // Popups are closed after each control only while the screen still exists.
        if (live)
            close_popups(screen);
    }
    return filled;
}


SavedDocument save_filled_document(Screen* s, const DocumentScreen& d, ScriptedDialogs& dialogs)
{
    SavedDocument out;
    QPointer<Screen> live = s;
    // When the starting moves fail, out is returned as it stands, so no saved number is reported.
    if (!d.first.empty() && !make_moves(s, d.first, dialogs)) {
        ADD_FAILURE() << d.screen << ": the document could not be started";
        return out;
    }
    out.entered = live ? fill_every_box(s, &out.given) : QStringList();
    // Typed and chosen moves from needs override the filled values in given, so given holds what
    // the screen last received for each control.
    for (const Move& m : d.needs)
        if (m.kind == Move::Kind::Type || m.kind == Move::Kind::Choose) {
            if (!out.entered.contains(m.control))
                out.entered << m.control;
            out.given[m.control] = m.text.trimmed();
        }
    // The dialog and line counts are taken before the needed moves, so only what this Add and Save
    // produced is compared afterwards.
    const size_t said_before = dialogs.seen().size();
    const int lines_before = count_rows(d.lines);
    if (!live || !make_moves(s, d.needs, dialogs)) {
        ADD_FAILURE() << d.screen << ": the document could not be typed";
        return out;
    }
    QAbstractButton* save = live ? shown_button(s, "Save") : nullptr;
    if (!save) {
        ADD_FAILURE() << d.screen << ": no Save button after Add";
        return out;
    }
    // The number shown before Save is the one under which the header and line rows are looked up.
    const int number = control<QLineEdit>(s, "tno")->text().toInt();
    save->click();
    // Processing events lets the work queued by the click run before the screen and tables are
    // checked.
    QCoreApplication::processEvents();
    if (!live) {
        ADD_FAILURE() << d.screen << ": the screen closed on Save";
        return out;
    }
    close_popups(s);
    const QStringList said = said_since(dialogs, said_before);
    EXPECT_EQ(said, d.said) << d.screen << ": what Add and Save said";
    // Stored: the header under the number, and the line added under it.
    const QString header_where = "tran_no = ?" + (d.header_holds.isEmpty() ? QString() : " AND " + d.header_holds);
    // The save must leave exactly one header under the number, at least one line under it, and
    // exactly one more line in the whole lines table.
    const bool header = count_rows(d.header, header_where, {number}) == 1;
    const bool line = count_rows(d.lines, "tran_no = ?", {number}) >= 1;
    const bool added = count_rows(d.lines) == lines_before + 1;
    EXPECT_TRUE(header) << d.screen << ": no header of document " << number << " in " << d.header.toStdString()
                        << " where " << header_where.toStdString();
    EXPECT_TRUE(line) << d.screen << ": no line of document " << number << " in " << d.lines.toStdString();
    EXPECT_TRUE(added) << d.screen << ": Add stored no line";
    // The number is set only when every check passed, so callers treat a number of 0 or less as
    // not saved.
    if (said == d.said && header && line && added)
        out.number = number;
    return out;
}

void start_next_document(Screen* s, const DocumentScreen& d)
{
    // SaveMovesOn leaves the screen exactly as Save left it.
    if (d.next == Next::SaveMovesOn)
        return;
    QPointer<Screen> live = s;
    auto* tno = control<QLineEdit>(s, "tno");
    if (!tno)
        return;
    // The next free number is one above the largest tran_no in the header table.
    const QString next_free = db_value("SELECT MAX(tran_no) + 1 FROM " + table_name(d.header)).toString();
    screen_test::move_to(tno);
    // NumberTyped types that free number; any other mode, NumberEmptied among them, empties the
    // box, and Tab makes the screen act on it.
    retype(tno, d.next == Next::NumberTyped ? next_free : QString());
    press_key(tno, Qt::Key_Tab);
    QCoreApplication::processEvents();
    if (live)
        close_popups(s);
}

std::optional<SavedDocument> save_and_start_next(Screen* s, const std::string& name, ScriptedDialogs& dialogs)
{
    const DocumentScreen* d = document_screen(name);
    if (!d) {
        EXPECT_FALSE(saves_numbered_documents(s))
            << name << " saves numbered documents, yet the sweep's table has no row for it";
        return std::nullopt;
    }
    SavedDocument saved = save_filled_document(s, *d, dialogs);
    // A number of 0 or less means save_filled_document has already reported its checks; this adds
    // a failure that names the screen.
    if (saved.number <= 0) {
        ADD_FAILURE() << name << ": no document saved";
        return std::nullopt;
    }
    start_next_document(s, *d);
    return saved;
}

void open_number(Screen* s, const QString& number)
{
    QPointer<Screen> live = s;
    auto* tno = control<QLineEdit>(s, "tno");
    if (!tno)
        return;
    // The number is typed and committed with Tab, the same way start_next_document does it.
    screen_test::move_to(tno);
    retype(tno, number);
    press_key(tno, Qt::Key_Tab);
    QCoreApplication::processEvents();
    if (live)
        close_popups(s);
}

void CompanySweep::SetUp()
{
    // The base SetUp runs first, so the shared values it sets are in place before this sweep
    // changes the report folder.
    TwoEntrySweep::SetUp();
    insert_documents_in_use(JOB);
    arrange();
    // Prints from the screens go to the folder of prints.
    set_report_output_folder(prints.path());
    workbooks = std::make_unique<CapturedWorkbooks>();
    company = std::make_unique<CompanyTables>();
    company->keep();
}

void CompanySweep::TearDown()
{
    // Released in the reverse order of SetUp, and the report folder is reset before the base
    // TearDown runs.
    company.reset();
    workbooks.reset();
    set_report_output_folder({});
    TwoEntrySweep::TearDown();
}

QStringList choose_in_every_list(Screen* s)
{
    QStringList chosen;
    QPointer<Screen> live = s;
    for (QWidget* w = s->nextInFocusChain(); live && w && w != s; w = w->nextInFocusChain()) {
        auto* list = qobject_cast<QComboBox*>(w);
        // Only visible, enabled lists whose window is the screen itself are chosen, and lists
        // nested inside another combo box are skipped.
        if (!list || !list->isVisible() || !list->isEnabled() || inside_list(list) || list->window() != s)
            continue;
        screen_test::move_to(list);
        close_popups(s);
        const int i = live ? entry_to_choose(list) : -1;
        if (i < 0)
            continue;
        screen_test::choose(list, list->itemText(i), screen_test::Popups::Closed);
        if (live)
            close_popups(s);
        chosen << list->objectName();
    }
    return chosen;
}

QStringList screen_state(QWidget* screen, const QWidget* except)
{
    QStringList state;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // The control passed as except and everything inside it are left out, as are controls on
        // other windows.
        if (w == except || (except && except->isAncestorOf(w)) || w->window() != screen->window())
            continue;
        const QString name = w->objectName();
        // Unnamed widgets and Qt's internal "qt_" widgets are left out.
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        const QString shown = w->isVisibleTo(screen) ? "" : " (hidden)";
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            const auto* item = qobject_cast<ItemCombo*>(list);
            // An ItemCombo reports its current id and any other combo box its current index, for
            // example "cmb_color = Navy #3".
            state << name + shown + " = " + list->currentText() + " #" +
                         QString::number(item ? item->current_id() : list->currentIndex());
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // A line edit inside a combo box is skipped, because the combo box already reports its
            // text.
            if (!inside_list(box))
                state << name + shown + " = " + box->text();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            state << name + shown + " = " + label->text();
        } else if (auto* grid = qobject_cast<Grid*>(w)) {
            // Its rows under the captions; an empty row shows nothing.
            QStringList rows;
            for (int r = 1; r < grid->rowCount(); ++r) {
                QStringList cells;
                bool any = false;
                for (int c = 0; c < grid->columnCount(); ++c) {
                    cells << grid->text(r, c);
                    any = any || !cells.back().trimmed().isEmpty();
                }
                if (any)
                    rows << cells.join("|");
            }
            // Cells are joined with "|" and rows with " / ".
            state << name + shown + " = " + rows.join(" / ");
        }
    }
    return state;
}

} // namespace sweep_test
