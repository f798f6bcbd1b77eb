#pragma once
#include "masters/master_screen.h"

class QLabel;

// The name master: one screen for the ten id-and-name tables. The opener names
// the table in its hand-over's name_table (the screen's mode too) and its
// caption in name_caption.
class sku_group : public MasterScreen {
    Q_OBJECT
public:
    sku_group();
    bool load() override;

    // The tables this screen keeps.
    static const QStringList tables;

    QLabel* label_caption;

protected:
    QString list_table() const override { return table_; }
    void fill_list() override;  // fill_name_list
    void add_record() override;
    int update_record(int id) override;  // update_name
    void load_record(const Row& record) override;
    void clear_after_update() override;

private:
    QString table_;
};
