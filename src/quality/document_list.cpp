#include "quality/document_list.h"

#include "core/kit/form_builder.h"
#include "core/kit/register_screen.h"

#include <QPushButton>

namespace {

RegisterLayout document_list_layout(const QString& title, const QString& group_label_name,
                                    const QString& group_caption)
{
    RegisterLayout layout;
    layout.window_title = title;
    layout.title_name = {};  // no title band
    layout.filters = {{RegisterFilter::Kind::TypedList, "stk_type", group_caption, group_label_name, 30,
                       "Document Group"}};
    layout.frame_caption = " Document L";
    return layout;
}

} // namespace

DocumentListScreen::DocumentListScreen(const QString& name, const QString& title, const QString& group_label_name,
                                       const QString& group_caption)
    : Screen(name)
{
    view_ = new RegisterScreen(this, document_list_layout(title, group_label_name, group_caption),
                               [this] { show_documents(); }, [this] { exit_screen(); });
    group_ = view_->filter("stk_type");
    new_document_button = make_button("Command7", "New Document");
    view_button = make_button("cmd_view", "View");
    view_->add_grid_button(new_document_button);
    view_->add_grid_button(view_button);
}

void DocumentListScreen::add_list_button(QPushButton* button)
{
    view_->add_grid_button(button);
}

QVBoxLayout* DocumentListScreen::frame_layout() const
{
    return view_->frame_layout();
}

QList<GridColumn> first_document_columns(const QString& date_caption)
{
    return {
        {"Sno", 800, {}, CellFormat::Serial},
        {"Doc Id", 1200, "id"},
        {"Doc No", 1500, "doc_no"},
        {"Description", 4000, "doc_name"},
        {date_caption, 1500, "st_date"},
        {"Creaed By", 1200, "created_by"},
        {"Verified By", 1100, "verified_by"},
    };
}
