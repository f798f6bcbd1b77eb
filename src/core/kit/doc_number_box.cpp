#include "core/kit/doc_number_box.h"

#include "core/data/doc_number.h"
#include "core/kit/numbers.h"

#include <QLineEdit>

bool number_box_opens(QLineEdit* box, const DocNumber& doc)
{
    const bool typed = box->isModified();
    box->setModified(false);
    return doc.may_open(static_cast<int>(val(box->text())), typed);
}
