/*
 * Shows each style's piece rates and stores the four rates of one picked style. The constructor
 * sets disabled boxes for the style's own values beside four rate boxes, ties the rates to Save,
 * and adds Enter on the grid as a second way to pick. A pick ends in show_style, which fills the
 * boxes from the grid's record. Save then runs update_style_rates, which writes over the picked
 * style only, checked against the stamp taken at the pick, and clears the boxes once the update is
 * done.
 */
#include "masters/skurate.h"

#include "core/kit/inputs.h"
#include "core/kit/form_builder.h"
#include "core/kit/guarded.h"
#include "core/app/globals.h"
#include "core/data/doc_save.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/data/paths.h"
#include "core/app/pictures.h"
#include "masters/style_store.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A box that only shows a value of the picked style.
Field* shown_box(const QString& name, QWidget* parent)
{
    // Disabled, so the value can only be read; declare_filter wraps the box as a Field, whose
    // address the screen keeps.
    QLineEdit* e = make_text_box(name, 0, 0, parent);
    e->setEnabled(false);
    return &declare_filter(e);
}

// A disabled combo box without a list that only shows a name of the picked style.
Field* shown_name(const QString& name, QWidget* parent)
{
    // Typing mode with no items: the combo holds only the edit text that show_style sets and
    // clear_style empties.
    auto* c = named(new ItemCombo(ItemCombo::Mode::Typing, parent), name);
    c->setEnabled(false);
    c->setMinimumWidth(200);
    return &declare_filter(c);
}

} // namespace

skurate::skurate() : StyleScreen("skurate", "Sku wise Production Rate", "           &Save")
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    name_ = shown_box("my_name", entry_panel);
    description_ = shown_box("desc", entry_panel);
    buyer_ = shown_name("cmb_buyer", entry_panel);
    brand_ = shown_name("cmb_brand", entry_panel);
    color_ = shown_name("cmb_color", entry_panel);
    category_ = shown_name("cmb_categ", entry_panel);
    job_card_ = shown_box("track_code", entry_panel);
    // Plain text boxes at first; declare_number below makes them Rate numbers after the form and
    // tab chain have placed them.
    auto* cutting_rate = make_text_box("cut_rate", 0, 0, entry_panel);
    auto* stitching_rate = make_text_box("st_Rate", 0, 0, entry_panel);
    auto* pressing_rate = make_text_box("pr_rate", 0, 0, entry_panel);
    auto* packing_rate = make_text_box("pk_rate", 0, 0, entry_panel);

    auto* fields = new QWidget(entry_panel);
    FormBuilder form(fields);
    form.add("Sku/Style Name", name_->box());
    form.add("Description", description_->box());
    form.add("Buyer", buyer_->box());
    form.add("Brand", brand_->box());
    form.add("Color", color_->box());
    form.add("Category", category_->box());
    form.add("Production Tracking (Job Order No)", job_card_->box());
    form.add("Cutting Rate", cutting_rate, 1);
    form.add("Stiching Rate", stitching_rate, 1);
    form.add("Press Rate", pressing_rate, 1);
    form.add("Packing Rate", packing_rate, 1);
    auto* sort = new QHBoxLayout;
    sort->addWidget(sort_label);
    sort->addWidget(sort_->box());
    sort->addStretch(1);
    form.add_row_layout(sort, 1);
    form.add_row_layout(button_bar({save_button, exit_button}, BarSide::Left), 1);
    auto* frame = new QHBoxLayout(entry_panel);
    frame->addWidget(fields);
    frame->addWidget(picture, 0, Qt::AlignTop);

    auto* main = new QVBoxLayout(main_frame);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(entry_panel);
    place_screen(refresh_button);
    chain_tabs({name_->box(), description_->box(), buyer_->box(), brand_->box(), color_->box(), category_->box(),
                job_card_->box(), cutting_rate, stitching_rate, pressing_rate, packing_rate, sort_->box(), save_button,
                exit_button, refresh_button, style_grid});

    // Each rate is declared with its sku column and Save, so numbers_refused(save_button) checks
    // them and stored_columns(save_button, "sku") gathers them as the values update_style_rates
    // writes.
    cutting_rate_ = &declare_number(cutting_rate, NumberKind::Rate, "Cutting Rate", "sku.cut_rate", {save_button});
    stitching_rate_ = &declare_number(stitching_rate, NumberKind::Rate, "Stiching Rate", "sku.st_rate", {save_button});
    pressing_rate_ = &declare_number(pressing_rate, NumberKind::Rate, "Press Rate", "sku.pr_rate", {save_button});
    packing_rate_ = &declare_number(packing_rate, NumberKind::Rate, "Packing Rate", "sku.pk_rate", {save_button});
    connect(save_button, &QPushButton::clicked, this, guarded([this] { update_style_rates(); }));
    // Enter picks a row just as StyleScreen's double-click does, through pick under run_guarded.
    connect(style_grid, &Grid::enter_pressed, this, [this](int row) { run_guarded([&] { pick(row); }); });
}

// Columns without a source (Sno, Desc and the last one) are not read, so eleven columns are read:
// id, name, categ, buyer, brand, the four rates, track_code and color. ID has width 0, and the
// unnamed column holds the colour.
void skurate::fill_rate_grid()
{
    constexpr int KEEP = GridColumn::KEEP_WIDTH;
    fill_styles({{"Sno", 800, {}, CellFormat::Serial}, {"ID", 0, "id"}, {"Style No", 2500, "name"},
                 {"Category", 2500, "categ"}, {"Buyer", 2500, "buyer"}, {"Brand", KEEP, "brand"},
                 {"Desc", KEEP}, {"Cuting Rate", KEEP, "cut_rate", CellFormat::Rate},
                 {"Stich Rate", KEEP, "st_rate", CellFormat::Rate},
                 {"Press Rate", KEEP, "pr_rate", CellFormat::Rate},
                 {"Pack Rate", KEEP, "pk_rate", CellFormat::Rate}, {"job Card", KEEP, "track_code"},
                 {"", KEEP, "color"}, {""}});
}

void skurate::show_style(const Row& style)
{
    // The name and job card go into boxes as text, and the four names into the combos' edit text,
    // since the combos have no list to pick from.
    name_->set_text(style.text("name"));
    for (auto [field, column] : {std::pair{category_, "categ"}, {buyer_, "buyer"}, {brand_, "brand"},
                                 {color_, "color"}})
        field->list()->setEditText(style.text(column));
    job_card_->set_text(style.text("track_code"));
    cutting_rate_->set_number(style.decimal("cut_rate"));
    stitching_rate_->set_number(style.decimal("st_rate"));
    pressing_rate_->set_number(style.decimal("pr_rate"));
    packing_rate_->set_number(style.decimal("pk_rate"));
    // The picture named like the colour; a colour name can only name a file
    // inside the piece-rate picture folder.
    g_image_dir = g_rate_image_dir;
    show_picture_if_present(picture, g_image_dir, style.text("color"));
}

void skurate::update_style_rates()
{
    if (numbers_refused(save_button) || picked_id() <= 0)
        return;  // no style picked: this screen creates no styles
    bool written = false;
    try {
        // The update is checked against the stamp of the pick. If another workstation changed the
        // style meanwhile, RecordChanged is thrown: tell_changed reports it, refills the list and
        // unpicks, and the boxes keep what they showed.
        written = write_style_rates(picked_id(), stored_columns(save_button, "sku"), picked_stamp());
    } catch (const RecordChanged& e) {
        tell_changed(e);
        return;
    }
    // written is false when no row matched because the style is gone; end_update tells which case
    // happened, and the boxes are cleared either way.
    end_update(written);
    clear_style();
}

void skurate::clear_style()
{
    // Cleared the way show_style filled them: Fields through clear, the names by emptying their
    // edit text.
    for (Field* f : {name_, description_, job_card_, cutting_rate_, stitching_rate_, pressing_rate_, packing_rate_})
        f->clear();
    for (Field* name : {category_, buyer_, brand_, color_})
        name->list()->setEditText({});
    picture->clear();
}
