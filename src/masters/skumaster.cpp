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

ItemCombo* make_list(const QString& name, QWidget* parent)
{
    auto* c = new ItemCombo(ItemCombo::Mode::Typing, parent);
    c->setObjectName(name);
    c->setMinimumWidth(200);
    c->lineEdit()->setMaxLength(100);
    return c;
}

QPushButton* picture_button(const QString& name, const QString& caption, QWidget* parent,
                            QStyle::StandardPixmap picture)
{
    auto* b = make_button(name, caption, parent);
    b->setIcon(standard_icon(parent, picture));
    return b;
}

// Fills a list from its table; false (after telling the user) when the table has no row.
bool fill_list(ItemCombo* list, const QString& sql, const QString& text, const QString& title)
{
    if (fill_combo_from(list, sql) == 0) {
        message_box(text, title, Icon::Information);
        return false;
    }
    return true;
}

// The file name of a chosen picture as the style keeps it: the last part of
// the path, cut to 30 characters (whole letters) with its extension kept.
QString picture_name(const QString& chosen)
{
    return cut_file_name(chosen, PICTURE_NAME_LENGTH);
}

// Copies a picture to the file `target`. The folder is shared by every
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
    QFile source(resolve_path(from));
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.fileName() + ": " + source.errorString();
        return false;
    }
    const QByteArray data = source.readAll();
    source.close();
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

    main_frame = new QFrame(this);
    main_frame->setObjectName("main_frame");
    Frame1 = new QFrame(main_frame);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);

    my_name = make_text_box("my_name", 100, 0, Frame1);
    cmb_categ = make_list("cmb_categ", Frame1);
    cmb_buyer = make_list("cmb_buyer", Frame1);
    cmb_brand = make_list("cmb_brand", Frame1);
    desc = make_text_box("desc", 255, 0, Frame1);
    cmb_color = make_list("cmb_color", Frame1);
    pcode = make_text_box("pcode", 100, 0, Frame1);
    eancode = make_text_box("eancode", 100, 0, Frame1);
    hsncode = make_text_box("hsncode", 100, 0, Frame1);
    GSTP = make_text_box("GSTP", 20, 0, Frame1);
    track_code = make_text_box("track_code", 100, 0, Frame1);
    path1 = new QLabel(Frame1);
    path1->setObjectName("path1");
    path1->setMinimumWidth(240);
    Command1 = picture_button("Command1", "           &Save", Frame1, QStyle::SP_DialogSaveButton);
    Command7 = picture_button("Command7", "            &Export", Frame1, QStyle::SP_FileDialogDetailedView);
    Command2 = picture_button("Command2", "        E&xit", Frame1, QStyle::SP_DialogCloseButton);

    FormBuilder fields(Frame1);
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
    fields.add_box(path1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command7);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    fields.add_below(buttons);

    Image1 = make_picture_box(main_frame);
    Command4 = make_button("Command4", "Browse Image1", main_frame);
    Label12 = new QLabel("Sort By", main_frame);
    Label12->setObjectName("Label12");
    cmb_sort = new ItemCombo(ItemCombo::Mode::Typing, main_frame);
    cmb_sort->setObjectName("cmb_sort");
    Command3 = make_button("Command3", "Refresh", main_frame);

    auto* picture = new QVBoxLayout;
    picture->addWidget(Image1);
    picture->addWidget(Command4);
    picture->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addLayout(picture);
    auto* sort = new QHBoxLayout;
    sort->addWidget(Label12);
    sort->addWidget(cmb_sort);
    sort->addWidget(Command3);
    sort->addStretch(1);
    auto* frame = new QVBoxLayout(main_frame);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addLayout(top);
    frame->addLayout(sort);

    g = new Grid(this);
    g->setObjectName("g");

    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(main_frame);
    centred->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(centred);
    outer->addWidget(g, 1);

    connect(Command3, &QPushButton::clicked, this, guarded([this] { refresh_style_master(); }));
    declare_number(GSTP, NumberKind::Percentage, "GST %", "sku.gst_p", {Command1});
    declare_text(my_name, "sku.name", "Style No /SKU Code", {Command1});
    declare_text(desc, "sku.detail", "Description", {Command1});
    declare_text(pcode, "sku.pcode", "Party Code(If Any)", {Command1});
    declare_text(eancode, "sku.eancode", "EAN Code(If Any)", {Command1});
    declare_text(hsncode, "sku.hsncode", "HSN CODE", {Command1});
    declare_text(track_code, "sku.track_code", "Production Tracking (Job Order No)", {Command1});
    declare_filter(cmb_sort);  // the order of the list
    connect(Command1, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(Command4, &QPushButton::clicked, this, [this] { browse_image(); });
    connect(Command7, &QPushButton::clicked, this, [this] { export_grid_to_excel(g); });
    connect(Command2, &QPushButton::clicked, this, [this] { exit_screen(); });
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
    // Every style, kept as the server sent them: the grid turns into text the
    // values of the rows it shows.
    auto rows = std::make_shared<const RowSet>(db_rows("SELECT id, name, categ, buyer, brand, detail, pcode, eancode, hsncode, "
                                          "track_code, gst_p, path1, color FROM sku" +
                                          style_sort_order(cmb_sort)));
    constexpr int KEEP = GridColumn::KEEP_WIDTH;
    // the styles and two empty rows; one empty row when there is no style
    fill_grid_streamed(g,
              {{"Sno", 800, {}, CellFormat::Serial}, {"ID", 800, "id"}, {"Style No", 2500, "name"},
               {"Category", KEEP, "categ"}, {"Buyer", KEEP, "buyer"}, {"Brand", KEEP, "brand"},
               {"Desc", KEEP, "detail"}, {"pty_code", KEEP, "pcode"}, {"EAN", 1800, "eancode"},
               {"HSN", KEEP, "hsncode"}, {"Job Code", KEEP, "track_code"},
               {"GST %", KEEP, "gst_p", CellFormat::Number}, {"Image Link", KEEP, "path1"},
               {"color", KEEP, "color"}},
              rows, {.empty_rows = 2, .empty_rows_when_none = 1});
}

Columns skumaster::entry_values() const
{
    // An empty box or label gives a null text, which would be bound as NULL.
    const auto text = [](const QString& t) { return QVariant(t.isNull() ? QString("") : t); };
    return {{"name", text(my_name->text())},
            {"categ", text(cmb_categ->current_text())},
            {"buyer", text(cmb_buyer->current_text())},
            {"brand", text(cmb_brand->current_text())},
            {"detail", text(desc->text())},
            {"pcode", text(pcode->text())},
            {"eancode", text(eancode->text())},
            {"hsncode", text(hsncode->text())},
            {"track_code", text(track_code->text())},
            {"path1", text(path1->text())},
            {"gst_p", stored_number(GSTP)},
            {"color", text(cmb_color->current_text())},
            {"color_id", cmb_color->current_id()}};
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
    if (numbers_refused(Command1))
        return;
    // A style number of blanks is a style number; a job card must hold more than blanks.
    if (my_name->text().isEmpty() || track_code->text().trimmed().isEmpty()) {
        message_box("Sku/Style and Job Card No Code Cannot be Left Blank", "Invalid Entry", Icon::Information);
        return;
    }
    if (edit_mode_)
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
    // HSN code, GST % and the picture stay for the next style.
    for (QLineEdit* box : {my_name, desc, track_code, pcode, eancode})
        box->clear();
    my_name->setFocus(Qt::OtherFocusReason);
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
        Command1->setText("&Save");  // after an update the caption loses its blanks
        return;
    }
    message_box("Updated", "Update Confirmation", Icon::Information);
    refresh_style_master();
    set_new_mode();
    Command1->setText("&Save");  // after an update the caption loses its blanks
    // GST % and the picture stay.
    for (QLineEdit* box : {my_name, desc, pcode, eancode, hsncode, track_code})
        box->clear();
    my_name->setFocus(Qt::OtherFocusReason);
}

void skumaster::set_new_mode()
{
    Command1->setText("           &Save");
    picked_id_ = 0;
    edit_mode_ = false;
}

void skumaster::pick_style(int row)
{
    const int id = g->id_at(row);
    if (id == 0)
        return;  // one of the empty rows at the end
    edit_mode_ = true;
    picked_id_ = id;
    my_name->setText(g->text(row, 2));
    desc->setText(g->text(row, 6));
    pcode->setText(g->text(row, 7));
    eancode->setText(g->text(row, 8));
    hsncode->setText(g->text(row, 9));
    track_code->setText(g->text(row, 10));
    GSTP->setText(g->text(row, 11));
    path1->setText(g->text(row, 12));
    // A name no longer in its master leaves the list at its current choice.
    cmb_categ->select_text(g->text(row, 3));
    cmb_buyer->select_text(g->text(row, 4));
    cmb_brand->select_text(g->text(row, 5));
    cmb_color->select_text(g->text(row, 13));
    show_picture_if_present(Image1, file_in_folder(g_style_image_dir, g->text(row, 12)));
    Command1->setText("&Update");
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
    path1->setText(name);
    show_picture_if_present(Image1, target);
}
