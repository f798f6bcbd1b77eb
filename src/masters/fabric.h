#pragma once
#include "core/data/doc_save.h"
#include "masters/master_screen.h"

class QLabel;

// The item master: fabrics or trims, as the opener names the table in its
// hand-over's name_table ("fabric" or "trim") with its caption in name_caption. An item
// has a unit from the unit master, a width, a category from the fabric or trim
// group master and the costing-only flag.
class fabric : public MasterScreen {
    Q_OBJECT
public:
    fabric();
    bool load() override;

    QLabel* label_caption;

protected:
    QString list_table() const override { return table_; }
    void fill_list() override;  // fill_item_lists
    void add_record() override;
    int update_record(int id) override;  // update_item
    void load_record(const Row& record) override;
    void clear_after_update() override;

private:
    Columns item_values() const;
    // True (told) when the entry cannot be stored: no unit chosen.
    bool refused_entry() const;

    Field* width_ = nullptr;
    Field* unit_ = nullptr;
    Field* category_ = nullptr;
    Field* costing_only_ = nullptr;  // "OCP (Only Cost Purpose)"
    QString table_;
    QString group_table_;
};
