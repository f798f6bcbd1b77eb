// The kit's declared inputs: every editable box and list of a window is
// declared once (number, text, date, master list, fixed list, filter), the
// kit lists those that are not, and a box is held to the column it is stored
// in: no more decimals, range or characters than the column keeps.

#include "core/app/startup.h"
#include "core/data/db.h"
#include "core/kit/columns.h"
#include "core/kit/date_box.h"
#include "core/kit/fields.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "support/failure_text.h"
#include "support/harness.h"
#include "support/kit_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace {

// Fixture whose boxes are held to the scratch table kit_shape; one Save button stands in for any
// button that stores declared boxes, and saves counts only the clicks it lets through.
class InputKit : public KitWindowTest {
protected:
    void SetUp() override
    {
        KitWindowTest::SetUp();
        // The columns cover each shape the tests check: DECIMAL with 4 and with 2 decimals, INT,
        // SMALLINT, unsigned TINYINT, DOUBLE, VARCHAR(10) and TEXT; IF NOT EXISTS keeps a table
        // that is already there.
        db_exec("CREATE TABLE IF NOT EXISTS kit_shape (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                "qty DECIMAL(12,4) NOT NULL DEFAULT 0, net DECIMAL(20,2) NOT NULL DEFAULT 0, "
                "pieces INT NOT NULL DEFAULT 0, small SMALLINT NOT NULL DEFAULT 0, "
                "tiny TINYINT UNSIGNED NOT NULL DEFAULT 0, ratio DOUBLE NOT NULL DEFAULT 0, "
                "remark VARCHAR(10) NOT NULL DEFAULT '', note TEXT NOT NULL) ENGINE=InnoDB");
        // Called after the table exists, so the shapes looked up later are read from kit_shape as
        // created here.
        forget_column_shapes();
        save = put(new QPushButton("Save"), "cmdSave");
        // A click counts as a save only when numbers_refused lets it pass; tests read saves before
        // and after a click to tell a refused store from a taken one.
        QObject::connect(save, &QPushButton::clicked, [this] {
            if (!numbers_refused(save))
                ++saves;
        });
    }

    // The one storing button that the declarations below name in their button lists.
    QPushButton* save = nullptr;
    int saves = 0;
};

TEST_F(InputKit, SessionRunsInStrictMode)
{
    // Strict mode makes the server refuse an over-long or out-of-range value instead of cutting or
    // clamping it with a warning; the server refusal test depends on that.
    const QString mode = db_value("SELECT @@SESSION.sql_mode").toString();
    EXPECT_TRUE(mode.contains("STRICT_ALL_TABLES")) << mode.toStdString();
    EXPECT_TRUE(mode.contains("STRICT_TRANS_TABLES")) << mode.toStdString();
}

TEST_F(InputKit, ColumnShapesComeFromTheSchema)
{
    // The lookup ignores letter case ("KIT_SHAPE.Qty" finds kit_shape.qty). DECIMAL(12,4) leaves 8
    // digits before the point, so the bounds are ±99999999.9999.
    const ColumnShape qty = column_shape("KIT_SHAPE.Qty");
    EXPECT_TRUE(qty.known);
    EXPECT_TRUE(qty.number);
    EXPECT_EQ(qty.scale, 4);
    EXPECT_EQ(qty.max_text, "99999999.9999");
    EXPECT_EQ(qty.min_text, "-99999999.9999");
    // Integer bounds follow the type: unsigned TINYINT runs 0 to 255, and SMALLINT tops out at
    // 32767.
    EXPECT_EQ(column_shape("kit_shape.tiny").max_text, "255");
    EXPECT_EQ(column_shape("kit_shape.tiny").min_text, "0");
    EXPECT_EQ(column_shape("kit_shape.small").max_text, "32767");
    EXPECT_EQ(column_shape("kit_shape.remark").max_chars, 10);
    EXPECT_FALSE(column_shape("kit_shape.remark").number);
    // TEXT reports max_chars 0 and DOUBLE reports scale -1, meaning neither has a fixed length or
    // a fixed count of decimals.
    EXPECT_EQ(column_shape("kit_shape.note").max_chars, 0);
    EXPECT_EQ(column_shape("kit_shape.ratio").scale, -1);
    // An unknown column or table yields known false rather than an error.
    EXPECT_FALSE(column_shape("kit_shape.nothing").known);
    EXPECT_FALSE(column_shape("no_table.qty").known);
}

TEST_F(InputKit, NumberBoxRefusesWhatItsColumnCannotHoldNamingTheBox)
{
    struct Case {
        const char* column;
        const char* typed;
        const char* said;  // empty: taken
    };
    // Trailing zeros past the scale pass ("1000.1250000" has only 3 significant decimals), as do
    // group commas. A 20-digit value is reported as over the bound, not as unreadable. "2.0" is a
    // whole number for INT, and DOUBLE takes any decimals.
    const Case cases[] = {
        {"kit_shape.qty", "1000.125", ""},
        {"kit_shape.qty", "1000.1250000", ""},
        {"kit_shape.qty", "1000.12345", "Qty Received takes at most 4 decimals"},
        {"kit_shape.qty", "0.00001", "Qty Received takes at most 4 decimals"},
        {"kit_shape.qty", "99,999,999.9999", ""},
        {"kit_shape.qty", "100000000", "Qty Received cannot be more than 99999999.9999"},
        {"kit_shape.qty", "99999999999999999999", "Qty Received cannot be more than 99999999.9999"},
        {"kit_shape.qty", "-100000000", "Qty Received cannot be less than -99999999.9999"},
        {"kit_shape.net", "12.345", "Qty Received takes at most 2 decimals"},
        {"kit_shape.net", "12.30", ""},
        {"kit_shape.pieces", "2.5", "Qty Received must be a whole number"},
        {"kit_shape.pieces", "2.0", ""},
        {"kit_shape.pieces", "2147483647", ""},
        {"kit_shape.pieces", "2147483648", "Qty Received cannot be more than 2147483647"},
        {"kit_shape.small", "-32769", "Qty Received cannot be less than -32768"},
        {"kit_shape.tiny", "256", "Qty Received cannot be more than 255"},
        {"kit_shape.tiny", "-1", "Qty Received cannot be less than 0"},
        {"kit_shape.ratio", "0.0000001", ""},
    };
    // One box is declared again for each case, and each declaration holds it to that case's
    // column. The caption stays "Qty Received", so the messages for net, pieces and tiny still
    // name it.
    auto* box = put(new QLineEdit, "txt_qty");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " \"" + c.typed + "\"");
        // Negatives are allowed, so the lower bound comes from the column: -32768 for SMALLINT and
        // 0 for unsigned TINYINT.
        declare_number(box, NumberKind::Quantity, "Qty Received", c.column, {save}, Negative::Allowed);
        box->setText(c.typed);
        const int before = saves;
        if (QString(c.said).isEmpty()) {
            save->click();
            EXPECT_EQ(saves, before + 1);
        } else {
            // The expectation is set before the click because the message is shown during the
            // click.
            dialogs.expect_message("Invalid Qty Received", c.said);
            save->click();
            EXPECT_EQ(saves, before);
            // After a refusal the whole text is selected, so the next keys replace it.
            EXPECT_EQ(box->selectedText(), box->text());
        }
        // Verified in each pass so that a missing or extra message shows up under this case's
        // trace.
        dialogs.verify();
    }
}

// A text box takes any text whole, a limit of its own lifted (a paste is
// never cut); the button that stores it refuses more characters than the
// column holds, or than the limit its screen gave it, counted as stored (a
// line break at the end is not stored).
TEST_F(InputKit, TextBoxTakesTextWholeAndItsButtonRefusesMoreThanItsColumnHolds)
{
    auto* line = put(new QLineEdit, "txt_remark");
    // The box's own limit of 5 is below the column's 10, so the message quotes 5. All 14 typed
    // characters stay in the box because that limit is lifted.
    line->setMaxLength(5);
    declare_text(line, "kit_shape.remark", "Remark", {save});
    focus_on(line);
    type_text(line, "ABCDEFGHIJKLMN");
    EXPECT_EQ(line->text(), "ABCDEFGHIJKLMN");
    dialogs.expect_message("Invalid Remark", "Remark takes at most 5 characters");
    save->click();
    dialogs.verify();
    EXPECT_EQ(saves, 0);
    line->clear();

    // The typing list has no limit of its own, so the column's 10 applies and 11 characters are
    // refused.
    auto* list = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_remark");
    declare_text(list, "kit_shape.remark", "Remark List", {save});
    QCoreApplication::processEvents();
    list->setEditText("ABCDEFGHIJK");
    EXPECT_EQ(list->currentText(), "ABCDEFGHIJK");
    dialogs.expect_message("Invalid Remark List", "Remark List takes at most 10 characters");
    save->click();
    dialogs.verify();
    EXPECT_EQ(saves, 0);
    list->setEditText("");

    auto* many = put(new QPlainTextEdit, "txt_note");
    // Declared against remark, not note, so the multi-line box is held to 10 characters.
    declare_text(many, "kit_shape.remark", "Note", {save});
    QCoreApplication::processEvents();  // the window is shown: its new box shows now
    many->setPlainText("ABCDEFGHIJK");
    dialogs.expect_message("Invalid Note", "Note takes at most 10 characters");
    save->click();
    dialogs.verify();
    EXPECT_EQ(saves, 0);
    // These are 11 characters, but the final line break is not stored, so they count as 10 and
    // pass; the value drops the break.
    many->setPlainText("ABCDEFGHIJ\n");
    save->click();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(declared_field(many)->value().toString(), "ABCDEFGHIJ");
}

// A failing check of a box prints the box: a field by its caption, column
// and text, a widget (a focus check) by its class and name; a record read
// back prints its columns.
TEST_F(InputKit, AFailingCheckNamesTheBoxAndTheRecordItsColumns)
{
    auto* qty = put(new QLineEdit, "txt_qty");
    auto* rate = put(new QLineEdit, "txt_rate");
    declare_number(qty, NumberKind::Quantity, "Qty Received", "kit_shape.qty", {save});
    qty->setText("12.5");
    // The field prints its caption, column and text. A box never declared has a null field, which
    // prints "no field".
    EXPECT_EQ(testing::PrintToString(*declared_field(qty)), "Field \"Qty Received\" (kit_shape.qty) \"12.5\"");
    EXPECT_EQ(testing::PrintToString(declared_field(rate)), "no field");

    // The comparison fails on purpose; failure_text returns its message so the test can check how
    // the widgets are printed.
    const std::string focus = failure_text([&] { EXPECT_EQ(static_cast<QWidget*>(qty), rate); });
    EXPECT_NE(focus.find("Which is: QLineEdit \"txt_qty\""), std::string::npos) << focus;
    EXPECT_NE(focus.find("Which is: QLineEdit \"txt_rate\""), std::string::npos) << focus;

    db_exec("INSERT INTO kit_shape (qty, remark, note) VALUES (12.5, 'Rib', '')");
    const auto row = db_first("SELECT qty, remark FROM kit_shape");
    ASSERT_TRUE(row);
    // The value comes back with the column's 4 decimals, as the server stores it.
    EXPECT_EQ(testing::PrintToString(*row), "{qty \"12.5000\", remark \"Rib\"}");
}

TEST_F(InputKit, DateBoxRefusesADateNoCalendarHasAndLetsABlankPass)
{
    auto* date = put(new DateBox, "txt_comp");
    declare_date(date, "Completion Date", {save});
    // The date box refuses 31 February, 29 February in 2027 (not a leap year), month 13, and a
    // one-digit day or month, which breaks DD/MM/YYYY.
    for (const char* typed : {"31/02/2026", "29/02/2027", "12/13/2026", "1/2/2026"}) {
        SCOPED_TRACE(typed);
        date->setText(typed);
        dialogs.expect_message("Date not valid", "Invalid Completion Date in format DD/MM/YYYY");
        save->click();
        dialogs.verify();
    }
    EXPECT_EQ(saves, 0);
    date->setText("");
    save->click();
    // 2028 is a leap year; together with the blank this makes two saves.
    date->setText("29/02/2028");
    save->click();
    EXPECT_EQ(saves, 2);
}

TEST_F(InputKit, UndeclaredInputsAreListedAndPartsOfAnInputAreNot)
{
    auto* number = put(new QLineEdit, "txt_qty");
    auto* shown = put(new QLineEdit, "txt_total");
    // Read-only boxes are left out of the list, while the disabled txt_later is still listed.
    shown->setReadOnly(true);
    auto* text = put(new QLineEdit, "txt_remark");
    auto* master = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_buyer");
    auto* fixed = put(new QComboBox, "cmb_mode");
    auto* item = put(new ItemCombo, "cmb_item");
    auto* filter = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_find");
    auto* note = put(new QPlainTextEdit, "txt_note");
    auto* spin = put(new QSpinBox, "spn_copies");
    auto* date = put(new DateBox, "txt_date");
    auto* disabled = put(new QLineEdit, "txt_later");
    disabled->setEnabled(false);
    // The window is shown so that the date box's pop-up and calendar exist as child widgets when
    // the inputs are listed.
    window->show();
    date->show_calendar();  // its pop-up and calendar are parts of the date box
    date->hide_calendar();

    QStringList names;
    for (QWidget* w : undeclared_inputs(window.get()))
        names << w->objectName();
    names.sort();
    EXPECT_EQ(names, QStringList({"cmb_buyer", "cmb_find", "cmb_item", "cmb_mode", "spn_copies", "txt_date", "txt_later",
                                  "txt_note", "txt_qty", "txt_remark"}));

    declare_number(number, NumberKind::Quantity, "Qty", "kit_shape.qty", {save});
    declare_text(text, "kit_shape.remark", "Remark");
    // set_master declares the list itself as a master list captioned Buyer.
    master->set_master("Buyer");
    declare_fixed_list(fixed);
    declare_master(item);
    declare_filter(filter);
    declare_text(note, "kit_shape.note", "Note");
    // Any kind of input, spin box or disabled edit included, can be declared as a filter to take
    // it off the list.
    declare_filter(spin);
    declare_date(date, "Date");
    declare_filter(disabled);
    EXPECT_TRUE(undeclared_inputs(window.get()).isEmpty());
    EXPECT_EQ(declared_field(number)->role(), InputRole::Number);
    EXPECT_EQ(declared_field(master)->role(), InputRole::MasterList);
    EXPECT_EQ(declared_field(fixed)->role(), InputRole::FixedList);
    // declare_master gives the same role as set_master.
    EXPECT_EQ(declared_field(item)->role(), InputRole::MasterList);
    EXPECT_EQ(declared_field(date)->role(), InputRole::Date);
    EXPECT_EQ(declared_field(number)->column(), "kit_shape.qty");
    EXPECT_TRUE(declared_field(number)->column_given());
    auto* spread = put(new QLineEdit, "t_perc");
    declare_number(spread, NumberKind::Percentage, "Perc", {save});
    // The overload without a column and the one given an empty QString differ: only the second
    // counts as a column given.
    EXPECT_FALSE(declared_field(spread)->column_given()) << "declared without saying where it is stored";
    declare_number(spread, NumberKind::Percentage, "Perc", QString(), {save});
    EXPECT_TRUE(declared_field(spread)->column_given()) << "declared as stored nowhere";
    EXPECT_EQ(declared_field(text)->caption(), "Remark");
    EXPECT_EQ(declared_field(master)->caption(), "Buyer");
}

// Each declared input is one field of its window: its role, table and
// column, caption and the buttons that store it, and its value as the exact
// text a save binds; listed in the order the window holds the boxes. A box
// declared in a panel before the panel is placed is a field of the window it
// ends in; a box that goes takes its field with it.
TEST_F(InputKit, EachDeclaredInputIsAFieldOfItsWindow)
{
    auto* qty = put(new QLineEdit, "txt_qty");
    auto* remark = put(new QLineEdit, "txt_remark");
    auto* buyer = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_buyer");
    // net is declared while its panel is still outside the window, and joins the window's fields
    // once the panel is added to the layout.
    auto* panel = new QWidget;
    auto* net = new QLineEdit(panel);
    net->setObjectName("txt_net");
    auto* find = put(new QLineEdit, "txt_find");
    declare_number(qty, NumberKind::Quantity, "Qty", "kit_shape.qty", {save});
    declare_text(remark, "kit_shape.remark", "Remark", {save});
    buyer->set_master("Buyer");
    declare_number(net, NumberKind::Weight, "Net Wt", "kit_shape.net", {save});
    declare_filter(find);
    layout->addWidget(panel);

    QStringList listed;
    for (const Field* f : fields_of(window.get()))
        listed << QString("%1 %2 %3 [%4] %5")
                      .arg(f->box()->objectName())
                      .arg(int(f->role()))
                      .arg(f->column())
                      .arg(f->caption())
                      .arg(f->stored_by(save) ? "stored by Save" : "");
    // Fields follow the window's order of boxes, so txt_net comes last even though it was declared
    // before txt_find. Boxes not declared with Save show nothing in the last place.
    EXPECT_EQ(listed, (QStringList{QString("txt_qty %1 kit_shape.qty [Qty] stored by Save").arg(int(InputRole::Number)),
                                   QString("txt_remark %1 kit_shape.remark [Remark] stored by Save").arg(int(InputRole::Text)),
                                   QString("cmb_buyer %1  [Buyer] ").arg(int(InputRole::MasterList)),
                                   QString("txt_find %1  [] ").arg(int(InputRole::Filter)),
                                   QString("txt_net %1 kit_shape.net [Net Wt] stored by Save").arg(int(InputRole::Number))}));

    // Group commas in any grouping are dropped from the value, and blanks around a number are
    // trimmed. The 17 digits before the point fit the 18 that DECIMAL(20,2) allows.
    qty->setText("1,23,45,678.9012");
    net->setText(" 99999999999999999.99 ");
    remark->setText(" as typed ");
    EXPECT_EQ(declared_field(qty)->value(), "12345678.9012");
    EXPECT_EQ(declared_field(net)->value(), "99999999999999999.99");
    EXPECT_EQ(declared_field(remark)->value(), " as typed ") << "free text is stored as typed";
    EXPECT_EQ(declared_field(net)->kind(), ColumnKind::Number);
    save->click();
    EXPECT_EQ(saves, 1);
    // The values are bound exactly as the fields give them; reading them back unchanged shows the
    // field value is the text the column stores.
    db_exec("INSERT INTO kit_shape (qty, net, remark, note) VALUES (?, ?, ?, '')",
            {declared_field(qty)->value(), declared_field(net)->value(), declared_field(remark)->value()});
    const Row stored = *db_first("SELECT qty, net, remark FROM kit_shape");
    EXPECT_EQ(stored.text("qty"), "12345678.9012");
    EXPECT_EQ(stored.text("net"), "99999999999999999.99");

    delete net;
    // Deleting a box drops its field: 5 fields become 4, and the others keep their boxes.
    EXPECT_EQ(fields_of(window.get()).size(), 4);
    EXPECT_EQ(declared_field(qty)->box(), qty);
}

TEST_F(InputKit, WorkedOutFigureIsShownAsStored)
{
    // Rounding is to the column's scale, with halves away from zero: 1000.125 × 0.98 = 980.1225 →
    // 980.12; 2.675 → 2.68; -1.005 → -1.01. At 4 decimals 0.00004 becomes 0, INT turns 2.5 into 3,
    // and DOUBLE keeps every digit.
    const auto d = [](const char* text) { return Decimal::from_stored(text); };
    EXPECT_EQ(as_stored(d("1000.125") * d("0.98"), "kit_shape.net").text(), "980.12");
    EXPECT_EQ(as_stored(d("1000.125"), "kit_shape.net").text(), "1000.13");
    EXPECT_EQ(as_stored(d("2.675"), "kit_shape.net").text(), "2.68");
    EXPECT_EQ(as_stored(d("-1.005"), "kit_shape.net").text(), "-1.01");
    EXPECT_EQ(as_stored(d("0.00004"), "kit_shape.qty").text(), "0");
    EXPECT_EQ(as_stored(d("2.5"), "kit_shape.pieces").text(), "3");
    EXPECT_EQ(as_stored(d("12.345678"), "kit_shape.ratio").text(), "12.345678");
    // What the server stores from the same value.
    db_exec("INSERT INTO kit_shape (net, qty, note) VALUES (?, ?, '')", {"1000.125", "0.00004"});
    const Row r = *db_first("SELECT net, qty FROM kit_shape ORDER BY id DESC LIMIT 1");
    EXPECT_EQ(r.decimal("net"), as_stored(d("1000.125"), "kit_shape.net"));
    EXPECT_EQ(r.decimal("qty"), as_stored(d("0.00004"), "kit_shape.qty"));
}

TEST_F(InputKit, ServerRefusalNamesTheDeclaredBoxOfItsColumn)
{
    auto* remark = put(new QLineEdit, "txt_remark");
    declare_text(remark, "kit_shape.remark", "Remark");
    auto* qty = put(new QLineEdit, "txt_qty");
    declare_number(qty, NumberKind::Quantity, "Qty Received", "kit_shape.tiny", {save});
    window->show();
    // The window is made active so that focus can move to the box named in the message.
    QApplication::setActiveWindow(window.get());

    dialogs.expect_message("Invalid Remark", "Remark takes at most 10 characters");
    // run_guarded catches the failed statement and maps its column to the declared box. 16
    // characters exceed VARCHAR(10), and focus moves to that box.
    run_guarded([] { db_exec("INSERT INTO kit_shape (remark, note) VALUES (?, '')", {"ABCDEFGHIJKLMNOP"}); });
    dialogs.verify();
    EXPECT_EQ(QApplication::focusWidget(), remark);

    dialogs.expect_message("Invalid Qty Received", "Qty Received is too large to be stored");
    // 4000 is over TINYINT UNSIGNED's 255, reported as too large for the box bound to tiny.
    run_guarded([] { db_exec("INSERT INTO kit_shape (tiny, note) VALUES (?, '')", {"4000"}); });
    dialogs.verify();
    EXPECT_EQ(QApplication::focusWidget(), qty);

    // A column no box of the window is declared with is told as any failed
    // statement is, naming no box.
    dialogs.answer_any();
    const size_t seen = dialogs.seen().size();
    run_guarded([] { db_exec("INSERT INTO kit_shape (small, note) VALUES (?, '')", {"40000"}); });
    ASSERT_EQ(dialogs.seen().size(), seen + 1);
    EXPECT_FALSE(dialogs.seen().back().title.startsWith("Invalid")) << dialogs.seen().back().title.toStdString();
    // Strict mode refused all three inserts, so nothing was stored.
    EXPECT_EQ(db_value("SELECT COUNT(*) FROM kit_shape").toInt(), 0);
}

} // namespace

namespace {

// A list of fixed entries that takes typing takes only its entries: the
// button that stores it refuses any other text, naming the box; an entry in
// other blanks or letter case, and a blank list, pass.
TEST_F(InputKit, AFixedListTakesOnlyItsEntries)
{
    auto* mode = put(new ItemCombo(ItemCombo::Mode::Typing), "cmb_mode");
    auto* picked = put(new ItemCombo, "cmb_quality");
    for (const QString& entry : {"Issue", "Receive"})
        mode->add_item(entry);
    // This list takes no typing and is declared only to show that a non-editable list can hold
    // fixed entries too; the cases do not touch it.
    picked->add_item("OK");
    declare_fixed_list(mode, "Mode", {save});
    declare_fixed_list(picked, "Quality", {save});
    window->show();
    struct Case {
        QString typed;
        bool refused;
    };
    const Case cases[] = {
        {"Inward", true}, {"Rubbish", true}, {"R", true},     {"Issue Receive", true}, {"Issued", true},
        {"Issue", false}, {"receive", false}, {" ISSUE ", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        mode->setEditText(c.typed);
        const int before = saves;
        if (c.refused)
            dialogs.expect_message("Invalid Mode", "Mode is not in the list", Icon::Information);
        save->click();
        dialogs.verify();
        // A refused text adds no save; a taken one adds exactly one.
        EXPECT_EQ(saves, before + (c.refused ? 0 : 1));
    }
}

} // namespace
