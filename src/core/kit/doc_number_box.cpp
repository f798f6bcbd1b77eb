#include "core/kit/doc_number_box.h"

#include "core/data/doc_number.h"
#include "core/kit/numbers.h"

#include <QLineEdit>

bool number_box_opens(QLineEdit* box, const DocNumber& doc)
{
    const bool typed = box->isModified();
    box->setModified(false);
    // A text that is no whole number ("1,2") opens nothing.
    const Decimal n = typed_decimal(box->text()).value_or(Decimal());
    const bool whole = n.is_whole() && n < Decimal(1000000000) && n > Decimal(-1000000000);
    return doc.may_open(whole ? n.text().toInt() : 0, typed);
}
