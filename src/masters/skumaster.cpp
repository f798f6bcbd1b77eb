#include "masters/skumaster.h"

#include "core/kit/inputs.h"
#include "core/kit/form_builder.h"
#include "core/kit/guarded.h"
#include "core/kit/dialogs.h"
#include "core/print/excel.h"
#include "core/app/globals.h"
#include "core/kit/grid.h"
#include "core/kit/combo_fill.h"
#include "core/kit/grid_fill.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/kit/refusals.h"
#include "core/data/paths.h"
#include "core/app/pictures.h"
#include "masters/style_store.h"
#include "shared_store/master_lists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int PICTURE_NAME_LENGTH = 30;

ItemCombo* make_list(const QString& name, QWidget* parent)
{
    auto* c = new ItemCombo(ItemCombo::Mode::Typing, parent);
    c->setObjectName(name);
    c->setMinimumWidth(200);
    c->lineEdit()->setMaxLength(100);
    return c;
}

// Refills a list from its master's entries, keeping what the user chose or
// typed; false (after telling the user) when the master has no entry. A save
// reads the entry chosen again from `master`.
bool fill_list(const Field& list, const MasterSource& master, const Rows& entries, const QString& text,
               const QString& title)
{
    refill_keeping_choice(list, [&] {
        fill_combo(list, entries);
        list.list()->set_entry_source(master);
    });
    if (entries.empty()) {
        message_box(text, title, Icon::Information);
        return false;
    }
    return true;
}

// Shows a stored style's name in its list: its entry, else the name as
// stored (no entry of the master any more), which Update then refuses.
void show_stored(Field* list, const QString& stored)
{
    if (list->list()->select_text(stored))
        return;
    list->clear();
    list->list()->setEditText(stored.trimmed());
}

// The file name of a chosen picture as the style keeps it in the picture
// folder: its base name, cut to 30 characters (whole letters) with its
// extension kept.
QString picture_name(const QString& chosen)
{
    return cut_file_name(chosen, PICTURE_NAME_LENGTH);
}

// Copies the picture chosen at `from` (read as the system gives the path) to
// the file `target`. The folder is shared by every
// company on the workstation and by every style that names a picture file,
// so a file already there is never replaced: the same picture there is taken
// as it is, another one is refused. False with the reason when it cannot be done.
bool copy_picture(const QString& from, const QString& target, QString* error)
{
    if (target.isEmpty() || g_style_image_dir.trimmed().isEmpty()) {
        *error = "no style picture folder is set";
        return false;
    }
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir(folder).exists()) {
        *error = "the folder " + folder + " does not exist";
        return false;
    }
    const std::optional<QByteArray> read = read_chosen_file(from, error);
    if (!read)
        return false;
    const QByteArray& data = *read;
    // The folder is shared: a link planted under the picture's name would
    // send the copy elsewhere. A link there is refused; the copy is written
    // beside its place and takes the name only while no entry has it, so it
    // never follows a link planted meanwhile.
    const QFileInfo place(target);
    if (place.isSymLink()) {
        *error = target + " is a link, not a picture of the folder; nothing was copied";
        return false;
    }
    if (place.isDir()) {
        *error = target + ": Filename refers to a directory";
        return false;
    }
    const auto taken = [&] {
        *error = target + " already holds another picture, which other styles may show; nothing was copied. "
                          "Rename the picture file and choose it again";
        return false;
    };
    if (place.exists()) {
        QFile there(target);
        if (there.open(QIODevice::ReadOnly) && there.readAll() == data)
            return true;
        return taken();
    }
    QTemporaryFile copy(folder + "/.picture-XXXXXX");
    if (!copy.open() || copy.write(data) != data.size() || !copy.flush()) {
        *error = target + ": " + copy.errorString();
        return false;
    }
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    // Taken only while the name is free: a file (or link) put there meanwhile stays.
    const QByteArray written = QFile::encodeName(copy.fileName());
    const QByteArray name = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, written.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0) {
        copy.setAutoRemove(false);
        return true;
    }
    // A file system without the exclusive rename: a second name, made only
    // where there is none (the temporary name goes with `copy`).
    int why = errno;
    if ((why == EINVAL || why == ENOSYS) && ::link(written.constData(), name.constData()) == 0)
        return true;
    if (why == EINVAL || why == ENOSYS)
        why = errno;
    if (why == EEXIST)
        return taken();
    *error = target + ": " + QString::fromLocal8Bit(std::strerror(why));
    return false;
}

} // namespace

skumaster::skumaster() : StyleScreen("skumaster", "Sku Code", "           &Save")
{
    auto* name = make_text_box("my_name", 100, 0, entry_panel);
    auto* category = make_list("cmb_categ", entry_panel);
    auto* buyer = make_list("cmb_buyer", entry_panel);
    auto* brand = make_list("cmb_brand", entry_panel);
    auto* description = make_text_box("desc", 255, 0, entry_panel);
    auto* color = make_list("cmb_color", entry_panel);
    auto* party_code = make_text_box("pcode", 100, 0, entry_panel);
    auto* ean_code = make_text_box("eancode", 100, 0, entry_panel);
    auto* hsn_code = make_text_box("hsncode", 100, 0, entry_panel);
    auto* gst = make_text_box("GSTP", 20, 0, entry_panel);
    auto* job_card = make_text_box("track_code", 100, 0, entry_panel);
    picture_file = named(new QLabel(entry_panel), "path1");
    picture_file->setMinimumWidth(240);
    export_button = picture_button("Command7", "            &Export", entry_panel, QStyle::SP_FileDialogDetailedView);

    FormBuilder fields(entry_panel);
    fields.add("Style No /SKU Code ", name);
    fields.add("Category", category);
    fields.add("Buyer", buyer);
    fields.add("Brand", brand);
    fields.add("Description", description);
    fields.add("Color", color);
    fields.add("Party Code(If Any)", party_code, 1);
    fields.add("EAN Code(If Any)", ean_code, 1);
    fields.add("HSN CODE", hsn_code, 1);
    fields.add("GST %", gst, 1);
    fields.add("Production Tracking (Job Order No)", job_card, 1);
    fields.add_box(picture_file, 1);
    fields.add_below(button_bar({save_button, export_button, exit_button}, BarSide::Left));

    browse_button = make_button("Command4", "Browse Image1", main_frame);

    auto* picture_column = new QVBoxLayout;
    picture_column->addWidget(picture);
    picture_column->addWidget(browse_button);
    picture_column->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(entry_panel);
    top->addLayout(picture_column);
    auto* sort = new QHBoxLayout;
    sort->addWidget(sort_label);
    sort->addWidget(sort_->box());
    sort->addWidget(refresh_button);
    sort->addStretch(1);
    auto* frame = new QVBoxLayout(main_frame);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addLayout(top);
    frame->addLayout(sort);
    place_screen();
    chain_tabs({name, category, buyer, brand, description, color, party_code, ean_code, hsn_code, gst, job_card,
                save_button, export_button, exit_button, browse_button, sort_->box(), refresh_button, style_grid});

    gst_ = &declare_number(gst, NumberKind::Percentage, "GST %", "sku.gst_p", {save_button});
    name_ = &declare_text(name, "sku.name", "Style No /SKU Code", {save_button});
    description_ = &declare_text(description, "sku.detail", "Description", {save_button});
    party_code_ = &declare_text(party_code, "sku.pcode", "Party Code(If Any)", {save_button});
    ean_code_ = &declare_text(ean_code, "sku.eancode", "EAN Code(If Any)", {save_button});
    hsn_code_ = &declare_text(hsn_code, "sku.hsncode", "HSN CODE", {save_button});
    job_card_ = &declare_text(job_card, "sku.track_code", "Production Tracking (Job Order No)", {save_button});
    // The names of the chosen entries are stored (the colour's id beside its name).
    const auto declare_list = [this](ItemCombo* list, const QString& caption, const QString& column) {
        list->set_master(caption);
        Field* f = &declare_master(list);
        f->set_column("sku." + column);
        f->add_buttons({save_button});
        return f;
    };
    category_ = declare_list(category, "Category", "categ");
    buyer_ = declare_list(buyer, "Buyer", "buyer");
    brand_ = declare_list(brand, "Brand", "brand");
    color_ = declare_list(color, "Color", "color");

    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(browse_button, &QPushButton::clicked, this, [this] { browse_image(); });
    connect(export_button, &QPushButton::clicked, this, [this] { export_grid_to_excel(style_grid); });
    connect(style_grid, &Grid::delete_pressed, this, [this](int row) { run_guarded([&] { delete_style_row(row); }); });
}

void skumaster::refresh_style_master()
{
    if (!fill_list(*category_, {"sku_group"}, style_categories(), "No Group Master Defined", "Master"))
        return;
    if (!fill_list(*buyer_, {"buyer", {}, {}, 0}, style_buyers(), "No Buyer Defined", "Buyer Undefined"))
        return;
    if (!fill_list(*brand_, {"brand"}, style_brands(), "No Brand Defined", "Brand Undefined"))
        return;
    if (!fill_list(*color_, {"color"}, colours_by_name(), "No color Master Defined", "color Undefined"))
        return;
    fill_grid();
}

void skumaster::fill_grid()
{
    constexpr int KEEP = GridColumn::KEEP_WIDTH;
    fill_styles({{"Sno", 800, {}, CellFormat::Serial}, {"ID", 800, "id"}, {"Style No", 2500, "name"},
                 {"Category", KEEP, "categ"}, {"Buyer", KEEP, "buyer"}, {"Brand", KEEP, "brand"},
                 {"Desc", KEEP, "detail"}, {"pty_code", KEEP, "pcode"}, {"EAN", 1800, "eancode"},
                 {"HSN", KEEP, "hsncode"}, {"Job Code", KEEP, "track_code"},
                 {"GST %", KEEP, "gst_p", CellFormat::Number}, {"Image Link", KEEP, "path1"},
                 {"color", KEEP, "color"}});
}

Columns skumaster::entry_values() const
{
    Columns style = stored_columns(save_button, "sku");
    style.push_back({"color_id", color_->chosen_id()});
    style.push_back({"path1", picture_name_});
    return style;
}

void skumaster::tell_duplicate()
{
    message_box("Job Card/work  Entry Already Exist", "Duplicate Entry", Icon::Information);
    job_card_->box()->setFocus(Qt::OtherFocusReason);
}

void skumaster::save()
{
    if (refused(refuse_unlisted_lists(this)))
        return;
    if (numbers_refused(save_button))
        return;
    // A style number of blanks is a style number; a job card must hold more than blanks.
    if (name_->text().isEmpty() || job_card_->text().trimmed().isEmpty()) {
        message_box("Sku/Style and Job Card No Code Cannot be Left Blank", "Invalid Entry", Icon::Information);
        return;
    }
    // A style is of a category, a main buyer (whose orders list it), a brand
    // and a colour, each one the user chose.
    for (Field* list : {category_, buyer_, brand_, color_})
        if (refused(refuse_unchosen(*list)))
            return;
    write(picked_id());
}

// Adds the style (id 0) or updates the picked one.
void skumaster::write(int id)
{
    StyleWrite written;
    try {
        written = write_style(id, entry_values(), job_card_->text(), id > 0 ? picked_stamp() : RowStamp());
    } catch (const RecordChanged& e) {
        tell_changed(e);
        return;
    }
    if (written == StyleWrite::JobCardTaken) {
        tell_duplicate();
        return;
    }
    if (id <= 0) {
        refresh_style_master();
        // HSN code, GST % and the picture stay for the next style; its lists
        // are chosen afresh.
        clear_for_next({name_, description_, job_card_, party_code_, ean_code_});
        return;
    }
    // Deleted meanwhile: the boxes stay, so the style can be saved anew.
    end_update(written == StyleWrite::Written);
    if (written == StyleWrite::Written)
        // GST % and the picture stay.
        clear_for_next({name_, description_, party_code_, ean_code_, hsn_code_, job_card_});
}

void skumaster::clear_for_next(const QList<Field*>& boxes)
{
    for (Field* f : boxes)
        f->clear();
    for (Field* list : {category_, buyer_, brand_, color_})
        list->clear();
    name_->box()->setFocus(Qt::OtherFocusReason);
}

void skumaster::show_style(const Row& style)
{
    name_->set_text(style.text("name"));
    description_->set_text(style.text("detail"));
    party_code_->set_text(style.text("pcode"));
    ean_code_->set_text(style.text("eancode"));
    hsn_code_->set_text(style.text("hsncode"));
    job_card_->set_text(style.text("track_code"));
    gst_->set_number(style.decimal("gst_p"));
    show_stored(category_, style.text("categ"));
    show_stored(buyer_, style.text("buyer"));
    show_stored(brand_, style.text("brand"));
    show_stored(color_, style.text("color"));
    show_picture_file(style.text("path1"));
}

void skumaster::show_picture_file(const QString& name)
{
    picture_name_ = name.isNull() ? QString("") : name;
    picture_file->setText(picture_name_);
    show_picture_if_present(picture, g_style_image_dir, picture_name_);
}

void skumaster::delete_style_row(int row)
{
    const int id = style_grid->id_at(row);
    if (!ask_delete("Sure want to delete this entry", "Confirm Deletion"))
        return;
    delete_style(id);
    refresh_style_master();
}

void skumaster::browse_image()
{
    const QString chosen = open_file_dialog("Select Image file", "*.jpg", "images");
    if (chosen.isEmpty())
        return;
    const QString name = picture_name(chosen);
    if (name.isEmpty())
        return;
    const QString target = file_in_folder(g_style_image_dir, name);
    QString error;
    if (!copy_picture(chosen, target, &error)) {
        message_box("Picture could not be copied: " + error, "Picture", Icon::Error);
        return;
    }
    show_picture_file(name);
}
