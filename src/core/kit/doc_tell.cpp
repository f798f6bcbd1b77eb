/*
 * Turns what the data layer decided about a save, a duplicate name or a line delete into messages,
 * shown through dialogs.h after the data call has returned. save_document runs store_document,
 * then tell_number_claim; header_alone_refused and ask_delete_line query the lines table first and
 * then refuse or ask.
 */
#include "core/kit/doc_tell.h"

#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/refusals.h"

#include <QAbstractButton>
#include <QWidget>

namespace {

// The document number box of the window in front: the screen whose button is saving.
QWidget* front_number_box()
{
    QWidget* front = dialog_parent();
    if (!front)
        return nullptr;
    // The first field of the front window declared as a document number box is returned; a window
    // without one gives nullptr.
    for (const Field* f : fields_of(front->window()))
        if (f->role() == InputRole::Number && f->number_kind() == NumberKind::DocumentNumber)
            return f->box();
    return nullptr;
}

} // namespace

void tell_number_claim(const NumberClaim& c)
{
    if (c.not_a_number) {
        QWidget* box = front_number_box();
        const QString caption = box ? box_caption(box) : QString();
        refused(Refusal{"Enter a document number from 1 to 32767", caption.isEmpty() ? "Document No." : caption, box});
        return;
    }
    if (c.number == 0) {
        message_box("Document numbers are exhausted", "Number Limit", Icon::Information);
        return;
    }
    // Example: asked 15, another workstation saved 15 first and the claim gave 16, so both numbers
    // are named; equal numbers say nothing.
    if (c.number != c.asked)
        message_box(QString("Document No. %1 was saved by another user. This document is saved as No. %2.")
                        .arg(c.asked)
                        .arg(c.number),
                    "Number Changed", Icon::Information);
}

int save_document(DocNumber& doc, int number, const Columns& header, const QString& line_table,
                  const Columns& line, const std::function<void(const NumberClaim&)>& also)
{
    const NumberClaim claim = store_document(doc, number, header, line_table, line, also);
    tell_number_claim(claim);
    return claim.number;
}

namespace {

bool header_alone_told(const QString& first, int number, QWidget* line_box)
{
    return refused(Refusal{QString("%1: Document No. %2 holds no line to save").arg(first).arg(number),
                           "Nothing to Save", line_box});
}

} // namespace

bool header_alone_refused(const QString& line_table, int number, const Field& line_box, bool own)
{
    // With own true, a document that already holds a line passes; with own false the lines are
    // never read and the header is always refused.
    if (own && document_has_lines(line_table, number))
        return false;
    const QString caption = line_box.caption().trimmed().isEmpty() ? box_caption(line_box.box())
                                                                   : line_box.caption().trimmed();
    return header_alone_told(caption.isEmpty() ? QString("Add a line") : "Choose the " + caption + " and add a line",
                             number, line_box.box());
}

bool header_alone_refused(const QString& line_table, int number, QAbstractButton* line_button, bool own)
{
    if (own && document_has_lines(line_table, number))
        return false;
    // Ampersands mark access keys, so "&Add" reads "Press Add and add a line".
    return header_alone_told("Press " + line_button->text().remove('&').trimmed() + " and add a line", number,
                             line_button);
}

bool insert_unless_duplicate(const QString& table, const Columns& values, const Columns& scope)
{
    if (insert_if_new_name(table, values, scope))
        return true;
    message_box("Entry Already Exist", "Duplicate Entry", Icon::Information);
    return false;
}

int update_unless_duplicate(const QString& table, int id, const Columns& values, const Columns& scope,
                            const RowStamp& loaded)
{
    const int matched = update_if_new_name(table, id, values, scope, loaded);
    if (matched < 0)
        message_box("Entry Already Exist", "Duplicate Entry", Icon::Information);
    return matched;
}

LineDelete ask_delete_line(const QString& header_table, const QString& line_table, int id, const QString& question,
                           const QString& title, const QString& touched,
                           const std::function<void(const Row& line)>& also)
{
    if (id <= 0)
        return {};
    // Twice at most: a second change of the lines under the question is left
    // to the next Delete key.
    for (int asked = 0; asked < 2; ++asked) {
        // last holds the document number only when this line is the last one; with no header table
        // it is never looked up, so no document is deleted.
        const std::optional<int> last = header_table.isEmpty() ? std::nullopt : last_line_of(line_table, id);
        const QString text =
            last ? QString("Document No. %1 has no line left: delete the document?").arg(*last) : question;
        if (!ask_delete(text, title))
            return {};
        const LineDelete done = delete_doc_line(header_table, line_table, id, last.has_value(), touched, also);
        // A line held by later documents is told with the data layer's own title and text and
        // returned without another try.
        if (done.held) {
            message_box(done.held->text, done.held->title, Icon::Information);
            return done;
        }
        // A delete made, or refused, on lines as they stood ends the loop; only lines changed
        // meanwhile lead to asking again with fresh text.
        if (!done.lines_changed)
            return done;
    }
    return {};
}

bool tell_if_affected(int rows, const QString& text, const QString& title)
{
    // Zero or a negative count says nothing, so an action that touched no row stays silent.
    if (rows <= 0)
        return false;
    message_box(text, title, Icon::Information);
    return true;
}
