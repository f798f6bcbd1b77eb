#pragma once
#include <QString>

// What the order and challan screen shows and prints in each of its six
// modes. A mode is given by its header table (grey_po_master, trim_po_master,
// dye_po_master, print_po_master, grey_iss_master, trim_iss_master); the
// upper-cased first letter (G, T, P, D) picks fabric or trim items and the
// captions, the whole name the type list and the printed title.
struct OrderMode {
    enum class Types { Purchase, Process, None };

    QChar letter;           // G, T, P or D
    QString title;          // window caption and toplabel
    QString number_label;   // LINV_NO, over the number and date
    Types types;            // "Job Card Wise"/"Bulk", the processes, or no type list
    QString print_title;    // doc_name of the printed document
    bool trims;             // items are trims (else fabrics)
};

// The mode of a header table (any letter case, blanks ignored); a table of no
// mode gives the fabric purchase order's captions with no type list.
OrderMode order_mode(const QString& master_table);
