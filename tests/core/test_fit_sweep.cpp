// Every screen, opened as a user opens it (each command of the menu, the
// screens only other screens open, and every drill-down of the order
// dashboard), fits a 1366 x 768 desktop and reads cleanly: the window needs no
// more room than the desktop has, every visible control lies inside its window
// and its panel, no caption is stretched into a band far taller than its line,
// and every caption shows the characters it is meant to show. Then its Show
// is pressed, as the user fills a register: no cell, box or caption cuts its text.

#include "core/app/mainframe.h"
#include "core/app/menu_table.h"
#include "core/app/screen_host.h"
#include "core/kit/fit.h"
#include "core/kit/date_box.h"
#include "core/kit/enter_chain.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "monitoring/dashboard_drilldown.h"
#include "monitoring/dashboard_fixture.h"
#include "monitoring/order_status_store.h"
#include "orders/job_card.h"
#include "packing/packing1.h"
#include "packing/packing_list_store.h"
#include "stores/goods_iss.h"
#include "support/cut_text.h"
#include "support/harness.h"
#include "support/screen_moves.h"
#include "support/sweeps.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QLineEdit>
#include <QComboBox>
#include <QMap>
#include <QTest>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using namespace dashboard_test;
using namespace sweep_test;

namespace {

// ---- how a caption reads on the screen

// A single "&" that would underline a blank, or nothing: an "&" meant as text.
bool ampersand_taken_as_access_key(const QString& caption)
{
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (i + 1 < caption.size() && caption[i + 1] == '&') {
            ++i;
            continue;
        }
        if (i + 1 == caption.size() || caption[i + 1].isSpace())
            return true;
    }
    return false;
}

QString rect_text(const QRect& r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The widest gap between a caption and the box it names (caption columns
// align their boxes, so a short caption may stand apart from its box a little).
const int CAPTION_GAP = 160;

// Everything wrong with the window as it stands, laid out in `room`.
QStringList fit_faults(QWidget* window, QSize room)
{
    QStringList faults;
    const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (needed.width() > room.width() || needed.height() > room.height())
        faults << QString("the window needs %1x%2, the desktop has room for %3x%4")
                      .arg(needed.width())
                      .arg(needed.height())
                      .arg(room.width())
                      .arg(room.height());

    // Laid out as a maximised window of that desktop.
    window->showNormal();
    window->resize(room);
    if (window->layout())
        window->layout()->activate();
    QApplication::processEvents();
    const QRect inside(QPoint(0, 0), room);

    QList<const QAbstractButton*> buttons;
    QSet<const QWidget*> outside;  // only the outermost control that lies outside is named
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!checked_control(w, window))
            continue;
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        QWidget* p = w->parentWidget();
        if (outside.contains(p)) {
            outside.insert(w);
        } else if (!inside.contains(at)) {
            faults << describe(w) + " lies outside the window (" + rect_text(at) + ")";
            outside.insert(w);
        } else if (p != window && !p->rect().contains(w->geometry())) {
            faults << describe(w) + " lies outside its panel " + describe(p) + " (" + rect_text(w->geometry()) +
                          " in " + rect_text(p->rect()) + ")";
            outside.insert(w);
        }

        if (auto* d = qobject_cast<DateBox*>(w); d && d->width() < d->minimumSizeHint().width())
            faults << describe(w) + QString(" is %1 px wide, too narrow for a date (%2 px)")
                                        .arg(d->width())
                                        .arg(d->minimumSizeHint().width());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const bool rich = l->textFormat() == Qt::RichText ||
                              (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            if (!rich && !l->buddy() && l->text().contains("&&"))
                faults << describe(w) + " shows \"&&\": \"" + l->text() + "\"";
            if (l->buddy() && ampersand_taken_as_access_key(l->text()))
                faults << describe(w) + " takes its \"&\" as an access key: \"" + l->text() + "\"";
            // A caption stands by its box: the box begins soon after the caption's text ends.
            if (QWidget* box = l->buddy(); box && box->isVisibleTo(window)) {
                const QRect b(box->mapTo(window, QPoint(0, 0)), box->size());
                const QRect c(l->mapTo(window, QPoint(0, 0)), l->size());
                const int text_end = l->alignment() & Qt::AlignRight
                                         ? c.right()
                                         : c.left() + l->fontMetrics().horizontalAdvance(l->text()) +
                                               l->contentsMargins().left() + 2 * l->margin() + 8;
                if (b.left() >= c.right() && b.top() < c.bottom() && b.bottom() > c.top() &&
                    b.left() - text_end > CAPTION_GAP)
                    faults << describe(w) + QString(" stands %1 px from its box %2")
                                                .arg(b.left() - text_end)
                                                .arg(describe(box));
            }
            const int line = l->sizeHint().height();
            if (!l->text().isEmpty() && !l->wordWrap() && l->pixmap().isNull() && l->height() > 2 * line + 8 &&
                !(l->alignment() & Qt::AlignTop))
                faults << describe(w) + QString(" is a band %1 px tall for its line of %2 px")
                                            .arg(l->height())
                                            .arg(line);
        }
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            caption = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            caption = g->title();
        if (!caption.isEmpty()) {
            if (ampersand_taken_as_access_key(caption))
                faults << describe(w) + " takes its \"&\" as an access key: \"" + caption + "\"";
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                buttons << b;
        }
    }
    // Two buttons side by side never read alike: the user could not tell them apart.
    for (int i = 0; i < buttons.size(); ++i)
        for (int j = i + 1; j < buttons.size(); ++j) {
            const QAbstractButton* a = buttons[i];
            const QAbstractButton* b = buttons[j];
            const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
            const bool side_by_side = ra.top() < rb.bottom() && rb.top() < ra.bottom() &&
                                      qMax(ra.left(), rb.left()) - qMin(ra.right(), rb.right()) < ra.height();
            const QString shown = shown_with_access_key(a->text()).trimmed();
            if (side_by_side && !shown.isEmpty() && shown == shown_with_access_key(b->text()).trimmed())
                faults << describe(a) + " and " + describe(b) + " side by side both read \"" + shown + "\"";
        }
    if (window->windowTitle().contains("&&"))
        faults << "the window title shows \"&&\": \"" + window->windowTitle() + "\"";
    return faults;
}

// Presses the screen's Show button, if it has one, as the user does to fill
// its grid; dialogs it raises are answered.
void press_show(QWidget* window)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window) && b->isEnabled() && shown_with_access_key(b->text()).trimmed() == "Show") {
            click(b);
            QApplication::processEvents();
            return;
        }
}

// The panels a screen shows only after its Show (entry frames, balance
// panels): hidden named frames that stand in the visible window.
QList<QFrame*> panels_shown_later(QWidget* window)
{
    QList<QFrame*> panels;
    for (QFrame* f : window->findChildren<QFrame*>())
        if (!f->objectName().isEmpty() && f->isHidden() && !qobject_cast<QAbstractScrollArea*>(f) &&
            !qobject_cast<QLabel*>(f) && f->parentWidget() && f->parentWidget()->isVisibleTo(window))
            panels << f;
    return panels;
}

// The width the window needs with every such panel shown, as after Show.
QStringList width_faults_after_show(QWidget* window, QSize room)
{
    const QList<QFrame*> panels = panels_shown_later(window);
    for (QFrame* f : panels)
        f->show();
    if (window->layout())
        window->layout()->activate();
    QStringList faults;
    const int needed = window->minimumSizeHint().expandedTo(window->minimumSize()).width();
    if (needed > room.width())
        for (QFrame* f : panels)
            if (f->minimumSizeHint().width() > room.width() - 2 * window->layout()->contentsMargins().left())
                faults << QString("after Show, %1 needs %2 px of the %3 px the desktop has")
                              .arg(f->objectName())
                              .arg(f->minimumSizeHint().width())
                              .arg(room.width());
    if (needed > room.width() && faults.isEmpty())
        faults << QString("after Show, the window needs %1 px of the %2 px the desktop has")
                      .arg(needed)
                      .arg(room.width());
    for (QFrame* f : panels)
        f->hide();
    return faults;
}



// ---- access keys

// The access key a caption gives ("&Save" gives S), or none.
QChar access_key(const QString& caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

// Two controls of the window, shown together, answering the same Alt key:
// the key then only moves the focus between them, pressing neither.
QStringList access_key_faults(QWidget* window)
{
    QHash<QChar, QStringList> owners;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            caption = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            caption = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w); g && g->isCheckable())
            caption = g->title();
        if (const QChar key = access_key(caption); !key.isNull())
            owners[key] << describe(w) + " \"" + caption + "\"";
    }
    QStringList faults;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it.value().size() > 1)
            faults << QString("Alt+%1 is taken by %2").arg(it.key()).arg(it.value().join(", "));
    return faults;
}

// ---- master lists

// The caption a button shows, access key and blanks aside ("           &Save" reads "Save").
QString shown_caption(const QAbstractButton* b)
{
    return shown_with_access_key(b->text()).trimmed();
}

// The buttons that store what the screen shows.
QList<QAbstractButton*> storing_buttons(QWidget* window)
{
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        const QString caption = shown_caption(b);
        if ((caption == "Add" || caption == "Save") && b->isEnabled() && b->isVisibleTo(window))
            out << b;
    }
    return out;
}

// The editable lists of the window that hold a master's entries (records
// with their ids), shown and enabled.
QList<ItemCombo*> master_lists(QWidget* window)
{
    QList<ItemCombo*> out;
    for (ItemCombo* c : window->findChildren<ItemCombo*>()) {
        if (!c->isEditable() || !c->isEnabled() || !c->isVisibleTo(window))
            continue;
        bool from_records = c->is_master();
        for (int i = 0; i < c->count() && !from_records; ++i)
            from_records = c->id_at(i) > 0;
        if (from_records)
            out << c;
    }
    return out;
}

// Every table's checksum: equal before and after when nothing was stored.
// Whether any text column of any table holds exactly this text.
bool stored_anywhere(const QString& text)
{
    QMap<QString, QStringList> columns;
    for (const Row& r : db_select("SELECT c.TABLE_NAME, c.COLUMN_NAME FROM information_schema.COLUMNS c "
                                  "JOIN information_schema.TABLES t ON t.TABLE_SCHEMA = c.TABLE_SCHEMA "
                                  "AND t.TABLE_NAME = c.TABLE_NAME AND t.TABLE_TYPE = 'BASE TABLE' "
                                  "WHERE c.TABLE_SCHEMA = DATABASE() AND c.DATA_TYPE IN "
                                  "('char', 'varchar', 'tinytext', 'text', 'mediumtext', 'longtext')"))
        columns[r.text(0)] << "`" + r.text(1) + "` = ?";
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        QVariantList values;
        for (int i = 0; i < it.value().size(); ++i)
            values << text;
        if (db_first("SELECT 1 FROM `" + it.key() + "` WHERE " + it.value().join(" OR ") + " LIMIT 1", values))
            return true;
    }
    return false;
}

QString database_state()
{
    QStringList tables;
    for (const Row& r : db_select("SELECT table_name AS t FROM information_schema.tables "
                                  "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE' ORDER BY 1"))
        tables << "`" + r.text("t") + "`";
    QStringList sums;
    for (const Row& r : db_select("CHECKSUM TABLE " + tables.join(", ")))
        sums << r.text("Checksum");
    return sums.join(",");
}

// Records every dialog and answers it as the sweep's openings are answered.
class RecordAll : public DialogBackend {
public:
    Answer message(const DialogRequest& r) override
    {
        seen << r.title + ": " + r.text;
        return r.buttons == Buttons::Ok || r.buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }
    std::optional<QString> text(const DialogRequest& r) override
    {
        seen << r.title + ": " + r.text;
        return std::nullopt;
    }
    QString open_file(const DialogRequest&) override { return {}; }
    QString save_file(const DialogRequest&) override { return {}; }
    QStringList seen;
};

// The text typed into a list where its own text stood: reached by `how`,
// typing replaces what the list showed.
QStringList replace_faults(ItemCombo* list, const QString& how, const std::function<void()>& reach)
{
    screen_test::switch_to(list->window());
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() == list)
        return {};  // the screen keeps the focus on the list (after its message): nothing to reach
    list->setEditText("Entry Shown");
    reach();
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() && QApplication::focusWidget()->inherits("QComboBoxListView")) {
        // A list that refills as it is typed into may still show its matches
        // when the focus moves on: close them, the focus is where it went.
        screen_test::close_popup();
        QCoreApplication::processEvents();
    }
    if (QApplication::focusWidget() != list)
        return {describe(list) + " is not reached by " + how + ": the focus is on " +
                (QApplication::focusWidget() ? describe(QApplication::focusWidget()) : QString("nothing"))};
    type_text(list, "Zq");
    if (list->currentText() != "Zq")
        return {describe(list) + " reached by " + how + " shows \"" + list->currentText() +
                "\" after typing \"Zq\""};
    return {};
}

// Everything wrong with the master lists of the window: reached by Enter,
// Tab or a click, typing does not replace the text shown; text that is no
// entry of the list is stored by Add or Save, or refused without naming it.
QStringList master_list_faults(QWidget* window, RecordAll& dialogs)
{
    QStringList faults;
    const QList<EnterChain*> chains = window->findChildren<EnterChain*>();
    const bool stores = !storing_buttons(window).isEmpty();
    for (ItemCombo* list : master_lists(window)) {
        const QString shown = list->currentText();
        if (!list->is_master() && stores)
            faults << describe(list) + " holds a master's entries and is not declared a master list";
        QWidget* before = nullptr;
        for (EnterChain* chain : chains)
            for (QWidget* w : window->findChildren<QWidget*>())
                if (!before && w != list && chain->next_field(w) == list)
                    before = w;
        if (before)
            faults << replace_faults(list, "Enter", [&] {
                          focus_on(before);
                          press_key(before, Qt::Key_Return);
                          screen_test::close_popup();
                      });
        faults << replace_faults(list, "Tab", [&] {
            list->setFocus(Qt::TabFocusReason);
            screen_test::close_popup();
        });
        faults << replace_faults(list, "a click", [&] {
            QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
            screen_test::close_popup();
        });
        if (!list->is_master()) {
            list->setEditText(shown);
            continue;
        }
        for (QAbstractButton* b : storing_buttons(window)) {
            if (!b->isVisibleTo(window) || !b->isEnabled())
                continue;
            list->setEditText("No Such Entry 77");
            const QString before_state = database_state();
            dialogs.seen.clear();
            b->click();
            screen_test::close_popup();
            const QString refusal = list->refusal_title() + ": " + list->refusal_text();
            if (dialogs.seen.value(0) == refusal) {
                if (database_state() != before_state)
                    faults << describe(list) + " holding no entry: " + shown_caption(b) + " refused it and stored something";
            } else if (stored_anywhere("No Such Entry 77")) {
                // A button that does not store the list (Save of a header) may go on; one that stores it refuses it.
                faults << describe(list) + " holding no entry: " + shown_caption(b) + " said \"" +
                              dialogs.seen.join(" / ") + "\", not \"" + refusal + "\", and stored the text";
            }
        }
        list->setEditText(shown);
    }
    return faults;
}

// ---- the ways a screen is opened

// Every menu command that opens a screen and is shown (nothing under a hidden menu).
std::vector<Opening> menu_openings()
{
    std::vector<Opening> out;
    QSet<QString> hidden;
    for (const MenuEntry& e : menu_entries()) {
        if (e.kind == MenuKind::Hidden || hidden.contains(e.parent)) {
            hidden.insert(e.name);
            continue;
        }
        if (e.kind == MenuKind::Command && !e.routine_row)
            out.push_back({e.name.toStdString(), e.name});
    }
    return out;
}

// A job card the dashboard lists with every stage that lets a cell open its screen.
const QString JOB = "JC-2231/A";

// The order dashboard's double click on the job card's cell of `column`.
Screen* drill_down(int column, const QString& buyer = "Marks and Spencer Reliance India Pvt Ltd")
{
    mainframe::instance()->menu_action("mnuordermon")->trigger();
    auto* dashboard = screen_as<order_dashboard>("order_dashboard");
    if (!dashboard) {
        ADD_FAILURE() << "No order dashboard";
        return nullptr;
    }
    screen_test::choose(control<ItemCombo>(dashboard, "cmb_buyer"), buyer);
    click(dashboard->view_button);
    const int row = int(listed(dashboard->lines_grid, JOB_NO_COLUMN).indexOf(JOB)) + 1;
    if (row < 1) {
        ADD_FAILURE() << "The dashboard lists " << listed(dashboard->lines_grid, JOB_NO_COLUMN).join(", ").toStdString();
        return nullptr;
    }
    double_click_cell(dashboard->lines_grid, row, column);
    // Each case starts with no screen open: the one besides the dashboard is the one it opened.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<Screen*>(w); s && s != dashboard && s->isVisible())
            return s;
    ADD_FAILURE() << "The double click on \"" << dashboard->lines_grid->text(row, column).toStdString() << "\" opened nothing";
    return nullptr;
}

// The screens other screens open, and every screen the dashboard drills down to.
std::vector<Opening> code_openings()
{
    std::vector<Opening> out = {
        {"packing1", {}, [] { return static_cast<Screen*>(open_single_carton_packing_list()); }},
        {"goods_iss", {}, [] {
             open_goods_issue_challan();
             return find_screen("goods_iss");
         }},
        {"CUST_LIST", {}, [] { return show_screen("CUST_LIST"); }},
        {"led_list", {}, [] { return show_screen("led_list"); }},
        {"pack_Excel", {}, [] {
             const int buyer = int(db_value("SELECT id FROM buyer").toInt());
             db_exec("UPDATE pack_master SET party_id = ?, ship_id = ?, party_no = ?, style = 2",
                     {buyer, buyer, "PO/2026-27/004512"});
             db_exec("UPDATE pack_det SET sku = 'TS-1000-CREW-NECK', color = 'Navy', st_no = 1, fin_no = 60, "
                     "carton_no = '1-60', total_cartoon = 60, m = 24");
             stage_packing_rows(1, buyer, "PO/2026-27/004512", true);
             return show_screen("pack_Excel");
         }},
        {"doc_issue", {}, [] { return show_screen("doc_issue"); }},
        // The order dashboard after the buyer is chosen and View: every heading over the job cards.
        {"order_dashboard_viewed", {}, [] {
             mainframe::instance()->menu_action("mnuordermon")->trigger();
             auto* dashboard = screen_as<order_dashboard>("order_dashboard");
             if (dashboard) {
                 screen_test::choose(control<ItemCombo>(dashboard, "cmb_buyer"), "Marks and Spencer Reliance India Pvt Ltd",
                                     screen_test::Popups::Closed);
                 click(dashboard->view_button);
             }
             return static_cast<Screen*>(dashboard);
         }},
        // A bill of material whose trim quantities total 11.09.
        {"bomm_with_trims", {}, [] {
             for (const char* qty : {"5.5", "5.59"})
                 db_insert("INSERT INTO bomm (sku, track_code, `trim`, trim_qty, trate, tamt, uom) "
                           "VALUES ('TS-1000-CREW-NECK', ?, 'Main Label Woven', ?, 1.25, 6.99, 'PCS')",
                           {JOB, qty});
             mainframe::instance()->menu_action("skubom")->trigger();
             return find_screen("bomm");
         }},
    };
    for (int column : {JOB_NO_COLUMN, 16, 17, 24, 26, 27, CUTTING_COLUMN, 30, 31, 32, 33, 34, 35})
        out.push_back({"drill_down_" + (column == JOB_NO_COLUMN ? std::string("Job_No")
                                                                 : status_caption(column).toStdString()),
                       {}, [column] {
                           return drill_down(column);
                       }});
    for (Opening& o : out)
        for (char& c : o.name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
    return out;
}

// The screens whose Show closes them on the sweep's company, with the reason:
// the cut-text check passes over them, and over no other.
const std::map<std::string, QString> CLOSES_ON_SHOW = {
};

class FitSweep : public ErpTest, public ::testing::WithParamInterface<Opening> {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        // A company in use: a buyer's order with a job card that has gone
        // through every stage the dashboard opens a screen for.
        insert_company_in_use(JOB);
        // A store (supplier group 1): the goods issue lists its stores.
        db_insert("INSERT INTO supplier (name, type) VALUES ('Central Fabric Store', 1)");
        db_insert("INSERT INTO print_type (name) VALUES ('Rotary Screen Printing')");
        db_insert("INSERT INTO job_type (name) VALUES ('Embroidery')");
        for (const QString& stem : {"dye_po", "dye_rec", "print_po", "print_rec"}) {
            db_insert("INSERT INTO " + table_name(stem + "_master") +
                      " (tran_no, tran_date, party) VALUES (1, '01/04/2026', 'Sri Balaji Knitting Mills')");
            insert_item_line(stem + "_det", JOB);
            db_exec("UPDATE " + table_name(stem + "_det") + " SET tran_no = 1");
        }
        for (const QString& stem : {"pack", "inv"}) {
            db_insert("INSERT INTO " + table_name(stem + "_master") +
                      " (tran_no, tran_date, party) VALUES (1, '01/04/2026', 'Marks and Spencer')");
            insert_pieces(stem + "_det", JOB, 1440);
            db_exec("UPDATE " + table_name(stem + "_det") + " SET tran_no = 1");
        }
        for (const QString& stage : {"cutting", "stich", "job", "checking", "press", "packing"})
            insert_pieces(stage, JOB, 1440);
        db_insert("INSERT INTO cut_iss_master (tran_no, tran_date, party) VALUES (1, '01/04/2026', 'Cutter')");
        db_insert("INSERT INTO cut_iss_det (tran_no, track_code, item, qty) VALUES (1, ?, 'Cotton Twill', 9)",
                  {JOB});
        // Cloth issued for embroidery: the embroidery stage shows the job card, not closes.
        db_insert("INSERT INTO emb_iss_master (tran_no, tran_date, party) VALUES (1, '01/04/2026', 'Embroiderer')");
        db_insert("INSERT INTO emb_iss_det (tran_no, track_code, item, qty) VALUES (1, ?, 'Cotton Twill', 9)",
                  {JOB});
        insert_bom_line("TS-1000-CREW-NECK", JOB);
        insert_document(document_groups()["FIT"], JOB, "Approved");
        main_window();
        set_dialog_backend(&answer_all_);
    }

    void TearDown() override
    {
        set_dialog_backend(&dialogs);
        ErpTest::TearDown();
    }

    // The room a maximised window has on the desktop the tests run on.
    QSize room() const
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        EXPECT_EQ(screen->availableGeometry().size(), QSize(1366, 768));
        return screen->availableGeometry().size() - window_frame_allowance();
    }

    // Opens the screen as the user does.
    Screen* open_screen_of(const Opening& o)
    {
        if (o.menu_item.isEmpty())
            return o.open();
        run_menu(o.menu_item);
        return find_screen(find_menu_entry(o.menu_item)->screen);
    }

    screen_test::AnswerAll answer_all_;
};

TEST_P(FitSweep, FitsTheDesktopAndReadsCleanly)
{
    const Opening& o = GetParam();
    Screen* s = open_screen_of(o);
    ASSERT_NE(s, nullptr) << o.name << " opened no screen";
    ASSERT_TRUE(s->isVisible()) << o.name;
    const QStringList faults = width_faults_after_show(s, room()) + fit_faults(s, room());
    EXPECT_TRUE(faults.isEmpty()) << s->objectName().toStdString() << " (" << o.name << "):\n  "
                                  << faults.join("\n  ").toStdString();
    // Laid out on the desktop and filled as the user fills it, no text is cut.
    // A screen that closes on its Show is named in the table with its reason.
    QPointer<Screen> shown = s;
    press_show(s);
    const bool may_close = CLOSES_ON_SHOW.count(o.name) > 0;
    if (!shown) {
        EXPECT_TRUE(may_close) << o.name << ": Show closed the screen, and the sweep names no reason for it";
        return;
    }
    EXPECT_FALSE(may_close) << o.name << ": named as closing on Show, yet it stays open";
    s->resize(room());
    QApplication::processEvents();
    const QStringList cut = cut_text_faults(s);
    EXPECT_TRUE(cut.isEmpty()) << s->objectName().toStdString() << " (" << o.name << ") cuts text:\n  "
                               << cut.join("\n  ").toStdString();
}


// The access-key faults of the screen as it stands, the entry panels it shows
// only after Show included, each named with the state it was found in.
QStringList access_key_faults_in(QWidget* window, const QString& state)
{
    const QList<QFrame*> panels = panels_shown_later(window);
    for (QFrame* f : panels)
        f->show();
    QStringList faults;
    for (const QString& fault : access_key_faults(window))
        faults << state + ": " + fault;
    for (QFrame* f : panels)
        f->hide();
    return faults;
}

// Each Alt key of a screen presses one control in every state the user
// brings it to: no two shown controls share an access key as it opens, after
// its Show and after its Add (where it has them), the entry panels shown
// after Show included.
TEST_P(FitSweep, AccessKeysAreUnique)
{
    Screen* s = open_screen_of(GetParam());
    ASSERT_NE(s, nullptr) << GetParam().name << " opened no screen";
    QPointer<Screen> shown = s;
    QStringList faults = access_key_faults_in(s, "as it opens");
    for (const QString& caption : {QString("Show"), QString("Add")}) {
        for (QAbstractButton* b : s->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(s) && b->isEnabled() && shown_with_access_key(b->text()).trimmed() == caption) {
                click(b);
                QApplication::processEvents();
                break;
            }
        if (!shown)
            return;  // the fit test names the screens Show closes
        faults << access_key_faults_in(s, "after " + caption);
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << s->objectName().toStdString() << " (" << GetParam().name << "):\n  "
                                  << faults.join("\n  ").toStdString();
}

// Every editable list of a master's entries is declared one; reached by
// Enter, Tab or a click, typing replaces its text; text that is no entry
// is refused by Add and Save, naming the list, and nothing is stored.
TEST_P(FitSweep, MasterListsStoreOnlyTheirEntries)
{
    Screen* s = open_screen_of(GetParam());
    ASSERT_NE(s, nullptr) << GetParam().name << " opened no screen";
    RecordAll dialogs;
    set_dialog_backend(&dialogs);
    const QStringList faults = master_list_faults(s, dialogs);
    set_dialog_backend(&answer_all_);
    EXPECT_TRUE(faults.isEmpty()) << s->objectName().toStdString() << " (" << GetParam().name << "):\n  "
                                  << faults.join("\n  ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Menu, FitSweep, ::testing::ValuesIn(menu_openings()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Openers, FitSweep, ::testing::ValuesIn(code_openings()),
                         [](const auto& info) { return info.param.name; });

// The menu shows each caption as meant: "&&" one "&", and an "&" meant as text
// never underlines the blank after it.
TEST_F(ErpTest, MenuCaptionsShowTheirAmpersands)
{
    mainframe* m = main_window();
    QStringList faults;
    for (QAction* a : m->menuBar()->actions())
        if (ampersand_taken_as_access_key(a->text()))
            faults << a->objectName() + ": \"" + a->text() + "\"";
    for (QMenu* menu : m->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (ampersand_taken_as_access_key(a->text()))
                faults << a->objectName() + ": \"" + a->text() + "\"";
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    const MenuEntry* cutting = find_menu_entry("mnucutiss");
    ASSERT_NE(cutting, nullptr);
    EXPECT_EQ(shown_with_access_key(m->menu_action("mnucutiss")->text()), "Cutting Issue(Fabric & Trims)");
}

} // namespace

namespace {

// A message a screen raises while a drill-down opens it opens over that
// screen, not behind it over the dashboard that was active a moment before.
TEST_F(ErpTest, AMessageOfADrillDownOpensOverTheScreenThatRaisedIt)
{
    const int buyer = insert_buyer("Zen Retail");
    insert_order(1, "Zen Retail", buyer, "PO-7");
    insert_line(1, "ST-7", JOB, {10, 10});
    // Printing ordered for the job card and nothing received: the pending
    // report tells so as it opens.
    db_insert("INSERT INTO print_po_master (tran_no, tran_date, party) VALUES (1, '01/04/2026', 'Anand Prints')");
    insert_item_line("print_po_det", JOB);
    db_exec("UPDATE print_po_det SET tran_no = 1");
    main_window();
    dialogs.expect_message("Pending Reports", "No Record found");
    Screen* s = drill_down(27, "Zen Retail");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->objectName(), "pend_regi");
    dialogs.verify();
    ASSERT_FALSE(dialogs.seen().empty());
    EXPECT_EQ(dialogs.seen().back().window, "pend_regi");
}

} // namespace
