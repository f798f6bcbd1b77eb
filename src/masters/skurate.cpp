#include "masters/skurate.h"

#include "core/kit/inputs.h"
#include "core/kit/form_builder.h"
#include "core/kit/guarded.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/app/globals.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/data/paths.h"
#include "core/app/pictures.h"
#include "masters/style_lists.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLineEdit* make_box(const QString& name, QWidget* parent, bool enabled = true)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEnabled(enabled);
    return e;
}

// A disabled combo box without a list that only shows a name of the picked style.
ItemCombo* make_shown_name(const QString& name, QWidget* parent)
{
    auto* c = new ItemCombo(ItemCombo::Mode::Typing, parent);
    c->setObjectName(name);
    c->setEnabled(false);
    c->setMinimumWidth(200);
    return c;
}

const char* const SAVE_CAPTION = "           &Save";

} // namespace

skurate::skurate() : Screen("skurate")
{
    setWindowTitle("Sku wise Production Rate");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    main_frame = new QFrame(this);
    main_frame->setObjectName("main_frame");
    Frame1 = new QFrame(main_frame);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);

    my_name = make_box("my_name", Frame1, false);
    desc = make_box("desc", Frame1, false);
    cmb_buyer = make_shown_name("cmb_buyer", Frame1);
    cmb_brand = make_shown_name("cmb_brand", Frame1);
    cmb_color = make_shown_name("cmb_color", Frame1);
    cmb_categ = make_shown_name("cmb_categ", Frame1);
    track_code = make_box("track_code", Frame1, false);
    cut_rate = make_box("cut_rate", Frame1);
    st_Rate = make_box("st_Rate", Frame1);
    pr_rate = make_box("pr_rate", Frame1);
    pk_rate = make_box("pk_rate", Frame1);
    Image1 = make_picture_box(Frame1);
    Label12 = new QLabel("Sort By", Frame1);
    Label12->setObjectName("Label12");
    cmb_sort = new ItemCombo(ItemCombo::Mode::Typing, Frame1);
    cmb_sort->setObjectName("cmb_sort");
    Command1 = new QPushButton(SAVE_CAPTION, Frame1);
    Command1->setObjectName("Command1");
    Command1->setIcon(standard_icon(this, QStyle::SP_DialogSaveButton));
    Command2 = new QPushButton("        E&xit", Frame1);
    Command2->setObjectName("Command2");
    Command2->setIcon(standard_icon(this, QStyle::SP_DialogCloseButton));
    Command3 = new QPushButton("Refresh", this);
    Command3->setObjectName("Command3");

    auto* fields = new QGridLayout;
    FormBuilder form(fields);
    form.add("Sku/Style Name", my_name);
    form.add("Description", desc);
    form.add("Buyer", cmb_buyer);
    form.add("Brand", cmb_brand);
    form.add("Color", cmb_color);
    form.add("Category", cmb_categ);
    form.add("Production Tracking (Job Order No)", track_code);
    form.add("Cutting Rate", cut_rate, 1);
    form.add("Stiching Rate", st_Rate, 1);
    form.add("Press Rate", pr_rate, 1);
    form.add("Packing Rate", pk_rate, 1);
    auto* sort = new QHBoxLayout;
    sort->addWidget(Label12);
    sort->addWidget(cmb_sort);
    sort->addStretch(1);
    fields->addLayout(sort, form.rows(1), 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    fields->addLayout(buttons, form.rows(1) + 1, 2, 1, 2);
    auto* frame = new QHBoxLayout(Frame1);
    frame->addLayout(fields);
    frame->addWidget(Image1, 0, Qt::AlignTop);

    auto* main = new QVBoxLayout(main_frame);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(Frame1);

    g = new Grid(this);
    g->setObjectName("g");

    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(main_frame);
    centred->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(centred);
    outer->addWidget(Command3, 0, Qt::AlignLeft);
    outer->addWidget(g, 1);

    connect(Command3, &QPushButton::clicked, this, guarded([this] { fill_rate_grid(); }));
    declare_number(cut_rate, NumberKind::Rate, "Cutting Rate", "sku.cut_rate", {Command1});
    declare_number(st_Rate, NumberKind::Rate, "Stiching Rate", "sku.st_rate", {Command1});
    declare_number(pr_rate, NumberKind::Rate, "Press Rate", "sku.pr_rate", {Command1});
    declare_number(pk_rate, NumberKind::Rate, "Packing Rate", "sku.pk_rate", {Command1});
    // The picked style's own values, shown and never stored here; the order of the list.
    for (QWidget* w : std::initializer_list<QWidget*>{my_name, desc, cmb_buyer, cmb_brand, cmb_color, cmb_categ,
                                                      track_code, cmb_sort})
        declare_filter(w);
    connect(Command1, &QPushButton::clicked, this, guarded([this] { update_style_rates(); }));
    connect(Command2, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(g, &Grid::double_clicked_row, this, [this](int row) { run_guarded([&] { pick_style(row); }); });
    connect(g, &Grid::enter_pressed, this, [this](int row) { run_guarded([&] { pick_style(row); }); });
}

bool skurate::load()
{
    fill_style_sort_list(cmb_sort);
    fill_rate_grid();
    return true;
}

void skurate::fill_rate_grid()
{
    // Every style, kept as the server sent them: the grid turns into text the
    // values of the rows it shows.
    auto rows = std::make_shared<const RowSet>(db_rows("SELECT id, name, categ, buyer, brand, cut_rate, st_rate, pr_rate, "
                                          "pk_rate, track_code, color FROM sku" +
                                          style_sort_order(cmb_sort)));
    constexpr int KEEP = GridColumn::KEEP_WIDTH;
    // the styles and two empty rows; one empty row when there is no style
    fill_grid_streamed(g,
              {{"Sno", 800, {}, CellFormat::Serial}, {"ID", 0, "id"}, {"Style No", 2500, "name"},
               {"Category", 2500, "categ"}, {"Buyer", 2500, "buyer"}, {"Brand", KEEP, "brand"},
               {"Desc", KEEP}, {"Cuting Rate", KEEP, "cut_rate", CellFormat::Number},
               {"Stich Rate", KEEP, "st_rate", CellFormat::Number},
               {"Press Rate", KEEP, "pr_rate", CellFormat::Number},
               {"Pack Rate", KEEP, "pk_rate", CellFormat::Number}, {"job Card", KEEP, "track_code"},
               {"", KEEP, "color"}, {""}},
              rows, {.empty_rows = 2, .empty_rows_when_none = 1});
}

void skurate::pick_style(int row)
{
    const int id = g->id_at(row);
    if (id == 0)
        return;  // one of the empty rows at the end
    edit_mode_ = true;
    picked_id_ = id;
    my_name->setText(g->text(row, 2));
    cmb_categ->setEditText(g->text(row, 3));
    cmb_buyer->setEditText(g->text(row, 4));
    cmb_brand->setEditText(g->text(row, 5));
    cmb_color->setEditText(g->text(row, 12));
    track_code->setText(g->text(row, 11));
    cut_rate->setText(g->text(row, 7));
    st_Rate->setText(g->text(row, 8));
    pr_rate->setText(g->text(row, 9));
    pk_rate->setText(g->text(row, 10));
    // The picture named like the colour; a colour name can only name a file
    // inside the piece-rate picture folder.
    g_image_dir = g_rate_image_dir;
    show_picture_if_present(Image1, file_in_folder(g_image_dir, g->text(row, 12)));
    Command1->setText("&Update");
}

void skurate::update_style_rates()
{
    if (numbers_refused(Command1) || !edit_mode_)
        return;  // no style picked: this screen creates no styles
    const int changed =
        db_exec("UPDATE sku SET cut_rate = ?, st_rate = ?, pr_rate = ?, pk_rate = ? WHERE id = ?",
                {stored_number(cut_rate), stored_number(st_Rate), stored_number(pr_rate), stored_number(pk_rate),
                 picked_id_});
    if (changed == 0)
        message_box("Entry no longer exists", "Update Failed", Icon::Information);
    else
        message_box("Updated", "Update Confirmation", Icon::Information);
    fill_rate_grid();
    leave_picked_mode();
}

void skurate::leave_picked_mode()
{
    Command1->setText("&Save");  // after an update the caption loses its blanks
    picked_id_ = 0;
    edit_mode_ = false;
    // The names and the picture stay until the next pick.
    for (QLineEdit* box : {my_name, desc, track_code, cut_rate, st_Rate, pr_rate, pk_rate})
        box->clear();
}
