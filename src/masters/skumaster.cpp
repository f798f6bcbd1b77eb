#include "masters/skumaster.h"

#include "core/kit/inputs.h"
#include "core/kit/form_builder.h"
#include "core/kit/guarded.h"
#include "core/data/db.h"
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
#include "masters/style_lists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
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

// Where the grid shows each column of a style.
constexpr int NAME_COL = 2;
constexpr int CATEGORY_COL = 3;
constexpr int BUYER_COL = 4;
constexpr int BRAND_COL = 5;
constexpr int DESC_COL = 6;
constexpr int PARTY_CODE_COL = 7;
constexpr int EAN_COL = 8;
constexpr int HSN_COL = 9;
constexpr int JOB_CARD_COL = 10;
constexpr int GST_COL = 11;
constexpr int PICTURE_COL = 12;
constexpr int COLOR_COL = 13;

ItemCombo* make_list(const QString& name, QWidget* parent)
{
    auto* c = new ItemCombo(ItemCombo::Mode::Typing, parent);
    c->setObjectName(name);
    c->setMinimumWidth(200);
    c->lineEdit()->setMaxLength(100);
    return c;
}

// Refills a list from its table, keeping what the user chose or typed; false
// (after telling the user) when the table has no row.
bool fill_list(ItemCombo* list, const QString& sql, const QString& text, const QString& title)
{
    int rows = 0;
    refill_keeping_choice(list, [&] { rows = fill_combo_from(list, sql); });
    if (rows == 0) {
        message_box(text, title, Icon::Information);
        return false;
    }
    return true;
}

// Shows a stored style's name in its list: its entry, else the name as
// stored (no entry of the master any more), which Update then refuses.
void show_stored(ItemCombo* list, const QString& stored)
{
    if (list->select_text(stored))
        return;
    list->setCurrentIndex(-1);
    list->setEditText(stored.trimmed());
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

// A statement refused by the unique key on the job card number (another
// workstation stored the same one after this screen looked).
bool is_job_card_clash(const DbError& e)
{
    return e.server_message.contains("sku_track_key");
}

} // namespace

skumaster::skumaster() : Screen("skumaster")
{
    setWindowTitle("Sku Code");

    const StyleFrames frames = make_style_frames(this);
    main_frame = frames.main_frame;
    entry_panel = frames.entry_panel;

    my_name = make_text_box("my_name", 100, 0, entry_panel);
    cmb_categ = make_list("cmb_categ", entry_panel);
    cmb_buyer = make_list("cmb_buyer", entry_panel);
    cmb_brand = make_list("cmb_brand", entry_panel);
    desc = make_text_box("desc", 255, 0, entry_panel);
    cmb_color = make_list("cmb_color", entry_panel);
    pcode = make_text_box("pcode", 100, 0, entry_panel);
    eancode = make_text_box("eancode", 100, 0, entry_panel);
    hsncode = make_text_box("hsncode", 100, 0, entry_panel);
    GSTP = make_text_box("GSTP", 20, 0, entry_panel);
    track_code = make_text_box("track_code", 100, 0, entry_panel);
    picture_file = named(new QLabel(entry_panel), "path1");
    picture_file->setMinimumWidth(240);
    save_button = picture_button("Command1", "           &Save", entry_panel, QStyle::SP_DialogSaveButton);
    export_button = picture_button("Command7", "            &Export", entry_panel, QStyle::SP_FileDialogDetailedView);
    exit_button = picture_button("Command2", "        E&xit", entry_panel, QStyle::SP_DialogCloseButton);

    FormBuilder fields(entry_panel);
    fields.add("Style No /SKU Code ", my_name);
    fields.add("Category", cmb_categ);
    fields.add("Buyer", cmb_buyer);
    fields.add("Brand", cmb_brand);
    fields.add("Description", desc);
    fields.add("Color", cmb_color);
    cmb_categ->set_master("Category");
    cmb_buyer->set_master("Buyer");
    cmb_brand->set_master("Brand");
    cmb_color->set_master("Color");
    fields.add("Party Code(If Any)", pcode, 1);
    fields.add("EAN Code(If Any)", eancode, 1);
    fields.add("HSN CODE", hsncode, 1);
    fields.add("GST %", GSTP, 1);
    fields.add("Production Tracking (Job Order No)", track_code, 1);
    fields.add_box(picture_file, 1);
    fields.add_below(button_bar({save_button, export_button, exit_button}, BarSide::Left));

    picture = make_picture_box(main_frame);
    browse_button = make_button("Command4", "Browse Image1", main_frame);
    sort_label = make_label("Label12", "Sort By", main_frame);
    cmb_sort = named(new ItemCombo(ItemCombo::Mode::Typing, main_frame), "cmb_sort");
    refresh_button = make_button("Command3", "Refresh", main_frame);

    auto* picture_column = new QVBoxLayout;
    picture_column->addWidget(picture);
    picture_column->addWidget(browse_button);
    picture_column->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(entry_panel);
    top->addLayout(picture_column);
    auto* sort = new QHBoxLayout;
    sort->addWidget(sort_label);
    sort->addWidget(cmb_sort);
    sort->addWidget(refresh_button);
    sort->addStretch(1);
    auto* frame = new QVBoxLayout(main_frame);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addLayout(top);
    frame->addLayout(sort);

    g = named(new Grid(this), "g");
    place_style_screen(this, main_frame, g);

    connect(refresh_button, &QPushButton::clicked, this, guarded([this] { refresh_style_master(); }));
    declare_number(GSTP, NumberKind::Percentage, "GST %", "sku.gst_p", {save_button});
    declare_text(my_name, "sku.name", "Style No /SKU Code", {save_button});
    declare_text(desc, "sku.detail", "Description", {save_button});
    declare_text(pcode, "sku.pcode", "Party Code(If Any)", {save_button});
    declare_text(eancode, "sku.eancode", "EAN Code(If Any)", {save_button});
    declare_text(hsncode, "sku.hsncode", "HSN CODE", {save_button});
    declare_text(track_code, "sku.track_code", "Production Tracking (Job Order No)", {save_button});
    declare_filter(cmb_sort);  // the order of the list
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(browse_button, &QPushButton::clicked, this, [this] { browse_image(); });
    connect(export_button, &QPushButton::clicked, this, [this] { export_grid_to_excel(g); });
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(g, &Grid::double_clicked_row, this, [this](int row) { run_guarded([&] { pick_style(row); }); });
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([&] { delete_style(row); }); });
}

bool skumaster::load()
{
    fill_style_sort_list(cmb_sort);
    refresh_style_master();
    return true;
}

void skumaster::refresh_style_master()
{
    if (!fill_list(cmb_categ, "SELECT id, name FROM sku_group ORDER BY name", "No Group Master Defined", "Master"))
        return;
    if (!fill_list(cmb_buyer, "SELECT id, name FROM buyer WHERE type = 0 ORDER BY name", "No Buyer Defined",
                   "Buyer Undefined"))
        return;
    if (!fill_list(cmb_brand, "SELECT id, name FROM brand ORDER BY name", "No Brand Defined", "Brand Undefined"))
        return;
    if (!fill_list(cmb_color, "SELECT id, name FROM color ORDER BY name", "No color Master Defined",
                   "color Undefined"))
        return;
    fill_grid();
}

void skumaster::fill_grid()
{
    constexpr int KEEP = GridColumn::KEEP_WIDTH;
    fill_style_grid(g,
                    {{"Sno", 800, {}, CellFormat::Serial}, {"ID", 800, "id"}, {"Style No", 2500, "name"},
                     {"Category", KEEP, "categ"}, {"Buyer", KEEP, "buyer"}, {"Brand", KEEP, "brand"},
                     {"Desc", KEEP, "detail"}, {"pty_code", KEEP, "pcode"}, {"EAN", 1800, "eancode"},
                     {"HSN", KEEP, "hsncode"}, {"Job Code", KEEP, "track_code"},
                     {"GST %", KEEP, "gst_p", CellFormat::Number}, {"Image Link", KEEP, "path1"},
                     {"color", KEEP, "color"}},
                    cmb_sort);
}

Columns skumaster::entry_values() const
{
    // An empty list or label gives a null text, which would be bound as NULL.
    const auto text = [](const QString& t) { return QVariant(t.isNull() ? QString("") : t); };
    Columns style = stored_columns(save_button, "sku");
    style.push_back({"categ", text(cmb_categ->current_text())});
    style.push_back({"buyer", text(cmb_buyer->current_text())});
    style.push_back({"brand", text(cmb_brand->current_text())});
    style.push_back({"path1", text(picture_file->text())});
    style.push_back({"color", text(cmb_color->current_text())});
    style.push_back({"color_id", cmb_color->current_id()});
    return style;
}

bool skumaster::refuse_taken_job_card(int own_id)
{
    const bool taken = db_value("SELECT COUNT(*) FROM sku WHERE track_key = UPPER(TRIM(?)) AND id <> ?",
                                {track_code->text(), own_id})
                           .toInt() > 0;
    if (taken)
        tell_duplicate();
    return taken;
}

void skumaster::tell_duplicate()
{
    message_box("Job Card/work  Entry Already Exist", "Duplicate Entry", Icon::Information);
    track_code->setFocus(Qt::OtherFocusReason);
}

void skumaster::save()
{
    if (refused(refuse_unlisted_lists(this)))
        return;
    if (numbers_refused(save_button))
        return;
    // A style number of blanks is a style number; a job card must hold more than blanks.
    if (my_name->text().isEmpty() || track_code->text().trimmed().isEmpty()) {
        message_box("Sku/Style and Job Card No Code Cannot be Left Blank", "Invalid Entry", Icon::Information);
        return;
    }
    // A style is of a category, a main buyer (whose orders list it), a brand
    // and a colour, each one the user chose.
    for (ItemCombo* list : {cmb_categ, cmb_buyer, cmb_brand, cmb_color})
        if (refused(refuse_unchosen(list)))
            return;
    if (picked_id_ > 0)
        update_style();
    else
        insert_style();
}

void skumaster::insert_style()
{
    if (refuse_taken_job_card(0))
        return;
    try {
        insert_row("sku", entry_values());
    } catch (const DbError& e) {
        if (!is_job_card_clash(e))
            throw;
        tell_duplicate();
        return;
    }
    refresh_style_master();
    // HSN code, GST % and the picture stay for the next style; its lists are
    // chosen afresh.
    for (QLineEdit* box : {my_name, desc, track_code, pcode, eancode})
        box->clear();
    clear_lists();
    my_name->setFocus(Qt::OtherFocusReason);
}

void skumaster::clear_lists()
{
    for (ItemCombo* list : {cmb_categ, cmb_buyer, cmb_brand, cmb_color})
        list->setCurrentIndex(-1);
}

void skumaster::update_style()
{
    if (refuse_taken_job_card(picked_id_))
        return;
    int changed = 0;
    try {
        changed = update_row("sku", picked_id_, entry_values());
    } catch (const DbError& e) {
        if (!is_job_card_clash(e))
            throw;
        tell_duplicate();
        return;
    }
    if (changed == 0) {
        // Deleted meanwhile: the boxes stay, so the style can be saved anew.
        message_box("Entry no longer exists", "Update Failed", Icon::Information);
        refresh_style_master();
        set_new_mode();
        save_button->setText("&Save");  // after an update the caption loses its blanks
        return;
    }
    message_box("Updated", "Update Confirmation", Icon::Information);
    refresh_style_master();
    set_new_mode();
    save_button->setText("&Save");  // after an update the caption loses its blanks
    // GST % and the picture stay.
    for (QLineEdit* box : {my_name, desc, pcode, eancode, hsncode, track_code})
        box->clear();
    clear_lists();
    my_name->setFocus(Qt::OtherFocusReason);
}

void skumaster::set_new_mode()
{
    save_button->setText("           &Save");
    picked_id_ = 0;
}

void skumaster::pick_style(int row)
{
    const int id = g->id_at(row);
    if (id == 0)
        return;  // one of the empty rows at the end
    picked_id_ = id;
    my_name->setText(g->text(row, NAME_COL));
    desc->setText(g->text(row, DESC_COL));
    pcode->setText(g->text(row, PARTY_CODE_COL));
    eancode->setText(g->text(row, EAN_COL));
    hsncode->setText(g->text(row, HSN_COL));
    track_code->setText(g->text(row, JOB_CARD_COL));
    GSTP->setText(g->figure(row, GST_COL).text());
    picture_file->setText(g->text(row, PICTURE_COL));
    show_stored(cmb_categ, g->text(row, CATEGORY_COL));
    show_stored(cmb_buyer, g->text(row, BUYER_COL));
    show_stored(cmb_brand, g->text(row, BRAND_COL));
    show_stored(cmb_color, g->text(row, COLOR_COL));
    show_picture_if_present(picture, file_in_folder(g_style_image_dir, g->text(row, PICTURE_COL)));
    save_button->setText("&Update");
}

void skumaster::delete_style(int row)
{
    const int id = g->id_at(row);
    if (!ask_delete("Sure want to delete this entry", "Confirm Deletion"))
        return;
    db_exec("DELETE FROM sku WHERE id = ?", {id});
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
    picture_file->setText(name);
    show_picture_if_present(picture, target);
}
