#include "core/kit/doc_tell.h"

#include "core/kit/dialogs.h"

void tell_number_claim(const NumberClaim& c)
{
    if (c.not_a_number) {
        message_box("Enter a document number from 1 to 32767", "Document No.", Icon::Information);
        return;
    }
    if (c.number == 0) {
        message_box("Document numbers are exhausted", "Number Limit", Icon::Information);
        return;
    }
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

bool untouched_save_refused(const QString& line_table, int number, bool party_chosen, const QString& party_caption)
{
    if (party_chosen || document_has_lines(line_table, number))
        return false;
    message_box(QString("Choose the %1 or add a line: Document No. %2 holds nothing to save")
                    .arg(party_caption.trimmed())
                    .arg(number),
                "Nothing to Save", Icon::Information);
    return true;
}

bool insert_unless_duplicate(const QString& table, const Columns& values, const QString& scope,
                             const QVariantList& scope_values)
{
    if (insert_if_new_name(table, values, scope, scope_values))
        return true;
    message_box("Entry Already Exist", "Duplicate Entry", Icon::Information);
    return false;
}

int update_unless_duplicate(const QString& table, int id, const Columns& values, const QString& scope,
                            const QVariantList& scope_values)
{
    const int matched = update_if_new_name(table, id, values, scope, scope_values);
    if (matched < 0)
        message_box("Entry Already Exist", "Duplicate Entry", Icon::Information);
    return matched;
}

int ask_delete_line(const QString& line_table, int id, const QString& question, const QString& title)
{
    if (id <= 0)
        return 0;
    if (!ask_delete(question, title))
        return 0;
    return delete_doc_line(line_table, id);
}

bool tell_if_affected(int rows, const QString& text, const QString& title)
{
    if (rows <= 0)
        return false;
    message_box(text, title, Icon::Information);
    return true;
}
