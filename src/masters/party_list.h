#pragma once
#include "core/app/screen.h"

#include <QList>
#include <QString>

class Grid;
class Field;
class QLabel;
class QPushButton;

// What the buyer list (CUST_LIST) and the supplier list (led_list) share: every
// record of the party table in a grid, each table column at its own position
// (column 0 the id), sorted by the chosen column; a double-click hands the
// record's id to the master screen, which loads it.
class party_list : public Screen {
    Q_OBJECT
public:
    bool load() override;
    // "&Show": fills the grid afresh; names are shown and sorted without the
    // blanks older rows may still carry around them (the rows stay as stored).
    void fill();

protected:
    struct Kind {
        QString table;           // "buyer" or "supplier"
        QString master;          // the master screen a double-click opens
        QString master_caption;  // its window caption
        QList<int> widths;       // twips per grid column; columns not given are hidden
        bool main_or_branch;     // column 27 "Main" / "Branch" by type (buyers)
        bool group_name;         // column 20 shows the sup_group name (suppliers)
    };
    party_list(const QString& name, const Kind& kind);

    Grid* list_grid = nullptr;
    QLabel* sort_label = nullptr;
    QPushButton* show_button = nullptr;
    QPushButton* exit_button = nullptr;
    QPushButton* print_button = nullptr;  // no action
    QPushButton* excel_button = nullptr;  // no action

private:
    void open_row(int row);

    Field* sort_ = nullptr;  // the column the list is sorted by
    Kind kind_;
};
