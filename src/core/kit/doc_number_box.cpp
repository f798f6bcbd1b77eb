#include "core/kit/doc_number_box.h"

#include "core/data/doc_number.h"
#include "core/kit/numbers.h"

#include <QLineEdit>

#include <cmath>

bool number_box_opens(QLineEdit* box, const DocNumber& doc)
{
    const bool typed = box->isModified();
    box->setModified(false);
    // A text that is no whole number ("1,2") opens nothing.
    const double n = typed_number(box->text()).value_or(0);
    return doc.may_open(n == std::trunc(n) && std::fabs(n) < 1e9 ? static_cast<int>(n) : 0, typed);
}
