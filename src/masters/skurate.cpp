#include "masters/skurate.h"

#include "core/kit/inputs.h"
#include "core/kit/form_builder.h"
#include "core/kit/guarded.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/app/globals.h"
#include "core/data/doc_save.h"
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

// Where the grid shows each column of a style.
constexpr int NAME_COL = 2;
constexpr int CATEGORY_COL = 3;
constexpr int BUYER_COL = 4;
constexpr int BRAND_COL = 5;
constexpr int CUT_RATE_COL = 7;
constexpr int STITCH_RATE_COL = 8;
constexpr int PRESS_RATE_COL = 9;
constexpr int PACK_RATE_COL = 10;
constexpr int JOB_CARD_COL = 11;
constexpr int COLOR_COL = 12;

} // namespace

skurate::skurate() : Screen("skurate")
{
    setWindowTitle("Sku wise Production Rate");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    const StyleFrames frames = make_style_frames(this);
    main_frame = frames.main_frame;
    entry_panel = frames.entry_panel;

    my_name = make_box("my_name", entry_panel, false);
    desc = make_box("desc", entry_panel, false);
    cmb_buyer = make_shown_name("cmb_buyer", entry_panel);
    cmb_brand = make_shown_name("cmb_brand", entry_panel);
    cmb_color = make_shown_name("cmb_color", entry_panel);
    cmb_categ = make_shown_name("cmb_categ", entry_panel);
    track_code = make_box("track_code", entry_panel, false);
    cut_rate = make_box("cut_rate", entry_panel);
    st_Rate = make_box("st_Rate", entry_panel);
    pr_rate = make_box("pr_rate", entry_panel);
    pk_rate = make_box("pk_rate", entry_panel);
    picture = make_picture_box(entry_panel);
    sort_label = make_label("Label12", "Sort By", entry_panel);
    cmb_sort = named(new ItemCombo(ItemCombo::Mode::Typing, entry_panel), "cmb_sort");
    save_button = picture_button("Command1", SAVE_CAPTION, entry_panel, QStyle::SP_DialogSaveButton);
    exit_button = picture_button("Command2", "        E&xit", entry_panel, QStyle::SP_DialogCloseButton);
    refresh_button = make_button("Command3", "Refresh", this);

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
    sort->addWidget(sort_label);
    sort->addWidget(cmb_sort);
    sort->addStretch(1);
    fields->addLayout(sort, form.rows(1), 2, 1, 2);
    fields->addLayout(button_bar({save_button, exit_button}, BarSide::Left), form.rows(1) + 1, 2, 1, 2);
    auto* frame = new QHBoxLayout(entry_panel);
    frame->addLayout(fields);
    frame->addWidget(picture, 0, Qt::AlignTop);

    auto* main = new QVBoxLayout(main_frame);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(entry_panel);

    g = named(new Grid(this), "g");
    place_style_screen(this, main_frame, g, refresh_button);

    connect(refresh_button, &QPushButton::clicked, this, guarded([this] { fill_rate_grid(); }));
    declare_number(cut_rate, NumberKind::Rate, "Cutting Rate", "sku.cut_rate", {save_button});
    declare_number(st_Rate, NumberKind::Rate, "Stiching Rate", "sku.st_rate", {save_button});
    declare_number(pr_rate, NumberKind::Rate, "Press Rate", "sku.pr_rate", {save_button});
    declare_number(pk_rate, NumberKind::Rate, "Packing Rate", "sku.pk_rate", {save_button});
    // The picked style's own values, shown and never stored here; the order of the list.
    for (QWidget* w : std::initializer_list<QWidget*>{my_name, desc, cmb_buyer, cmb_brand, cmb_color, cmb_categ,
                                                      track_code, cmb_sort})
        declare_filter(w);
    connect(save_button, &QPushButton::clicked, this, guarded([this] { update_style_rates(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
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
    constexpr int KEEP = GridColumn::KEEP_WIDTH;
    fill_style_grid(g,
                    {{"Sno", 800, {}, CellFormat::Serial}, {"ID", 0, "id"}, {"Style No", 2500, "name"},
                     {"Category", 2500, "categ"}, {"Buyer", 2500, "buyer"}, {"Brand", KEEP, "brand"},
                     {"Desc", KEEP}, {"Cuting Rate", KEEP, "cut_rate", CellFormat::Number},
                     {"Stich Rate", KEEP, "st_rate", CellFormat::Number},
                     {"Press Rate", KEEP, "pr_rate", CellFormat::Number},
                     {"Pack Rate", KEEP, "pk_rate", CellFormat::Number}, {"job Card", KEEP, "track_code"},
                     {"", KEEP, "color"}, {""}},
                    cmb_sort);
}

void skurate::pick_style(int row)
{
    const int id = g->id_at(row);
    if (id == 0)
        return;  // one of the empty rows at the end
    picked_id_ = id;
    my_name->setText(g->text(row, NAME_COL));
    cmb_categ->setEditText(g->text(row, CATEGORY_COL));
    cmb_buyer->setEditText(g->text(row, BUYER_COL));
    cmb_brand->setEditText(g->text(row, BRAND_COL));
    cmb_color->setEditText(g->text(row, COLOR_COL));
    track_code->setText(g->text(row, JOB_CARD_COL));
    cut_rate->setText(g->figure(row, CUT_RATE_COL).text());
    st_Rate->setText(g->figure(row, STITCH_RATE_COL).text());
    pr_rate->setText(g->figure(row, PRESS_RATE_COL).text());
    pk_rate->setText(g->figure(row, PACK_RATE_COL).text());
    // The picture named like the colour; a colour name can only name a file
    // inside the piece-rate picture folder.
    g_image_dir = g_rate_image_dir;
    show_picture_if_present(picture, file_in_folder(g_image_dir, g->text(row, COLOR_COL)));
    save_button->setText("&Update");
}

void skurate::update_style_rates()
{
    if (numbers_refused(save_button) || picked_id_ <= 0)
        return;  // no style picked: this screen creates no styles
    const int changed = update_row("sku", picked_id_, stored_columns(save_button, "sku"));
    if (changed == 0)
        message_box("Entry no longer exists", "Update Failed", Icon::Information);
    else
        message_box("Updated", "Update Confirmation", Icon::Information);
    fill_rate_grid();
    leave_picked_mode();
}

void skurate::leave_picked_mode()
{
    save_button->setText("&Save");  // after an update the caption loses its blanks
    picked_id_ = 0;
    // No style is picked any more: none of its values stays on screen.
    for (QLineEdit* box : {my_name, desc, track_code, cut_rate, st_Rate, pr_rate, pk_rate})
        box->clear();
    for (ItemCombo* name : {cmb_categ, cmb_buyer, cmb_brand, cmb_color})
        name->setEditText({});
    picture->clear();
}
