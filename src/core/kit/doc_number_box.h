#pragma once

class DocNumber;
class QLineEdit;

// The number box of a document screen was left: whether the screen opens the
// stored document of the number it shows (DocNumber::may_open), the user
// having typed that number when the box is modified since the program last
// wrote it. The box counts as unmodified afterwards. Text that is no whole
// number (typed_decimal()) opens nothing.
bool number_box_opens(QLineEdit* box, const DocNumber& doc);
